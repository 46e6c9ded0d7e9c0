#pragma once
// The news page of a market group: a static splitter with the quote page of the group's main
// contracts on top and the news table view below. The page frame's title key (its shortcut) decides
// the group; the tab the top report shows decides the news column.
#include "lmr/chart/framework/uo_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewNewsTable;
struct StockLinkParam;

class CViewNewsParentPage : public CViewCutPage, public CUOHelpID {
    DECLARE_DYNCREATE(CViewNewsParentPage)
public:
    static constexpr int kNewsRowHeight = 200;
    static constexpr UINT kSplitterId = 0xE900;

    CViewNewsParentPage();
    BOOL KeepsPageOnEscape() override { return TRUE; }
    BOOL IsNewsParentPage() override { return TRUE; }

    CViewCutPage* GetTopView() const { return m_pTopView; }
    CViewNewsTable* GetNewsTableView() const { return m_pNewsTableView; }
    void SyncNewsCategory();
    void PassCodeToChild(const CString& text);
    // The top page's link record for a market group's title key (any other key keeps the record);
    // the futures groups without a list name get the futures markets' list.
    static void ApplyMarketGroup(const CString& titleKey, StockLinkParam& link);

    void OnInitialUpdate() override;
    void SetPageRecord(const StockLinkParam* record) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SendRequests() override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    std::vector<StockUserInfo*>* GetStockList() override;
    // Only the top page builds the requests of a code change; linked units are not visited.
    int ChangeCode(int kind, const StockUserInfo* stock, int send, int scope) override;
    // Settings changes and new rectangles reach both rows.
    void RedrawAll(UINT kind, void* extra) override;
    void SetPageRect(RECT rect, int flag) override;
    StockUserInfo* GetCurrentStock(int word) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool BuildSplitter();
    // The top page shows the page's record in the market group of the frame's title key.
    void OpenTopView();
    bool HasTopView() const;
    bool HasNewsTableView() const;
    // The top report's grid starts on its first cell.
    void FocusTopGrid();

    CViewCutPage* m_pTopView = nullptr;
    CViewNewsTable* m_pNewsTableView = nullptr;
};

// True when the active page frame's current page is a news parent page (or sits two windows inside
// one) whose news table view shows the column (or has no window yet).
bool NewsParentPageShowsColumn(int column);
// True when the view sits in the splitter of a news parent page.
bool IsInNewsParentPage(CWnd* view);
