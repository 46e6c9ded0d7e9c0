#pragma once
// The quote page: one instrument as an intraday trend or a K-line chart, with a tab bar per page
// type under the chart (the K-line pages' bar carries a companion bar). In container mode the page
// draws no chart: it splits into an inner quote page over a report list.
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include <map>
#include <memory>

struct PageOpenParam;
class CUOSplitterWnd;

class CViewQuote : public CViewCutPage {
    DECLARE_DYNCREATE(CViewQuote)
public:
    // Page types that have bars of their own.
    static constexpr int kTypeIndexKLine = 36;
    static constexpr int kTypeTrend = 96;
    static constexpr int kTypeKLine = 105;
    static constexpr int kTypeTrendSecond = 113;
    static constexpr int kTypeQuoteAnalysis = 114;
    static constexpr int kTypeTrendThird = 115;
    static constexpr int kTypeGann = 116;
    static constexpr DWORD kBarStyle = 0x88100;
    static constexpr DWORD kCompanionStyle = 0x88000;
    static constexpr DWORD kSelectorMask = 0xE000000;
    static constexpr int kListRowHeight = 200;

    CViewQuote();
    ~CViewQuote() override;

    // The bar of the page's type; every other bar of the page is hidden.
    CZovCoolTab* GetTabBar() override;
    // Rebuilds the bar of the page's type and shows it; the view's bar result.
    int SetupTabBar();
    void BuildTabBar() override { SetupTabBar(); }
    // The inner quote page over the report list, once, in container mode; the inner page takes the
    // page's record each time.
    void BuildSubViews();
    // A container shows its code in its inner quote page from the moment it is first shown, so that
    // no chart of its own lies under the inner split.
    void CreateInnerView() override { BuildSubViews(); }
    void OnInitialUpdate() override;
    // A container's block keeps what its inner page shows, and gives it back to that page when read.
    void Serialize(CArchive& ar) override;
    // The inner split fills the page: the report list keeps its height under the quote page.
    void SetPageRect(RECT rect, int flag) override;
    // 4096 when the wizard's code belongs to another market group (the frame opens it); else 0.
    int OnKeyWizardCode(int kind, const PageOpenParam* record) override;
    BOOL IsChartPage() override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    BOOL IsInContainerPage();
    // The inner quote page of a container is active while its container is.
    BOOL IsActivePage() override;
    // A container's commands go to the inner page that shows its code first: the frame routes them to
    // its active view, which is the container.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A container is of the kind of page its inner page shows.
    int GetPageKind() override;
    void OnViewLButtonDblClk(UINT flags, int x, int y) override;
    void FreeCreatedObjects() override;

    CViewQuote* GetUpperView() const { return m_pUpperView; }
    CViewCutPage* GetLowerView() const { return m_pLowerView; }

protected:
    CViewQuote* ContainerTarget();
    // Shows the page's tab bar (flags with the show-tab-bar state) or hides it, and lays the bars out.
    int ShowTabBar(DWORD flags);
    void HideOtherTabBars(CZovCoolTab* shown);
    void FillKLineTabs(CZovCoolTab* bar);
    // The page's news row (the container's lower row, or the comprehensive page's news cell) takes
    // the instrument the quote page shows.
    static void TellNewsRow(CViewCutPage* row, CViewQuote* shown);

    std::map<WORD, std::unique_ptr<CZovCoolTab>> m_tabBars;
    DWORD m_dwLastMarketGroup = 0;
    CZovCoolTab* m_pCurrentTabBar = nullptr;
    std::unique_ptr<CUOSplitterWnd> m_pQuoteSplitter;
    CViewQuote* m_pUpperView = nullptr;
    CViewCutPage* m_pLowerView = nullptr;
};
