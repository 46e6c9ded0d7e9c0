/*
 * Docks a bar beside a page, hosts a right-hand view inside it, and remembers the bar's size for
 * each market class. Sizes are loaded on construction, stored in memory on each resize of a
 * hosting panel, and written to the profile when the panel is destroyed. A change of instrument
 * looks up the size of its class and lays the frame out again only if class and size both differ.
 * Page changes and toggling also drive the simple panel's shown option in the shared settings.
 */
#include "lmr/ui/lvl2_panels.h"
#include "lmr/tables/command_ids.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/grid/view_right.h"
#include "lmr/settings/public_data.h"
#include "lmr/ui/tab_right.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/market_words.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/frame_wnd.h"

namespace {

constexpr DWORD kKeepShownOption = 0x20000000;
// The background the program's dialog bars share.
constexpr char kBarBackground[] = "资讯背景颜色";
constexpr int kStripLead = 8;

bool IsChartPageKind(int kind) {
    return kind == 3 || kind == 4 || kind == 15;
}

} // namespace

// Loading does not resize anything: the panel starts at the default size, and a stored one takes
// effect first through ApplyClassSize.
CLvl2Panel::CLvl2Panel(int pageKind, SIZE defaultSize) : m_pageKind(pageKind), m_defaultSize(defaultSize) {
    m_sizes.Load();
    m_sizeDefault = CSize(defaultSize.cx, defaultSize.cy);
}

CLvl2Panel::~CLvl2Panel() {
    m_sizes.Save();
}

int CLvl2Panel::OnCreateBar(LPCREATESTRUCT create) {
    if (CDlgToolBarBase::OnCreateBar(create) == -1)
        return -1;
    // A panel of kind 0 keeps m_view null, and the other methods test for that before using the
    // view.
    if (m_pageKind == 0)
        return 0;
    auto* view = new CViewRight;
    if (m_pageKind != kUntypedView)
        view->SetViewType(m_pageKind);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kViewId, nullptr))
        return -1;
    // Set only once the window exists, so a resize arriving earlier finds null and leaves the view
    // alone.
    m_view = view;
    return 0;
}

void CLvl2Panel::LinkToPage(CView* view) {
    if (auto* page = dynamic_cast<CViewCutPage*>(view); page != nullptr && m_view != nullptr)
        page->SetLinkedBar(m_view);
}

void CLvl2Panel::OnDestroy() {
    if (m_view != nullptr && ::IsWindow(m_view->m_hWnd))
        m_view->DestroyWindow();
    // Cleared before the base class runs, so nothing called from there on reaches the destroyed
    // view.
    m_view = nullptr;
    CDlgToolBarBase::OnDestroy();
}

int CLvl2Panel::SizedDimension() const {
    return HasStyle(kHorizontalSides) ? m_sizeDefault.cy : m_sizeDefault.cx;
}

WORD CLvl2Panel::MarketClassFor(WORD market) {
    if (market != 0)
        return MarketClassOf(market);
    const StockUserInfo* stock = GetActivePageStock();
    return stock != nullptr ? MarketClassOf(stock->code.market) : 0;
}

// Without a market class there is nothing to look up, and the current size is returned without
// being recorded.
SIZE CLvl2Panel::QuerySize(WORD market) {
    const SIZE current{m_sizeDefault.cx, m_sizeDefault.cy};
    const WORD marketClass = MarketClassFor(market);
    return marketClass != 0 ? m_sizes.Query(marketClass, current) : current;
}

void CLvl2Panel::StoreSize(WORD market) {
    if (const WORD marketClass = MarketClassFor(market); marketClass != 0)
        m_sizes.Store(marketClass, SIZE{m_sizeDefault.cx, m_sizeDefault.cy});
}

void CLvl2Panel::OnSize(UINT type, int cx, int cy) {
    CDlgToolBarBase::OnSize(type, cx, cy);
    if (m_pageKind == 0)
        return;
    if (m_view != nullptr && ::IsWindow(m_view->m_hWnd)) {
        CRect inside;
        GetClientRect(&inside);
        // Called for its effect on the rectangle, not for a cursor: it takes one pixel off the
        // sizing side. On a right-docked panel with a client 226 wide the view then spans 1 to
        // 226, and the line drawn at 0 stays uncovered.
        OnSetCursorBar(inside, kSizingEdge, kContentArea);
        m_view->MoveWindow(&inside);
    }
    // A panel pulled down to its line counts as closed.
    if (SizedDimension() <= 1)
        GetPublicData()->ClearOptionBits(kPanelShownOption, 0);
    // Zero stands for the current instrument, so the new size is recorded under the class of the
    // active page's stock, or not at all when there is none.
    StoreSize(0);
}

HCURSOR CLvl2Panel::OnSetCursorBar(CRect& rect, int w, int mode) {
    switch (mode) {
    // The rectangle shrinks to a square of side w in its bottom right corner: with w 10, a corner
    // at (226, 200) gives a left of 216 and a top of 190.
    case kMenuSquareArea:
        rect.left = rect.right - w;
        rect.top = rect.bottom - w;
        return nullptr;
    case kContentArea:
        switch (HasStyle(kAnySide)) {
        case kDockedLeft:
            rect.right -= 1;
            break;
        case kDockedTop:
            rect.bottom -= 1;
            break;
        case kDockedRight:
            rect.left += 1;
            break;
        case kDockedBottom:
            rect.top += 1;
            break;
        default:
            break;
        }
        return nullptr;
    default:
        return CDlgToolBarBase::OnSetCursorBar(rect, w, mode);
    }
}

// Asking also records the class, so a second call with the same word returns false; call it once
// per change.
bool CLvl2Panel::TakeMarketClass(WORD marketWord) {
    const WORD marketClass = MarketClassFor(marketWord);
    if (marketClass == m_appliedClass)
        return false;
    m_appliedClass = marketClass;
    return true;
}

void CLvl2Panel::ApplyClassSize(WORD marketWord) {
    const SIZE stored = QuerySize(marketWord);
    // A class met for the first time also ends here, as the query has just stored the current size
    // for it.
    if (stored.cx == m_sizeDefault.cx && stored.cy == m_sizeDefault.cy)
        return;
    // The old size is kept in m_sizeSaved before the new one replaces it, and both layouts follow
    // because they work from the new size.
    m_sizeSaved = m_sizeDefault;
    m_sizeDefault = CSize(stored.cx, stored.cy);
    RecalcContentLayout();
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
}

void CLvl2Panel::KeepShownOptionInStep() {
    if (IsWindowVisible() && SizedDimension() > 1)
        GetPublicData()->SetOptionBits(kPanelShownOption, 0);
    else
        GetPublicData()->ClearOptionBits(kPanelShownOption, 0);
}

// Kind 3 with flag 1 sets the option outright. Kind 4 with flag 0, and kind 8 with any flag, set
// or clear it by the keep option. Any other kind, such as 2, leaves it as it was.
void CLvl2Panel::FollowChartPageOption(int flag, int pageType) {
    CPublicData* settings = GetPublicData();
    if (IsChartPageKind(pageType) && flag != 0) {
        settings->SetOptionBits(kPanelShownOption, 0);
    } else if (IsChartPageKind(pageType) || pageType == 8) {
        if (settings->TestOptionBits(kKeepShownOption, 0) != 0)
            settings->SetOptionBits(kPanelShownOption, 0);
        else
            settings->ClearOptionBits(kPanelShownOption, 0);
    }
}

// The view's hiding answers the same for a window it has and one it has not, so every id is offered.
void CLvl2Panel::HideSideWindowsOffChartPages(int pageType) {
    if (IsChartPageKind(pageType) || pageType == 8 || m_view == nullptr || !::IsWindow(m_view->m_hWnd))
        return;
    for (UINT id = kBottomSideWindowCommands.first; id <= kBottomSideWindowCommands.last; ++id)
        m_view->OnPanelNotice(id, nullptr);
}

void CLvl2Panel::DrawPanelEdges(CDC* dc, const CRect& client, bool whole, COLORREF fill, COLORREF line) {
    CRect area = client;
    if (!whole) {
        // The strip is one pixel wide at the right edge and as high as the letter in the DC's
        // current font plus 8: a letter 12 high gives 20.
        SIZE letter{};
        ::GetTextExtentPoint32(dc->GetSafeHdc(), "A", 1, &letter);
        area.SetRect(client.right - 1, client.bottom - (letter.cy + kStripLead), client.right, client.bottom);
    }
    dc->FillSolidRect(&area, fill);
    CRect edge = client;
    // The line lies on the side facing away from the dock, where the panel is dragged. With no
    // docked side the function ends without a line.
    switch (HasStyle(kAnySide)) {
    case kDockedTop:
        edge.top = client.bottom - 1;
        break;
    case kDockedLeft:
        edge.left = client.right - 1;
        break;
    case kDockedRight:
        edge.right = client.left + 1;
        break;
    case kDockedBottom:
        edge.bottom = client.top + 1;
        break;
    default:
        return;
    }
    dc->FillSolidRect(&edge, line);
}

void CLvl2Simple::ToggleBar(int mode) {
    // The base class toggles first, because the option is then set from the visibility and size
    // that result.
    CLvl2Panel::ToggleBar(mode);
    KeepShownOptionInStep();
}

// A move between instruments of one class stops at the first test, so the panel is not laid out
// again for it.
void CLvl2Simple::OnStockChanged(WORD marketWord) {
    if (TakeMarketClass(marketWord))
        ApplyClassSize(marketWord);
}

// Flag 2 reads nothing from the record but its market, so a zeroed record with that one field is
// enough.
void CLvl2Simple::FollowPageStock(int pageType, WORD marketWord) {
    StockLinkParam stock{};
    stock.code.market = marketWord;
    ShowForPage(2, pageType, &stock);
    OnStockChanged(marketWord);
}

CTabRight* CLvl2Simple::ViewTabs() const {
    return m_view != nullptr ? dynamic_cast<CTabRight*>(m_view->GetTabBar()) : nullptr;
}

int CLvl2Simple::OnCreateBar(LPCREATESTRUCT create) {
    if (CLvl2Panel::OnCreateBar(create) == -1)
        return -1;
    CTabRight* bar = ViewTabs();
    if (bar == nullptr)
        return 0;
    // An owner view already set is kept.
    if (bar->GetOwnerView() == nullptr)
        bar->SetOwnerView(m_view, nullptr);
    bar->AddPageTab("逐", kBottomLevel2TicksCommand, 0);
    bar->AddPageTab("龙", kBottomStatisticsCommand, 1);
    // The two new tabs take positions 0 and 1, ahead of the existing ones. With the plain ticks
    // removed, the bar reads 40054, 40035, 40002.
    bar->RemovePage(kBottomTicksCommand);
    bar->SetCurSel(0);
    // The tab selection and the view's own item are set separately and must name the same command.
    m_view->SelectSideItem(kBottomLevel2TicksCommand);
    return 0;
}

void CLvl2Simple::ShowForPage(int flag, int pageType, StockLinkParam* stock) {
    if (flag == 2) {
        // The tab bar learns whether the page's instrument has level-2 tables: the exchanges' kinds
        // 0 and 14.
        CTabRight* bar = ViewTabs();
        // Without a stock record the tab bar is told market 0x1000.
        const WORD market = stock != nullptr ? stock->code.market : 0x1000;
        if (bar != nullptr)
            bar->ResetForMarket(IsStockIndexCode(market) ? 1 : 0, pageType, market);
        // Flag 2 ends here, so it changes neither the shown option nor the side windows.
        return;
    }
    CLvl2Panel::ShowForPage(flag, pageType, stock);
    FollowChartPageOption(flag, pageType);
    HideSideWindowsOffChartPages(pageType);
}

void CLvl2Simple::DrawBackground(CDC* dc, int left, int top, int right, int bottom) {
    const COLORREF background = ChartColor(kBarBackground);
    DrawPanelEdges(dc, CRect(left, top, right, bottom), IsFloating() != FALSE, background,
                   Inverse(background));
}
