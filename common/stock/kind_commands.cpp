/*
 * Numbers the market kinds with menu command ids, turns ids back into market words and appends
 * derived kinds. The registry's descriptors hold the shared state: kinds, kindNames and
 * kindCommandIds are parallel arrays indexed by slot, and the lookups read what the numbering
 * wrote. A fund kind has to be added before AssignKindCommandIds runs to get an id, whereas the
 * all-market categories receive theirs as they are added. Lookups compare stored market words,
 * since a slot's index need not equal its kind number.
 */
#include "common/stock/kind_commands.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "common/stock/market_kind.h"

#include <cstring>

namespace {
constexpr WORD kShanghai = 0x1100;
constexpr WORD kShenzhen = 0x1200;
constexpr WORD kAllMarketCategories = 0x1140;
constexpr int kFundKind = 4;
// The all-market categories sit in Shanghai's spare slots from 30 on and keep the class's first kind
// command plus 10 onwards as their own ids.
constexpr int kFirstCategorySlot = 30;
constexpr int kCategoryCount = 6;
constexpr int kCategoryCommandOffset = 10;

int FirstCategoryCommand() {
    return GetKindBaseCommandId(kShanghai) + kCategoryCommandOffset;
}

// The stored market word is tested along with the slot range, so slots 30 to 35 count as
// categories only once AddAllMarketCategories has filled them.
bool IsCategorySlot(const CUOBourseInfo& bourse, int slot) {
    return GetMarketGroup(bourse.key) == kShanghai && slot >= kFirstCategorySlot &&
           slot < kFirstCategorySlot + kCategoryCount &&
           GetMarketGroup(bourse.kinds[slot].market) == kAllMarketCategories;
}

// The Shanghai descriptor's command searches also cover its slots past kindCount, where the
// all-market categories live.
int SearchedSlots(const CUOBourseInfo& bourse) {
    return GetMarketGroup(bourse.key) == kShanghai ? kMaxMarketKinds : bourse.kindCount;
}

void SetKindName(CUOBourseInfo& bourse, int slot, const CString& name) {
    SetFixedFieldText(bourse.kindNames[slot], sizeof(bourse.kindNames[slot]), name);
}

// Appends a copy of the kind 1 entry, so the funds inherit its trading periods and price fields,
// then retags the first unbroken run of records with the fund prefix. Each successful call takes
// another slot.
BOOL AddFundKind(WORD group) {
    CUOBourseInfo* bourse = FindBourseInfo(group);
    if (bourse == nullptr || bourse->GetStockAt(0) == nullptr || bourse->kindCount >= kMaxMarketKinds)
        return FALSE;
    const WORD source = group | 1;
    const WORD fundMarket = group | kFundKind;
    const int slot = bourse->kindCount;
    MarketKindEntry& fund = bourse->kinds[slot];
    fund = *GetMarketTypeEntry(source);
    fund.market = fundMarket;
    fund.firstPosition = -1;
    fund.stockCount = 0;
    SetKindName(*bourse, slot, group == kShanghai ? "上海基金" : "深圳基金");
    ++bourse->kindCount;

    const char* prefix = group == kShanghai ? "500" : "184";
    // Starts at kind 1's first record and stops at the first other code after a match, or when the
    // records run out. Codes 600004, 500001, 500002, 600036, 500005 give a run of two; the last
    // one keeps its market word.
    for (int i = GetKindFirstPosition(source); StockUserInfo* stock = bourse->GetStockAt(i); ++i) {
        if (std::memcmp(stock->code.code, prefix, 3) != 0) {
            if (fund.stockCount > 0)
                break;
            continue;
        }
        if (fund.stockCount == 0)
            fund.firstPosition = static_cast<SHORT>(i);
        stock->code.market = fundMarket;
        ++fund.stockCount;
    }
    // Replaces the -1 set above, so a fund kind without members has position 0 and count 0.
    if (fund.stockCount == 0)
        fund.firstPosition = 0;
    return TRUE;
}

BOOL AddAllMarketCategories() {
    CUOBourseInfo* shanghai = FindBourseInfo(kShanghai);
    if (shanghai == nullptr || shanghai->GetStockAt(0) == nullptr)
        return FALSE;
    struct Category {
        WORD market;
        const char* name;
    };
    static const Category categories[] = {
        {0x1140, "所有指数"}, {0x1141, "所有A股"},   {0x1142, "所有B股"},
        {0x1143, "所有债券"}, {0x1144, "所有基金 "}, {0x114A, "所有权证 "},
    };
    int command = FirstCategoryCommand();
    int slot = kFirstCategorySlot;
    for (const Category& category : categories) {
        shanghai->kinds[slot].market = category.market;
        SetKindName(*shanghai, slot, category.name);
        // Ids follow slot order, not the kind digit: 0x114A sits in slot 35 and gets 26757 + 5 =
        // 26762. kindCount is left alone, which keeps the categories out of loops over the
        // ordinary kinds.
        shanghai->kindCommandIds[slot] = command++;
        ++slot;
    }
    return TRUE;
}
} // namespace

// The all-market categories keep their own ids through a renumbering, and the kinds' numbering steps
// over those ids: a Shenzhen kind numbered onto a category's id would open that category instead.
BOOL AssignKindCommandIds(WORD marketClass) {
    int command = GetKindBaseCommandId(marketClass);
    if (command < 0)
        return FALSE;
    const int firstCategory = FirstCategoryCommand();
    const bool stepsOverCategories = IsSameClass(kShanghai, marketClass);
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        if (!IsSameClass(key, marketClass))
            continue;
        std::memset(bourse->kindCommandIds, 0, sizeof(bourse->kindCommandIds));
        for (int i = 0; i < kMaxMarketKinds; ++i) {
            if (IsCategorySlot(*bourse, i)) {
                bourse->kindCommandIds[i] = firstCategory + (i - kFirstCategorySlot);
                continue;
            }
            if (bourse->kindNames[i][0] == '\0' && bourse->kinds[i].stockCount <= 0)
                continue;
            // Tested before the id is handed out: a counter at 26757 jumps to 26763, past the six
            // category ids, even if the categories have not been added yet.
            if (stepsOverCategories && command >= firstCategory && command < firstCategory + kCategoryCount)
                command = firstCategory + kCategoryCount;
            bourse->kindCommandIds[i] = command++;
        }
    }
    return TRUE;
}

// A kind that is present but not yet numbered gives 0, not -1.
int GetKindCommandId(WORD group, int kind) {
    const WORD market = static_cast<WORD>(group | kind);
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        if (GetMarketGroup(key) != group)
            continue;
        for (int i = 0; i < bourse->kindCount; ++i) {
            const MarketKindEntry& entry = bourse->kinds[i];
            if ((entry.stockCount > 0 || entry.market != 0) && entry.market == market)
                return bourse->kindCommandIds[i];
        }
        if (group != kShanghai)
            continue;
        // Reaches the categories through Shanghai's own group: group 0x1100 with kind 0x41 forms
        // 0x1141, the word in slot 31.
        for (int i = bourse->kindCount; i < kMaxMarketKinds; ++i) {
            if (bourse->kinds[i].market == market)
                return bourse->kindCommandIds[i];
        }
    }
    return -1;
}

// Pass a real command id: 0 is what slots without a number hold, so it would match the first of
// those.
int GetKindOfCommandId(int id) {
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        const int slots = SearchedSlots(*bourse);
        for (int i = 0; i < slots; ++i) {
            if (bourse->kindCommandIds[i] == id)
                return bourse->kinds[i].market;
        }
    }
    return -1;
}

BOOL AddDerivedKinds(WORD group) {
    if (group == kShanghai || group == kShenzhen)
        return AddFundKind(group);
    if (group == kAllMarketCategories)
        return AddAllMarketCategories();
    return FALSE;
}
