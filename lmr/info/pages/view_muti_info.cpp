#include "lmr/info/pages/view_muti_info.h"

#include "lmr/info/news/flash/view_quick_info_index.h"
#include "lmr/info/pages/finance_calendar.h"
#include "lmr/info/pages/live_video_panel.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "platform/base/resting_state.h"
#include "platform/window/input_api.h"

#include <array>

IMPLEMENT_DYNCREATE(CViewMutiInfo, CViewCutPage)

namespace {

constexpr std::array<InfoPanelTabEntry, 4> kMultiTabs{{
    {"快讯", CViewMutiInfo::kNewsFlash},
    {"日历", CViewMutiInfo::kCalendar},
    {"悬浮", CViewMutiInfo::kWatchList},
    {"直播", CViewMutiInfo::kLiveVideo},
}};
constexpr std::array<int, 4> kMultiPanels{CViewMutiInfo::kNewsFlash, CViewMutiInfo::kCalendar,
                                          CViewMutiInfo::kWatchList, CViewMutiInfo::kLiveVideo};
constexpr DWORD kMultiTabStyle = CZovCoolTab::kStyleSettingsButton | CZovCoolTab::kStyleTop;

CViewMutiInfo* g_lastSized = nullptr;

const platform::RestingState kLastSizedState(
    "last sized multi-information view",
    [] { return g_lastSized != nullptr ? std::string("kept") : std::string(); },
    [] { g_lastSized = nullptr; });

} // namespace

CViewMutiInfo::CViewMutiInfo() : CInfoPanelsView("多视图资讯", kTabNoticeOffset, kNewsFlash) {}

CViewMutiInfo::~CViewMutiInfo() {
    if (g_lastSized == this)
        g_lastSized = nullptr;
}

CViewMutiInfo* CViewMutiInfo::GetLastSized() {
    return g_lastSized;
}

std::span<const int> CViewMutiInfo::Panels() const {
    return kMultiPanels;
}

CWnd* CViewMutiInfo::PanelWindow(int panel) const {
    switch (panel) {
    case kNewsFlash:
        return m_newsFlash;
    case kCalendar:
        return m_calendar;
    case kWatchList:
        return m_watchList;
    case kLiveVideo:
        return m_video;
    default:
        return nullptr;
    }
}

LiveVideoPanel* CViewMutiInfo::GetLiveVideo() const {
    return dynamic_cast<LiveVideoPanel*>(m_video);
}

int CViewMutiInfo::OnCreatePanels() {
    if (m_newsFlash == nullptr)
        m_newsFlash = MakePanel<CViewQuickInfoIndex>(this);
    if (m_calendar == nullptr && (m_calendar = MakePanel<CViewInfo>(this)) != nullptr)
        m_calendar->OpenUrl(FinanceCalendarAddress(), 1);
    if (m_watchList == nullptr)
        m_watchList = CreateNamedPanel("CViewUserDefIndex", this);
    if (m_video == nullptr)
        m_video = CreateNamedPanel("CViewVideoInfo", this);
    MakeTabStrip(kMultiTabs, kMultiTabStyle, "多视图资讯");
    ShowCurrentPanel();
    return 0;
}

void CViewMutiInfo::SelectTab(short index, int notify) {
    ChoosePanelOfTab(index);
    ShowCurrentPanel();
    if (notify != 0)
        TellFrameOfTab(index);
}

void CViewMutiInfo::SelectTabByIndex(int index) {
    if (!m_tabs)
        return;
    m_tabs->SetCurSel(index);
    m_tabs->Invalidate();
}

void CViewMutiInfo::RefreshWatchList() {
    if (m_watchList != nullptr && ::IsWindow(m_watchList->m_hWnd))
        m_watchList->Invalidate();
}

void CViewMutiInfo::ShowCurrentPanel() {
    ShowOnlyCurrent();
    if (LiveVideoPanel* video = GetLiveVideo()) {
        const bool playing = m_panel == kLiveVideo;
        video->SetPlayState(playing ? 1 : 0);
        video->ShowVideoWindow(playing);
    }
    if (m_panel == kWatchList)
        AskBoardRequests();
    PlacePanels();
}

void CViewMutiInfo::OnPanelsSized() {
    g_lastSized = this;
}

BOOL CViewMutiInfo::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN)
        ShowViewHelpTip(msg->pt);
    else if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && (::GetKeyState(VK_SHIFT) & 0x8000) != 0)
        ShowViewHelpTipNow(msg->pt);
    return CInfoPanelsView::PreTranslateMessage(msg);
}

LRESULT CViewMutiInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        if (CPageFrameBase* frame = GetPageChildFrame())
            frame->SetActivePane(this);
        return 0;
    case WM_COMMAND:
        // The news flash's zoom: the list comes to the front, the strip follows without telling
        // the frame again.
        if (LOWORD(wParam) == kPopupMenuCommand) {
            SelectTab(0, 0);
            SelectTabByIndex(0);
            return 0;
        }
        break;
    case WM_DESTROY:
        // The panels are windows of their own that go with this one.
        m_newsFlash = nullptr;
        m_calendar = nullptr;
        m_watchList = nullptr;
        m_video = nullptr;
        if (g_lastSized == this)
            g_lastSized = nullptr;
        break;
    default:
        break;
    }
    return CInfoPanelsView::WindowProc(message, wParam, lParam);
}
