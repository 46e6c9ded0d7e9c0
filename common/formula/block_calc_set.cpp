#include "common/formula/block_calc_set.h"

namespace {

template <class Record> void DeleteBlockRecords(CArray<Record*, Record*>& records) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        delete records[i];
    records.RemoveAll();
}

} // namespace

void BlockCalcSet::Clear() {
    DeleteBlockRecords(blocks);
    stocks.RemoveAll();
    DeleteBlockRecords(others);
    DeleteBlockRecords(results);
}

BlockTypeInfoList::~BlockTypeInfoList() {
    ClearBlockTypeList(*this);
}

void ClearBlockTypeList(BlockTypeInfoList& list) {
    DeleteBlockRecords(list.groups);
}
