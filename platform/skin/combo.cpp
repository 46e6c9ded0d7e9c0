/*
 * Implements a combo box whose entries are its child controls, shown and picked in a separate
 * pop-up window. The selection is kept twice, as m_curSel and as a flag in each item, and Renumber
 * rebuilds the index from the flags whenever an entry is added or removed. ShowDropDown creates
 * the pop-up, which reads entries and look straight from the combo and hands a choice back through
 * SelectItem. The pop-up stays in m_drop until its final message, so a non-null m_drop is what
 * marks the combo as open.
 */
#include "platform/skin/combo.h"

#include <algorithm>
#include <cstring>

#include "platform/skin/list_elements.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_image.h"
#include "platform/skin/skin_values.h"
#include "platform/skin/window_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace DuiLib {

// The pop-up list of a combo: the entries' texts in the combo's list look, one row each, moving
// with the mouse and the keys. It closes itself when it loses the focus.
class CComboDropWnd : public CWindowWnd {
public:
    explicit CComboDropWnd(CComboUI& owner) : m_owner(owner), m_hot(owner.GetCurSel()) {}

    bool Open();

protected:
    LPCSTR GetWindowClassName() const override { return "DuiLibComboDrop"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // m_drop owns this object, so the call destroys it; no member may be used afterwards.
    void OnFinalMessage(HWND) override { m_owner.DropDownClosed(); }

private:
    int RowHeight() { return m_owner.GetListInfo()->itemHeight; }
    // Expects y measured from the top of the first row, below the frame. With m_top 3 and rows of
    // 20, y = 45 gives row 5. The result can lie past the last entry: SetHot clamps it and Choose
    // rejects it.
    int RowAt(int y) { return m_top + y / RowHeight(); }
    void SetHot(int row);
    void Choose(int row);
    // The choice was made here, so the combo's window takes the keyboard again.
    void GiveBackFocus();
    void Paint();

    CComboUI& m_owner;
    // The highlighted entry, not yet the selection. It starts at -1 when nothing is selected, and
    // SetHot in Open then brings it to 0.
    int m_hot;
    // The first entry shown; SetHot moves it just far enough to keep m_hot in view.
    int m_top = 0;
};

bool CComboDropWnd::Open() {
    CPaintManagerUI* manager = m_owner.GetManager();
    if (!manager)
        return false;
    const RECT combo = m_owner.GetPos();
    // The pop-up has no parent coordinates to sit in, so the combo's lower left corner is
    // converted to screen coordinates.
    POINT at{combo.left, combo.bottom};
    ClientToScreen(manager->GetPaintWindow(), &at);
    const SIZE box = m_owner.GetDropBoxSize();
    const int width = box.cx > 0 ? box.cx : combo.right - combo.left;
    // The 2 is the frame, one pixel above and below. With rows of 20 and a box height of 150,
    // three entries give 62 and ten give 150 instead of 202; the limit is at least one row.
    const int height =
        std::min(std::max(1, m_owner.GetCount()) * RowHeight() + 2, std::max(box.cy, RowHeight() + 2));
    if (!Create(manager->GetPaintWindow(), nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, at.x, at.y,
                width, height))
        return false;
    // Needs the window's client size, so it comes after Create, and before showing so that the
    // first paint is already scrolled to the selection.
    SetHot(m_hot);
    // The focus taken next does more than bring in the keys: losing it again is what closes the
    // list when the user turns to another window.
    ShowWindow(true, true);
    ::SetFocus(m_hWnd);
    return true;
}

void CComboDropWnd::SetHot(int row) {
    const int count = m_owner.GetCount();
    if (count == 0)
        return;
    m_hot = std::clamp(row, 0, count - 1);
    RECT client;
    GetClientRect(m_hWnd, &client);
    // Counts whole rows: a client height of 150 holds 148 / 20 = 7. Moving to entry 9 from the top
    // then sets m_top to 9 - 7 + 1 = 3, showing 3 to 9. The minimum of 1 keeps a very low window
    // from scrolling past the highlighted row.
    const int shown = std::max(1, (client.bottom - 2) / RowHeight());
    if (m_hot < m_top)
        m_top = m_hot;
    else if (m_hot >= m_top + shown)
        m_top = m_hot - shown + 1;
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CComboDropWnd::Choose(int row) {
    // A release below the last entry selects nothing but still closes the list. The selection is
    // reported while the pop-up still exists, so a handler sees the combo as dropped down.
    if (row >= 0 && row < m_owner.GetCount())
        m_owner.SelectItem(row);
    // On Windows, SetFocus sends WM_KILLFOCUS before it returns, and that handler also calls
    // Close, so Close has to cope with being called twice for one choice.
    GiveBackFocus();
    Close(IDOK);
}

void CComboDropWnd::GiveBackFocus() {
    if (CPaintManagerUI* manager = m_owner.GetManager())
        ::SetFocus(manager->GetPaintWindow());
}

void CComboDropWnd::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(m_hWnd, &client);
    const TListInfoUI& info = *m_owner.GetListInfo();
    FillArgb(dc, client, 0xFFFFFFFF);
    CPaintManagerUI* manager = m_owner.GetManager();
    // Fonts come from the manager, so without one just the background and frame are drawn.
    for (int row = m_top; manager && row < m_owner.GetCount(); ++row) {
        // The 1 skips the frame: with m_top 3 and rows of 20, entry 5 starts at y = 41.
        const int y = 1 + (row - m_top) * RowHeight();
        if (y >= client.bottom)
            break;
        const RECT r{1, y, client.right - 1, y + RowHeight()};
        const bool hot = row == m_hot;
        FillArgb(dc, r, hot ? info.selectedBkColor : info.bkColor);
        const RECT text{r.left + info.textPadding.left, r.top, r.right - info.textPadding.right, r.bottom};
        DrawSkinText(dc, manager->GetFont(info.font), text, m_owner.GetItemAt(row)->GetText().str(),
                     hot ? info.selectedTextColor : info.textColor, info.textStyle, info.showHtml);
    }
    // Drawn last because a partly visible bottom row paints over the frame's edge.
    FrameArgb(dc, client, 1, SIZE{}, 0xFF8C8C8C);
    EndPaint(m_hWnd, &ps);
}

LRESULT CComboDropWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased; Paint fills the whole client area itself, and a
        // separate erase would flicker.
        return 1;
    case WM_MOUSEMOVE:
        SetHot(RowAt(GET_Y_LPARAM(lParam) - 1));
        return 0;
    case WM_LBUTTONUP:
        Choose(RowAt(GET_Y_LPARAM(lParam) - 1));
        return 0;
    case WM_MOUSEWHEEL:
        // A positive delta means away from the user, hence the minus: 120 moves one row up, -240
        // two down. Smaller steps divide to 0 and are not added up.
        SetHot(m_hot - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN)
            SetHot(m_hot + (wParam == VK_UP ? -1 : 1));
        else if (wParam == VK_RETURN)
            Choose(m_hot);
        else if (wParam == VK_ESCAPE) {
            // Leaves without SelectItem, so the combo keeps its entry however far the highlight
            // has moved.
            GiveBackFocus();
            Close(IDCANCEL);
        }
        return 0;
    case WM_KILLFOCUS:
        // The focus is not handed back here: it is already moving elsewhere, and the combo's
        // window would snatch it.
        Close(IDCANCEL);
        return 0;
    default:
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
}

CComboUI::CComboUI() {
    m_bkColor = 0xFFFFFFFF;
    m_borderColor = 0xFFAAAAAA;
    m_borderSize = 1;
}

// Defined here because deleting through m_drop needs the complete CComboDropWnd, which exists only
// in this file.
CComboUI::~CComboUI() = default;

LPCSTR CComboUI::GetClass() const {
    return "ComboUI";
}

void* CComboUI::GetInterface(LPCSTR name) {
    // The cast matters: the list owner part is a separate base whose address can differ from this,
    // and void* would lose the adjustment.
    if (std::strcmp(name, "IListOwner") == 0)
        return static_cast<IListOwnerUI*>(this);
    return std::strcmp(name, "Combo") == 0 ? this : CContainerUI::GetInterface(name);
}

bool CComboUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index))
        return false;
    // A child that is no list item is still accepted; it keeps a position among the entries but
    // cannot be selected.
    if (auto* item = static_cast<CListItemUI*>(control->GetInterface("ListItem")))
        item->SetOwner(this);
    Renumber();
    return true;
}

bool CComboUI::RemoveAt(int index) {
    if (!CContainerUI::RemoveAt(index))
        return false;
    // Removing entry 1 while 3 is selected makes the index 2. Removing the selected entry leaves
    // -1, without a notification.
    Renumber();
    return true;
}

void CComboUI::RemoveAll() {
    CContainerUI::RemoveAll();
    m_curSel = -1;
    Invalidate();
}

void CComboUI::Renumber() {
    // Indexes count every child, list item or not. Should several items carry the selected flag,
    // the last one sets m_curSel.
    m_curSel = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* item = static_cast<CListItemUI*>(GetItemAt(i)->GetInterface("ListItem"))) {
            item->SetIndex(i);
            if (item->IsSelected())
                m_curSel = i;
        }
    Invalidate();
}

CString CComboUI::GetText() const {
    CControlUI* chosen = GetItemAt(m_curSel);
    return chosen ? chosen->GetText() : CString();
}

bool CComboUI::SelectItem(int index, bool takeFocus) {
    if (takeFocus)
        SetFocus();
    CControlUI* control = GetItemAt(index);
    auto* item = control ? static_cast<CListItemUI*>(control->GetInterface("ListItem")) : nullptr;
    // Selecting the current entry again succeeds without a notification. An index with no list
    // item fails and leaves the selection alone, so -1 cannot be used to clear it.
    if (!item || index == m_curSel)
        return item != nullptr;
    const int old = m_curSel;
    if (CControlUI* previous = GetItemAt(old))
        if (auto* before = static_cast<CListItemUI*>(previous->GetInterface("ListItem")))
            before->Select(false);
    m_curSel = index;
    item->Select(true);
    Invalidate();
    // Sent once both items and m_curSel agree. A move from entry 1 to 4 carries 4 and 1; the old
    // index is -1 if nothing was selected.
    Notify(kNotifyItemSelect, static_cast<WPARAM>(index), old);
    return true;
}

void CComboUI::ActivateItem(int index) {
    SelectItem(index);
}

void CComboUI::ItemEvent(TEventUI& event) {
    DoEvent(event);
}

void CComboUI::SetNormalImage(LPCSTR image) {
    SetAndRepaint(m_normalImage, image);
}

void CComboUI::SetTextColor(DWORD argb) {
    SetAndRepaint(m_textColor, argb);
}

void CComboUI::SetTextPadding(RECT padding) {
    SetAndRepaint(m_textPadding, padding);
}

bool CComboUI::ShowDropDown() {
    if (m_drop || GetCount() == 0)
        return false;
    m_drop = std::make_unique<CComboDropWnd>(*this);
    if (m_drop->Open())
        return true;
    // A list that failed to open must not stay in m_drop, or the combo would count as open and
    // refuse to drop down again.
    m_drop.reset();
    return false;
}

bool CComboUI::IsDroppedDown() const {
    return m_drop != nullptr;
}

void CComboUI::DropDownClosed() {
    m_drop.reset();
}

void CComboUI::SetPos(RECT rect) {
    // The entries are shown by the pop-up, never inside the combo.
    CControlUI::SetPos(rect);
}

CControlUI* CComboUI::FindControlAt(POINT point) {
    // The entries are not under the mouse: the combo takes the click itself.
    return CControlUI::FindControlAt(point);
}

bool CComboUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    // Any name beginning with "item" is settled here and does not reach the container, even if the
    // list look does not know it.
    if (n.Left(4) == "item")
        return SetListInfoAttribute(m_info, n, value);
    if (n == "dropboxsize")
        return WithSize(value, [&](SIZE v) { SetDropBoxSize(v); });
    if (n == "normalimage")
        return WithImage(value, [&](LPCSTR v) { SetNormalImage(v); });
    if (n == "textcolor")
        return WithColor(value, [&](DWORD v) { SetTextColor(v); });
    if (n == "textpadding")
        return WithRect(value, [&](RECT v) { SetTextPadding(v); });
    return CContainerUI::SetAttribute(name, value);
}

void CComboUI::DoEvent(TEventUI& event) {
    if (TakenAsDisabled(event))
        return;
    switch (event.type) {
    case UiEvent::ButtonDown:
    case UiEvent::DoubleClick:
        ShowDropDown();
        return;
    case UiEvent::KeyDown:
        if (event.key == VK_UP || event.key == VK_DOWN) {
            // With nothing selected, both keys lead to entry 0, since -2 is clamped as well. The
            // inner max keeps the upper bound from falling below 0 on an empty combo, which
            // std::clamp does not allow; SelectItem then finds no entry. Unlike in the pop-up,
            // each step selects at once.
            SelectItem(std::clamp(m_curSel + (event.key == VK_UP ? -1 : 1), 0, std::max(0, GetCount() - 1)));
            return;
        }
        if (event.key == VK_F4 || event.key == VK_RETURN) {
            ShowDropDown();
            return;
        }
        break;
    default:
        break;
    }
    CControlUI::DoEvent(event);
}

void CComboUI::PaintStatusImage(HDC dc) {
    DrawImage(dc, m_normalImage);
}

void CComboUI::PaintText(HDC dc) {
    if (!m_manager)
        return;
    // Takes the font and disabled colour from the list look but passes false for HTML, whatever
    // that look says for the entries.
    DrawSkinText(dc, m_manager->GetFont(m_info.font), InsetBy(m_pos, m_textPadding), GetText().str(),
                 m_enabled ? m_textColor : m_info.disabledTextColor,
                 DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, false);
}

} // namespace DuiLib
