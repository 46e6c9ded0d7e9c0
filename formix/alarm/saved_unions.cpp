#include "formix/alarm/saved_unions.h"

#include "common/config/archive_file.h"

#include "common/config/user_path.h"
#include "common/formula/formula_store.h"
#include "platform/base/archive.h"

CString SavedUnionFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "Union.exp";
}

void ReadSavedUnions(CArchive& ar, SavedUnions& unions) {
    FormulaFileHeader header;
    header.Serialize(ar);
    if (!header.IsValid() || header.count < 0)
        return;
    for (int slot = 0; slot < header.count; ++slot) {
        BYTE present = 0;
        ar >> present;
        if (!present)
            continue;
        auto combined = std::make_unique<UnionSelCondition>();
        combined->Serialize(ar);
        unions.push_back(std::move(combined));
    }
}

SavedUnions LoadSavedUnions(LPCSTR path) {
    SavedUnions unions;
    LoadArchiveFile(path, [&](CArchive& ar) { ReadSavedUnions(ar, unions); });
    return unions;
}
