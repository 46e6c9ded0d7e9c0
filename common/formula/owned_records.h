#pragma once
// Arrays of records held through pointers that the array's holder owns: freeing the holder frees the
// records, copying it copies them.
#include "platform/base/coll_types.h"

template <class Record> void DeleteOwnedRecords(CArray<Record*, Record*>& records) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        delete records[i];
    records.RemoveAll();
}

// Appends a copy of each record of from, made new.
template <class Record>
void CopyOwnedRecords(CArray<Record*, Record*>& into, const CArray<Record*, Record*>& from) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        auto* copy = new Record;
        copy->CopyFrom(from[i]);
        into.Add(copy);
    }
}
