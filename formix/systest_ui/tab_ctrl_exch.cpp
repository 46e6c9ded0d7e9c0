/*
 * Keeps a row of tabs whose rectangles are measured from their texts, and repaints it as the mouse
 * moves and clicks. Layout computes the rectangles that OnPaint draws and TabAt searches, so it
 * runs after a change of text or size. The state in each tab carries the selection and the hover
 * between the handlers. Create must come before SetTab, because it replaces the whole tab vector.
 */
#include "formix/systest_ui/tab_ctrl_exch.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

namespace {

constexpr int kFirstTabLeft = 2;
constexpr int kTabPadding = 2;
constexpr COLORREF kStateColours[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
constexpr LPCSTR kStripClass = "LmrTabCtrlExch";

} // namespace

BEGIN_MESSAGE_MAP(CTabCtrlExch, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CTabCtrlExch::Create(const RECT& rect, CWnd* parent, UINT id, int tabCount) {
    WNDCLASS wc{};
    // The window class is registered once per process; later strips find it here and skip the
    // registration.
    if (!::GetClassInfo(nullptr, kStripClass, &wc)) {
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = kStripClass;
        ::RegisterClass(&wc);
    }
    m_background = ::GetSysColor(COLOR_MENU);
    // The tabs exist before the window does, so a size message sent during creation already finds
    // them. A negative count gives an empty strip.
    m_tabs.assign(static_cast<size_t>(std::max(tabCount, 0)), tabItem{});
    if (!CWnd::Create(kStripClass, "", WS_CHILD, rect, parent, id))
        return FALSE;
    Layout();
    return TRUE;
}

void CTabCtrlExch::SetTab(int index, LPCSTR text, CWnd* page, UINT pageId) {
    if (index >= 0 && index < TabCount()) {
        tabItem& tab = m_tabs[static_cast<size_t>(index)];
        if (text && *text)
            tab.text = text;
        tab.page = page;
        tab.pageId = pageId;
    }
    Layout();
}

void CTabCtrlExch::SetCallback(Callback callback, void* userData) {
    m_callback = callback;
    m_userData = userData;
}

// An index outside the strip, such as -1, leaves no tab selected.
void CTabCtrlExch::Select(int index) {
    for (int i = 0; i < TabCount(); ++i)
        m_tabs[static_cast<size_t>(i)].state = i == index ? kSelected : kNormal;
    if (m_hWnd)
        Invalidate();
}

void CTabCtrlExch::ResetHotStates() {
    for (tabItem& tab : m_tabs) {
        if (tab.state == kHot)
            tab.state = kNormal;
    }
    if (m_hWnd)
        Invalidate();
}

void CTabCtrlExch::Layout() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    const HGDIOBJ old = dc.SelectObject(::GetStockObject(SYSTEM_FIXED_FONT));
    int left = client.left + kFirstTabLeft;
    for (tabItem& tab : m_tabs) {
        SIZE extent{};
        ::GetTextExtentPoint32(dc, tab.text, tab.text.GetLength(), &extent);
        // With a text 16 pixels wide the first tab spans 2 to 20 and the next starts at 20.
        // PtInRect leaves out the right edge, so a point on the border belongs to one tab only.
        const int width = extent.cx + kTabPadding;
        tab.rect = CRect(left, client.top, left + width, client.bottom);
        left += width;
    }
    dc.SelectObject(old);
    Invalidate();
}

int CTabCtrlExch::TabAt(CPoint point) const {
    for (int i = 0; i < TabCount(); ++i) {
        if (m_tabs[static_cast<size_t>(i)].rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CTabCtrlExch::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_background);
    const HGDIOBJ old = dc.SelectObject(::GetStockObject(SYSTEM_FIXED_FONT));
    dc.SetBkMode(TRANSPARENT);
    for (const tabItem& tab : m_tabs) {
        dc.SetTextColor(kStateColours[tab.state >= 0 && tab.state <= kHot ? tab.state : kNormal]);
        CRect r = tab.rect;
        ::DrawText(dc, tab.text, tab.text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(old);
}

void CTabCtrlExch::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    Layout();
}

void CTabCtrlExch::OnMouseMove(UINT, CPoint point) {
    const int under = TabAt(point);
    for (int i = 0; i < TabCount(); ++i) {
        tabItem& tab = m_tabs[static_cast<size_t>(i)];
        if (i == under && tab.state != kSelected)
            tab.state = kHot;
        else if (i != under && tab.state == kHot)
            tab.state = kNormal;
    }
    // Capture keeps the moves coming after the mouse has left the strip. The first move outside
    // then finds no tab, clears the hot one and gives the capture back.
    if (under >= 0) {
        Invalidate();
        ::SetCapture(m_hWnd);
    } else {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Invalidate();
    }
}

void CTabCtrlExch::OnLButtonUp(UINT, CPoint point) {
    // A release beside the tabs counts as a click on the selected tab, so the callback is asked
    // about that one again. With nothing selected the click is dropped.
    int target = TabAt(point);
    for (int i = 0; target < 0 && i < TabCount(); ++i) {
        if (m_tabs[static_cast<size_t>(i)].state == kSelected)
            target = i;
    }
    if (target < 0)
        return;
    const int answer =
        m_callback ? m_callback(m_userData, target, m_tabs[static_cast<size_t>(target)].pageId) : 0;
    // Without a callback the answer is 0 and the switch goes ahead. A refusal leaves the selected
    // tab as it was and only takes the hover colour away.
    if (answer == 0)
        Select(target);
    else
        ResetHotStates();
}
