/*
 * Turns a link record into stocks. The flags choose between a named block, one market kind, a
 * fixed group of markets and the record's own market words, and the code tables supply the
 * entries. Appending goes through one small builder that also notes where the record's code turned
 * up. Entries are added behind whatever the caller's list already holds, and the pointers belong
 * to the tables, not to the list.
 */
#include "lmr/chart/framework/uo_stock_list.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

#include <cstring>

namespace {

// These four bits of the flags choose the route. A value not named below is handled as a single
// market.
constexpr LONG kListKindMask = 0xF00;
constexpr LONG kListKindMarkets = 0x100;
constexpr LONG kListKindBlock = 0x200;
constexpr LONG kListKindBlockOther = 0x300;
constexpr LONG kListKindNone = 0x700;

// The place of the record's code, counted from 1 across every list appended so far. Only the code
// characters are compared: a list of several markets is named by a market word of its own.
struct UOStockListBuild {
    const StockLinkParam* record;
    std::vector<StockUserInfo*>* list;
    // Must hold -1 on entry to be filled in. Any other value counts as already found, so the first
    // match wins and later duplicates are ignored.
    int* position;

    void Append(StockUserInfo* stock) {
        list->push_back(stock);
        // The stock is already in the list here, so the size is its place counted from 1: a match
        // on the sixth entry stores 6.
        if (position != nullptr && *position == -1 &&
            std::memcmp(stock->code.code, record->code.code, sizeof(record->code.code)) == 0)
            *position = static_cast<int>(list->size());
    }
};

// The code table of a market the tables do not hold yet is still to come from the server.
bool IsCodeTableAwaited(WORD market) {
    // Market 0 names no table, so it is not waited for.
    return market != 0 && GetBourseInfo(market) == nullptr;
}

// The stocks of one market kind; without a list the kind's first stock.
StockUserInfo* AppendMarketStocks(WORD market, UOStockListBuild* build, int* count) {
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    if (bourse == nullptr || bourse->GetStockCount() <= 0)
        return nullptr;
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    // A market word with a zero low digit, such as 0x1100, takes the whole table. 0x1101 takes the
    // range its kind entry gives, and 0x5700 uses its entry despite the zero digit.
    const bool wholeBourse = (market & 0xF) == 0 && market != 0x5700;
    int n = wholeBourse || entry == nullptr ? bourse->GetStockCount() : entry->stockCount;
    const int start = wholeBourse || entry == nullptr ? 0 : entry->firstPosition;
    // A negative start, or one with bit 15 set, marks no usable range.
    if ((start & 0x8000) != 0 || start < 0)
        return nullptr;
    if (build == nullptr) {
        *count = n;
        return start > 0 && start < bourse->GetStockCount() ? bourse->GetStockAt(start) : nullptr;
    }
    // Table places without a stock are skipped. Count and result describe the whole list,
    // including what earlier markets added, not this kind alone.
    for (int i = start; i < start + n; ++i)
        if (StockUserInfo* stock = bourse->GetStockAt(i))
            build->Append(stock);
    *count = static_cast<int>(build->list->size());
    return build->list->empty() ? nullptr : build->list->front();
}

StockUserInfo* AppendMarketList(std::initializer_list<WORD> markets, UOStockListBuild* build, int* count) {
    // A market without a table or stocks returns before writing the count, so the count is taken
    // from the list once more after the loop. Such a market is passed over without being
    // requested.
    for (WORD market : markets)
        AppendMarketStocks(market, build, count);
    *count = static_cast<int>(build->list->size());
    return build->list->empty() ? nullptr : build->list->front();
}

} // namespace

StockUserInfo* FillUOStockList(const StockLinkParam* record, int* count, std::vector<StockUserInfo*>* list,
                               int* position) {
    // Lets the code below write a count even when the caller wants none.
    int ignored = 0;
    int* counted = count != nullptr ? count : &ignored;
    *counted = 0;
    if (record == nullptr)
        return nullptr;
    const WORD market = record->code.market;
    UOStockListBuild build{record, list, position};
    UOStockListBuild* withList = list != nullptr ? &build : nullptr;
    const LONG kind = record->flags & kListKindMask;
    // Both block kinds take the same path. Blocks are read only into a list, so a call without one
    // gets null and a count of 0.
    if (kind == kListKindBlock || kind == kListKindBlockOther) {
        if (list == nullptr)
            return nullptr;
        const CString name = record->GetName();
        StockInfoArray stocks;
        // A record without a block name reads the block named here instead.
        GetPublicData()->ReadBlockStocks(&stocks, name.IsEmpty() ? "自选商品" : static_cast<LPCSTR>(name), 0,
                                         nullptr, nullptr, nullptr);
        for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
            if (stocks[i] != nullptr)
                build.Append(stocks[i]);
        *counted = static_cast<int>(list->size());
        return list->empty() ? nullptr : list->front();
    }
    if (kind == kListKindNone)
        return nullptr;
    if (kind == kListKindMarkets && withList != nullptr) {
        // Market words replace the record's own market, which is listed only if it is among them.
        // The first zero word ends the row.
        if (record->extra[0] != 0) {
            for (int i = 0; i < StockLinkParam::kExtraWords && record->extra[i] != 0; ++i)
                AppendMarketStocks(record->extra[i], withList, counted);
            *counted = static_cast<int>(list->size());
            return list->empty() ? nullptr : list->front();
        }
        // Bit 0x40 widens a kind to both exchanges: 0x1142 has kind 2 and gives 0x1102 and 0x1202.
        // 0x1141 gives 0x1101 and 0x1201 plus two fixed kinds.
        const WORD kindBits = market & 0xF;
        if ((market & 0xF000) == 0x1000 && (market & 0x40) != 0) {
            if ((market & ~0x40) == 0x1101)
                return AppendMarketList({static_cast<WORD>(kindBits | 0x1100),
                                         static_cast<WORD>(kindBits | 0x1200), 0x1206, 0x120B},
                                        withList, counted);
            return AppendMarketList(
                {static_cast<WORD>(kindBits | 0x1100), static_cast<WORD>(kindBits | 0x1200)}, withList,
                counted);
        }
    }
    if (kind == kListKindMarkets && market == 0x0418 && withList != nullptr)
        return AppendMarketList({0x4180, 0x4190, 0x4280, 0x4380}, withList, counted);
    if (kind == kListKindMarkets && market == 0x0800 && withList != nullptr)
        return AppendMarketList({0x8100, 0x8200}, withList, counted);
    // Blocks and the lists of several markets have no code table of their own to wait for.
    if (IsCodeTableAwaited(market)) {
        // The count was set to 0 at the top, so the caller sees an empty result until it asks
        // again with the table loaded.
        RequestCodeTable(&record->code, 8);
        return nullptr;
    }
    // Also serves a call without a list for the markets that would otherwise expand into several.
    return AppendMarketStocks(market, withList, counted);
}
