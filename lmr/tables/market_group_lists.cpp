#include "lmr/tables/market_group_lists.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/market_kind.h"

#include <algorithm>
#include <initializer_list>

namespace {

void SetGroupList(StockLinkParam* record, std::initializer_list<WORD> words) {
    int i = 0;
    for (WORD word : words)
        record->extra[i++] = word;
}

void SetGroupSteps(StockLinkParam* record, WORD first, int count) {
    for (int i = 0; i < count; ++i)
        record->extra[i] = static_cast<WORD>(first + 0x10 * i);
}

// The foreign index markets listed as one group.
constexpr WORD kWorldIndexes[] = {0x5190, 0x5132, 0x5122, 0x5123, 0x5162, 0x5161, 0x5182, 0x5112, 0x5142,
                                  0x5152, 0x5172, 0x5171, 0x51A2, 0x51B0, 0x51C0, 0x51D2, 0x51D1, 0x51E0,
                                  0x5220, 0x5280, 0x5111, 0x5121, 0x5131, 0x5141, 0x5230, 0x5151, 0x5163,
                                  0x5164, 0x5174, 0x5173, 0x5181, 0x5240, 0x51A1, 0x5250};

void SetWorldIndexes(StockLinkParam* record, bool withFuture) {
    int at = 0;
    for (WORD word : kWorldIndexes)
        if (withFuture || word != 0x5123)
            record->extra[at++] = word;
}

} // namespace

void FillMarketGroupList(StockLinkParam* record) {
    if (record == nullptr)
        return;
    const WORD w = record->code.market;
    const WORD group = w & 0xFFF0;
    if ((group >= 0x5110 && group <= 0x51E0) || (group >= 0x5220 && group <= 0x52E0))
        SetWorldIndexes(record, true);
    else if ((w & 0xFF00) == 0x5100)
        SetWorldIndexes(record, false);
    else if (w == 0x4110)
        SetGroupList(record, {0x4110, 0x4180, 0x4190});
    else if (w == 0x4210)
        SetGroupList(record, {0x4210, 0x4280});
    else if (w == 0x4310)
        SetGroupList(record, {0x4310, 0x4380});
    else if (w == 0x4180)
        SetGroupList(record, {0x4180, 0x4190});
    else if (w == 0x5810)
        SetGroupSteps(record, 0x5810, 7);
    else if (w == 0x5D80)
        SetGroupSteps(record, 0x5D80, 5);
    else if (w == 0x5DD0)
        SetGroupList(record, {0x5DD1, 0x5DE1, 0x5DE2, 0x5DE3, 0x5DE4});
    else if (w == 0x5E10)
        SetGroupSteps(record, 0x5E10, 5);
    else if (group == 0x5600)
        SetGroupList(record, {0x5601, 0x5602, 0x5603, 0x5604, 0x5605});
    else if (group == 0x5610 || group == 0x5620 || group == 0x5640)
        SetGroupList(record, {group});
    else if (w == 0x5700)
        SetGroupList(record, {0x5701, 0x5702, 0x5700});
    else if (w == 0x5310 || group == 0x5320 || group == 0x5410)
        SetGroupList(record, {0x5310, 0x5320, 0x5410});
    else if (w == 0x53B0 || group == 0x53C0)
        SetGroupList(record, {0x53B0, 0x53C0});
    else if (w == 0x5650)
        SetGroupList(record, {0x5650, 0x5660});
    else
        std::fill(std::begin(record->extra), std::end(record->extra), WORD{0});
}

void FillClassMarketList(StockLinkParam* param, int command) {
    if (param == nullptr)
        return;
    if (command == GetReportPageIdOfMarket(0x8000)) {
        for (int i = 0; i < 14; ++i)
            param->extra[i] = static_cast<WORD>(0x8100 + 0x100 * i);
    } else if (command == GetReportPageIdOfMarket(0x4000)) {
        const WORD runs[] = {0x4180, 0x4190, 0x4280, 0x4380};
        for (int run = 0; run < 4; ++run) {
            for (int i = 0; i < 14; ++i)
                param->extra[run * 14 + i] = static_cast<WORD>(runs[run] + 0x10 * i);
        }
    }
}
