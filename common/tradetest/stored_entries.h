#pragma once
// A trading-system test's lists of owned records stream as the count of the entries present, then
// each of them: an empty slot is passed over, so the count a reader takes first is the number of
// records that follow.
#include "platform/base/archive.h"
#include "platform/base/carray.h"
#include "platform/base/win_types.h"

template <class Record> void StorePresentEntries(CArchive& ar, const CArray<Record*, Record*>& entries) {
    int stored = 0;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        stored += entries[i] ? 1 : 0;
    ar << stored;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        if (entries[i])
            entries[i]->Serialize(ar);
    }
}
