// The outlook bar's mouse: hover frames, header and item presses, the scroll arrows, the menu and
// the icon animation.
#include "common/controls/kum_cool_out_bar_ctrl.h"

#include "platform/gdi/cdc.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"

namespace {

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT_PTR kArrowTimer = 2;
constexpr UINT_PTR kIconTimer = 3;
constexpr UINT kHoverMs = 100;
constexpr UINT kArrowMs = 300;

// Takes the next message for a press loop; false when the loop must end (quit posted or no message).
bool nextOutBarPressMessage(MSG& msg) {
    // GetMessage returns 0 after taking WM_QUIT from the queue. It is posted again with its exit
    // code, as the outer message loop would otherwise never see it.
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    return true;
}

CPoint outBarClientPoint(HWND hwnd, const MSG& msg) {
    // Signed extraction keeps points left of or above the window negative, which occur while the
    // mouse is captured. The point is relative to msg.hwnd, so a message for another window is
    // converted.
    CPoint p(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    if (msg.hwnd != hwnd)
        ::MapWindowPoints(msg.hwnd, hwnd, &p, 1);
    return p;
}

} // namespace

void CKumCoolOutBarCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    int index = -1;
    const int hit = HitTest(point, index);
    // This clears a frame when the pointer goes to another kind of target. A move between two
    // headers or two items needs no clearing here, since the Highlight calls below erase the old
    // frame themselves.
    if (hit != kHitFolder && m_hoverFolder >= 0)
        HighlightFolder(-1);
    if (hit != kHitItem && m_hoverItem >= 0)
        HighlightItem(-1);
    if (hit == kHitFolder) {
        HighlightFolder(index);
        // Moves stop arriving once the pointer is outside, so the timer watches for that; setting
        // it again while it runs only restarts it.
        SetTimer(kHoverTimer, kHoverMs, nullptr);
    } else if (hit == kHitItem) {
        HighlightItem(index, false);
        SetTimer(kHoverTimer, kHoverMs, nullptr);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CKumCoolOutBarCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kHoverTimer) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(cursor)) {
            HighlightFolder(-1);
            HighlightItem(-1);
            KillTimer(kHoverTimer);
        }
        return;
    }
    if (nIDEvent == kIconTimer && m_selectedItem >= 0) {
        // The tick runs from -1 to 10, a cycle of 12: at 0 the icon is drawn one left and one
        // down, at 1 at home, at 2 one right and one down, at 3 at home, and for the rest it stays
        // still.
        if (++m_iconTick > 10)
            m_iconTick = -1;
        if (m_iconTick == 0)
            DrawAnimatedIcon(-1, 1, m_selectedItem);
        else if (m_iconTick == 1 || m_iconTick == 3)
            DrawAnimatedIcon(0, 0, m_selectedItem);
        else if (m_iconTick == 2)
            DrawAnimatedIcon(1, 1, m_selectedItem);
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

BOOL CKumCoolOutBarCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    int index = -1;
    if (HitTest(cursor, index) == kHitFolder)
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CKumCoolOutBarCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // Taking the focus also ends a rename in progress, as the editor commits when it loses the
    // focus.
    SetFocus();
    int index = -1;
    switch (HitTest(point, index)) {
    case kHitHeaderButton:
        ToggleMaximized(index);
        break;
    case kHitFolder:
        // While the bar holds the capture a press loop is already running, and a second must not
        // start inside it.
        if (::GetCapture() != m_hWnd)
            trackHeaderPress(index);
        break;
    case kHitItem:
        if (::GetCapture() != m_hWnd)
            trackItemPress(index);
        break;
    case kHitUpArrow:
    case kHitDownArrow:
        trackArrowPress(HitTest(point, index));
        break;
    default:
        HighlightItem(-1);
        CWnd::OnLButtonDown(nFlags, point);
        break;
    }
}

// Runs a nested message loop until the button is released or the capture is lost, so the whole
// click is finished when this returns.
void CKumCoolOutBarCtrl::trackHeaderPress(int folder) {
    SetCapture();
    CRect header;
    GetFolderRect(folder, header);
    auto drawHeader = [&](bool pressed) {
        CDC dc;
        dc.Attach(::GetDC(m_hWnd));
        DrawFolder(&dc, folder, header, pressed);
        ::ReleaseDC(m_hWnd, dc.Detach());
    };
    drawHeader(true);
    MSG msg{};
    while (::GetCapture() == m_hWnd && nextOutBarPressMessage(msg)) {
        if (msg.message == WM_MOUSEMOVE) {
            int over = -1;
            drawHeader(HitTest(outBarClientPoint(m_hWnd, msg), over) == kHitFolder && over == folder);
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            int over = -1;
            // The folder under the release counts, not the one pressed: a press on header 1
            // released over header 2 selects 2. The folder already selected is skipped.
            if (HitTest(outBarClientPoint(m_hWnd, msg), over) == kHitFolder && over != m_selectedFolder)
                SetSelectedFolder(over);
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam != VK_ESCAPE)
            continue;
        ::DispatchMessage(&msg);
    }
    // A dispatched message may have given the capture to another window, which must then keep it.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    InvalidateRect(&header, FALSE);
}

void CKumCoolOutBarCtrl::trackItemPress(int item) {
    HCURSOR cursor = ::GetCursor();
    SetCapture();
    HighlightItem(item, true);
    MSG msg{};
    while (::GetCapture() == m_hWnd && nextOutBarPressMessage(msg)) {
        if (msg.message == WM_LBUTTONUP) {
            int over = -1;
            if (HitTest(outBarClientPoint(m_hWnd, msg), over) == kHitItem && over == item) {
                // The old icon may stand a pixel off in mid-animation. It is put back before the
                // selection leaves it, since the timer redraws only the selected icon.
                if (m_iconPeriod > 0 && m_selectedItem >= 0 && m_selectedItem != item)
                    DrawAnimatedIcon(0, 0, m_selectedItem);
                CRect icon;
                if ((m_flags & kFrameSelectedItem) && m_selectedItem >= 0) {
                    GetIconRect(m_selectedFolder, m_selectedItem, icon);
                    // Frames are drawn one pixel outside the icon, so the repaint area is widened
                    // to match.
                    icon.InflateRect(1, 1);
                    InvalidateRect(&icon);
                }
                // Set before notifyOwner, so an owner that asks for the selected item in its
                // handler gets the new one.
                m_selectedItem = item;
                GetIconRect(m_selectedFolder, item, icon);
                icon.InflateRect(1, 1);
                InvalidateRect(&icon);
                notifyOwner(kItemClicked, item);
            }
            break;
        }
        if (msg.message == WM_SETCURSOR) {
            ::SetCursor(cursor);
            continue;
        }
        ::DispatchMessage(&msg);
    }
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    // Cleared here because HighlightItem returns early when the focus is in a child, and would
    // leave it set.
    m_hoverPressed = false;
    HighlightItem(-1);
    CRect cell;
    GetItemRect(m_selectedFolder, item, cell);
    InvalidateRect(&cell, FALSE);
}

void CKumCoolOutBarCtrl::trackArrowPress(int arrow) {
    const bool down = arrow == kHitDownArrow;
    // A reference to the member that OnPaint reads, so a repaint during the loop shows the same
    // state. The rectangle is a copy, because OnPaint assigns the member anew.
    bool& pushed = down ? m_downArrowPushed : m_upArrowPushed;
    const CRect place = down ? m_downArrow : m_upArrow;
    CRect inside;
    GetInsideRect(inside);
    auto drawArrow = [&] {
        CDC dc;
        dc.Attach(::GetDC(m_hWnd));
        CRect r = place;
        dc.DrawFrameControl(&r, DFC_SCROLL,
                            (down ? DFCS_SCROLLDOWN : DFCS_SCROLLUP) | (pushed ? DFCS_PUSHED : 0));
        ::ReleaseDC(m_hWnd, dc.Detach());
    };
    // One step; false when the list cannot go further that way.
    auto step = [&] {
        if (down ? !canScrollDown() : m_firstItem <= 0)
            return false;
        m_firstItem += down ? 1 : -1;
        InvalidateRect(&inside, TRUE);
        return true;
    };
    pushed = true;
    drawArrow();
    // No step is taken at once. A short click scrolls one item on release; a hold of 700 ms
    // scrolls at 300 and 600 ms and once more on release, three items if the list is long enough.
    SetTimer(kArrowTimer, kArrowMs, nullptr);
    SetCapture();
    MSG msg{};
    while (::GetCapture() == m_hWnd && nextOutBarPressMessage(msg)) {
        if (msg.message == WM_MOUSEMOVE) {
            pushed = place.PtInRect(outBarClientPoint(m_hWnd, msg)) != FALSE;
            drawArrow();
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == m_hWnd && msg.wParam == kArrowTimer) {
            // With the pointer off the arrow the timer goes on but scrolls nothing; at the end of
            // the list the loop ends though the button is still down.
            if (pushed && !step())
                break;
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            if (place.PtInRect(outBarClientPoint(m_hWnd, msg)))
                step();
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam != VK_ESCAPE)
            continue;
        ::DispatchMessage(&msg);
    }
    KillTimer(kArrowTimer);
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    pushed = false;
    (down ? m_downArrowShown : m_upArrowShown) = false;
    InvalidateRect(&inside, TRUE);
}

void CKumCoolOutBarCtrl::OnRButtonDown(UINT, CPoint point) {
    // Starts from the earlier index because a miss leaves it unchanged; the menu commands then act
    // on that earlier target.
    int index = m_lastHitIndex;
    m_lastHitKind = HitTest(point, index);
    m_lastHitIndex = index;
    CMenu menu;
    menu.CreatePopupMenu();
    const bool openGreyed = m_lastHitIndex == m_selectedFolder || !m_stacked;
    menu.AppendMenu(MF_STRING | (openGreyed ? MF_GRAYED : 0), kOpenCommand, "打开");
    menu.AppendMenu(MF_STRING, kMaximizeCommand, m_stacked ? "最大化" : "还原");
    CPoint screen = point;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// Works from the hit stored at the right-click. Ids other than the two handled here go to the
// owner, or to the parent if there is none.
void CKumCoolOutBarCtrl::OnBarCommand(UINT nID) {
    if (nID == kOpenCommand)
        SetSelectedFolder(m_lastHitIndex);
    else if (nID == kMaximizeCommand)
        ToggleMaximized(m_lastHitIndex);
    else if (CWnd* owner = GetOwner() ? GetOwner() : GetParent())
        owner->SendMessage(WM_COMMAND, nID, 0);
}

void CKumCoolOutBarCtrl::OnUpdateBarCommand(CCmdUI*) {}

// Acts on the last right-click; a hit on anything but a header or an item removes nothing.
void CKumCoolOutBarCtrl::RemoveHitObject() {
    if (m_lastHitKind == kHitFolder)
        RemoveFolder(m_lastHitIndex);
    else if (m_lastHitKind == kHitItem)
        RemoveItem(m_lastHitIndex);
}

void CKumCoolOutBarCtrl::RenameHitObject() {
    if (m_lastHitKind == kHitFolder)
        BeginFolderRename(m_lastHitIndex);
    else if (m_lastHitKind == kHitItem)
        BeginItemRename(m_lastHitIndex);
}

void CKumCoolOutBarCtrl::SetLargeIconsCommand() {
    SetSmallIconView(false);
    Invalidate();
}

void CKumCoolOutBarCtrl::SetSmallIconsCommand() {
    SetSmallIconView(true);
    Invalidate();
}
