/*
 * Keeps a heap copy of each added index record in an array and hands the same pointer to the list
 * box as item data, so rows paint from copies the array owns. The array also decides who paints:
 * with no records the control fills its client area itself, otherwise the list box's own painting
 * runs and calls DrawItem for the rows. Rows are taken out before the copies they point to are
 * freed. A double-click is reported two windows up, with the direct parent named as the sender.
 */
#include "lmr/views/uo_list_box_index.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/zov_tc_item.h"

#include "common/config/info_index.h"
#include "common/messages/registered_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <cstring>

namespace {

HGDIOBJ TitleFont() {
    // A missing settings entry and an entry without a font both end as null.
    const FontProperty* entry = GetPublicData()->FindFontProperty(CUOListBoxIndex::kTitleFont);
    CFont* font = entry != nullptr ? GetEntryFont(*entry) : nullptr;
    return font != nullptr ? static_cast<HGDIOBJ>(font->m_hObject) : nullptr;
}

// The title field is zero-terminated only when it is shorter than its width.
CString TitleOf(const InfoIndex& record) {
    return CString(record.szTitle, static_cast<int>(strnlen(record.szTitle, sizeof record.szTitle)));
}

} // namespace

BEGIN_MESSAGE_MAP(CUOListBoxIndex, CListBox)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CUOListBoxIndex::OnEraseBackground)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDBLCLK()
ON_CONTROL_REFLECT(LBN_SELCHANGE, &CUOListBoxIndex::OnReflectedNotice)
ON_CONTROL_REFLECT(LBN_DBLCLK, &CUOListBoxIndex::OnReflectedNotice)
END_MESSAGE_MAP()

CUOListBoxIndex::~CUOListBoxIndex() {
    DeleteAll();
}

int CUOListBoxIndex::AddItem(const InfoIndex* record) {
    auto* copy = new InfoIndex;
    std::memcpy(copy, record, sizeof *copy);
    m_items.Add(copy);
    const int row = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy)));
    SetItemDataPtr(row, copy);
    return row;
}

void CUOListBoxIndex::DeleteAll() {
    // The destructor may run after the window has gone; then there are no rows to take out, only
    // copies to free.
    if (m_hWnd != nullptr)
        ResetContent();
    // The index is signed, so an empty array starts at -1 and the loop does not run.
    for (INT_PTR i = m_items.GetSize() - 1; i >= 0; --i)
        delete m_items[i];
    m_items.RemoveAll();
}

void CUOListBoxIndex::DrawItem(LPDRAWITEMSTRUCT item) {
    const auto* record = reinterpret_cast<const InfoIndex*>(item->itemData);
    if (item->itemData == static_cast<ULONG_PTR>(-1) || record == nullptr || m_items.GetSize() == 0)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect rect(item->rcItem);
    const CString caption = TitleOf(*record);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // A mere focus change neither fills nor frames the row.
    const bool drawsSelection = (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0;
    const COLORREF oldText =
        dc->SetTextColor(selected ? RGB(255, 255, 255) : SettingsColour(kForegroundColour, RGB(0, 0, 0)));
    // An unselected row is filled when it loses the selection, to cover the highlight; drawn
    // whole, it relies on the erased background.
    if (selected && drawsSelection)
        dc->FillSolidRect(&rect, SettingsColour(kHighlightColour, RGB(0, 0, 0)));
    else if (!selected && (item->itemAction & ODA_SELECT))
        dc->FillSolidRect(&rect, SettingsColour(kBackgroundColour, RGB(0, 0, 0)));
    if (!caption.IsEmpty()) {
        platform::ScopedSelect font(item->hDC, TitleFont());
        CRect text = rect;
        text.left += 2;
        ::DrawText(item->hDC, caption, caption.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
    }
    // DrawFocusRect inverts pixels, so a second call on the same ground would remove the frame; it
    // follows a fresh fill.
    if (selected && drawsSelection)
        dc->DrawFocusRect(&rect);
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}

void CUOListBoxIndex::MeasureItem(LPMEASUREITEMSTRUCT item) {
    CClientDC dc(this);
    platform::ScopedSelect font(dc.m_hDC, TitleFont());
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    // A font 16 high with an external leading of 1 gives rows of 20.
    item->itemHeight = static_cast<UINT>(metrics.tmHeight + 4 * metrics.tmExternalLeading);
}

void CUOListBoxIndex::FillBackground(HDC dc) {
    CRect client;
    GetClientRect(&client);
    CDC::FromHandle(dc)->FillSolidRect(&client, SettingsColour(kBackgroundColour, RGB(0, 0, 0)));
}

LRESULT CUOListBoxIndex::OnEraseBackground(WPARAM wParam, LPARAM) {
    FillBackground(reinterpret_cast<HDC>(wParam));
    return TRUE;
}

void CUOListBoxIndex::OnPaint() {
    // This comes before CPaintDC, which validates the update region and would leave the default
    // painting nothing to draw.
    if (m_items.GetSize() > 0) {
        Default();
        return;
    }
    CPaintDC dc(this);
    FillBackground(dc.m_hDC);
}

void CUOListBoxIndex::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Enter and Escape on a chosen title stay here, so the page around does not act on them.
    if (GetCurSel() >= 0 && (nChar == VK_RETURN || nChar == VK_ESCAPE))
        return;
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CUOListBoxIndex::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The base class handles the click first, so the selection read next is the settled one, or -1
    // without a row.
    CListBox::OnLButtonDblClk(nFlags, point);
    const int selection = GetCurSel();
    CWnd* bar = GetParent();
    CWnd* above = bar != nullptr ? bar->GetParent() : nullptr;
    if (above == nullptr)
        return;
    // The record lives on the stack, so the receiver may use its address only during the
    // SendMessage call.
    TabNotifyInfo info{kTabNotifySelect, bar};
    above->SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(selection),
                       reinterpret_cast<LPARAM>(&info));
}
