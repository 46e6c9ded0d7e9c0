// The two labels the trend pane's cross cursor carries along the axes: the price of the cursor's
// minute on the right-hand axis and its date and time on the bottom axis.
#include "lmr/chart/code_lookups.h"
#include "lmr/chart/cut_trend.h"
#include "lmr/chart/uo_base_main_frame.h"
#include "lmr/settings/value_format.h"

#include "common/stock/stock_user_info.h"

namespace {
// The small pane and the past-date pane show their cursor without labels.
constexpr DWORD kUnlabelledCursorStyles =
    CCutStockTrend::TrendStyleSmall | CCutStockTrend::TrendStyleDateCaption;
} // namespace

CString CCutStockTrend::GetSlotDateTimeText(int slot) const {
    long packed = 0;
    if (HasStyle(TrendStyleSmall) || !GetSlotDateTime(slot, &packed))
        return GetSlotTimeText(slot);
    const long date = packed / 10000;
    CString text;
    if (HasStyle(TrendStyleTick)) {
        const long link = SlotLink(minutes[static_cast<size_t>(slot)]);
        text.Format("%02ld/%02ld-%02ld:%02ld:%02ld", date / 100 % 100, date % 100, link / 10000 % 100,
                    link / 100 % 100, link % 100);
    } else {
        const long clock = packed % 10000;
        text.Format("%02ld/%02ld-%02ld:%02ld", date / 100 % 100, date % 100, clock / 100, clock % 100);
    }
    return text;
}

void CCutStockTrend::FillCursorLabels(int slot) {
    cursorValueLabel.Empty();
    cursorTimeLabel.Empty();
    if (HasStyle(kUnlabelledCursorStyles) || slot < 0 || slot >= filledCount)
        return;
    const StockUserInfo* stock = GetStock();
    if (stock != nullptr && GetCurrentMainFrame(m_view) != nullptr) {
        char text[32] = {};
        FormatLongValue(minutes[static_cast<size_t>(slot)].price, 0, GetCodePriceUnit(&stock->code),
                        static_cast<short>(GetCodeDecimals(&stock->code)), text, 1, sizeof(text));
        cursorValueLabel = text;
    }
    cursorTimeLabel = GetSlotDateTimeText(slot);
}
