/*
 * Fills a caller's menu with the items of one market word. BuildMarketMenu gathers the word's
 * descriptors and takes the first branch that fits: the combined night list, one fixed exchange
 * item, or the general list of kinds. Items are appended, so what the menu already holds stays in
 * front of them.
 */
#include "lmr/frame/market_menu.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "common/stock/market_kind.h"
#include "platform/window/menu.h"

#include <algorithm>

namespace {

// Stands for four night market words at once; BuildMarketMenu collects descriptors for those four
// instead of for this word.
constexpr WORD kAllNightMarkets = 0x4080;

// The exchanges whose menu is a single item under the exchange's own text.
struct ExchangeItem {
    // Compared as a whole word, without a mask, so 0x5301 does not match the row of 0x5300.
    WORD market;
    const char* text;
};
const ExchangeItem kExchangeItems[] = {
    {0x4400, "上海能源"},
    {0x5100, "全球指数"},
    {0x5210, "伦敦金属交易所(LME)"},
    {0x5300, "芝加哥商品期货交易所(CBOT)"},
    {0x5310, "国际债券"},
    {0x5350, "芝加哥期权交易所(CBOE)"},
    {0x5360, "芝加哥商业交易所(CME)"},
    {0x53A0, "欧洲期货交易所(EUREX)"},
    {0x53B0, "全球原油"},
    {0x53E0, "国债期货"},
    {0x5400, "纽约商业交易所(NYMEX)"},
    {0x5500, "纽约商品交易所(COMEX)"},
    {0x5600, "工商银行"},
    {0x5610, "建设银行"},
    {0x5620, "农业银行"},
    {0x5640, "中国银行"},
    {0x5650, "金店报价"},
    {0x5700, "伦敦洲际交易所(ICE)"},
    {0x5810, "纽约期货交易所(NYBOT)"},
    {0x5900, "上海黄金交易所"},
    {0x5B00, "广东省贵金属交易所"},
    {0x5C00, "国际黄金"},
    {0x5D80, "香港交易所(HKEx)"},
    {0x5DD0, "东京商品交易所(TOCOM)"},
    {0x5E10, "新加坡交易所(SGX)"},
};

CString KindName(const CUOBourseInfo& bourse, int kind) {
    return FixedFieldText(bourse.kindNames[kind], sizeof(bourse.kindNames[kind]));
}

bool AppendNightMenu(CMenu* menu, const CArray<CUOBourseInfo*, CUOBourseInfo*>& bourses) {
    menu->AppendMenu(MF_STRING, static_cast<UINT>(GetReportPageIdOfMarket(kAllNightMarkets)), "夜盘所有品种");
    for (int i = 0; i < bourses.GetSize(); ++i) {
        const CUOBourseInfo& bourse = *bourses[i];
        const CString name = KindName(bourse, 0);
        // A kind with no command id or no name gives no item.
        if (bourse.kindCommandIds[0] != 0 && !name.IsEmpty() && name.CompareNoCase("(大商所)夜盘品种一") != 0)
            menu->AppendMenu(MF_STRING, static_cast<UINT>(bourse.kindCommandIds[0]), name);
    }
    return true;
}

void AppendClassMenu(CMenu* menu, WORD market, const CArray<CUOBourseInfo*, CUOBourseInfo*>& bourses) {
    // Clears the low four bits: 0x4203 falls into group 0x4200, while 0x8100 stays 0x8100 and gets
    // no all-kinds item.
    const WORD group = market & 0xFFF0;
    if (group == 0x8000)
        menu->AppendMenu(MF_STRING, static_cast<UINT>(GetReportPageIdOfMarket(market)), "所有品种");
    const bool firstKindOnly = market == 0x8000 || market == 0x5000;
    for (int i = 0; i < bourses.GetSize(); ++i) {
        const CUOBourseInfo& bourse = *bourses[i];
        if (bourse.market == 0x8400)
            menu->AppendMenu(MF_SEPARATOR);
        // The minimum keeps a descriptor with a kindCount of 0 at no items instead of reading its
        // first kind.
        const int kinds = firstKindOnly ? std::min<int>(1, bourse.kindCount) : bourse.kindCount;
        for (int k = 0; k < kinds; ++k) {
            CString name = KindName(bourse, k);
            name.Trim();
            // The renaming comes before the empty test, so the first kind gets its item even when
            // its own name is blank.
            if (group == 0x4200 && i == 0 && k == 0)
                name = "所有品种";
            // A later exchange's empty kinds would only open empty reports.
            if (name.IsEmpty() || (i > 0 && bourse.kinds[k].stockCount == 0))
                continue;
            menu->AppendMenu(MF_STRING, static_cast<UINT>(bourse.kindCommandIds[k]), name);
        }
    }
}

} // namespace

BOOL BuildMarketMenu(CMenu* menu, WORD market, int mode) {
    CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
    if (market == kAllNightMarkets) {
        for (WORD night : {0x4180, 0x4190, 0x4280, 0x4380})
            CollectBourses(night, bourses, mode);
    } else {
        CollectBourses(market, bourses, mode);
    }
    // The exchange branch below reads bourses[0], so an empty collection has to end here.
    if (bourses.GetSize() == 0)
        return FALSE;
    if (market == kAllNightMarkets)
        return AppendNightMenu(menu, bourses);
    for (const ExchangeItem& exchange : kExchangeItems) {
        if (exchange.market != market)
            continue;
        // 0x5600 opens the report of its second kind, index 1; the other exchanges in the table
        // use index 0.
        const LONG command = bourses[0]->kindCommandIds[market == 0x5600 ? 1 : 0];
        if (command == 0)
            return FALSE;
        menu->AppendMenu(MF_STRING, static_cast<UINT>(command), exchange.text);
        return TRUE;
    }
    AppendClassMenu(menu, market, bourses);
    return TRUE;
}
