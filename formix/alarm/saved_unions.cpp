#include "formix/alarm/saved_unions.h"

#include "common/config/archive_file.h"

void ReadSavedUnions(CArchive& ar, SavedUnions& unions) {
    ReadUnionSlots(ar, [&unions](std::unique_ptr<UnionSelCondition> combined) {
        unions.push_back(std::move(combined));
    });
}

SavedUnions LoadSavedUnions(LPCSTR path) {
    SavedUnions unions;
    LoadArchiveFile(path, [&](CArchive& ar) { ReadSavedUnions(ar, unions); });
    return unions;
}
