#pragma once
// The order-book panel's grid: a running history of the instrument's snapshots, oldest at the top,
// one row a snapshot with the trade and five levels a side (Hong Kong levels stepped from the best
// prices, futures one level and the open interest), filled by a history answer and pushed quotes.
#include "common/stock/stock_user_info.h"
#include "lmr/grid/grid_right_base.h"
#include "lmr/grid/snapshot_records.h"

struct RealTimeEntryHead;

class CGridBuySellOrder : public CGridRightBase {
    DECLARE_DYNCREATE(CGridBuySellOrder)
public:
    static constexpr int kDefaultRowHeight = 86;
    static constexpr int kRequestSize = 36;

    CGridBuySellOrder();
    ~CGridBuySellOrder() override;

    // The grid window, with its default row height and no fixed rows; 0 when it cannot be made.
    int CreateWithRowHeight(const RECT& rect, CWnd* parent, UINT id, DWORD style);
    BOOL IsFixedLayout() override { return TRUE; }
    DWORD GetInitialStyle() override { return kGridStretchColumns | kGridHorzLines; }
    int DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind, GridColumnDescriptor* column,
                 CFont* font, const GridItem* flash) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // The panel delivers the request.
    void RequestData() override {}
    // The history request of the instrument; empty (and the last row shown) when the grid shows
    // that instrument already, or for a class without snapshots.
    AskPacket MakePanelRequest(StockUserInfo* stock, BYTE serial);
    int OnAnswer(const AnswerView& received) override;
    void ResetColumnIndexMap(const CString& name) override;

    virtual void FillFuturesSnapshots(const std::vector<FuturesSnapshotRecord>& records);
    virtual void FillHKSnapshots(const std::vector<HkSnapshotRecord>& records);
    virtual void FillStockSnapshots(const std::vector<SnapshotRecord>& records);

private:
    // The instrument the rows belong to: the hosting panel's, else the page's.
    StockUserInfo* RowsInstrument();
    void OnPushEntry(const BYTE* entry, int room);
    // Starts a fill: the rows go; false without an instrument or an active page frame.
    bool BeginFill(StockUserInfo** stock);
    CString TradeText(StockUserInfo* stock, int minute, LONG price, double volume, int divisor, LONG bid);
    // Appends a row of the trade text and the five level cells.
    void AppendSnapshotRow(const CString& trade, const CString (&levels)[5]);
    void ShowLastRow();

    StockUserInfo m_requested;
    LONG m_lastInterest = 0;
};
