#pragma once
// In-place sorting and bisection search of arrays of fixed-size records by a key at a fixed offset
// inside each record. Report grids, detail tables and the financial history sort with these.
#include "platform/base/win_types.h"

// Key types of SortDescriptor::keyType. A positive value n is a text field of n bytes; 0 or a value
// below -8 has no key, so every record compares equal.
enum SortKeyType : SHORT {
    kSortKeyDouble = -8,
    kSortKeyFloat = -7,
    kSortKeyWord = -6,
    kSortKeyShort = -5,
    kSortKeyDword = -4,
    kSortKeyLong = -3,
    kSortKeyUnsigned = -2,
    kSortKeySigned = -1,
};

// What to sort. Callers build it on the stack; it lives in memory only, so base is a native pointer
// and the record is not packed to its 18-byte form.
struct SortDescriptor {
    // Record 0.
    void* base;
    // Bytes per record; 0 or less makes every sort do nothing.
    SHORT recordSize;
    SHORT keyOffset;
    SHORT keyType;
    // The range, both ends inclusive.
    LONG first;
    LONG last;
};

// 0 when equal; for value keys 1 when a > b and -1 when a < b; for text keys the sign of the first
// differing byte (the difference itself, not limited to -1 and 1). A text key ends at its first NUL
// past offset 0, and the shorter of the two lengths is compared.
int CompareRecordKeys(const void* a, const void* b, int keyType);

// The index in first..last of a record whose key equals `key`, or -1 (also for a null descriptor or
// key and for last < first). The records must be in ascending order when `ascending` is non-zero,
// else in descending order.
LONG SearchSortedRecords(const SortDescriptor* descriptor, const void* key, BOOL ascending);

// Sort first..last in place. Nothing happens for a null descriptor, a record size of 0 or less or
// fewer than two records. Records with equal keys end in no particular order.
void QuickSortAscending(const SortDescriptor* descriptor);
void QuickSortDescending(const SortDescriptor* descriptor);
// Ascending as well; first and last serve as working storage and are left changed.
void QuickSortRecursive(SortDescriptor* descriptor);

// Copies the first `length` characters of `source` (fewer when it ends earlier) without their
// trailing blanks and terminates the copy, so `destination` holds length + 1 bytes. Returns it.
char* CopyTrimmedRight(char* destination, const char* source, int length);
