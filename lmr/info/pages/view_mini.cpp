#include "lmr/info/pages/view_mini.h"

#include "lmr/grid/grid_table_tree_display_ex.h"
#include "lmr/info/news/flash/view_quick_info_index.h"
#include "lmr/info/pages/view_rl.h"

#include <array>

IMPLEMENT_DYNCREATE(CViewMini, CViewCutPage)

namespace {

constexpr std::array<InfoPanelTabEntry, 3> kMiniTabs{{
    {"快讯", CViewMini::kNewsFlash},
    {"行情", CViewMini::kQuotes},
    {"财经日历", CViewMini::kCalendar},
}};
constexpr std::array<int, 3> kMiniPanels{CViewMini::kNewsFlash, CViewMini::kQuotes, CViewMini::kCalendar};
constexpr DWORD kMiniTabStyle = CZovCoolTab::kStyleFixedWidth | CZovCoolTab::kStyleTop;

} // namespace

CViewMini::CViewMini() : CInfoPanelsView("迷你视图资讯", kTabNoticeOffset, kNewsFlash) {}

CViewMini::~CViewMini() = default;

std::span<const int> CViewMini::Panels() const {
    return kMiniPanels;
}

CWnd* CViewMini::PanelWindow(int panel) const {
    switch (panel) {
    case kNewsFlash:
        return m_newsFlash;
    case kQuotes:
        return m_quotes;
    case kCalendar:
        return m_calendar;
    default:
        return nullptr;
    }
}

int CViewMini::OnCreatePanels() {
    if (m_newsFlash == nullptr)
        m_newsFlash = MakePanel<CViewQuickInfoIndex>(this);
    if (m_calendar == nullptr)
        m_calendar = MakePanel<CViewRL>(this);
    if (m_quotes == nullptr && (m_quotes = MakePanel<CGridTableTreeDisplayEx>(this)) != nullptr) {
        // The list's chosen row goes to the mini quote window's band as well.
        m_quotes->GetTree()->SetModeWord(CTreeQuoteControl::kMiniMode);
        m_quotes->BuildTree(kOwnBlock);
        m_quotes->SendRequests();
    }
    MakeTabStrip(kMiniTabs, kMiniTabStyle, "迷你视图资讯");
    ShowCurrentPanel();
    return 0;
}

void CViewMini::SelectTab(short index) {
    ChoosePanelOfTab(index);
    ShowCurrentPanel();
    TellFrameOfTab(index);
}

void CViewMini::ShowCurrentPanel() {
    ShowOnlyCurrent();
    if (m_panel == kQuotes && m_quotes != nullptr) {
        m_quotes->OnInitialUpdate();
        AskBoardRequests();
    }
    PlacePanels();
}

void CViewMini::RedrawAll(UINT kind, void* extra) {
    CInfoPanelsView::RedrawAll(kind, extra);
    if (m_quotes != nullptr && (kind == kReloadList || kind == kReloadListAndQuotes)) {
        m_quotes->RefreshTree(kOwnBlock);
        if (kind == kReloadListAndQuotes)
            m_quotes->SendRequests();
    }
    Invalidate(FALSE);
}

int CViewMini::OnAcceptData(WPARAM wParam, void* record) {
    return m_quotes != nullptr && m_quotes->m_hWnd != nullptr ? m_quotes->OnAcceptData(wParam, record) : 0;
}

LRESULT CViewMini::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        // The calendar loads its page again whenever the page is drawn with it on show.
        if (m_panel == kCalendar && m_calendar != nullptr && m_calendar->IsWindowVisible())
            m_calendar->OpenCalendar();
        break;
    case WM_DESTROY:
        m_newsFlash = nullptr;
        m_calendar = nullptr;
        m_quotes = nullptr;
        break;
    default:
        break;
    }
    return CInfoPanelsView::WindowProc(message, wParam, lParam);
}
