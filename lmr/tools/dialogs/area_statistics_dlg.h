#pragma once
// "区间统计" over a run of K-line bars of the page's pane: first, highest, lowest and last price,
// volume, amount, weighted average price, change, amplitude and turnover of the run, worked out
// again on every paint from the pane's bars, with two spinners that move the run's first and last
// bar. The page runs it modally with the interval record its chart filled.
#include "common/controls/zov_base_dialog.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/interval_stat_record.h"

#include <array>

class OverlayStockData;

// Volumes and amounts as the statistics show them: in 亿 and 万 (and 千亿 for amounts), the value
// given at a scale of 1 or, once a sum has been kept in thousands, 1000.
enum class QuantityStyle { Volume, Amount };
CString FormatQuantity(long long value, int scale, QuantityStyle style);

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
    };
    static constexpr int kValueCount = 10;
    // Modes: bars of day-based periods, of minute-based ones.
    static constexpr int kDayBars = 1;
    static constexpr int kMinuteBars = 2;

    // The bar variant over the pane's bars (not owned; they outlive the modal dialog).
    CAreaStatisticsDlg(const StockUserInfo* stock, const OverlayStockData* bars, int mode, CWnd* parent);

    // The range the chart filled; called before the dialog runs.
    void SetRange(const IntervalStatRecord& range);
    // The ten value texts and the count text as the next paint draws them; empty texts when the
    // run cannot be worked out.
    std::array<CString, kValueCount> ValueTexts() const;
    CString BarCountText() const;
    int FirstPosition() const { return m_range.startIndex; }
    int EndPosition() const { return m_range.endIndex; }

protected:
    BOOL OnInitDialog() override;
    // Enter and Esc do not close the window.
    BOOL PreTranslateMessage(MSG* message) override;
    void OnPaint();
    void OnStartSpin(NMHDR* header, LRESULT* result);
    void OnEndSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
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
};
