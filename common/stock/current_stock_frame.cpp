#include "common/stock/current_stock_frame.h"

#include <atomic>

namespace {
std::atomic<CCurrentStockFrame*> g_currentFrame{nullptr};

// Copies the whole current record of the active frame's current view over the default record.
void CopyCurrentViewStock(StockUserInfo* stock) {
    CCurrentStockFrame* frame = CCurrentStockFrame::GetCurrentFrame();
    if (frame == nullptr)
        return;
    stock->CopyFrom(frame->GetCurrentViewStock());
}
} // namespace

CCurrentStockFrame* CCurrentStockFrame::GetCurrentFrame() {
    return g_currentFrame.load();
}

CCurrentStockFrame::CCurrentStockFrame() {
    g_currentFrame.store(this);
    InstallCurrentStockHook(CopyCurrentViewStock);
}

CCurrentStockFrame::~CCurrentStockFrame() {
    CCurrentStockFrame* self = this;
    g_currentFrame.compare_exchange_strong(self, nullptr);
}
