#pragma once
// The ranking page: one comprehensive ranking table over the page's market, asked for again every
// 5 seconds while the page is visible. The page's record carries the ranking's kind, period and
// market, which the table's title bar changes.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/grid/ranking_page_host.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <vector>

class CZovGridTableSpe;
struct StockUserInfo;

// The ranking request (0x020D) of a ranking page's table over the page record; empty without a
// ranking kind.
AskPacket MakePageRankingRequest(CZovGridTableSpe* grid, const StockLinkParam& record, BYTE serial);
// The rows a ranking request asks for, at offset: the grid's first visible row - 1, then the rows
// of one page (9 when the grid shows none, or has no parent window, or with wholeChain no
// grandparent window either).
void PutRankingRows(AskPacket& packet, size_t offset, CZovGridTableSpe* grid, bool wholeChain);
// A ranking request of size bytes with its head written: the type, the serial, the channel byte,
// the grid's requester token and the units asked for.
AskPacket StartRankingRequest(size_t size, WORD type, BYTE serial, const CZovGridTableSpe& grid, WORD units);
// The ranking's kind bit and the record's period (its flags' top byte), at offset.
void PutRankingKind(AskPacket& packet, size_t offset, const CZovGridTableSpe& grid,
                    const StockLinkParam& record);

class CViewSortReport : public CViewCutPage, public RankingPageHost {
    DECLARE_DYNCREATE(CViewSortReport)
public:
    static constexpr WORD kRankingRequestType = 0x020D;
    static constexpr int kRankingRequestSize = 36;
    static constexpr UINT kRefreshMillis = 5000;
    static constexpr DWORD kRankingBatchFlags = 6146;
    static constexpr UINT kGridId = 101;

    CViewSortReport();
    ~CViewSortReport() override;

    void OnInitialUpdate() override;
    BOOL IsReportView() const { return TRUE; }
    BOOL IsSortReportPage() override { return TRUE; }
    CString GetTitleText() { return " "; }
    StockUserInfo* GetCurrentStock(int word) override;

    // Makes the ranking table on the page for the record; 1 when it exists, 0 when its window
    // cannot be made.
    int CreateContent(const StockLinkParam* record);
    // A ranking record shows its ranking and asks for it.
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    void SendAsks() override;
    void SendRequests() override { SendAsks(); }
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    // Puts the table on the page's drawing rectangle.
    void LayoutContent();
    void RefreshContent() override;
    void SetPageRect(RECT rect, int flag) override;

    CZovGridTableSpe* GetRankingGrid() const { return m_grid; }
    UINT_PTR RefreshTimerId() const { return reinterpret_cast<UINT_PTR>(this); }

protected:
    // The page's request over its record, the type of its answers and the serial it asks with;
    // the block ranking page asks for its block's members instead.
    virtual AskPacket MakeRankingRequest(BYTE serial);
    virtual WORD GetAnswerType() const { return kRankingRequestType; }
    virtual BYTE NextRequestSerial();
    // An answer filled the table.
    virtual void OnRankingFilled() {}

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<StockUserInfo*> m_stocks;
    CZovGridTableSpe* m_grid = nullptr;
};
