#include "lmr/account/pym_grid_data.h"

#include <stdexcept>

INT_PTR CPYMStringArray::FindNoCase(const CString& text, INT_PTR start) const {
    if (text.IsEmpty() || start < 0 || start >= GetSize())
        return -1;
    for (INT_PTR i = start; i < GetSize(); ++i)
        if (GetAt(i).CompareNoCase(text) == 0)
            return i;
    return -1;
}

void CPymGridData::RemoveAllRows() {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ElementAt(i).RemoveAll();
    RemoveAll();
}

int CPymGridData::Resize(int columns, int rows) {
    RemoveAllRows();
    if (columns < 1 || rows < 1)
        return 0;
    CPYMStringArray empty;
    empty.SetSize(columns);
    for (int row = 0; row < rows; ++row)
        Add(empty);
    return 1;
}

CPYMStringArray& CPymGridData::GetRow(INT_PTR index) {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("row outside the grid");
    return ElementAt(index);
}

const CPYMStringArray& CPymGridData::GetRow(INT_PTR index) const {
    return const_cast<CPymGridData*>(this)->GetRow(index);
}

int CPymGridData::SplitFirstField(const CString& text, CString& head, CString& tail,
                                  const CString& separator) {
    if (text.IsEmpty() || separator.IsEmpty())
        return 0;
    const int at = text.Find(separator);
    if (at < 0) {
        head = text;
        tail.Empty();
    } else {
        head = text.Left(at);
        tail = text.Mid(at + separator.GetLength());
    }
    return 1;
}

int CPymGridData::SplitFields(const CString& text, CStringArray& pieces, const CString& separator) {
    if (text.IsEmpty() || separator.IsEmpty())
        return 0;
    pieces.RemoveAll();
    // Cut where the first-field split would, without copying the rest of a long answer each time.
    int start = 0;
    while (start < text.GetLength()) {
        const int at = text.Find(separator, start);
        const int end = at < 0 ? text.GetLength() : at;
        pieces.Add(text.Mid(start, end - start));
        start = at < 0 ? end : at + separator.GetLength();
    }
    return static_cast<int>(pieces.GetSize());
}
