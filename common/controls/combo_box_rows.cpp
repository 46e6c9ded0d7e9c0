#include "common/controls/combo_box_rows.h"

#include "platform/gdi/sys_colors.h"
#include "platform/window/message_map.h"

namespace {
constexpr int kDefaultColumns = 100;
constexpr int kDefaultColumnWidth = 50;
} // namespace

IMPLEMENT_DYNAMIC(CComboBoxRows, CComboBox)

BEGIN_MESSAGE_MAP(CComboBoxRows, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CComboBoxRows::CComboBoxRows() {
    m_columnWidths.SetSize(kDefaultColumns);
    for (int i = 0; i < kDefaultColumns; ++i)
        m_columnWidths[i] = kDefaultColumnWidth;
}

// The window goes while the records' owner is still whole.
CComboBoxRows::~CComboBoxRows() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

ComboItemData* CComboBoxRows::GetItemRecord(int index) {
    if (index < 0 || index >= GetCount())
        return nullptr;
    auto* record = reinterpret_cast<ComboItemData*>(GetItemData(index));
    if (!record) {
        record = new ComboItemData;
        SetItemData(index, reinterpret_cast<DWORD_PTR>(record));
    }
    return record;
}

void CComboBoxRows::SetItemColor(int index, COLORREF colour) {
    if (ComboItemData* record = GetItemRecord(index)) {
        record->textColour = colour;
        Invalidate();
    }
}

void CComboBoxRows::SetItemImage(int index, int image) {
    if (ComboItemData* record = GetItemRecord(index)) {
        record->image = image;
        Invalidate();
    }
}

void CComboBoxRows::SetItemBold(int index, BOOL bold) {
    if (ComboItemData* record = GetItemRecord(index)) {
        record->bold = bold ? 1 : 0;
        Invalidate();
    }
}

void CComboBoxRows::SetItemText(int index, int column, LPCTSTR text) {
    if (column < 1)
        return;
    if (ComboItemData* record = GetItemRecord(index))
        record->columns[column] = text ? text : "";
}

CString CComboBoxRows::GetItemText(int index, int column) {
    ComboItemData* record = GetItemRecord(index);
    if (!record)
        return CString();
    if (column == 0) {
        CString text;
        GetLBText(index, text);
        return text;
    }
    return record->columns[column];
}

void CComboBoxRows::SetItemUserData(int index, DWORD_PTR value) {
    if (ComboItemData* record = GetItemRecord(index))
        record->userValue = value;
}

DWORD_PTR CComboBoxRows::GetItemUserData(int index) {
    ComboItemData* record = GetItemRecord(index);
    return record ? record->userValue : 0;
}

void CComboBoxRows::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= GetColumnCount())
        return;
    m_columnWidths[column] = width;
    Invalidate();
}

void CComboBoxRows::SetColumnCount(int count) {
    const int old = GetColumnCount();
    m_columnWidths.SetSize(count < 0 ? 0 : count);
    for (int i = old; i < GetColumnCount(); ++i)
        m_columnWidths[i] = kDefaultColumnWidth;
    Invalidate();
}

void CComboBoxRows::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    if (auto* record = reinterpret_cast<ComboItemData*>(lpDeleteItemStruct->itemData)) {
        delete record;
        lpDeleteItemStruct->itemData = 0;
        if (::IsWindow(m_hWnd) && static_cast<int>(lpDeleteItemStruct->itemID) < GetCount())
            SetItemData(static_cast<int>(lpDeleteItemStruct->itemID), 0);
    }
}

void CComboBoxRows::MeasureItem(LPMEASUREITEMSTRUCT) {}

// The list goes away after the control: its records are freed here so that none is left behind
// when the parent does not pass the deletions back.
void CComboBoxRows::OnDestroy() {
    freeRecords();
    CComboBox::OnDestroy();
}

void CComboBoxRows::freeRecords() {
    for (int i = 0, count = GetCount(); i < count; ++i)
        if (auto* record = reinterpret_cast<ComboItemData*>(GetItemData(i))) {
            SetItemData(i, 0);
            delete record;
        }
}

void CComboBoxRows::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const int count = GetCount();
    if (count <= 0 || lpDrawItemStruct->itemID > static_cast<UINT>(count))
        return;
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    RowDraw row{lpDrawItemStruct->hDC, lpDrawItemStruct->rcItem, nullptr, CString(),
                (lpDrawItemStruct->itemState & ODS_SELECTED) != 0};
    if (index < count) {
        row.record = reinterpret_cast<const ComboItemData*>(lpDrawItemStruct->itemData);
        GetLBText(index, row.listText);
    }
    const COLORREF savedText = ::GetTextColor(row.dc), savedBack = ::GetBkColor(row.dc);
    const CRect& whole = lpDrawItemStruct->rcItem;
    if (row.selected) {
        ::SetTextColor(row.dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ::SetBkColor(row.dc, GetSysColor(COLOR_HIGHLIGHT));
        ::FillRect(row.dc, &whole, GetSysColorBrush(COLOR_HIGHLIGHT));
    } else {
        HBRUSH back = ::CreateSolidBrush(savedBack);
        ::FillRect(row.dc, &whole, back);
        ::DeleteObject(back);
    }
    row.text.DeflateRect(1, 0);
    DrawRow(row);
    ::SetTextColor(row.dc, savedText);
    ::SetBkColor(row.dc, savedBack);
}
