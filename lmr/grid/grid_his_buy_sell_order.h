#pragma once
// The order-book history of one instrument's day: for each trade moment the trade and the five best
// levels a side, four text lines a cell; today grows with the pushed quotes, earlier days are
// picked with the day commands.
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/grid/snapshot_records.h"
#include "lmr/services/service_slot.h"

// The date picker of the history, preset to a day; true on OK with the picked day. The program
// fills it; left empty, the pick command does nothing.
inline ServiceSlot<bool(CWnd* owner, DWORD* day)> HisBuySellDatePicker{"HisBuySellDatePicker"};

// The day before or after a YYYYMMDD day; 0 when the day is no date.
DWORD ShiftTradeDay(DWORD day, int days);

class CGridHisBuySellOrder : public CGridTrendDetail {
    DECLARE_DYNAMIC(CGridHisBuySellOrder)
public:
    // The table's own commands (its day buttons), which it carries out itself.
    static constexpr UINT kPickDayCommand = 26217;
    static constexpr UINT kDayBeforeCommand = 26234;
    static constexpr UINT kDayAfterCommand = 26235;

    CGridHisBuySellOrder();
    ~CGridHisBuySellOrder() override;

    void ResetColumnIndexMap(const CString& name) override;
    void SetTableParam(const StockLinkParam* param) override;
    AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                std::vector<AskPacket>* packets) override;
    // Asks for the day once per instrument and day.
    void RequestData() override;
    int OnAnswer(const AnswerView& received) override;
    BOOL FillDetailRow(int row, int record, CWnd* frame, int priceUnit, short decimals,
                       LONG previousClose) override;
    void ClearRecords() override { m_snapshots.clear(); }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // The owner page's popup menu at the cursor, else the table's.
    BOOL OnRButtonUp(UINT flags, CPoint point) override;
    // Data cells, the fixed trade column's too, are drawn line by line.
    int DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind, GridColumnDescriptor* column,
                 CFont* font, const GridItem* flash) override;
    int DrawFixedCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kindAndClip,
                      GridColumnDescriptor* column, CFont* font) override;
    // The day commands; false for another command.
    bool RunMenuCommand(UINT id) override;
    // The page's report menu picks the day, and steps to the day before or, before today, after.
    void CompleteReportMenu(CMenu* menu) override;

    DWORD GetDay() const { return m_day; }
    // The market's current trading date.
    DWORD GetToday() const;
    // "%d年%d月%d日买卖盘明细", or "今日买卖盘明细" for today.
    CString GetDayTitle() const;
    const std::vector<SnapshotRecord>& GetSnapshots() const { return m_snapshots; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetRecordCount() const override { return static_cast<int>(m_snapshots.size()); }
    double GetSortKey(int index, WORD columnId) override;

private:
    void TakeDay(DWORD day);
    void OnRealTimeEntry(const BYTE* entry, int room);
    void SetRowHeightFromFont();
    void DrawLines(CDC* dc, int row, int col, const RECT& rect, GridColumnDescriptor* column, CFont* font);

    DWORD m_day = 0;
    AskPacket m_cachedRequest;
    std::vector<SnapshotRecord> m_snapshots;
};
