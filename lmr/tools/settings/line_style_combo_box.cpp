/*
 * Shows line widths, colours or pen styles as drawn samples in an owner-drawn combo box. AddItem
 * puts a heap copy of the caller's record behind the item as its item data; the lookups,
 * CompareItem and DrawItem read that copy, and DeleteItem frees it. The kind set on the box
 * decides how DrawItem reads a record's value, so it has to agree with the items that were added.
 */
#include "lmr/tools/settings/line_style_combo_box.h"

#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWidestPen = 7;
constexpr int kPenStyles[] = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT};

const LineStyleItem* RecordOf(ULONG_PTR data) {
    return reinterpret_cast<const LineStyleItem*>(data);
}

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

} // namespace

// WM_GETFONT answers null for a control that uses the system font, and then the stock font steps
// in. MeasureItem and DrawItem both ask here, so the row height fits the text drawn.
HGDIOBJ CLineStyleComboBox::Font() const {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    return font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT);
}

int CLineStyleComboBox::AddItem(const LineStyleItem& item) {
    auto* copy = new LineStyleItem(item);
    // DrawText gets the length -1 and reads up to the terminator, so a text that fills the whole
    // array loses its last byte here.
    copy->text[LineStyleItem::kTextSize - 1] = '\0';
    // An owner-drawn box without CBS_HASSTRINGS keeps the pointer passed as the string itself as
    // the item data. With that style it would copy characters from the record instead.
    const int index = AddString(reinterpret_cast<LPCTSTR>(copy));
    if (index < 0)
        delete copy;
    return index;
}

void CLineStyleComboBox::AddPenWidths() {
    for (int width = 1; width <= kWidestPen; ++width)
        AddItem(LineStyleItem{width, {}, 0});
}

void CLineStyleComboBox::AddPenStyles() {
    for (int style : kPenStyles)
        AddItem(LineStyleItem{style, {}, 0});
}

const LineStyleItem* CLineStyleComboBox::ItemAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    const auto data = GetItemData(index);
    // CB_ERR is the box's failure answer, -1, and must not be taken for a pointer.
    return data == static_cast<DWORD_PTR>(CB_ERR) ? nullptr : RecordOf(data);
}

// SetCurSel sends no CBN_SELCHANGE, so a selection made from code does not reach the parent as a
// user's choice.
template <typename Match> int CLineStyleComboBox::SelectFirst(Match match) {
    for (int i = 0; i < GetCount(); ++i)
        if (const LineStyleItem* item = ItemAt(i); item != nullptr && match(*item)) {
            SetCurSel(i);
            return i;
        }
    SetCurSel(-1);
    return -1;
}

int CLineStyleComboBox::SelectByValue(int value) {
    return SelectFirst([value](const LineStyleItem& item) { return item.value == value; });
}

int CLineStyleComboBox::SelectByTag(UINT_PTR tag) {
    return SelectFirst([tag](const LineStyleItem& item) { return item.tag == tag; });
}

bool CLineStyleComboBox::SelectedValue(int& value) const {
    const LineStyleItem* item = ItemAt(GetCurSel());
    if (item == nullptr)
        return false;
    value = item->value;
    return true;
}

void CLineStyleComboBox::MeasureItem(LPMEASUREITEMSTRUCT measure) {
    HDC dc = ::GetDC(m_hWnd);
    // The metrics are those of the font selected into the DC, so the box's own font goes in before
    // they are read.
    HGDIOBJ old = ::SelectObject(dc, Font());
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    measure->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
}

int CLineStyleComboBox::CompareItem(LPCOMPAREITEMSTRUCT compare) {
    const LineStyleItem* a = RecordOf(compare->itemData1);
    const LineStyleItem* b = RecordOf(compare->itemData2);
    if (a == nullptr || b == nullptr)
        return 0;
    // Comparing instead of subtracting keeps the sign right for values far apart, where a
    // difference could overflow.
    return a->value < b->value ? -1 : (a->value > b->value ? 1 : 0);
}

void CLineStyleComboBox::DeleteItem(LPDELETEITEMSTRUCT removed) {
    delete RecordOf(removed->itemData);
}

void CLineStyleComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
    // The item ID is unsigned, and -1 means that the box has no item to draw.
    if (static_cast<int>(draw->itemID) < 0)
        return;
    const LineStyleItem* item = RecordOf(draw->itemData);
    if (item == nullptr)
        return;
    HDC dc = draw->hDC;
    const RECT& r = draw->rcItem;
    const int height = r.bottom - r.top;
    const bool named = item->text[0] != '\0';
    // A name leaves the sample a square at the left. For an item of 60 by 12 the sample is 58 wide
    // without a name and 10 with one.
    const int sample = (named ? height : r.right - r.left) - 2;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const int middle = (r.top + r.bottom) / 2;
    if (m_kind == kLineWidthKind) {
        const int thickness = std::max(item->value, 1);
        // The bar is centred on the middle row. With middle 6 and thickness 3 it runs from row 5
        // up to, but not including, row 8. A width of 0 is drawn as 1.
        RECT bar{r.left + 1, middle - thickness / 2, r.left + sample + 1, middle - thickness / 2 + thickness};
        HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
        ::FillRect(dc, &bar, black);
        ::DeleteObject(black);
    } else if (m_kind == kLineColorKind) {
        RECT square{r.left + 1, r.top + 1, r.left + sample - 1, r.bottom - 1};
        HBRUSH fill = ::CreateSolidBrush(static_cast<COLORREF>(item->value));
        HGDIOBJ oldBrush = ::SelectObject(dc, fill);
        ::Rectangle(dc, square.left, square.top, square.right, square.bottom);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(fill);
    } else {
        // The pen is one pixel wide because Windows draws the dotted and dashed styles of
        // CreatePen solid at larger widths.
        HPEN pen = ::CreatePen(item->value, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        ::MoveToEx(dc, r.left + 1, middle, nullptr);
        ::LineTo(dc, r.left + sample, middle);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    if (named) {
        RECT text{r.left + height, r.top, r.right, r.bottom};
        const COLORREF oldColour = ::SetTextColor(dc, RGB(0, 0, 0));
        HGDIOBJ oldFont = ::SelectObject(dc, Font());
        ::DrawText(dc, item->text, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::SelectObject(dc, oldFont);
        ::SetTextColor(dc, oldColour);
    }
    // A row that loses the selection is framed in white to wipe off the coloured frame, as nothing
    // here repaints its background.
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    if (selected && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
        Frame(dc, r, kSelectionFrame);
    else if (!selected && (draw->itemAction & ODA_SELECT) != 0)
        Frame(dc, r, RGB(255, 255, 255));
    ::SetBkMode(dc, oldMode);
}
