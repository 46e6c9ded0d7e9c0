#pragma once
// The last cell texts of every instrument a table has shown, by column id, so that a page change
// shows values at once before the answers for the new rows arrive.
#include "lmr/grid/grid_cell.h"

#include <map>
#include <memory>
#include <string>

struct StockUserInfo;

class CZovGridSaveData {
public:
    using StockCells = std::map<WORD, std::unique_ptr<CGridCell>>;

    // The cells kept for the instrument; null when none were kept.
    StockCells* Find(const StockUserInfo* stock);
    // Keeps a copy of the cell under the column id, its state reset.
    void Save(const StockUserInfo* stock, WORD columnId, const CGridCell& cell);

private:
    std::map<std::string, StockCells> m_stocks;
};

// The kept cell of a column, null when there is none.
const CGridCell* FindCachedCell(const CZovGridSaveData::StockCells* cells, WORD columnId);
// Forgets every kept cell of the instrument; nothing for a null map.
void ClearSavedCells(CZovGridSaveData::StockCells* cells);
