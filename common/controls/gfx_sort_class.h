#pragma once
// One sort run of the owner-drawn list: every item's data is replaced by a sort record holding the
// column's value (a number, a currency amount with its full stops dropped, or the text), the list view
// sorts the items by those records, and the items get their own data back.
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CListCtrl;

class CSortClass {
public:
    // The texts of the items' cells in the sub-item; the list view's own unless the owner gives them.
    using TextReader = std::function<CString(int item, int subItem)>;
    CSortClass(CListCtrl& list, int column, bool number, bool currency, const TextReader& read = nullptr);
    ~CSortClass();
    CSortClass(const CSortClass&) = delete;
    CSortClass& operator=(const CSortClass&) = delete;
    void Sort(bool ascending);

    struct CSortItem {
        long value = 0;
        CString text;
        DWORD_PTR data = 0;
    };
    // The value a number column sorts by, as the C library reads a leading integer.
    static long SortValue(const CString& text, bool currency);
    // Case-insensitive for single-byte letters; double-byte characters compare by their code.
    static int CompareText(const CString& a, const CString& b);

private:
    CListCtrl& m_list;
    int m_column;
    bool m_number;
    std::vector<std::unique_ptr<CSortItem>> m_items;
};
