#include "lmr/info/pages/view_muti_info.h"

#include "lmr/grid/view_suspension_page.h"
#include "lmr/info/news/flash/view_quick_info_index.h"
#include "lmr/info/pages/finance_calendar.h"
#include "lmr/info/pages/live_video_panel.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/zov_tc_item.h"

#include "common/messages/registered_messages.h"
#include "platform/base/archive.h"
#include "platform/base/resting_state.h"

#include <array>

IMPLEMENT_DYNCREATE(CViewMutiInfo, CViewCutPage)

namespace {

constexpr std::array<InfoPanelTabEntry, 3> kTabs{{
    {"快讯", CViewMutiInfo::kNewsFlash},
    {"日历", CViewMutiInfo::kCalendar},
    {"悬浮", CViewMutiInfo::kWatchList},
}};
constexpr DWORD kTabStyle = CZovCoolTab::kStyleSettingsButton | CZovCoolTab::kStyleTop;

CViewMutiInfo* g_lastSized = nullptr;

const platform::RestingState kLastSizedState(
    "last sized multi-information view",
    [] { return g_lastSized != nullptr ? std::string("kept") : std::string(); },
    [] { g_lastSized = nullptr; });

bool IsLive(const CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd);
}

// A visible child of the view, empty and without id, as every panel is made.
bool CreatePanel(CWnd* panel, CWnd* parent) {
    return panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, 0, nullptr);
}

// A panel whose class lives with another part of the program, made by its name; null when that
// part is not in the program.
CWnd* CreateNamedPanel(const char* className, CWnd* parent) {
    CRuntimeClass* type = CRuntimeClass::FromName(className);
    CObject* made = type != nullptr ? type->CreateObject() : nullptr;
    auto* panel = dynamic_cast<CWnd*>(made);
    if (panel == nullptr) {
        delete made;
        return nullptr;
    }
    if (!CreatePanel(panel, parent)) {
        delete panel;
        return nullptr;
    }
    return panel;
}

} // namespace

CViewMutiInfo::CViewMutiInfo() = default;

CViewMutiInfo::~CViewMutiInfo() {
    if (g_lastSized == this)
        g_lastSized = nullptr;
}

CViewMutiInfo* CViewMutiInfo::GetLastSized() {
    return g_lastSized;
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

void CViewMutiInfo::CreatePanels() {
    if (m_newsFlash == nullptr) {
        auto* flash = new CViewQuickInfoIndex;
        if (CreatePanel(flash, this))
            m_newsFlash = flash;
        else
            delete flash;
    }
    if (m_calendar == nullptr) {
        auto* calendar = new CViewInfo;
        if (CreatePanel(calendar, this)) {
            m_calendar = calendar;
            m_calendar->OpenUrl(FinanceCalendarAddress(), 1);
        } else {
            delete calendar;
        }
    }
    if (m_watchList == nullptr)
        m_watchList = CreateNamedPanel("CViewUserDefIndex", this);
    if (m_video == nullptr)
        m_video = CreateNamedPanel("CViewVideoInfo", this);
    if (!m_tabs) {
        auto tabs = std::make_unique<CInfoPanelTab>(kTabs, kTabStyle, "多视图资讯");
        if (tabs->CreateIn(this))
            m_tabs = std::move(tabs);
    }
    if (m_tabs)
        m_tabs->SetOwner(this, false);
}

int CViewMutiInfo::OnCreateMessage(WPARAM wParam, LPARAM lParam) {
    if (CViewCutPage::WindowProc(WM_CREATE, wParam, lParam) == -1)
        return -1;
    CreatePanels();
    ShowCurrentPanel();
    return 0;
}

void CViewMutiInfo::SelectTab(short index, int notify) {
    switch (index) {
    case 0:
        m_panel = kNewsFlash;
        break;
    case 1:
        m_panel = kCalendar;
        break;
    case 2:
        m_panel = kWatchList;
        break;
    case 3:
        m_panel = kLiveVideo;
        break;
    default:
        break;
    }
    ShowCurrentPanel();
    CPageFrameBase* frame = GetActiveChildFrame();
    if (notify == 0 || frame == nullptr || frame->m_hWnd == nullptr)
        return;
    CString text;
    text.Format("%d&0", index);
    const UINT message = messages::GetMainWindowMessage();
    frame->SendMessage(message, message + kTabNoticeOffset, reinterpret_cast<LPARAM>(text.GetString()));
}

void CViewMutiInfo::SelectTabByIndex(int index) {
    if (!m_tabs)
        return;
    m_tabs->SetCurSel(index);
    m_tabs->Invalidate();
}

void CViewMutiInfo::RefreshWatchList() {
    if (IsLive(m_watchList))
        m_watchList->Invalidate();
}

void CViewMutiInfo::ShowCurrentPanel() {
    for (int panel : {kNewsFlash, kCalendar, kWatchList, kLiveVideo})
        if (CWnd* window = PanelWindow(panel); IsLive(window))
            window->ShowWindow(panel == m_panel ? SW_SHOW : SW_HIDE);
    if (LiveVideoPanel* video = GetLiveVideo()) {
        const bool playing = m_panel == kLiveVideo;
        video->SetPlayState(playing ? 1 : 0);
        video->ShowVideoWindow(playing);
    }
    if (m_panel == kWatchList) {
        CWnd* parent = GetParent();
        if (auto* board =
                dynamic_cast<CViewSuspensionPage*>(parent != nullptr ? parent->GetParent() : nullptr))
            board->SendRequests();
    }
    PlacePanels();
}

void CViewMutiInfo::PlacePanels() {
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (IsLive(m_tabs.get()))
        m_tabs->MoveWindow(&client, TRUE);
    CWnd* current = PanelWindow(m_panel);
    if (!IsLive(current))
        return;
    CRect below = client;
    below.top = kStripHeight;
    current->MoveWindow(&below, TRUE);
    current->Invalidate();
}

int CViewMutiInfo::OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) {
    if (info == nullptr || info->bar != m_tabs.get())
        return CViewCutPage::OnChangeActiveTab(wParam, info);
    if (info->code == kTabNotifySelect)
        SelectTab(static_cast<short>(wParam), 1);
    return 0;
}

void CViewMutiInfo::SerializePageState(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_helpCaption << m_helpWord;
    else
        ar >> m_helpCaption >> m_helpWord;
    CViewCutPage::SerializePageState(ar);
}

void CViewMutiInfo::ForgetPanels() {
    m_newsFlash = nullptr;
    m_calendar = nullptr;
    m_watchList = nullptr;
    m_video = nullptr;
    if (g_lastSized == this)
        g_lastSized = nullptr;
}

LRESULT CViewMutiInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage())
        return wParam == kAnsweredOperation ? 0 : -1;
    switch (message) {
    case WM_CREATE:
        return OnCreateMessage(wParam, lParam);
    case WM_SIZE:
        CViewCutPage::WindowProc(message, wParam, lParam);
        g_lastSized = this;
        PlacePanels();
        return 0;
    case WM_LBUTTONDOWN:
        if (CPageFrameBase* frame = GetPageChildFrame())
            frame->SetActivePane(this);
        return 0;
    case WM_DESTROY:
        // The panels are windows of their own that go with this one.
        ForgetPanels();
        break;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
