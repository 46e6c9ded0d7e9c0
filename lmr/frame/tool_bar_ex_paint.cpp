// The bar's flat frame: borders, the dotted gripper, the glyphs of the overflow strip and its menu.
#include <algorithm>
#include <cstring>

#include "common/controls/zov_menu.h"
#include "lmr/frame/tool_bar_ex.h"
#include "platform/base/string_table.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/dock_context.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_thread.h"

namespace {

// Gives the part of a command's string before the line feed: "打开文件\n打开" becomes "打开文件", and a
// string without a line feed is taken whole. Id 0 is never looked up. The buffer starts zeroed, so
// when nothing loads the result is an empty text and found is false.
CString MenuTextOf(UINT nID, bool* found) {
    char text[512] = {};
    *found = nID != 0 && LoadString(AfxGetResourceHandle(), nID, text, sizeof text) > 0;
    const char* feed = std::strchr(text, '\n');
    return feed != nullptr ? CString(text, static_cast<int>(feed - text)) : CString(text);
}

} // namespace

// Lets the control paint first and then covers the line it drew in those separators that carry a
// command id. Such a separator is the place reserved for a child control; plain separators have id
// 0 and keep their line. The cover is two pixels wide around the middle: an item from 46 to 126
// has its centre at 86, so columns 85 and 86 are filled.
void CToolBarEx::OnPaint() {
    Default();
    // No separator line shows behind a control.
    CToolBarCtrl& control = GetToolBarCtrl();
    const int count = control.GetButtonCount();
    CClientDC dc(this);
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        control.GetButton(i, &b);
        if (!(b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0)
            continue;
        CRect item;
        control.GetItemRect(i, &item);
        const int centre = item.CenterPoint().x;
        dc.FillSolidRect(centre - 1, item.top, 2, item.Height(), m_clrBtnFace);
    }
}

// Turns the proposed window rectangle into the client rectangle. With a true wParam the message
// passes an NCCALCSIZE_PARAMS, whose first member is that same rectangle, so one cast serves both
// forms.
LRESULT CToolBarEx::OnNcCalcSize(WPARAM, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (rect == nullptr)
        return 0;
    CRect inside(*rect);
    AdjustInsideRect(inside, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    // A bar smaller than its borders and end inset would come out with its right or bottom edge
    // before the left or top one. Clamping makes the client area empty instead, as for an upright
    // bar 40 high that has to give up 60.
    inside.right = std::max(inside.left, inside.right);
    inside.bottom = std::max(inside.top, inside.bottom);
    *rect = inside;
    return 0;
}

LRESULT CToolBarEx::OnNcHitTest(CPoint) {
    // The frame around the buttons is the bar's too: presses there drag it or open the overflow menu.
    return HTCLIENT;
}

// Draws the one-pixel edges and then shrinks rect by one on the sides that have a border, so that
// DrawGripper, called next with the same rect, stays inside them. Without any border bit nothing
// is drawn and rect keeps its size.
void CToolBarEx::DrawBorders(CDC* pDC, CRect& rect) const {
    const DWORD style = m_dwStyle;
    if (!(style & CBRS_BORDER_ANY))
        return;
    // The 3D style changes the left and top edges alone; right and bottom are in the shadow colour
    // either way.
    const COLORREF line = (style & CBRS_BORDER_3D) ? m_clrBtnHilight : m_clrBtnShadow;
    const int w = rect.Width(), h = rect.Height();
    if (style & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(0, 0, 1, h - 1, line);
    if (style & CBRS_BORDER_TOP)
        pDC->FillSolidRect(0, 0, w - 1, 1, line);
    if (style & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(w - 1, 0, 1, h, m_clrBtnShadow);
    if (style & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(0, h - 1, w, 1, m_clrBtnShadow);
    // A bar without a dock context gets a shadow line with a highlight line under it over its full
    // width. They come after the edges because they overwrite the top one.
    if (m_pDockContext == nullptr) {
        pDC->FillSolidRect(0, 0, w, 1, m_clrBtnShadow);
        pDC->FillSolidRect(0, 1, w, 1, m_clrBtnHilight);
    }
    if (style & CBRS_BORDER_LEFT)
        ++rect.left;
    if (style & CBRS_BORDER_TOP)
        ++rect.top;
    if (style & CBRS_BORDER_RIGHT)
        --rect.right;
    if (style & CBRS_BORDER_BOTTOM)
        --rect.bottom;
}

void CToolBarEx::DrawGripper(CDC* pDC, const CRect& rect) const {
    if ((m_dwStyle & CBRS_FLOATING) || !(m_dwStyle & CBRS_GRIPPER))
        return;
    const COLORREF dots = ::GetSysColor(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        // Leaves four pixels free at either end and puts a dash on every second row. At a height
        // of 22, i runs from 0 to 12, which gives seven dashes from top + 4 to top + 16.
        for (int i = 0; i < rect.Height() - 8; i += 2)
            pDC->FillSolidRect(rect.left + 3, rect.top + 4 + i, 4, 1, dots);
    } else {
        for (int i = 0; i < rect.Width() - 8; i += 2)
            pDC->FillSolidRect(rect.left + 4 + i, rect.top + 3, 1, 4, dots);
    }
}

// Draws a pair of glyphs at the bar's end: one above the other on a horizontal bar, side by side
// on an upright one. Coordinates are the window's, with its corner at 0,0. Floating bars, the
// anchor bar and bars whose m_cxRightBorder is 0 get none.
void CToolBarEx::PaintOverflowGlyphs(CDC* pDC, const CRect& window) const {
    CImageList* glyphs = SharedGlyphs();
    if ((m_dwStyle & CBRS_FLOATING) || m_nResourceId == kAnchorResource || m_cxRightBorder == 0 ||
        glyphs == nullptr)
        return;
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        glyphs->Draw(pDC, 0, CPoint(window.right - 13, window.top), ILD_TRANSPARENT);
        glyphs->Draw(pDC, 21, CPoint(window.right - 13, window.bottom - 13), ILD_TRANSPARENT);
    } else {
        glyphs->Draw(pDC, 19, CPoint(window.left, window.bottom - kVerticalOverflowStrip), ILD_TRANSPARENT);
        glyphs->Draw(pDC, 18, CPoint(window.right - 13, window.bottom - kVerticalOverflowStrip),
                     ILD_TRANSPARENT);
    }
}

void CToolBarEx::OnNcPaint() {
    if (!(GetStyle() & TBSTYLE_FLAT)) {
        Default();
        return;
    }
    // A window DC has its origin at the window's top left corner, not the client's, so both
    // rectangles are moved from screen coordinates to that corner before use.
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect screen;
    GetWindowRect(&screen);
    client.OffsetRect(-screen.left, -screen.top);
    // Must precede the fill below, which covers the whole window and would otherwise paint over
    // the buttons.
    dc.ExcludeClipRect(&client);
    CRect rect = window;
    dc.FillSolidRect(&window, m_clrBtnFace);
    DrawBorders(&dc, rect);
    DrawGripper(&dc, rect);
    PaintOverflowGlyphs(&dc, window);
}

// Lists the indexes of the buttons cut off at the bar's end, in ascending order, if the point lies
// in the end strip. An empty result means the point is elsewhere, nothing is cut off, or the bar
// is floating, undocked, without a window or without a right border.
std::vector<int> CToolBarEx::OverflowButtonsAt(CPoint windowPoint) const {
    std::vector<int> listed;
    if (m_cxRightBorder == 0 || m_hWnd == nullptr || GetParent() == nullptr || m_pDockSite == nullptr ||
        (m_dwStyle & CBRS_FLOATING))
        return listed;
    CRect window;
    GetWindowRect(&window);
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const int strip = horz ? kHorizontalOverflowStrip : kVerticalOverflowStrip;
    const bool inStrip =
        horz ? windowPoint.x >= window.Width() - strip : windowPoint.y >= window.Height() - strip;
    if (!inStrip)
        return listed;
    // Item rectangles are the client's; the strip is measured in the window.
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    const CPoint origin(client.left - window.left, client.top - window.top);
    CToolBarCtrl& control = GetToolBarCtrl();
    // Walks back from the last button and stops at the first one that fits, so the result is an
    // unbroken run ending with the last button. Inserting at the front restores the bar's order.
    for (int i = control.GetButtonCount() - 1; i >= 0; --i) {
        CRect item;
        control.GetItemRect(i, &item);
        item.OffsetRect(origin);
        const bool reaches = horz ? item.right >= window.Width() : item.bottom >= window.Height() - strip;
        if (!reaches)
            break;
        listed.insert(listed.begin(), i);
    }
    return listed;
}

// Builds a popup menu from the cut-off buttons. A button whose command has no string is left out,
// and a drop-down button becomes a submenu filled from its own menu resource.
void CToolBarEx::ShowOverflowMenu(CPoint windowPoint) {
    CZovMenu menu;
    menu.CreatePopupMenu();
    CToolBarCtrl& control = GetToolBarCtrl();
    const std::vector<int> listed = OverflowButtonsAt(windowPoint);
    for (int index : listed) {
        TBBUTTON b{};
        control.GetButton(index, &b);
        if (b.fsStyle & TBSTYLE_SEP) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        bool found = false;
        const CString text = MenuTextOf(static_cast<UINT>(b.idCommand), &found);
        if (!found)
            continue;
        const DropDown* drop = FindDropDown(static_cast<UINT>(b.idCommand));
        if ((b.fsStyle & BTNS_DROPDOWN) && drop != nullptr) {
            CZovMenu loaded;
            CMenu* first = loaded.LoadMenu(drop->menu) ? loaded.GetSubMenu(0) : nullptr;
            if (first == nullptr)
                continue;
            // The entries are copied into a new popup because the loaded menu is a local that goes
            // at the end of this block, and its submenu with it.
            CMenu sub;
            sub.CreatePopupMenu();
            const int items = static_cast<int>(first->GetMenuItemCount());
            for (int k = 0; k < items; ++k) {
                CString itemText;
                first->GetMenuString(static_cast<UINT>(k), itemText, MF_BYPOSITION);
                sub.AppendMenu(MF_STRING, first->GetMenuItemID(k), itemText);
            }
            // Detach hands the popup's handle to the outer menu; if sub kept it, its destructor
            // would destroy a menu still in use.
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), text);
            continue;
        }
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(b.idCommand), text);
    }
    // TrackPopupMenu wants screen coordinates, so the menu opens at the cursor; windowPoint served
    // to choose the buttons. The main window is the owner and receives the chosen command.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, AfxGetMainWnd());
}

void CToolBarEx::OnLButtonDown(UINT nFlags, CPoint point) {
    CRect client, window;
    GetClientRect(&client);
    ClientToScreen(&client);
    GetWindowRect(&window);
    // The point is relative to the client area, and since OnNcHitTest reports the frame as client
    // too, it can be negative or lie beyond the buttons. Adding the client's offset in the window
    // converts it: with the client 9 right and 2 down, (5, 5) becomes (14, 7).
    const CPoint windowPoint(point.x + client.left - window.left, point.y + client.top - window.top);
    if (!OverflowButtonsAt(windowPoint).empty()) {
        ShowOverflowMenu(windowPoint);
        return;
    }
    CToolBar::OnLButtonDown(nFlags, point);
}
