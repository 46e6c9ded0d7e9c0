#pragma once
// The account service's answers as the client holds them: a list of texts, and a grid of such lists
// with one list of cell texts per answer row. The splitter cuts any field list that one marker
// separates.
#include "platform/base/carray.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

class CPYMStringArray : public CStringArray {
public:
    // The first index from start on whose text equals text without regard to letter case (double-byte
    // characters compare as they are); -1 for an empty text, a start outside the list, or no match.
    INT_PTR FindNoCase(const CString& text, INT_PTR start) const;
};

class CPymGridData : public CArray<CPYMStringArray, const CPYMStringArray&> {
public:
    void RemoveAllRows();
    // rows lists of columns empty cells; 0 (and no rows) when either number is below 1.
    int Resize(int columns, int rows);
    // The row at the index; an index outside the grid raises the invalid-argument error.
    CPYMStringArray& GetRow(INT_PTR index);
    const CPYMStringArray& GetRow(INT_PTR index) const;

    // The pieces of text between separators, empty ones included; a separator at the very end adds
    // no empty piece. 0, with the list left alone, for an empty text or separator.
    static int SplitFields(const CString& text, CStringArray& pieces, const CString& separator);
    // head: the text before the first separator (all of it when there is none), tail: the rest after
    // it. 0 for an empty text or separator.
    static int SplitFirstField(const CString& text, CString& head, CString& tail, const CString& separator);
};
