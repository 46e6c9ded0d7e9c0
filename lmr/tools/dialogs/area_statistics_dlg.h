#pragma once
// "区间统计" in two variants. Over a run of K-line bars of the page's pane: first, highest, lowest
// and last price, volume, amount, weighted average price, change, amplitude and turnover of the
// run, worked out again on every paint from the pane's bars, with two spinners that move the run's
// first and last bar. Over the day's ticks of an intraday chart: the day's ticks asked of the
// server, their eighteen figures, a pie of the five volume shares and the list of large trades.
// The page runs it modally with the interval record its chart filled.
#include "lmr/tools/dialogs/quantity_text.h"
#include "lmr/tools/dialogs/tick_statistics.h"

#include "common/controls/zov_base_dialog.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/drawing/figures/interval_stat_record.h"

#include "platform/controls/list_view.h"
#include "platform/controls/tab_control.h"

#include <array>
#include <vector>

class OverlayStockData;

class CAreaStatisticsDlg : public CZovBaseDialog {
public:
    enum : UINT {
        kBarTemplateId = 10220,
        // The framed fields of the ten values, 起始价 to 换手率, and of the bar count.
        kFirstValueField = 21040,
        kBarCountField = 10359,
        kStartDateField = 10357,
        kEndDateField = 10358,
        kStartEdit = 10492,
        kEndEdit = 10493,
        kStartSpin = 10495,
        kEndSpin = 10496,
        kTickTemplateId = 21039,
        kTab = 10421,
        kModifyButton = 10422,
        kThresholdEdit = 10423,
        kTradeList = 10424,
        kLegendField = 21058,
        kPieField = 21059,
    };
    static constexpr int kTickRequestSize = 36;
    // The option that holds the default large-trade threshold.
    static constexpr int kThresholdOption = 26177;
    static constexpr int kValueCount = 10;
    // Modes: bars of day-based periods, of minute-based ones.
    static constexpr int kDayBars = 1;
    static constexpr int kMinuteBars = 2;

    // The bar variant over the pane's bars (not owned; they outlive the modal dialog).
    CAreaStatisticsDlg(const StockUserInfo* stock, const OverlayStockData* bars, int mode, CWnd* parent);
    // The tick variant of the instrument (copied; none leaves the dialog empty). With an owner
    // slot the dialog shows itself modeless and clears the slot when it goes.
    CAreaStatisticsDlg(const StockUserInfo* stock, CZovBaseDialog** ownerSlot, CWnd* parent);
    ~CAreaStatisticsDlg() override;

    // The range the chart filled; called before the dialog runs.
    void SetRange(const IntervalStatRecord& range);
    // The ten value texts and the count text as the next paint draws them; empty texts when the
    // run cannot be worked out.
    std::array<CString, kValueCount> ValueTexts() const;
    CString BarCountText() const;
    // The tick variant's figures from the held ticks, its request and its threshold.
    std::array<CString, kTickFieldCount> TickTexts() const;
    std::array<int, kTickClassCount> TickShareValues() const;
    std::vector<BYTE> TickRequest(BYTE serial) const;
    DWORD RequesterKey() const { return m_requester; }
    int Threshold() const { return m_threshold; }
    int FirstPosition() const { return m_range.startIndex; }
    int EndPosition() const { return m_range.endIndex; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter and Esc do not close the window.
    BOOL PreTranslateMessage(MSG* message) override;
    void OnPaint();
    afx_msg void OnDestroy();
    LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    void OnModify();
    void OnTabChanging(NMHDR* header, LRESULT* result);
    void OnStartSpin(NMHDR* header, LRESULT* result);
    void OnEndSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The instrument whose prices the dialog shows, with its price unit and decimals.
    void TakeStock(const StockUserInfo* stock);
    bool IsTickVariant() const { return m_tickVariant; }
    void InitTickVariant();
    void SendTickRequest();
    TickStatInput TickInput() const;
    void PaintTicks(CDC* dc);
    void DrawLegend(CDC* dc, const std::array<int, kTickClassCount>& shares);
    void DrawPie(CDC* dc, const std::array<int, kTickClassCount>& shares);
    void RefillTradeList(const std::vector<BigTick>& trades);
    CRect FieldRect(UINT field);
    bool HasRun() const;
    // The text of an end of the run in its edit: the bar's date, or for minute bars the range's
    // date with the bar's time, which also goes to *barTime.
    CString EdgeText(int barIndex, int rangeDate, int* barTime) const;
    CString PriceText(double raw) const;
    void DrawValue(CDC* dc, UINT field, const CString& text);

    StockUserInfo m_stock{};
    bool m_hasStock = false;
    const OverlayStockData* m_bars = nullptr;
    int m_mode = 0;
    IntervalStatRecord m_range;
    int m_unit = 1;
    int m_decimals = 2;
    CString m_startText;
    CString m_endText;

    bool m_tickVariant = false;
    DWORD m_requester = 0;
    int m_threshold = 500;
    CTime m_dayStart;
    CTime m_dayEnd;
    int m_tradingMinutes = 0;
    std::vector<AreaTick> m_ticks;
    bool m_refillList = true;
    CTabCtrl m_tab;
    CListCtrl m_list;
};
