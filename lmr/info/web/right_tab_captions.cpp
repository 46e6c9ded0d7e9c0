#include "lmr/info/web/right_tab_captions.h"

#include "lmr/tables/command_ids.h"

#include "common/config/user_path.h"

namespace {
struct TabCaption {
    UINT command;
    const char* full;
    const char* brief;
};

constexpr TabCaption kTabCaptions[] = {
    {40000, "报价", "报"},
    {kBottomTicksCommand, "分笔明细", "笔"},
    {kBottomPriceTableCommand, "分价表", "价"},
    {kMinuteChartCommand, "走势", "势"},
    {kBottomIndexCommand, "指数", "指"},
    {kBottomPanelWindowCommand, "网", "网"},
    {40008, "成本分布", "成"},
    {40010, "分笔明细", "笔"},
    {40012, "报价", "报"},
    {40013, "买卖盘", "盘"},
    {40014, "买-号", "买"},
    {40015, "卖-号", "卖"},
    {40016, "买-名", "买"},
    {40017, "卖-名", "卖"},
    {40018, "相关证券", "关"},
    {40019, "静态数据", "静"},
    {40020, "值", "值"},
    {40021, "报价", "报"},
    {40022, "静态数据", "静"},
    {40023, "值", "值"},
    {40024, "值", "值"},
    {40025, "分笔明细", "笔"},
    {40026, "报价", "报"},
    {40027, "报价", "报"},
    {40028, "多空统计表", "多"},
    {kBottomFinanceCommand, "财务指标", "财"},
    {kBottomOrderBookCommand, "买卖盘", "盘"},
    {kBottomRightsIssueCommand, "配股", "配"},
    {kBottomLargeOrdersCommand, "大单", "单"},
    {kBottomValueCommand, "值", "值"},
    {40035, "龙", "龙"},
    {kBottomForecastCommand, "预", "预"},
    {kBottomStockPickCommand, "选股", "选"},
    {kBottomMovesCommand, "异动", "异"},
    {40049, "ETF", "ETF"},
    {40050, "标题", "标题"},
    {40051, "庄", "庄"},
    {40055, "饼", "饼"},
    {40056, "解", "解"},
};
} // namespace

CString GetRightTabCaption(UINT command, BOOL shortForm) {
    for (const TabCaption& caption : kTabCaptions)
        if (caption.command == command)
            return shortForm ? caption.brief : caption.full;
    return CString();
}

CString RightTabFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "RightTabFile.cfg";
}
