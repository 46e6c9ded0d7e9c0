/*
 * Builds, copies and names instrument records, and keeps one process-wide default record with an
 * optional hook. GetDefaultStockUserInfo runs the installed hook over that shared record before
 * returning it, so a pointer kept by a caller shows new values after another call. The record is
 * built on first use and keeps its address through a reset.
 */
#include "common/stock/stock_user_info.h"

#include "common/stock/fixed_text.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<CurrentStockHook> g_currentStockHook{nullptr};

void FillDefaultStockUserInfo(StockUserInfo* stock) {
    const StockUserInfo fresh;
    stock->CopyFrom(&fresh);
    stock->code.market = 0x1101;
    // Six characters fill the field; the literal's closing NUL is not copied.
    std::memcpy(stock->code.code, "000001", sizeof(stock->code.code));
}

StockUserInfo* DefaultStockUserInfo() {
    static StockUserInfo* const defaultStock = [] {
        auto* stock = new StockUserInfo;
        FillDefaultStockUserInfo(stock);
        return stock;
    }();
    return defaultStock;
}
} // namespace

StockUserInfo::StockUserInfo() : code{}, name{}, abbreviation{}, prevClose(0), avgVolume5(0) {}

CString StockUserInfo::GetName() const {
    CString text = FixedFieldText(name, sizeof(name));
    text.Trim(' ');
    return text;
}

void StockUserInfo::CopyFrom(const StockUserInfo* other) {
    if (other == nullptr)
        return;
    code = other->code;
    std::memcpy(name, other->name, sizeof(name));
    std::memcpy(abbreviation, other->abbreviation, sizeof(abbreviation));
    prevClose = other->prevClose;
    avgVolume5 = other->avgVolume5;
}

StockUserBlock::StockUserBlock() : blockName{} {}

CString StockUserBlock::GetName() const {
    return FixedFieldText(blockName, sizeof(blockName));
}

void StockUserBlock::CopyFrom(const StockUserInfo* other) {
    if (other == nullptr)
        return;
    StockUserInfo::CopyFrom(other);
    // The source's runtime type decides, so a block passed as a plain record pointer still hands
    // over its block name.
    if (const auto* block = dynamic_cast<const StockUserBlock*>(other))
        std::memcpy(blockName, block->blockName, sizeof(blockName));
    else
        std::memset(blockName, 0, sizeof(blockName));
}

BOOL InstallCurrentStockHook(CurrentStockHook hook) {
    if (hook == nullptr)
        return FALSE;
    CurrentStockHook none = nullptr;
    // Check and store are one atomic step, so of two threads installing at once only one gets
    // TRUE.
    return g_currentStockHook.compare_exchange_strong(none, hook) ? TRUE : FALSE;
}

StockUserInfo* GetDefaultStockUserInfo() {
    StockUserInfo* defaultStock = DefaultStockUserInfo();
    if (CurrentStockHook hook = g_currentStockHook.load())
        hook(defaultStock);
    return defaultStock;
}

void ResetDefaultStockUserInfo() {
    // The hook goes first, so a later hand-out cannot overwrite the refilled record.
    g_currentStockHook.store(nullptr);
    FillDefaultStockUserInfo(DefaultStockUserInfo());
}
