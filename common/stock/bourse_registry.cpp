/*
 * Holds one ordered map from market word to descriptor and does registration, lookup, removal and
 * collection on it. A registered descriptor belongs to the map and is deleted on removal or
 * shutdown, while EmptyBourseRegistry drops the pointers only. GetBourseInfo cuts a market word to
 * its group and passes it to FindBourseInfo, which tries that key and then the class. The
 * collectors walk the map in ascending key order and merge into whatever the caller's array
 * already holds.
 */
#include "common/stock/bourse_registry.h"

#include "common/stock/code_info.h"

namespace {
constexpr WORD kFuturesMarket = 0x4000;

// The local static is built on first use, so the map exists even for a caller that runs during
// static initialisation.
std::map<WORD, CUOBourseInfo*>& Registry() {
    static std::map<WORD, CUOBourseInfo*> registry;
    return registry;
}

// Only the key is masked, so market must already be reduced: in CollectByExchange 0x1100 matches
// key 0x1140, while 0x1140 matches no key.
bool MatchesCollectMode(WORD market, WORD key, int mode) {
    switch (mode) {
    case CollectByClass:
        return market == (key & 0xF000);
    case CollectByExchange:
        return market == (key & 0xFF00);
    case CollectByGroup:
        return market == GetMarketGroup(key);
    default:
        return false;
    }
}
} // namespace

const std::map<WORD, CUOBourseInfo*>& GetBourseRegistry() {
    return Registry();
}

BOOL RegisterBourseInfo(CUOBourseInfo* bourse) {
    if (bourse == nullptr || bourse->key == 0)
        return FALSE;
    // A key taken already is reported, so the caller knows the descriptor is still its own.
    return Registry().try_emplace(bourse->key, bourse).second ? TRUE : FALSE;
}

CUOBourseInfo* FindBourseInfo(int market) {
    const WORD word = static_cast<WORD>(market);
    if (word == 0)
        return nullptr;
    const auto& registry = Registry();
    auto found = registry.find(word);
    if (found == registry.end())
        found = registry.find(word & 0xF000);
    return found == registry.end() ? nullptr : found->second;
}

CUOBourseInfo* GetBourseInfo(int market) {
    return FindBourseInfo(GetMarketGroup(static_cast<WORD>(market)));
}

BOOL RemoveBourseInfo(int market) {
    CUOBourseInfo* bourse = GetBourseInfo(market);
    if (bourse == nullptr)
        return FALSE;
    // The key comes from the descriptor and not from the argument, since the lookup may have
    // fallen back to the class. It is read before the delete.
    Registry().erase(bourse->key);
    delete bourse;
    return TRUE;
}

BOOL EmptyBourseRegistry() {
    if (Registry().empty())
        return FALSE;
    Registry().clear();
    return TRUE;
}

void FreeAllBourseInfo() {
    for (auto& entry : Registry())
        delete entry.second;
    Registry().clear();
}

void CreateSpecialBourses() {
    for (WORD market : {kBlockMarket, kReservedMarket}) {
        auto* bourse = new CUOBourseInfo(market);
        // On a repeated call the keys are taken, so the new object is dropped and pointers to the
        // first one stay valid.
        if (!RegisterBourseInfo(bourse))
            delete bourse;
    }
}

BOOL HasFuturesMarket() {
    const CUOBourseInfo* futures = GetBourseInfo(kFuturesMarket);
    return futures != nullptr && futures->kindCount > 0 ? TRUE : FALSE;
}

int CollectBourses(WORD market, CArray<CUOBourseInfo*, CUOBourseInfo*>& bourses, int mode) {
    for (const auto& [key, bourse] : Registry()) {
        if (!MatchesCollectMode(market, key, mode))
            continue;
        INT_PTR at = 0;
        while (at < bourses.GetSize() && bourses[at] != nullptr && bourses[at]->key <= key)
            ++at;
        bourses.InsertAt(at, bourse);
    }
    return static_cast<int>(bourses.GetSize());
}

int CollectMarketWords(WORD marketClass, CArray<int, int>& words) {
    int count = 0;
    for (const auto& [key, bourse] : Registry()) {
        if ((key & 0xF000) != marketClass)
            continue;
        INT_PTR at = 0;
        while (at < words.GetSize() && words[at] <= key)
            ++at;
        words.InsertAt(at, key);
        ++count;
    }
    return count;
}

int CollectAllStocks(CArray<StockUserInfo*, StockUserInfo*>* stocks, WORD classFilter) {
    int count = 0;
    for (const auto& [key, bourse] : Registry()) {
        if (key == kBlockMarket || key == kReservedMarket)
            continue;
        if (classFilter != 0 && !IsSameClass(key, classFilter))
            continue;
        // The walk ends at the first null, so it covers the whole table even where GetStockCount
        // is smaller.
        for (int position = 0; StockUserInfo* stock = bourse->GetStockAt(position); ++position) {
            if (stocks != nullptr)
                stocks->Add(stock);
            ++count;
        }
    }
    return stocks != nullptr ? static_cast<int>(stocks->GetSize()) : count;
}
