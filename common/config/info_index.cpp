#include "common/config/info_index.h"

InfoIndexSub::InfoIndexSub(const InfoIndexSub& other) : lGroupKey(other.lGroupKey) {
    for (INT_PTR i = 0; i < other.arrRecords.GetSize(); ++i)
        arrRecords.Add(new InfoIndex(*other.arrRecords[i]));
}

InfoIndexSub::~InfoIndexSub() {
    DeleteInfoRecords(arrRecords);
}

void DeleteInfoRecords(InfoIndexArray& arrRecords) {
    for (INT_PTR i = 0; i < arrRecords.GetSize(); ++i)
        delete arrRecords[i];
    arrRecords.RemoveAll();
}
