#include "common/stock/stock_lookup.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"

namespace {
constexpr int kPositionNotFound = 0x8000;

// Positions are 16-bit; one with bit 15 set is no record.
bool IsFoundPosition(int position) {
    return position != -1 && !(position & kPositionNotFound);
}

struct Found {
    CUOBourseInfo* bourse = nullptr;
    int position = -1;
};

// The first descriptor in registry order (of the market's group unless the market is 0) that knows text.
Found ScanRegistry(LPCSTR text, int market, int flags) {
    const WORD group = GetMarketGroup(static_cast<WORD>(market));
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        if (market & 0xFFFF && GetMarketGroup(key) != group)
            continue;
        const int position = bourse->FindCodePosition(text, market, flags);
        if (IsFoundPosition(position))
            return {bourse, position};
    }
    return {};
}

StockUserInfo* RecordOf(const Found& found) {
    return found.bourse != nullptr ? found.bourse->GetStockAt(found.position) : nullptr;
}

StockUserInfo* FindWithFallback(LPCSTR text, int market, int flags, BOOL useDefault) {
    if (StockUserInfo* stock = RecordOf(ScanRegistry(text, market, flags)))
        return stock;
    if ((flags & SearchNoDefault) || !useDefault)
        return nullptr;
    return GetDefaultStockUserInfo();
}

// One step through the kind's range [first, first + n), wrapping at either end. A start outside the
// range (a record that re-initialisation left behind the kind) enters it at the wrapping end.
int StepInKind(int i, int first, int n, int direction) {
    i += direction;
    if (i < first || i >= first + n)
        return direction > 0 ? first : first + n - 1;
    return i;
}

StockUserInfo* WalkKind(LPCSTR text, int market, int flags, int direction) {
    const Found found = ScanRegistry(text, market, flags);
    if (found.bourse == nullptr)
        return nullptr;
    const CUOBourseInfo* bourse = FindBourseInfo(GetMarketGroup(static_cast<WORD>(market)));
    if (bourse == nullptr)
        return nullptr;
    const int first = GetKindFirstPosition(static_cast<WORD>(market));
    const int n = GetKindStockCount(static_cast<WORD>(market));
    // At most n steps: once round the kind, which also ends a walk that started outside it.
    int i = found.position;
    for (int step = 0; step < n; ++step) {
        i = StepInKind(i, first, n, direction);
        if (i == found.position)
            return nullptr;
        StockUserInfo* stock = bourse->GetStockAt(i);
        if (stock != nullptr && stock->code.code[0] != '\0' && stock->code.code[0] != ' ')
            return stock;
    }
    return nullptr;
}
} // namespace

StockUserInfo* GetStockUserInfo(const CodeInfo* code, BOOL useDefault) {
    if (code != nullptr) {
        if (StockUserInfo* stock = RecordOf(ScanRegistry(CodeInfoToText(code), code->market, SearchByCode)))
            return stock;
    }
    return useDefault ? GetDefaultStockUserInfo() : nullptr;
}

StockUserInfo* FindStockByCode(LPCSTR text, int market, int flags, BOOL useDefault) {
    return FindWithFallback(text, market, flags, useDefault);
}

StockUserInfo* LookupStockInfo(LPCSTR text, int market, int flags, BOOL useDefault) {
    return FindWithFallback(text, market, flags, useDefault);
}

int GetStockPosition(const CodeInfo* code) {
    if (code == nullptr)
        return -1;
    return ScanRegistry(CodeInfoToText(code), code->market, SearchByCode).position;
}

StockUserInfo* FindStockPosition(LPCSTR text, int market, int flags) {
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        if (key == kBlockMarket || key == kReservedMarket)
            continue;
        const int position = bourse->FindCodePosition(text, market, flags);
        if (IsFoundPosition(position))
            return bourse->GetStockAt(position);
    }
    return nullptr;
}

StockUserInfo* FindBlockStock(LPCSTR text, int flags) {
    const auto& registry = GetBourseRegistry();
    const auto blocks = registry.find(kBlockMarket);
    if (blocks == registry.end())
        return nullptr;
    const int position = blocks->second->FindCodePosition(text, kBlockMarket, flags);
    if (!IsFoundPosition(position))
        return nullptr;
    return blocks->second->GetStockAt(position);
}

StockUserInfo* GetNextStock(LPCSTR text, int market, int flags) {
    return WalkKind(text, market, flags, +1);
}

StockUserInfo* GetPrevStock(LPCSTR text, int market, int flags) {
    return WalkKind(text, market, flags, -1);
}

BOOL SetExtraData(LPCSTR code, int market, std::unique_ptr<StockInfoData> data) {
    CUOBourseInfo* bourse = FindBourseInfo(GetMarketGroup(static_cast<WORD>(market)));
    if (bourse == nullptr || code == nullptr)
        return FALSE;
    return bourse->SetExtraData(code, std::move(data));
}

StockInfoData* GetExtraData(LPCSTR code, int market) {
    const CUOBourseInfo* bourse = FindBourseInfo(GetMarketGroup(static_cast<WORD>(market)));
    if (bourse == nullptr || code == nullptr)
        return nullptr;
    return bourse->GetExtraData(code);
}
