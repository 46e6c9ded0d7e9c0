/*
 * Keeps cells in two levels, first by a text key made of market and code, then by column id, so
 * separate records of one instrument reach the same cells. Saving creates missing entries on
 * demand, while finding adds nothing.
 */
#include "lmr/grid/zov_grid_save_data.h"

#include "common/stock/stock_user_info.h"

namespace {

// "%i,%s": the market word read as a signed number, and the code text.
std::string CacheKeyOf(const StockUserInfo* stock) {
    return std::to_string(static_cast<SHORT>(stock->code.market)) + "," + CodeInfoToText(&stock->code).str();
}

} // namespace

CZovGridSaveData::StockCells* CZovGridSaveData::Find(const StockUserInfo* stock) {
    if (stock == nullptr)
        return nullptr;
    const auto found = m_stocks.find(CacheKeyOf(stock));
    return found != m_stocks.end() ? &found->second : nullptr;
}

void CZovGridSaveData::Save(const StockUserInfo* stock, WORD columnId, const CGridCell& cell) {
    if (stock == nullptr)
        return;
    // Both subscripts insert what is missing, so a new column starts as a null pointer. A later
    // save reuses the allocated cell, and pointers already handed out for it stay valid.
    auto& kept = m_stocks[CacheKeyOf(stock)][columnId];
    if (!kept)
        kept = std::make_unique<CGridCell>();
    kept->CopyFrom(cell);
    kept->state = 0;
}

const CGridCell* FindCachedCell(const CZovGridSaveData::StockCells* cells, WORD columnId) {
    if (cells == nullptr)
        return nullptr;
    const auto found = cells->find(columnId);
    return found != cells->end() ? found->second.get() : nullptr;
}

void ClearSavedCells(CZovGridSaveData::StockCells* cells) {
    if (cells != nullptr)
        cells->clear();
}
