// The report host window's layout (grid, scroll bars and up to two tab rows), its painting, its
// zoom button, its mouse and its HTML view.
#include "lmr/grid/table_base_wnd.h"

#include "lmr/frame/menu_filter.h"
#include "lmr/grid/grid_shared.h"

#include "common/config/ini_file.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The vertical scroll bar's width in pixels, also taken off the grid's right edge while that bar
// is shown.
constexpr int kBarThickness = 16;
// Lowers the top of the prompt's rectangle. As the text is centred vertically in what remains, 18
// moves it down by 9 pixels.
constexpr int kPromptDrop = 18;
constexpr COLORREF kPromptColour = RGB(255, 0, 0);
constexpr short kBackgroundColourId = 4;
// The second tab row is opened for the m_tabMyBlocks bar while its current tab has exactly this
// text; Layout and PlaceTabBars both compare with it.
constexpr const char* kMyBlocksCaption = "我的板块";

// Skips a bar that was not made or has no window yet, so callers can pass the optional bars
// without checking them first.
void PlaceBar(CZovCoolTab* bar, const CRect& rect) {
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->MoveWindow(&rect, TRUE);
}

} // namespace

void CTableBaseWnd::OnSize(UINT, int cx, int cy) {
    Layout(cx, cy);
}

// Lays the window out at its present size, for changes that bring no WM_SIZE. The width is raised
// to at least 1 so that Layout does not take an empty client area for nothing to do: a 0 by 0
// client is passed as 1 and 0, whose sum passes the test there.
void CTableBaseWnd::RecalcLayout() {
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    Layout(std::max(client.Width(), 1), client.Height());
    StoreZoomRect(ZoomRect());
}

// Places the grid or HTML view, both scroll bars and the tab rows. The arguments serve only to
// turn away an empty size; the rectangles are computed from the client area itself.
void CTableBaseWnd::Layout(int cx, int cy) {
    if (GetSafeHwnd() == nullptr || std::abs(cx) + std::abs(cy) < 1)
        return;
    // The bars arrange their own tabs before CalcBarSize is asked for the row height below.
    for (CZovCoolTab* bar : {&m_tabMain, m_tabMyBlocks.get(), m_tabCustom.get()})
        if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
            bar->RecalcLayout(bar->GetCurSel());
    CRect whole;
    GetClientRect(&whole);
    // The start page choice decides which second bar takes part. One text is compared with
    // different names, so the two modes are never on together.
    const CString start = ReadStartPageChoice();
    const BOOL myBlocksMode = start == "自选";
    const BOOL customMode = start == "期货" || start == "外盘" || start == "原油" || start == "黄金";

    // The report and an HTML view share the width. With a client 800 wide the grid side keeps 0 to
    // 400 and the view gets 400 to 800; whole itself is narrowed, so the tab row and scroll bars
    // below also end at 400.
    if (IsHtmlReportSide()) {
        CRect side = whole;
        whole.right = whole.Width() / 2;
        if (m_pHtmlView != nullptr) {
            side.left = whole.right;
            m_pHtmlView->MoveWindow(&side, TRUE);
        }
    }
    // Stays 0 when no tab row is wanted, and the subtractions below then leave the grid its full
    // height.
    int rowHeight = 0;
    if (m_bShowTabs && (IsSpecialPage() || m_tabMain.GetItemCount() > 0 || m_tabMain.HasExtraItems())) {
        CRect size;
        m_tabMain.CalcBarSize(&size);
        rowHeight = size.Height();
    }
    CRect row(whole.left, whole.bottom - rowHeight, whole.right, whole.bottom);
    int barWidth = 0;
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr) {
        CRect gridRect = whole;
        gridRect.bottom -= rowHeight;
        RECT cells;
        m_pGrid->GetGridClientRect(&cells);
        // A grid made a moment ago has no size yet: it is measured against the room it gets.
        if (cells.right <= cells.left || cells.bottom <= cells.top)
            cells = gridRect;
        // The test is strict: content exactly as high as the visible cells still gets the 16
        // pixels, and only shorter content gets 0. The width test on the next line works the same
        // way.
        const int vBar = m_pGrid->GetContentHeight() < cells.bottom - cells.top ? 0 : kBarThickness;
        barWidth = m_pGrid->GetVirtualWidth() < cells.right - cells.left ? 0 : EffectiveHBarWidth();
        if (m_vScroll.IsShown())
            gridRect.right -= vBar;
        // On an HTML tab the view takes the grid's rectangle, though the measurements above still
        // come from the grid.
        CWnd* content = m_bHtmlTab && m_pHtmlView != nullptr ? m_pHtmlView : m_pGrid;
        // With tabs on top the grid keeps its reduced height and slides down: in a client 300 high
        // with a 20 pixel row it covers 20 to 300. The horizontal bar is given no width, and
        // barWidth becomes 0 so that the row keeps the whole width.
        if (m_tabMain.GetSkin().quoteTabsOnTop) {
            gridRect.OffsetRect(0, rowHeight);
            if (content == m_pHtmlView)
                gridRect.right += vBar;
            content->MoveWindow(&gridRect, TRUE);
            barWidth = 0;
            m_hScroll.MoveWindow(whole.right, 0, 0, rowHeight, TRUE);
            m_vScroll.MoveWindow(gridRect.right, rowHeight, vBar, gridRect.Height(), TRUE);
            row.SetRect(whole.left, 0, whole.right, rowHeight);
        } else {
            // A second tab row needs one more row height. In a client 300 high with 20 pixel rows
            // the grid then ends at 260, the main row takes 260 to 280 and the second 280 to 300.
            // PlaceTabBars tests the same condition before it uses that space, so change both
            // together.
            if (myBlocksMode && m_tabMain.GetItemCount() >= 2 &&
                CurrentTabTextOf(m_tabMyBlocks.get()) == kMyBlocksCaption)
                gridRect.bottom -= rowHeight;
            if (customMode && m_tabMain.GetItemCount() > 0 && !IsCustomTabMirrored())
                gridRect.bottom -= rowHeight;
            CRect contentRect = gridRect;
            if (content == m_pHtmlView)
                contentRect.right += vBar;
            content->MoveWindow(&contentRect, TRUE);
            // The horizontal bar shares the main tab row, at its right end. With a right edge of
            // 500 and a bar width of 200 it covers 300 to 500, and the tabs are cut back to 300
            // further down.
            m_hScroll.MoveWindow(whole.right - barWidth, gridRect.bottom, barWidth, rowHeight, TRUE);
            // In a page of several views the top right square belongs to the zoom button.
            CViewCutPage* page = GetParentPage();
            if (page != nullptr && page->IsInMultiViewFrame())
                m_vScroll.MoveWindow(gridRect.right, kZoomSize, kBarThickness, gridRect.Height() - kZoomSize,
                                     TRUE);
            else
                m_vScroll.MoveWindow(gridRect.right, 0, kBarThickness, gridRect.Height(), TRUE);
            row.SetRect(whole.left, gridRect.bottom, whole.right, gridRect.bottom + rowHeight);
        }
        row.right -= barWidth;
    }
    // Runs without a grid too; the row then lies at the bottom of the client area at full width.
    PlaceTabBars(row, barWidth, myBlocksMode, customMode, rowHeight);
    Invalidate(FALSE);
}

// Gives the main row and the possible row below it to the bars. The row arrives already shortened
// by the horizontal scroll bar, which does not reach into the lower row, so that one gets barWidth
// back: 0 to 300 above becomes 0 to 500 below.
void CTableBaseWnd::PlaceTabBars(CRect row, int barWidth, BOOL myBlocksMode, BOOL customMode, int rowHeight) {
    CRect lower = row;
    lower.right += barWidth;
    lower.OffsetRect(0, rowHeight);
    // An empty rectangle takes a bar out of sight without touching its visible state, so a later
    // layout brings it back just by moving it.
    const CRect hidden(0, 0, 0, 0);
    PlaceBar(&m_tabMain, row);
    if (myBlocksMode && m_tabMyBlocks != nullptr) {
        if (m_tabMain.GetItemCount() >= 2 && CurrentTabTextOf(m_tabMyBlocks.get()) == kMyBlocksCaption) {
            PlaceBar(m_tabMyBlocks.get(), lower);
        } else if (m_tabMain.GetItemCount() < 2 && TabCount(m_tabMyBlocks.get()) > 0) {
            // With fewer than two main tabs there is no second row, and the other bar takes the
            // main bar's place.
            PlaceBar(&m_tabMain, hidden);
            PlaceBar(m_tabMyBlocks.get(), row);
        } else {
            PlaceBar(m_tabMyBlocks.get(), hidden);
        }
    }
    if (customMode && m_tabCustom != nullptr) {
        // A mirrored tab would show the same text in both bars. A main bar of one or two tabs then
        // gives up its row to the custom bar; with three or more it stays and the custom bar is
        // hidden.
        const BOOL mirrored = IsCustomTabMirrored();
        if (m_tabMain.GetItemCount() > 0 && TabCount(m_tabCustom.get()) > 0 && !mirrored) {
            PlaceBar(m_tabCustom.get(), lower);
        } else if (m_tabMain.GetItemCount() < 3 && mirrored) {
            PlaceBar(&m_tabMain, hidden);
            PlaceBar(m_tabCustom.get(), row);
        } else {
            PlaceBar(m_tabCustom.get(), hidden);
        }
    }
}

// The width comes from m_drag, not from the scroll bar's window, which Layout may have moved to
// zero width.
int CTableBaseWnd::EffectiveHBarWidth() {
    if (IsSpecialPage() || !m_hScroll.IsShown())
        return 0;
    return m_drag.hBarWidth;
}

// True when the custom bar's current tab has the same text as the first main tab.
BOOL CTableBaseWnd::IsCustomTabMirrored() {
    if (m_tabMain.GetItemCount() == 0 || TabCount(m_tabCustom.get()) == 0)
        return FALSE;
    ZovTCItem* first = m_tabMain.GetTCItem(0);
    const int same = first != nullptr ? m_tabCustom->FindItemByText(first->text, 0) : -1;
    // The test for 0 or more matters: without it the -1 used when there is no first item could
    // equal a current selection of -1.
    return same >= 0 && same == m_tabCustom->GetCurSel();
}

// A parent that is no CUOView makes the cast give null, which counts as an ordinary page.
BOOL CTableBaseWnd::IsSpecialPage() {
    auto* view = dynamic_cast<CUOView*>(GetParent());
    return view != nullptr && view->TestPageState(kSpecialPageState) != 0;
}

// Tells whether the window is split between report and HTML view. It applies to four report types,
// not to hosted grids and not while an HTML tab is on.
BOOL CTableBaseWnd::IsHtmlReportSide() {
    if (m_bHtmlTab || m_pGrid == nullptr || m_pGrid->GetDisplayParam().hosted)
        return FALSE;
    // The setting is read only while there is no view; an existing view keeps the split whatever
    // the setting says.
    if (m_pHtmlView == nullptr && ReadIniIntDefault("选项", "报价是否使用超文本", 0, FilterMenuPath()) == 0)
        return FALSE;
    const int type = m_pGrid->GetTableParam().type;
    return type == kReportQuote || type == 132 || type == 133 || type == kReportRanking;
}

// Painting and the zoom button.

CRect CTableBaseWnd::ZoomRect() {
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - kZoomSize, client.top, client.right, kZoomSize);
}

// Painting and the mouse handlers all ask this, so the button reacts only where it is drawn. TRUE
// also guarantees a parent page, which OnMouseMove uses without a check of its own.
BOOL CTableBaseWnd::IsZoomButtonVisible() {
    CViewCutPage* page = GetParentPage();
    if (page == nullptr || !page->IsInMultiViewFrame() || m_pGrid == nullptr ||
        m_pGrid->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    return client.Height() < m_pGrid->GetContentHeight();
}

// Keeps the button's rectangle in the page's logical coordinates, because OnMouseMove converts the
// pointer the same way before passing it to the button.
void CTableBaseWnd::StoreZoomRect(const CRect& rect) {
    CViewCutPage* page = GetParentPage();
    if (page == nullptr || m_zoomButton.GetCount() == 0)
        return;
    RECT logical = rect;
    page->DeviceToLogicalRect(&logical);
    m_zoomButton.GetButton(0)->rect = logical;
}

void CTableBaseWnd::OnPaint() {
    // Must be constructed even if nothing gets drawn: it validates the update region, and without
    // that Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (IsZoomButtonVisible()) {
        m_zoomButton.Draw(&dc, ZoomRect());
        StoreZoomRect(ZoomRect());
    }
    // The prompt is for a window without a grid, where a click anywhere opens the tab settings.
    if (m_pGrid != nullptr)
        return;
    dc.FillSolidRect(&client, GetPublicData()->m_colors[kBackgroundColourId].colour);
    dc.SetTextColor(kPromptColour);
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0))));
    CRect prompt = client;
    prompt.top += kPromptDrop;
    ::DrawText(dc.m_hDC, "鼠标单击加载报价...", -1, &prompt, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The previous font goes back before the paint DC is released.
    dc.SelectObject(old);
}

// Mouse.

void CTableBaseWnd::OnLButtonDown(UINT flags, CPoint point) {
    if (m_pGrid == nullptr) {
        OpenTabSettings();
        return;
    }
    if (IsZoomButtonVisible() && ZoomRect().PtInRect(point)) {
        PressZoomButton();
        return;
    }
    CWnd::DefWindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

// The command is sent, not posted, so the frame has handled it before the last linked code's row
// is shown. The grid is tested after that, and a code with neither market nor text is skipped.
void CTableBaseWnd::PressZoomButton() {
    if (CWnd* frame = GetActiveGridFrame())
        frame->SendMessage(WM_COMMAND, kZoomCellCommand, 0);
    const CodeInfo& code = GetLastLinkedCode();
    if (IsGridWindow() && (code.market != 0 || code.code[0] != 0))
        m_pGrid->ShowCodeRow(code);
}

void CTableBaseWnd::OpenTabSettings() {
    const TableHostHooks& hooks = GetTableHostHooks();
    if (!hooks.editMarketTabs)
        return;
    // The hook edits a copy, so m_tabDefs is unchanged if it answers false.
    CStringArray lines;
    lines.Copy(m_tabDefs);
    if (hooks.editMarketTabs(this, lines))
        ReloadReportTabs(lines, -1);
}

void CTableBaseWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (IsGridWindow())
        m_pGrid->SendMessage(WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    if (m_drag.dragging) {
        // Cleared before the capture is released, since ReleaseCapture sends WM_CAPTURECHANGED at
        // once and its handler should find the drag ended.
        m_drag.dragging = 0;
        ReleaseCapture();
    }
    CWnd::DefWindowProc(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
}

void CTableBaseWnd::OnMouseMove(UINT flags, CPoint point) {
    // Windows drops a leave request once it has reported the leave, so OnMouseLeave resets the
    // flag and the next move asks again. A failed request leaves the flag FALSE and is retried on
    // the next move.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_trackingLeave = ::TrackMouseEvent(&track);
    }
    if (IsZoomButtonVisible()) {
        POINT logical = point;
        CViewCutPage* page = GetParentPage();
        page->DeviceToLogicalPoint(&logical);
        if (m_zoomButton.OnMouseMove(logical.x, logical.y, page) != 0)
            return;
    }
    CWnd::DefWindowProc(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
}

void CTableBaseWnd::OnMouseLeave() {
    m_trackingLeave = FALSE;
    // Passes -1, -1 in place of a position, and repaints the window only when the button answers
    // 0.
    if (IsZoomButtonVisible() && m_zoomButton.OnMouseMove(-1, -1, GetParentPage()) == 0)
        Invalidate(FALSE);
}

// The HTML view.

void CTableBaseWnd::EnsureHtmlView(const CString& page) {
    if (m_pHtmlView != nullptr || !GetTableHostHooks().createHtmlView)
        return;
    m_pHtmlView = GetTableHostHooks().createHtmlView(this, kHtmlViewId, page);
}

// Swaps the grid and its vertical bar for the HTML view, or back. It does not set m_bHtmlTab, yet
// the closing RecalcLayout chooses the window to place by that flag, so the flag must already
// agree with the on argument.
void CTableBaseWnd::SetHtmlTab(TabItemData* item, BOOL on) {
    if (on) {
        if (item != nullptr)
            EnsureHtmlView(item->page);
        if (m_pHtmlView != nullptr) {
            m_pHtmlView->ShowWindow(SW_SHOW);
            m_pHtmlView->EnableWindow(TRUE);
        }
        m_vScroll.ShowWindow(SW_HIDE);
        m_vScroll.EnableWindow(FALSE);
        if (IsGridWindow()) {
            m_pGrid->ShowWindow(SW_HIDE);
            m_pGrid->EnableWindow(FALSE);
        }
    } else {
        if (m_pHtmlView != nullptr) {
            m_pHtmlView->ShowWindow(SW_HIDE);
            m_pHtmlView->EnableWindow(FALSE);
            m_pHtmlView->DestroyWindow();
            // Cleared at once, because Layout and IsHtmlReportSide take a non-null pointer for a
            // live view.
            m_pHtmlView = nullptr;
        }
        m_vScroll.ShowWindow(SW_SHOW);
        m_vScroll.EnableWindow(TRUE);
        if (IsGridWindow()) {
            m_pGrid->ShowWindow(SW_SHOW);
            m_pGrid->EnableWindow(TRUE);
        }
    }
    RecalcLayout();
}
