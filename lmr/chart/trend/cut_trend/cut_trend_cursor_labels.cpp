// The time texts of the trend pane's slots, and the two labels the cross cursor carries along the
// axes: the price of the cursor's minute on the right-hand axis and its date and time on the bottom
// axis.
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/cut_trend/minute_stamp_parts.h"
#include "lmr/settings/value_format.h"

#include "common/stock/stock_user_info.h"

namespace {
// The small pane and the past-date pane show their cursor without labels.
constexpr DWORD kUnlabelledCursorStyles =
    CCutStockTrend::TrendStyleSmall | CCutStockTrend::TrendStyleDateCaption;
// The panes whose slots show their clock time alone.
constexpr DWORD kClockOnlyStyles = CCutStockTrend::TrendStyleSmall | CCutStockTrend::TrendStyleHistory;
// The share of a day at either end of it where the multi-day axis names the day.
constexpr int kDayLabelTenths = 10;

} // namespace

CString CCutStockTrend::GetSlotTimeText(int slot, int kind) const {
    CString text;
    long packed = 0;
    if (!GetSlotDateTime(slot, &packed))
        return text;
    const MinuteStampParts at = MinuteStampPartsOf(packed);
    if (HasStyle(TrendStyleTick)) {
        const long seconds = SlotLink(minutes[static_cast<size_t>(slot)]) % 100;
        if (kind == kSlotTextWithDate)
            text.Format("%02d/%02d-%02d:%02d:%02ld", at.month, at.day, at.hour, at.minute, seconds);
        else if (kind == kSlotTextDigits)
            text.Format("%02d%02d%02d%02d%02ld", at.month, at.day, at.hour, at.minute, seconds);
        else
            text.Format("%02d:%02d", at.hour, at.minute);
    } else if (HasStyle(TrendStyleMultiDay)) {
        const int per = pointsPerDay > 0 ? pointsPerDay : 1;
        const int intoDay = slot % per;
        const int edge = per / kDayLabelTenths;
        if (kind == kSlotTextWithDate)
            text.Format("%02d/%02d-%02d:%02d", at.month, at.day, at.hour, at.minute);
        else if (kind == kSlotTextDigits)
            text.Format("%02d%02d%02d%02d%02d", at.yearsSince1990, at.month, at.day, at.hour, at.minute);
        else if (intoDay <= edge || intoDay >= per - 1 - edge)
            text.Format("%02d/%02d", at.month, at.day);
    } else if (HasStyle(kClockOnlyStyles)) {
        text.Format(kind == kSlotTextDigits ? "%02d%02d" : "%02d:%02d", at.hour, at.minute);
    } else if (kind == kSlotTextWithDate) {
        text.Format("%02d/%02d-%02d:%02d", at.month, at.day, at.hour, at.minute);
    } else if (kind == kSlotTextDigits) {
        text.Format("%02d%02d%02d%02d", at.month, at.day, at.hour, at.minute);
    } else {
        text.Format("%02d:%02d", at.hour, at.minute);
    }
    return text;
}

BOOL CCutStockTrend::GetAxisTimeText(int index, int kind, CString* out) const {
    if (!HasStyle(TrendStyleMultiDay) || HasStyle(TrendStyleTick))
        return FALSE;
    *out = GetSlotTimeText(index, kind);
    return TRUE;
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
    cursorTimeLabel = GetSlotTimeText(slot, kSlotTextWithDate);
}
