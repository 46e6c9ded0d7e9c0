/*
 * Deletes the records that the owning lists hold, but only empties the list of instruments, which
 * belong elsewhere.
 */
#include "common/formula/block_calc_set.h"

#include "common/formula/owned_records.h"

void BlockCalcSet::Clear() {
    DeleteOwnedRecords(blocks);
    stocks.RemoveAll();
    DeleteOwnedRecords(others);
    DeleteOwnedRecords(results);
}

BlockTypeInfoList::~BlockTypeInfoList() {
    ClearBlockTypeList(*this);
}

void ClearBlockTypeList(BlockTypeInfoList& list) {
    DeleteOwnedRecords(list.groups);
}
