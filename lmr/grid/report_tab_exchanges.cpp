// The built-in tabs of the futures and foreign exchanges, and the member markets of the group
// markets that a report of such a group lists (the table itself lies lower, for the pages too).
#include "lmr/grid/table_base_wnd.h"
#include "lmr/tables/market_group_lists.h"

#include "common/stock/bourse_registry.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

constexpr WORD kNightExchange = 0x4080;

struct ExchangeEntry {
    const char* shortName;
    WORD market;
    const char* exchangeName;
    // Descriptors taken before those of the market word, and whether those follow at all.
    std::initializer_list<WORD> leading;
    int collectMode;
};

// collectMode 0: by the market word (group of a foreign market, else class and exchange); -1: none
// beyond the leading ones.
const ExchangeEntry kExchanges[] = {
    {"大商所", 0x4100, "大连商品交易所", {}, 0},
    {"上期所", 0x4200, "上海期货交易所", {}, 0},
    {"上海期货交易所", 0x4200, "上海期货交易所", {}, 0},
    {"郑商所", 0x4300, "郑州商品交易所", {}, 0},
    {"广期所", 0x4600, "广州期货交易所", {}, 0},
    {"夜盘", kNightExchange, "国内期货夜盘", {0x4180, 0x4280, 0x4380}, -1},
    {"中金所", 0x4500, "中国金融交易所", {}, 0},
    {"芝加哥CBOT", 0x5300, "芝加哥商品期货交易所", {}, 0},
    {"纽约COMEX", 0x5500, "纽约商品交易所", {}, CollectByExchange},
    {"纽约NYBOT", 0x5800, "纽约期货交易所", {}, CollectByExchange},
    {"香港HKEx", 0x5D80, "香港交易所", {}, 0},
    {"东京TOCOM", 0x5DE0, "东京商品交易所", {0x5DD0}, 0},
    {"新加坡SGX", 0x5E20, "新加坡交易所", {0x5E10}, 0},
    {"芝加哥CME", 0x5360, "芝加哥商业交易所", {}, 0},
    {"纽约NYMEX", 0x5400, "纽约商业交易所", {}, 0},
    {"伦敦ICE", 0x5710, "伦敦洲际交易所", {0x5700}, 0},
    {"欧洲EUREX", 0x53A0, "欧洲期货交易所", {}, 0},
    {"金店报价", 0x5660, "", {0x5650, 0x5660}, 0},
};

// The descriptors of market class 0x5000 whose group is the word; others those of its class and
// exchange.
void CollectByMarketWord(WORD market, CArray<CUOBourseInfo*, CUOBourseInfo*>& bourses) {
    if ((market & 0xF000) != 0x5000) {
        CollectBourses(market, bourses, CollectByExchange);
        return;
    }
    for (const auto& [key, bourse] : GetBourseRegistry())
        if ((key & 0xFFF0) == market)
            bourses.Add(bourse);
}

void AppendGroupWord(CArray<CUOBourseInfo*, CUOBourseInfo*>& bourses, WORD group) {
    for (const auto& [key, bourse] : GetBourseRegistry())
        if ((key & 0xFFF0) == group)
            bourses.Add(bourse);
}

CString KindName(const CUOBourseInfo* bourse, int kind) {
    CString name(bourse->kindNames[kind], static_cast<int>(strnlen(bourse->kindNames[kind], 20)));
    name.Trim();
    return name;
}

} // namespace

void CTableBaseWnd::AddRorovoziTabs(CStringArray& lines, const CString& shortName) {
    const ExchangeEntry* entry = nullptr;
    for (const ExchangeEntry& candidate : kExchanges)
        if (shortName == candidate.shortName)
            entry = &candidate;
    if (entry == nullptr)
        return;
    CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
    for (WORD group : entry->leading)
        AppendGroupWord(bourses, group);
    if (entry->collectMode == CollectByExchange)
        CollectBourses(entry->market, bourses, CollectByExchange);
    else if (entry->collectMode == 0)
        CollectByMarketWord(entry->market, bourses);
    const bool night = entry->market == kNightExchange;
    const int firstNew = static_cast<int>(lines.GetSize());
    if (night)
        lines.Add("夜盘所有品种=82;8100;418;国内期货夜盘");
    for (int b = 0; b < bourses.GetSize(); ++b) {
        const CUOBourseInfo* bourse = bourses[b];
        const int kinds = night ? std::min<int>(bourse->kindCount, 1) : bourse->kindCount;
        for (int k = 0; k < kinds; ++k) {
            const CString name = KindName(bourse, k);
            const bool used = night || (!name.IsEmpty() && (bourse->kinds[k].stockCount > 0 || b == 0));
            if (!used || name.CompareNoCase("金店报价") == 0)
                continue;
            CString line;
            line.Format("%s=82;8100;%x;%s", static_cast<LPCSTR>(name), bourse->kinds[k].market,
                        entry->exchangeName);
            lines.Add(line);
        }
    }
    for (int i = firstNew; i < lines.GetSize(); ++i) {
        const int equals = lines[i].Find('=');
        ParseTabDef(lines[i].Left(equals), lines[i].Mid(equals + 1), nullptr);
        m_tabDefs.Add(lines[i]);
    }
}

void CTableBaseWnd::FillMarketGroup(StockLinkParam* param) {
    FillMarketGroupList(param);
}
