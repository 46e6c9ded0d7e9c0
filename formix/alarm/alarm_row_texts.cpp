#include "formix/alarm/alarm_row_texts.h"

#include "common/stock/fixed_text.h"
#include "common/stock/stock_user_info.h"

#include <cstring>

CString AlarmTypeText(const CAdvancedAlarmData& alarm) {
    if (alarm.conditionType == kAlarmFormulaCondition && alarm.FormulaCondition())
        return alarm.FormulaCondition()->formulaName;
    if (alarm.UnionCondition())
        return "组合条件";
    return "不可知的类型";
}

CString AlarmStocksText(const CAdvancedAlarmData& alarm) {
    if (!alarm.blockName.IsEmpty())
        return alarm.blockName;
    CString text;
    text.Format("%d支股票", static_cast<int>(alarm.instruments.size()));
    return text;
}

CString AlarmStateText(const CAdvancedAlarmData& alarm, BOOL alarmsRunning) {
    return alarmsRunning && (alarm.flags & kAlarmRunning) ? "预警中..." : "预警停止";
}

CString AlarmHitTimeText(LONG time) {
    CString text;
    text.Format("%02d-%02d %02d:%02d", time / 1000000, time / 10000 % 100, time / 100 % 100, time % 100);
    return text;
}

CString AlarmStockShortName(const StockUserInfo& stock) {
    constexpr size_t kShortNameBytes = 8;
    return FixedFieldText(stock.name, kShortNameBytes);
}
