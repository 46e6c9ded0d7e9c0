// The page container's routing of answers and pushes, its requests and its timers.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_record.h"
#include "common/config/program_logs.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "platform/base/exception.h"
#include "platform/base/last_error.h"
#include "platform/base/resting_state.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The channel of the information server, whose records are pushes.
constexpr int kInfoChannel = 3;
constexpr UINT kAutoPageKey = 34;
constexpr UINT kDelayedLayoutMillis = 1000;
// Period of both trading-hours checks, which keep running until they are killed, unlike the layout
// timer.
constexpr UINT kTradingCheckMillis = 60000;
constexpr UINT kStockLatchMillis = 60000;

// One latch for all pages of the process: while it is FALSE, the trading-hours timers of every
// page skip their re-initialisation.
BOOL g_reinitLatchOpen = TRUE;

// The first function answers an empty text while the latch is open and "closed" otherwise; the
// second opens it again.
const platform::RestingState kReinitLatchState(
    "market re-initialisation latch",
    [] { return g_reinitLatchOpen ? std::string() : std::string("closed"); },
    [] { g_reinitLatchOpen = TRUE; });

// A null record or a missing connection answers FALSE, so OnAcceptData then treats the record as
// an ordinary answer.
BOOL IsInfoChannelRecord(const CommNotifyRecord* record) {
    CCommConnection* connection = GetCommDataManager().GetConnection(kInfoChannel);
    return record != nullptr && connection != nullptr && connection->IsForRecord(record);
}
} // namespace

BOOL IsReinitLatchOpen() {
    return g_reinitLatchOpen;
}

// Changes the flag only and starts no timer, so a caller that passes FALSE must also see to the
// reopening. CloseReinitLatch does both.
void SetReinitLatchOpen(BOOL open) {
    g_reinitLatchOpen = open;
}

// Unlike RouteAnswer, this hands the record to active and inactive objects alike. The right panel
// is served even when the page has no currentCut.
void CViewCutPage::RoutePush(void* record) {
    if (currentCut != nullptr)
        for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;)
            if (CUOBase* object = objectList.GetNext(pos))
                object->OnPush(record, this);
    CViewCutPage* right = GetRightPanelView();
    if (right == nullptr || right == this)
        return;
    if (CUODrawObj* panel = right->GetRightPanelPane())
        panel->OnPush(record, right);
}

// Only a linked window's own result is passed on. Every other path returns -2, whether the record
// was delivered, unreadable or had no currentCut to go to, so -2 is no sign of failure.
int CViewCutPage::RouteAnswer(void* record) {
    if (IsLinkedWindowMode())
        return m_pLinkedWnd->OnAcceptData(0, record);
    if (currentCut == nullptr)
        return -2;
    const std::optional<AnswerView> answer = AnswerView::OfRecord(record);
    if (!answer)
        return -2;
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;) {
        CUOBase* object = objectList.GetNext(pos);
        // Each object at most once: active ones, and inactive ones that still want data.
        if (object != nullptr && (object->IsActive() || object->ReceivesWhileInactive()))
            object->HandAnswer(*answer, this);
    }
    return -2;
}

// Passes the record down to the page that can use it: a container to its inner view, a page with
// cells to its main and right cells, and only a page with neither handles it itself.
int CViewCutPage::OnAcceptData(WPARAM wParam, void* record) {
    try {
        if (IsContainerPage() && m_pInnerView != nullptr)
            return m_pInnerView->OnAcceptData(wParam, record);
        if (m_pMainView != nullptr || m_pRightView != nullptr) {
            if (m_pMainView != nullptr)
                m_pMainView->OnAcceptData(wParam, record);
            if (m_pRightView != nullptr)
                m_pRightView->OnAcceptData(wParam, record);
            return 0;
        }
        // Not reached by a page that has a main or right cell. The main chart of a comprehensive
        // page also holds m_pWatchView, so with no such cells of its own it is the chart that
        // feeds the list.
        if (m_pWatchView != nullptr)
            m_pWatchView->OnAcceptData(wParam, record);
        const auto* notify = static_cast<const CommNotifyRecord*>(record);
        // Records of the information channel end here with 0: whole packets go out as pushes,
        // other kinds are dropped and never reach RouteAnswer.
        if (IsInfoChannelRecord(notify)) {
            if (notify->dwDataKind == kCommDataWholePacket)
                RoutePush(record);
            return 0;
        }
        return RouteAnswer(record);
    } catch (...) {
        // No exception leaves this method. The -2 returned after logging equals RouteAnswer's
        // usual result, so the caller cannot tell the two apart.
        char line[80];
        std::snprintf(line, sizeof line, "CViewCutPage::OnAcceptData  GetLastError %x",
                      static_cast<unsigned>(::GetLastError()));
        WriteRunLog(line);
        return -2;
    }
}

LRESULT CViewCutPage::OnCommDataMessage(WPARAM, LPARAM lParam) {
    void* record = reinterpret_cast<void*>(lParam);
    try {
        OnAcceptData(0, record);
        // Runs over a copy of the frame's list, so a handler that adds or removes views does not
        // upset the loop. This page is skipped because it was served first.
        if (std::vector<CUOBaseView*>* views = GetFrameViewList())
            for (CUOBaseView* view : std::vector<CUOBaseView*>(*views))
                if (auto* page = dynamic_cast<CViewCutPage*>(view);
                    page != nullptr && page != this && ::IsWindow(page->m_hWnd))
                    page->OnAcceptData(0, record);
        if (m_pLinkedPage != nullptr)
            m_pLinkedPage->OnAcceptData(0, record);
        for (CViewCutPage* follower : m_arFollowPages)
            if (follower != nullptr)
                follower->OnAcceptData(0, record);
        if (m_pMainView != nullptr)
            m_pMainView->OnAcceptData(0, record);
        if (m_pRightView != nullptr)
            m_pRightView->OnAcceptData(0, record);
        if (m_pLinkedBar != nullptr)
            m_pLinkedBar->OnAcceptData(0, record);
    } catch (CException* e) {
        // Exceptions of this family are thrown as pointers and the catcher must release them. The
        // receivers after the one that threw do not get this record.
        e->Delete();
    }
    return -2;
}

void CViewCutPage::SendRequests() {
    if (IsContainerPage() && m_pInnerView != nullptr) {
        m_pInnerView->SendRequests();
        return;
    }
    // Here currentCut comes before the linked window, while RouteAnswer asks the linked window
    // first.
    if (currentCut != nullptr)
        currentCut->RequestData();
    else if (IsLinkedWindowMode())
        m_pLinkedWnd->RequestData(-1, -1, 1, 0);
}

// Timers.

void CViewCutPage::SetAutoPageChange(int on) {
    if (currentCut == nullptr)
        return;
    // Only the value 1 switches the turning on; any other stops the timer.
    m_autoPageChanging = on == 1;
    if (on != 1) {
        KillTimer(kTimerAutoPageChange);
        return;
    }
    // A period of no whole millisecond is one second, and the option keeps it so.
    if (ZovSettingProperty* option = GetPublicData() != nullptr
                                         ? GetPublicData()->FindSettingProperty(kAutoPageChangeOption)
                                         : nullptr;
        option != nullptr && static_cast<long>(std::atof(option->m_value) * 1000) == 0)
        option->m_value = "1";
    // Asked for after the option is corrected: "0.0004" comes to 0.4 ms, is cut to 0 and becomes
    // "1", while "0.5" comes to 500 and stays.
    SetTimer(kTimerAutoPageChange, AutoPageTurnPeriodMs(), nullptr);
}

// Kind 0 fires once because OnTimer kills it; kinds 1 and 2 repeat. Setting a running timer
// restarts it, so asking for kind 0 again within the second postpones the layout.
void CViewCutPage::ArmPageTimer(int kind) {
    switch (kind) {
    case 0:
        SetTimer(kTimerPaneLayout, kDelayedLayoutMillis, nullptr);
        break;
    case 1:
        SetTimer(kTimerMarketHours, kTradingCheckMillis, nullptr);
        break;
    case 2:
        SetTimer(kTimerStockHours, kTradingCheckMillis, nullptr);
        break;
    default:
        break;
    }
}

// The frame initialises its markets again; the latch keeps every page from asking again for a while.
void CViewCutPage::CloseReinitLatch(UINT millis) {
    // Closed before the command goes out: SendMessage returns only when the frame has handled it,
    // and a check made meanwhile must find the latch shut. Without an active frame the latch still
    // closes for the given time.
    g_reinitLatchOpen = FALSE;
    SetTimer(kTimerReinitLatch, millis, nullptr);
    if (CPageFrameBase* frame = GetActiveChildFrame(); frame != nullptr && frame->m_hWnd != nullptr)
        frame->SendMessage(WM_COMMAND, kReinitDataCommand, 0);
}

void CViewCutPage::OnNewTradingDay() {
    RequestMarketReinit();
}

void CViewCutPage::OnTimer(UINT_PTR id) {
    switch (id) {
    case kTimerAutoPageChange:
        if (currentCut == nullptr)
            return;
        // Stopped during the turn and started afresh afterwards, so a full period follows each
        // turn however long it took.
        SetAutoPageChange(0);
        // The objects get the key first, and currentCut only if they answer 0. It is tested again
        // because handling the key may have cleared it.
        if (DispatchKeyToObjects(kAutoPageKey, 1, 0) == 0 && currentCut != nullptr)
            currentCut->OnKeyDown(kAutoPageKey, 1, 0);
        // Does nothing if the turn left the page without a currentCut, so the turning then stays
        // off.
        SetAutoPageChange(1);
        return;
    case kTimerPaneLayout:
        KillTimer(id);
        if (currentCut != nullptr)
            currentCut->Layout(GetMainChartView(), 0, nullptr);
        return;
    case kTimerMarketHours:
        // Both hours checks share the latch: once this one has closed it, a watch-list tick in the
        // same span asks for nothing.
        if (IsMarketNearOpen(0) && g_reinitLatchOpen)
            CloseReinitLatch(kMarketReinitLatchMillis);
        return;
    case kTimerStockHours:
        if (IsWatchListNearOpen() && g_reinitLatchOpen)
            CloseReinitLatch(kStockLatchMillis);
        return;
    case kTimerReinitLatch:
        // Opens the latch for every page, not just for the one whose timer ran out.
        g_reinitLatchOpen = TRUE;
        KillTimer(id);
        return;
    default:
        CUOBaseView::OnTimer(id);
    }
}
