// The quote tree under the mouse and the keys: presses that choose rows (Ctrl adding rows of the
// same group), releases that open and close groups or end a drag, moves that begin, scroll and end
// drags, and the keys the owning display handles itself. Reports reach the display that owns the
// tree; under another parent the tree still draws and selects but reports nothing.
#include "lmr/ui/vivid_tree.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/grid_table_tree_display_ex.h"
#include "platform/base/string_table.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstdlib>
#include <cstring>

// The runtime class and the message map both chain straight to CTreeCtrl, so a handler placed in a
// message map of CTreeQuoteControl would not be reached from here.
IMPLEMENT_DYNAMIC(VividTree, CTreeCtrl)
IMPLEMENT_DYNAMIC(VividTreeEx, VividTree)

BEGIN_MESSAGE_MAP(VividTree, CTreeCtrl)
ON_MESSAGE(WM_ERASEBKGND, &VividTree::OnEraseBackground)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &VividTree::OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &VividTree::OnBeginDrag)
END_MESSAGE_MAP()

VividTree::VividTree() : VividTree(false) {}

VividTree::VividTree(bool later) : m_later(later) {}

VividTree::~VividTree() = default;

// The choice has to agree with Owner: a VividTree looks for a CGridTableTreeDisplayEx as its
// parent, a VividTreeEx for a CGridTableTreeDisplay.
std::unique_ptr<CTreeQuoteControl> MakeVividTree(bool extended) {
    if (extended)
        return std::make_unique<VividTree>();
    return std::make_unique<VividTreeEx>();
}

// GetScrollBar relies on this order, index 0 horizontal and index 1 vertical.
void VividTree::AttachScrollBars() {
    for (CScrollBarEx& bar : m_scrollBars)
        bar.SetColourReader(ChartColor);
    m_scrollBars[0].AttachToHost(this, SB_HORZ);
    m_scrollBars[1].AttachToHost(this, SB_VERT);
}

// Instrument rows all carry the same marker text, kItemText, and what they show comes from the
// record. Changing a row's item text would therefore turn it into something the tree no longer
// treats as an instrument. Null and root items give false.
bool VividTree::IsInstrumentRow(HTREEITEM item) const {
    return item != nullptr && GetParentItem(item) != nullptr &&
           GetItemText(item).CompareNoCase(CGridTableTreeDisplay::kItemText) == 0;
}

const stTreeQuotedata* VividTree::ValidRecord(HTREEITEM item) const {
    if (!IsInstrumentRow(item))
        return nullptr;
    const auto data = static_cast<LONG_PTR>(GetItemData(item));
    // Read as a signed number, so zero and values with the top bit set are both rejected before
    // the cast to a pointer.
    if (data <= 0)
        return nullptr;
    const auto* record = reinterpret_cast<const stTreeQuotedata*>(data);
    // The timer id must be at least 10000. A price of zero passes; only negative numbers are
    // refused.
    if (record->timerId <= 9999 || record->LatestPrice() < 0 || record->priceUnit < 0 || record->decimals < 0)
        return nullptr;
    return record;
}

// Gives null when the parent is missing or of another class, so callers test the result before
// reporting.
CGridTableTreeDisplay* VividTree::Owner() const {
    CWnd* parent = GetParent();
    if (m_later)
        return dynamic_cast<CGridTableTreeDisplay*>(parent);
    return dynamic_cast<CGridTableTreeDisplayEx*>(parent);
}

CPoint VividTree::OwnerPoint(CPoint point) const {
    if (m_later)
        ClientToScreen(&point);
    return point;
}

// The base handler is not called, so selection, focus and click notices are all produced here or
// in the methods this calls. The press position is kept in client and screen coordinates for
// DragConditionHolds.
void VividTree::OnLButtonDown(UINT flags, CPoint point) {
    m_buttonState = WM_LBUTTONDOWN;
    m_pressPoint = point;
    ::GetCursorPos(&m_pressCursor);
    CGridTableTreeDisplay* owner = Owner();
    // A press during a rename only finishes the rename; it selects nothing.
    if (IsLabelEditing()) {
        if (owner != nullptr)
            owner->OnEndRenameGroup();
        SetLabelEditing(FALSE);
        return;
    }
    const HTREEITEM item = HitTest(point);
    if (item == nullptr)
        return;
    if (flags & MK_CONTROL) {
        if (!TrackCtrlClick(item))
            return;
    } else {
        const int count = GetSelectedCount();
        if (count > 1 && IsSelectedRow(item)) {
            // The press keeps the selection, so that a following move drags all of it.
            OnMouseMove(flags, point);
        } else {
            SelectItem(item);
            if (count >= 2) {
                SetAllSelected(FALSE, item);
                SelectItemEx(item, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
            }
        }
    }
    if (owner == nullptr)
        return;
    if (IsInstrumentRow(item)) {
        const CPoint at = OwnerPoint(point);
        owner->OnViewLButtonDown(flags, at.x, at.y);
    } else if (!m_later) {
        owner->SaveSelection(FALSE);
    }
}

// Runs its own message loop until the button is released. Taking WM_LBUTTONUP here keeps it from
// OnLButtonUp, which would cut the multi-selection down to one row. Returns false if capture was
// lost, the program is quitting or the group check fails.
bool VividTree::TrackCtrlClick(HTREEITEM item) {
    SetCapture();
    bool released = false;
    MSG msg;
    while (::GetCapture() == GetSafeHwnd()) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONUP) {
            // OnLButtonUp will not run for this release, so the button state is cleared here.
            m_buttonState = 0;
            released = true;
            break;
        }
        ::DispatchMessage(&msg);
    }
    ReleaseCapture();
    if (!released || !CheckSelectionGroup(item, true))
        return false;
    // Toggles the row. The mask covers both bits, so a selected row gets TVIS_FOCUSED alone and
    // loses its selection, while an unselected one gets both.
    const UINT selected = IsSelectedRow(item) ? 0 : TVIS_SELECTED;
    SelectItemEx(item, TVIS_FOCUSED | selected, TVIS_FOCUSED | TVIS_SELECTED);
    SetFocus();
    if (CWnd* parent = GetParent()) {
        // The control's own click handling was bypassed, so the parent's NM_CLICK is built by
        // hand.
        NMTREEVIEW notice{};
        notice.hdr.hwndFrom = GetSafeHwnd();
        notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        notice.hdr.code = NM_CLICK;
        notice.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
        notice.itemNew.hItem = item;
        notice.itemNew.lParam = static_cast<LPARAM>(GetItemData(item));
        parent->SendMessage(WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    }
    return true;
}

void VividTree::OnLButtonUp(UINT /*flags*/, CPoint point) {
    m_buttonState = 0;
    // Without a drag the release is a plain click: one item stays selected, and a group header
    // opens or closes.
    if (!m_dragging) {
        const HTREEITEM item = HitTest(point);
        if (item == nullptr)
            return;
        if (GetSelectedCount() > 1)
            SetAllSelected(FALSE, item);
        SelectItem(item);
        SetFocus();
        Expand(item, TVE_TOGGLE);
        return;
    }
    const HTREEITEM target = HitTest(point);
    if (target == m_dragItem && target != nullptr) {
        EndDrag();
        return;
    }
    // Drops are refused while a sort mode is on. The drag ends before the message box opens, so
    // its message loop runs with the capture released and no drag pending.
    if (GetSortModeMirror() != 0) {
        EndDrag();
        MessageBox(kSortRefused, "提示", MB_OK);
        return;
    }
    // DropRow moves m_dragItem, whereas DropSelection ignores it and moves the selected rows.
    if (GetSelectedCount() < 2) {
        if (!DropRow(target))
            return;
    } else {
        DropSelection(target);
    }
    // The display tells the block windows only in quote mode.
    if (CGridTableTreeDisplay* owner = Owner())
        owner->NotifyMiniWindow(2, 0);
}

void VividTree::EndDrag() {
    m_dragItem = nullptr;
    m_dragging = 0;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    Invalidate(FALSE);
}

// Checked on every move, not just at the start. With a press at y 100, 120 is still a click and
// 121 a drag; coming back to 115 cancels the drag, and the release then counts as a click.
// Sideways travel does not count. The distance is taken in screen coordinates, so both positions
// must come from GetCursorPos.
bool VividTree::DragConditionHolds(UINT flags, CPoint point) {
    if (m_buttonState != WM_LBUTTONDOWN || (flags & MK_CONTROL) || point == m_pressPoint)
        return false;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const bool leftHeld = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    const bool rightHeld = (::GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
    return (leftHeld && std::abs(cursor.y - m_pressCursor.y) > kDragThreshold) || rightHeld;
}

void VividTree::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // Past the right edge the tree is placed at its parent's origin with its size unchanged, and
    // the move goes no further: the drag state and m_lastMouse keep their values.
    if (client.Width() - point.x < 0) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_SHOWWINDOW);
        return;
    }
    // OnSetCursor gets no position with its message and uses this one.
    m_lastMouse = point;
    if (!DragConditionHolds(flags, point)) {
        m_dragItem = nullptr;
        m_dragging = 0;
        if (m_later)
            UpdateHover(point);
        return;
    }
    if (m_later)
        m_hoverKey = 0;
    // The first qualifying move only starts the drag; scrolling and expanding begin with the next.
    if (!m_dragging) {
        BeginDrag();
        return;
    }
    AutoScroll(point);
    // OnBeginDrag sets the flag without an item, so a drag may have nothing to move.
    if (m_dragItem == nullptr) {
        Invalidate(FALSE);
        return;
    }
    if (GetParentItem(m_dragItem) == nullptr) {
        // Dragging a group shows only the group headers.
        for (HTREEITEM root = GetRootItem(); root != nullptr; root = GetNextSiblingItem(root))
            Expand(root, TVE_COLLAPSE);
    } else if (const HTREEITEM under = HitTest(point); under != nullptr && GetParentItem(under) == nullptr) {
        // Opens a closed group under the pointer so that its rows can become drop targets.
        Expand(under, TVE_EXPAND);
    }
    Invalidate(FALSE);
}

// The caret item is what gets dragged. With no caret the flag stays off, and the next move tries
// again.
void VividTree::BeginDrag() {
    if (GetModeWord() & kMiniMode) {
        m_dragging = 0;
        return;
    }
    const HTREEITEM caret = GetSelectedItem();
    if (caret == nullptr)
        return;
    m_dragItem = caret;
    m_dragging = 1;
}

// Scrolls one step per mouse move, so a pointer held still does not keep scrolling.
void VividTree::AutoScroll(CPoint point) {
    CRect client;
    GetClientRect(&client);
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    if (!GetScrollInfo(SB_VERT, &bar, SIF_ALL))
        return;
    // The highest position that still shows a full page: with nMax 99 and nPage 20 it is 80. A
    // page of 0 counts as 1, which makes the last position nMax.
    const int last = bar.nMax - static_cast<int>(std::max(1u, bar.nPage)) + 1;
    if (client.bottom - point.y < kScrollMargin && bar.nPos < last) {
        SetScrollPos(SB_VERT, bar.nPos + 1);
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, bar.nPos + 1), 0);
    } else if (point.y - client.top < kScrollMargin && bar.nPos > 0) {
        SetScrollPos(SB_VERT, bar.nPos - 1);
        SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, bar.nPos - 1), 0);
    }
}

// The hover is keyed by the record's timer id, and an unchanged key skips the repaint. An
// instrument row without a valid record leaves the hover as it was.
void VividTree::UpdateHover(CPoint point) {
    const HTREEITEM item = HitTest(point);
    const stTreeQuotedata* record = ValidRecord(item);
    if (record != nullptr && record->timerId == m_hoverKey)
        return;
    if (item != nullptr && IsInstrumentRow(item) && record == nullptr)
        return;
    // Zero can stand for no hover because ValidRecord accepts only ids above 9999.
    m_hoverKey = record != nullptr ? record->timerId : 0;
    Invalidate(FALSE);
}

void VividTree::OnBeginDrag(NMHDR* /*header*/, LRESULT* result) {
    m_dragging = (GetModeWord() & kMiniMode) ? 0 : 1;
    *result = 0;
}

// A zero result lets the expansion go ahead.
void VividTree::OnItemExpanding(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
}

void VividTree::OnRButtonDown(UINT flags, CPoint point) {
    // Stops a left press still in progress from turning into a drag.
    m_buttonState = 0;
    const HTREEITEM item = HitTest(point);
    // A right press on a selected row keeps the whole multi-selection; elsewhere it selects the
    // item under the pointer alone.
    if (item != nullptr && !IsSelectedRow(item)) {
        if (GetSelectedCount() > 1)
            SetAllSelected(FALSE, item);
        SelectItem(item);
    }
    SetFocus();
    CGridTableTreeDisplay* owner = Owner();
    if (owner != nullptr && IsInstrumentRow(item)) {
        const CPoint at = OwnerPoint(point);
        owner->OnViewLButtonDown(flags, at.x, at.y);
    }
}

void VividTree::OnRButtonUp(UINT flags, CPoint point) {
    m_buttonState = 0;
    if (!(GetModeWord() & kQuoteMode))
        return;
    // The parent gets zeros for flags and position, so its handler cannot read the click point
    // from the message.
    if (!m_later) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_RBUTTONUP, 0, 0);
        return;
    }
    if (CGridTableTreeDisplay* owner = Owner()) {
        ClientToScreen(&point);
        owner->OnViewRButtonUp(flags, point.x, point.y);
    }
}

void VividTree::OnLButtonDblClk(UINT flags, CPoint point) {
    const HTREEITEM item = HitTest(point);
    if (item == nullptr)
        return;
    // Windows sends the double-click message in place of the second press, so the press handling
    // is run from here.
    OnLButtonDown(flags, point);
    if (!IsInstrumentRow(item))
        return;
    if (CGridTableTreeDisplay* owner = Owner())
        owner->OnViewLButtonDblClk(flags, point.x, point.y);
    // Cleared so that moving the mouse after the double-click cannot start a drag.
    m_buttonState = 0;
    m_dragging = 0;
}

void VividTree::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Left and Right reach neither the control, which would collapse or expand groups, nor the
    // display.
    if (key == VK_LEFT || key == VK_RIGHT)
        return;
    // Up and Down move between instrument rows, which only the display knows.
    if (key != VK_UP && key != VK_DOWN)
        CTreeCtrl::OnKeyDown(key, repeat, flags);
    if (CGridTableTreeDisplay* owner = Owner())
        owner->OnViewKey(key, repeat, flags);
}

// Left empty so that typing does not start the tree control's incremental search.
void VividTree::OnChar(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}

void VividTree::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
    CTreeCtrl::OnSysKeyDown(key, repeat, flags);
}

// Handled and left empty, since the default would pass the message on to the parent window.
void VividTree::OnContextMenu(CWnd* /*window*/, CPoint /*point*/) {}

BOOL VividTree::OnSetCursor(CWnd* /*window*/, UINT /*hitTest*/, UINT /*message*/) {
    if (m_buttonState == WM_LBUTTONDOWN && m_dragging) {
        // Selected rows cannot take a drop, so the forbidden cursor is shown over them.
        if (IsSelectedRow(HitTest(m_lastMouse)))
            ::SetCursor(::LoadCursor(nullptr, IDC_NO));
        else
            ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kDragCursor)));
        return TRUE;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// MFC also offers a window the messages bound for its child windows, so Enter typed in a child
// edit box arrives here too. Escape and Enter go no further.
BOOL VividTree::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
        if (msg->wParam == VK_RETURN && IsLabelEditing()) {
            if (CGridTableTreeDisplay* owner = Owner())
                owner->OnEndRenameGroup();
            SetLabelEditing(FALSE);
        }
        return TRUE;
    }
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_F10) {
        // F10 normally arrives as a system key that activates the menu. Resent as WM_KEYDOWN it
        // reaches OnKeyDown and so the display. SendMessage goes straight to the window procedure,
        // so this method is not entered again.
        SendMessage(WM_KEYDOWN, VK_F10, msg->lParam);
        return TRUE;
    }
    return CTreeCtrl::PreTranslateMessage(msg);
}
