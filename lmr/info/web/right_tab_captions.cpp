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
    {kBottomFormCommand, "报价", "报"},
    {kBottomTicksCommand, "分笔明细", "笔"},
    {kBottomPriceTableCommand, "分价表", "价"},
    {kMinuteChartCommand, "走势", "势"},
    {kBottomIndexCommand, "指数", "指"},
    {kBottomPanelWindowCommand, "网", "网"},
    {kBottomMoveCostCommand, "成本分布", "成"},
    {kBottomFullTicksCommand, "分笔明细", "笔"},
    {kBottomHKQuoteCommand, "报价", "报"},
    {kBottomHKOrderCommand, "买卖盘", "盘"},
    {kBottomBuyBrokersCommand, "买-号", "买"},
    {kBottomSellBrokersCommand, "卖-号", "卖"},
    {kBottomBuyBrokerNamesCommand, "买-名", "买"},
    {kBottomSellBrokerNamesCommand, "卖-名", "卖"},
    {kBottomHKRelatedCommand, "相关证券", "关"},
    {kBottomHKStaticCommand, "静态数据", "静"},
    {kBottomHKValueCommand, "值", "值"},
    {kBottomHKWarrantQuoteCommand, "报价", "报"},
    {kBottomHKWarrantStaticCommand, "静态数据", "静"},
    {kBottomHKWarrantValueCommand, "值", "值"},
    {kBottomFuturesValueCommand, "值", "值"},
    {kBottomFuturesTicksCommand, "分笔明细", "笔"},
    {kBottomFuturesFormCommand, "报价", "报"},
    {kBottomForeignFormCommand, "报价", "报"},
    {kBottomFuturesTotalCommand, "多空统计表", "多"},
    {kBottomFinanceCommand, "财务指标", "财"},
    {kBottomOrderBookCommand, "买卖盘", "盘"},
    {kBottomRightsIssueCommand, "配股", "配"},
    {kBottomLargeOrdersCommand, "大单", "单"},
    {kBottomValueCommand, "值", "值"},
    {kBottomStatisticsCommand, "龙", "龙"},
    {kBottomForecastCommand, "预", "预"},
    {kBottomStockPickCommand, "选股", "选"},
    {kBottomMovesCommand, "异动", "异"},
    {kBottomEtfCommand, "ETF", "ETF"},
    {kBottomTitleOnlyCommand, "标题", "标题"},
    {kBottomDealerCommand, "庄", "庄"},
    {kBottomPieChartCommand, "饼", "饼"},
    {kBottomExplanationCommand, "解", "解"},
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
