/*
 * Runs the quote page in two modes. A plain page keeps one tab bar for each page type set up so
 * far, refills it when that type comes back and hides the others. A container builds a splitter
 * with a second quote page above a lower row and passes tab bar, command, data request and key
 * wizard calls to that inner page through ContainerTarget. Records travel down to the inner page
 * when BuildSubViews runs and back up when the page is stored. Until BuildSubViews has run, a
 * container answers for itself.
 */
#include "lmr/views/view_quote.h"

#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_splitter_wnd.h"

#include "common/config/program_utilities.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/profile.h"
#include "platform/window/frame_ids.h"

IMPLEMENT_DYNCREATE(CViewQuote, CViewCutPage)

namespace {
constexpr short kSplitterColourId = 21;
constexpr const char* kNewsViewClass = "CViewStockNewTable";
constexpr DWORD kStandardAnalysisTabs = 0x100061;
constexpr UINT kQuoteMenu = 31912;
// Page types where a double click belongs to the chart pane alone.
constexpr int kPaneOnlyDoubleClick[] = {80, 105, 114, 115, 116};

BOOL IsKLineType(int type) {
    return type == CViewQuote::kTypeIndexKLine || type == CViewQuote::kTypeKLine;
}

BOOL IsTrendType(int type) {
    return type == CViewQuote::kTypeTrend || type == CViewQuote::kTypeTrendSecond ||
           type == CViewQuote::kTypeTrendThird;
}

BOOL HasOwnTabBar(int type) {
    return IsKLineType(type) || IsTrendType(type) || type == CViewQuote::kTypeQuoteAnalysis ||
           type == CViewQuote::kTypeGann;
}
} // namespace

CViewQuote::CViewQuote() {
    // The inner page is made by class through this constructor, so starting as a plain page keeps
    // it from splitting again.
    SetContainerPage(0);
}

CViewQuote::~CViewQuote() = default;

// Null for a plain page, for a container not yet split and for an inner page whose window is gone;
// the callers then fall back to their own handling. The pointer isn't owned here.
CViewQuote* CViewQuote::ContainerTarget() {
    return IsContainerPage() && m_pUpperView != nullptr && ::IsWindow(m_pUpperView->m_hWnd) ? m_pUpperView
                                                                                            : nullptr;
}

BOOL CViewQuote::IsInContainerPage() {
    return IsInOrOfContainerPage();
}

BOOL CViewQuote::IsActivePage() {
    if (CViewCutPage::IsActivePage())
        return TRUE;
    // The inner page's parent is the splitter, and the splitter's parent is the container. The
    // comparison with ContainerTarget accepts just the page that the container currently forwards
    // to.
    CWnd* parent = GetParent();
    auto* host = dynamic_cast<CViewQuote*>(parent != nullptr ? parent->GetParent() : nullptr);
    return host != nullptr && host->ContainerTarget() == this && host->IsActivePage();
}

BOOL CViewQuote::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CViewQuote* inner = ContainerTarget(); inner != nullptr && inner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CViewCutPage::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CViewQuote::GetPageKind() {
    if (CViewQuote* inner = ContainerTarget())
        return inner->GetPageKind();
    return CViewCutPage::GetPageKind();
}

// Hides and disables each live bar but the given one, which itself is left untouched; null hides
// them all. The companion is a window of its own, so it has to be hidden along with its bar.
void CViewQuote::HideOtherTabBars(CZovCoolTab* shown) {
    for (auto& [type, bar] : m_tabBars) {
        if (bar.get() == shown || !::IsWindow(bar->m_hWnd))
            continue;
        bar->ShowWindow(SW_HIDE);
        bar->EnableWindow(FALSE);
        if (CZovCoolTab* companion = bar->GetAttachedBar();
            companion != nullptr && ::IsWindow(companion->m_hWnd)) {
            companion->ShowWindow(SW_HIDE);
            companion->EnableWindow(FALSE);
        }
    }
}

CZovCoolTab* CViewQuote::GetTabBar() {
    if (CViewQuote* upper = ContainerTarget())
        return upper->GetTabBar();
    // Bars are keyed by the low word of the page type. The result is null until SetupTabBar has
    // made the type's bar; a successful lookup also hides the other bars, so this isn't a plain
    // getter.
    auto found = m_tabBars.find(LOWORD(GetPageRecord()->type));
    if (found == m_tabBars.end())
        return nullptr;
    HideOtherTabBars(found->second.get());
    if (::IsWindow(found->second->m_hWnd))
        found->second->EnableWindow(TRUE);
    return found->second.get();
}

void CViewQuote::FillKLineTabs(CZovCoolTab* bar) {
    // The stored number is a position among the bar's selectors, 0 when nothing is stored. It is
    // kept as the hot one even past the end: with 9 stored and three selectors there is no item,
    // and the indicator list is filled.
    const int remembered = static_cast<int>(::GetPrivateProfileInt(
        CZovCoolTab::kSettingsSection, CZovCoolTab::kSelectedLeadingKey, 0, GetAdvanceFileCfgPath()));
    bar->SetHotLeading(remembered);
    const ZovTCItem* item = bar->GetLeadingItem(remembered);
    if (item == nullptr) {
        FillKLineBottomList(bar, 0, GetCurrentStock(0));
        return;
    }
    // The three ids are the bits of kSelectorMask: 0x2000000, 0x4000000 and 0x8000000 add up to
    // 0xE000000.
    switch (item->id) {
    case 0x2000000:
        FillKLineBottomList(bar, 0, GetCurrentStock(0));
        break;
    case 0x4000000:
        FillTechTemplateTabs(GetTemplateSection(), bar, GetCurrentStock(0));
        break;
    case 0x8000000:
        ShowStrategyTabs(bar, 0);
        break;
    default:
        break;
    }
}

int CViewQuote::SetupTabBar() {
    if (CViewQuote* upper = ContainerTarget())
        return upper->SetupTabBar();
    const int type = LOWORD(GetPageRecord()->type);
    if (!HasOwnTabBar(type))
        return ShowTabBar(0);
    CZovCoolTab* bar = GetTabBar();
    if (bar != nullptr) {
        m_pCurrentTabBar = bar;
        if (const StockUserInfo* stock = GetCurrentStock(0))
            m_dwLastMarketGroup = GetMarketGroup(stock->code.market);
        bar->DeleteAllItems();
        if (CZovCoolTab* companion = bar->GetAttachedBar())
            companion->DeleteAllItems();
    } else {
        bar = CZovCoolTab::CreateCoolTab(this, kBarStyle, "");
        // Nothing has been stored yet, so the next call tries again.
        if (bar == nullptr)
            return 0;
        // Selectors and companion are added at creation; a later call empties and refills the tabs
        // of the same bar.
        if (IsKLineType(type)) {
            bar->AddMarketTabs(kSelectorMask, nullptr);
            if (bar->GetAttachedBar() == nullptr)
                bar->SetAttachedBar(CZovCoolTab::CreateCoolTab(bar, kCompanionStyle, ""));
            bar->ShowAttachedBar(FALSE, this);
        }
        // GetTabBar found no entry for this type, so the insertion takes place and the map owns
        // the new bar; m_pCurrentTabBar merely points at it.
        m_tabBars.emplace(static_cast<WORD>(type), bar);
        m_pCurrentTabBar = bar;
        HideOtherTabBars(bar);
    }
    if (IsKLineType(type)) {
        FillKLineTabs(bar);
    } else if (IsTrendType(type)) {
        FillTrendBottomList(bar, 0, nullptr);
    } else {
        if (type == kTypeQuoteAnalysis)
            bar->AddMarketTabs(kStandardAnalysisTabs, nullptr);
        BuildTabMenuFromResource(kQuoteMenu, bar);
    }
    // A bar led by its list selectors stays while the chosen list is empty (the templates, the
    // strategies): the selectors are the user's way back to the indicators.
    return ShowTabBar(bar->GetItemCount() > 0 || bar->HasExtraItems() ? kStateShowTabBar : 0);
}

int CViewQuote::ShowTabBar(DWORD flags) {
    if (flags & kStateShowTabBar) {
        AddState(kStateShowTabBar, FALSE);
    } else {
        RemoveState(kStateShowTabBar, FALSE);
        // A page type without a bar of its own leaves none of the others in sight (the K-line's
        // indicators over the day's trend).
        HideOtherTabBars(nullptr);
    }
    // Needed on both paths, as the page's free area changes when a bar comes or goes.
    RecalcBarsLayout();
    return flags != 0 ? 1 : 0;
}

void CViewQuote::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    if (IsContainerPage())
        CreateInnerView();
}

void CViewQuote::Serialize(CArchive& ar) {
    // The inner page may show another instrument than its record names, so the code comes from its
    // stock when there is one. The container's record must be replaced before the base class
    // writes it.
    if (CViewQuote* inner = ContainerTarget(); inner != nullptr && ar.IsStoring()) {
        StockLinkParam record = *inner->GetPageRecord();
        if (const StockUserInfo* stock = inner->GetStock())
            record.code = stock->code;
        SetPageRecord(&record);
    }
    CViewCutPage::Serialize(ar);
    if (ar.IsStoring() || !IsContainerPage())
        return;
    // The base class has just read the container's record; this call copies it to the inner page,
    // also when the split already exists, and GotoStock then shows it.
    CreateInnerView();
    if (CViewQuote* inner = ContainerTarget())
        inner->GotoStock(inner->GetPageRecord(), 1, 1, nullptr, 0);
}

void CViewQuote::SetPageRect(RECT rect, int flag) {
    CViewCutPage::SetPageRect(rect, flag);
    if (m_pQuoteSplitter == nullptr || !::IsWindow(m_pQuoteSplitter->m_hWnd))
        return;
    CRect client;
    GetClientRect(&client);
    // A page too low for the list keeps the rows it had.
    if (client.Height() <= kListRowHeight)
        return;
    // For a client height of 600 the rows get 400 and 200; at 200 or less nothing is resized.
    m_pQuoteSplitter->SetRowInfo(0, client.Height() - kListRowHeight, 0);
    m_pQuoteSplitter->SetRowInfo(1, kListRowHeight, 0);
    m_pQuoteSplitter->MoveWindow(&client, FALSE);
    m_pQuoteSplitter->RecalcLayout();
}

void CViewQuote::BuildSubViews() {
    if (!IsContainerPage())
        return;
    if (m_pQuoteSplitter == nullptr) {
        CRect client;
        GetClientRect(&client);
        auto splitter = std::make_unique<CUOSplitterWnd>();
        if (!splitter->CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) {
            // m_pQuoteSplitter stays null on this path, so a later call can try again.
            if (::IsWindow(splitter->m_hWnd))
                splitter->DestroyWindow();
            return;
        }
        const ColorProperty* colour = GetPublicData()->GetColorProperty(kSplitterColourId);
        splitter->SetSplitStyle(CUOSplitterWnd::kStyleQuotePage,
                                colour != nullptr ? &colour->colour : nullptr, 0xFFFFFF);
        CCreateContext context;
        context.m_pCurrentDoc = GetDocument();
        const int upperHeight = std::max(0, client.Height() - kListRowHeight);
        splitter->CreateView(0, 0, RUNTIME_CLASS(CViewQuote), CSize(client.Width(), upperHeight), &context);
        // The instrument news view belongs to the news folder above the pages; without it the row
        // holds a plain page.
        CRuntimeClass* newsClass = CRuntimeClass::FromName(kNewsViewClass);
        splitter->CreateView(1, 0, newsClass != nullptr ? newsClass : RUNTIME_CLASS(CViewCutPage),
                             CSize(client.Width(), kListRowHeight), &context);
        m_pUpperView = dynamic_cast<CViewQuote*>(splitter->GetPane(0, 0));
        m_pLowerView = dynamic_cast<CViewCutPage*>(splitter->GetPane(1, 0));
        splitter->MoveWindow(&client, FALSE);
        splitter->RecalcLayout();
        m_pQuoteSplitter = std::move(splitter);
    }
    // A reset of the page forgets its inner view; the split it made stays and takes it back.
    m_pInnerView = m_pUpperView;
    // The frame's right-hand bar follows the page that shows the chart.
    if (m_pUpperView != nullptr && m_pLinkedBar != nullptr && m_pUpperView->m_pLinkedBar != m_pLinkedBar)
        m_pUpperView->SetLinkedBar(m_pLinkedBar);
    // Runs on each call, so the container's record replaces whatever the inner page has held
    // since.
    if (m_pUpperView != nullptr)
        m_pUpperView->SetPageRecord(GetPageRecord());
}

int CViewQuote::OnKeyWizardCode(int kind, const PageOpenParam* record) {
    if (CViewQuote* upper = ContainerTarget())
        return upper->OnKeyWizardCode(kind, record);
    if (kind != kKeyWizardCode || record == nullptr || record->pageId == kKeyWizardOwnRecord)
        return 0;
    // A code of the page's own market group is left to the frame, whose F9 applies it here.
    return IsSameMarketGroup(this, kind, record) ? 0 : kKeyWizardCode;
}

BOOL CViewQuote::IsChartPage() {
    if (CViewQuote* upper = ContainerTarget())
        return upper->IsChartPage();
    return CViewCutPage::IsChartPage();
}

BYTE* CViewQuote::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                          std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                          std::vector<int>* lengths) {
    if (CViewQuote* upper = ContainerTarget()) {
        // The row is told here because the inner page's own MakeAsk tells its m_pNewsView, not the
        // container's lower row.
        TellNewsRow(m_pLowerView, upper);
        return upper->MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths);
    }
    TellNewsRow(m_pNewsView, this);
    return CViewCutPage::MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths);
}

void CViewQuote::TellNewsRow(CViewCutPage* row, CViewQuote* shown) {
    // The news row follows the instrument the page asks for.
    const StockUserInfo* stock = shown->GetCurrentStock(0);
    if (stock != nullptr && row != nullptr && ::IsWindow(row->m_hWnd))
        row->OnLinkedCodeChanged(&stock->code, 0);
}

void CViewQuote::OnViewLButtonDblClk(UINT flags, int x, int y) {
    // The pane gets logical coordinates, the base class further down the original device ones.
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    if (currentCut != nullptr && currentCut->OnLButtonDblClk(flags, logical.x, logical.y, this))
        return;
    const int type = GetPageRecord()->type;
    for (int paneOnly : kPaneOnlyDoubleClick)
        if (type == paneOnly)
            return;
    // A page in none of these three states ignores the click.
    if (TestState(kStateInSplitPage) || IsSpecialMode() || IsDisplayMode(2))
        CViewCutPage::OnViewLButtonDblClk(flags, x, y);
}

void CViewQuote::FreeCreatedObjects() {
    // The map owns the bars, so their windows are destroyed while the objects still exist, and
    // m_pCurrentTabBar is cleared because it would point at a deleted one.
    for (auto& [type, bar] : m_tabBars)
        if (::IsWindow(bar->m_hWnd))
            bar->DestroyWindow();
    m_tabBars.clear();
    m_pCurrentTabBar = nullptr;
    CViewCutPage::FreeCreatedObjects();
}
