#include "common/controls/gfx_sort_class.h"

#include <cctype>
#include <cstdlib>

#include "platform/base/gbk.h"
#include "platform/controls/list_view.h"

namespace {

struct SortParam {
    bool number;
    bool ascending;
};

int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM param) {
    const auto* a = reinterpret_cast<const CSortClass::CSortItem*>(first);
    const auto* b = reinterpret_cast<const CSortClass::CSortItem*>(second);
    const auto* how = reinterpret_cast<const SortParam*>(param);
    if (how->number) {
        if (a->value == b->value)
            return 0;
        const bool firstGreater = a->value > b->value;
        return (how->ascending ? firstGreater : !firstGreater) ? 1 : -1;
    }
    return how->ascending ? CSortClass::CompareText(a->text, b->text)
                          : CSortClass::CompareText(b->text, a->text);
}

// The character at text as one key: a double-byte character whole (step 2), a single byte without
// its letter case (step 1).
unsigned CompareKey(const unsigned char* text, int& step) {
    if (platform::IsGbkLeadByte(text[0]) && text[1]) {
        step = 2;
        return (static_cast<unsigned>(text[0]) << 8) | text[1];
    }
    step = 1;
    return static_cast<unsigned>(std::tolower(static_cast<int>(text[0])));
}

} // namespace

long CSortClass::SortValue(const CString& text, bool currency) {
    CString value = text;
    if (currency)
        value.Remove('.');
    return std::strtol(value, nullptr, 10);
}

int CSortClass::CompareText(const CString& a, const CString& b) {
    const auto* p = reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(a));
    const auto* q = reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(b));
    while (*p || *q) {
        int stepP = 1, stepQ = 1;
        const unsigned c = CompareKey(p, stepP);
        const unsigned d = CompareKey(q, stepQ);
        if (c != d)
            return c < d ? -1 : 1;
        p += stepP;
        q += stepQ;
    }
    return 0;
}

CSortClass::CSortClass(CListCtrl& list, int column, bool number, bool currency, const TextReader& read)
    : m_list(list), m_column(column), m_number(number || currency) {
    LVCOLUMN info{};
    info.mask = LVCF_SUBITEM;
    list.GetColumn(column, &info);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        auto record = std::make_unique<CSortItem>();
        record->data = list.GetItemData(i);
        const CString text = read ? read(i, info.iSubItem) : list.GetItemText(i, info.iSubItem);
        if (m_number)
            record->value = SortValue(text, currency);
        else
            record->text = text;
        list.SetItemData(i, reinterpret_cast<DWORD_PTR>(record.get()));
        m_items.push_back(std::move(record));
    }
}

CSortClass::~CSortClass() {
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemData(i, reinterpret_cast<const CSortItem*>(m_list.GetItemData(i))->data);
}

void CSortClass::Sort(bool ascending) {
    SortParam how{m_number, ascending};
    m_list.SortItems(CompareItems, reinterpret_cast<DWORD_PTR>(&how));
}
