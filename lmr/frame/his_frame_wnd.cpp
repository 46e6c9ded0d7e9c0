/*
 * Shows one past day in a splitter with a chart page on the left and a panel page on the right.
 * ShowHistoryDay drives it: it builds the splitter on first use, keeps a copy of the request,
 * sends both pages to the stock, lays them out, raises the main window and asks for data. Answers
 * come back through OnCommDataMessage, which gives them to both pages. Keys arrive by
 * PreTranslateMessage or WindowProc and meet in HandleDayKey; a step to another day leaves through
 * StepHistoryDay and returns to ShowHistoryDay with a new date.
 */
#include "lmr/frame/his_frame_wnd.h"

#include "lmr/chart/framework/his_main_wnd_slot.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/trend_history_record.h"
#include "lmr/frame/his_main_wnd.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_splitter_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/splitter_wnd.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CHisFrameWnd, CUOChildFrame)

namespace {

constexpr LONG kTrendPageType = 96;
constexpr LONG kHistoryTrendFlags = 0x20030;
// The right panel shows the past day's ticks: its objects take the past-day bits.
constexpr DWORD kPastDayObjectStyles = CCutRBottom::kPastDayStyle | 0x4000;
constexpr UINT kSplitterPaneId = 0xE900;
constexpr int kInitialPaneSize = 100;

} // namespace

// The frame owns the splitter object; the pointer is still null if no day was ever shown.
CHisFrameWnd::~CHisFrameWnd() {
    delete m_splitter;
}

// Works on a local pointer and stores it once both panes exist. After a failure m_splitter is
// still null, so the next ShowHistoryDay tries again.
bool CHisFrameWnd::CreateDaySplitter() {
    // The right-hand panel's page sits above the frame's folder; it is made from its class name as
    // every page is.
    CRuntimeClass* rightClass = CRuntimeClass::FromName("CViewRight");
    auto* splitter = new CUOSplitterWnd;
    // The bar in the settings' frame colour, with white beside it.
    splitter->SetSplitStyle(CUOSplitterWnd::kStyleHistoryFrame, nullptr,
                            static_cast<int>(RGB(255, 255, 255)));
    CCreateContext context;
    const CSize initial(kInitialPaneSize, kInitialPaneSize);
    // The class is looked up by name and may be null, so it is tested before anything is created.
    if (rightClass == nullptr ||
        !splitter->CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, kSplitterPaneId) ||
        !splitter->CreateView(0, 0, RUNTIME_CLASS(CViewQuote), initial, &context) ||
        !splitter->CreateView(0, 1, rightClass, initial, &context)) {
        // CreateStatic may have succeeded before a pane failed; that window has to go before its
        // object does.
        if (::IsWindow(splitter->m_hWnd))
            splitter->DestroyWindow();
        delete splitter;
        return false;
    }
    m_splitter = splitter;
    return true;
}

int CHisFrameWnd::ShowHistoryDay(int, const MinuteChartRequest* request) {
    if (request == nullptr)
        return 0;
    if (m_splitter == nullptr && !CreateDaySplitter())
        return 0;
    // GetRequest hands out this copy, and stepping to another day starts from it.
    m_request = *request;
    m_hasRequest = true;
    // A request without a cursor position counts as bar 0.
    m_barIndex = request->cursorIndex != nullptr ? *request->cursorIndex : 0;

    StockLinkParam record{};
    record.type = kTrendPageType;
    record.flags = kHistoryTrendFlags;
    if (request->stock != nullptr)
        record.code = request->stock->code;
    // The pages come before the link and the layout, which both need them: LayoutDaySplitter
    // returns at once while m_leftPage is null.
    ShowDayOnLeftPage(record);
    ShowDayOnRightPage(record);
    if (m_leftPage != nullptr && m_rightPage != nullptr)
        m_leftPage->SetLinkedBar(m_rightPage);

    LayoutDaySplitter();
    CWnd* window = GetHisMainWnd();
    // A visible maximised window is left alone, because SW_SHOWNORMAL would shrink it back to its
    // normal size.
    if (window != nullptr && (!window->IsWindowVisible() || !window->IsZoomed()))
        window->ShowWindow(SW_SHOWNORMAL);
    if (window != nullptr) {
        window->SetFocus();
        window->SetWindowText(HistoryDayTitle(static_cast<int>(request->date)));
    }
    // Comes last, when the left page already has the new stock and date to ask for.
    RequestPageData();
    return 0;
}

void CHisFrameWnd::ShowDayOnLeftPage(const StockLinkParam& record) {
    if (m_leftPage == nullptr)
        m_leftPage = dynamic_cast<CViewCutPage*>(m_splitter->GetPane(0, 0));
    if (m_leftPage == nullptr)
        return;
    m_leftPage->GotoStock(&record, 1, 0, nullptr, 0);
    // GotoStock has to run first, as the styles and the date go to the cut that is current after
    // it.
    if (auto* trend = dynamic_cast<CCutStockTrend*>(m_leftPage->GetCurrentCut())) {
        trend->RemoveStyle(CCutStockTrend::TrendStyleMultiDay);
        trend->AddStyle(CCutStockTrend::TrendStyleHistory);
        TrendDayHeader day{};
        // The date is a number of the form yyyymmdd, such as 20240105.
        day.date = static_cast<LONG>(m_request.date);
        trend->SetTrendDate(&day);
    }
}

void CHisFrameWnd::ShowDayOnRightPage(const StockLinkParam& record) {
    if (m_rightPage == nullptr) {
        m_rightPage = dynamic_cast<CViewCutPage*>(m_splitter->GetPane(0, 1));
        if (m_rightPage == nullptr)
            return;
        // The view type and OnInitialUpdate belong to the first showing alone; later days just
        // send the page to the stock. The tab, the styles and the form command below are applied
        // again for each day.
        m_rightPage->SetViewType(CCutRBottom::kPastDayPageKind);
        m_rightPage->GotoStock(&record, 1, 0, nullptr, 0);
        m_rightPage->OnInitialUpdate();
    } else {
        m_rightPage->GotoStock(&record, 1, 0, nullptr, 0);
    }
    KeepDayTicksTab();
    m_rightPage->AddState(kPastDayObjectStyles, FALSE);
    // The panel shows the day's ticks as the one tab's table.
    m_rightPage->SendMessage(WM_COMMAND, kBottomFormCommand, 0);
}

void CHisFrameWnd::KeepDayTicksTab() {
    auto* bar = dynamic_cast<CZovCoolTab*>(m_rightPage->GetTabBar());
    if (bar == nullptr)
        return;
    const std::vector<int> kept{kBottomFormCommand};
    // Read before the items are deleted. One tab is kept, so 0 is the single valid place: a
    // selection of 3 and a missing one (-1) both become 0.
    int selected = bar->GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(kept.size()))
        selected = 0;
    bar->DeleteAllItems();
    bar->SetOwnerView(m_rightPage, &kept);
    bar->SetCurSel(selected);
}

void CHisFrameWnd::RequestPageData() {
    // Requests start from the left page alone, though the answers go to both.
    if (m_leftPage != nullptr && ::IsWindow(m_leftPage->m_hWnd))
        m_leftPage->SendRequests();
}

LRESULT CHisFrameWnd::OnCommDataMessage(WPARAM, LPARAM lParam) {
    // A hidden main window counts too, since a child window is visible only while its parents are.
    if (!IsWindowVisible())
        return 0;
    if (m_leftPage != nullptr && ::IsWindow(m_leftPage->m_hWnd))
        m_leftPage->SendMessage(messages::CommDataMessage(), 0, lParam);
    if (m_rightPage != nullptr && ::IsWindow(m_rightPage->m_hWnd))
        m_rightPage->OnAcceptData(0, reinterpret_cast<void*>(lParam));
    return 0;
}

void CHisFrameWnd::LayoutDaySplitter() {
    // WM_SIZE can arrive before the first day is shown, when there is no splitter or page yet.
    if (m_splitter == nullptr || m_leftPage == nullptr || !::IsWindow(m_splitter->m_hWnd))
        return;
    CRect client;
    GetClientRect(&client);
    m_splitter->MoveWindow(&client, TRUE);
    const int rows = m_splitter->GetRowCount();
    const int columns = m_splitter->GetColumnCount();
    for (int row = 0; row < rows; ++row)
        m_splitter->SetRowInfo(row, std::max(0, client.Height() / rows), 0);
    // The left column gets the full client width and the others 0; std::max keeps a size from
    // going below zero.
    m_splitter->SetColumnInfo(0, std::max(0, static_cast<int>(client.Width())), 0);
    for (int column = 1; column < columns; ++column)
        m_splitter->SetColumnInfo(column, 0, 0);
    m_splitter->RecalcLayout();
}

bool CHisFrameWnd::HandleDayKey(WPARAM key, LPARAM flags) {
    switch (key) {
    case VK_ESCAPE:
        HideHisMainWnd();
        return true;
    case VK_PRIOR:
        StepHistoryDay(HistoryDayStep::Previous);
        return true;
    case VK_NEXT:
        StepHistoryDay(HistoryDayStep::Next);
        return true;
    default:
        break;
    }
    // The high bit of GetKeyState says that Ctrl is down. Up and Down go to the right page with
    // Ctrl held, the numeric plus key with or without it.
    const bool ctrlUpDown = (key == VK_UP || key == VK_DOWN) && (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (m_rightPage != nullptr && ::IsWindow(m_rightPage->m_hWnd) && (ctrlUpDown || key == VK_ADD)) {
        m_rightPage->SendMessage(WM_KEYDOWN, key, flags);
        return true;
    }
    return false;
}

BOOL CHisFrameWnd::PreTranslateMessage(MSG* message) {
    // Keys typed into a page go to that page's window and not to this frame, so the day keys are
    // taken here before they are dispatched.
    const bool dayKey =
        message->message == WM_KEYDOWN &&
        (message->wParam == VK_ESCAPE || message->wParam == VK_PRIOR || message->wParam == VK_NEXT);
    if (dayKey && HandleDayKey(message->wParam, message->lParam))
        return TRUE;
    return CUOChildFrame::PreTranslateMessage(message);
}

LRESULT CHisFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // Reports the background as erased; the splitter covers the client area once a day is
        // shown.
        return 1;
    case WM_KEYDOWN:
        if (HandleDayKey(wParam, lParam))
            return 0;
        break;
    case WM_MOUSEWHEEL:
        // The wheel belongs to the left page, whichever part of the frame received it.
        if (m_leftPage != nullptr && ::IsWindow(m_leftPage->m_hWnd))
            return m_leftPage->SendMessage(message, wParam, lParam);
        break;
    case WM_SIZE: {
        // The base class handles the new size first, so the splitter's layout has the last word.
        const LRESULT result = CUOChildFrame::WindowProc(message, wParam, lParam);
        LayoutDaySplitter();
        return result;
    }
    default:
        break;
    }
    return CUOChildFrame::WindowProc(message, wParam, lParam);
}
