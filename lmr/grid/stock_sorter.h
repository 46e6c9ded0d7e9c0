#pragma once
// Sorting a report's whole instrument list by a column before the report asks for the rows' data:
// names and codes by text, capital and financial columns by the values of the current financial
// records. The header rows' places at the front of the list are kept as empty entries.
#include "common/config/block_file.h"

#include <vector>

struct StockUserInfo;

class StockSorter {
public:
    struct ValueRecord {
        StockUserInfo* stock = nullptr;
        double value = 0;
        char key[65] = {};
    };

    // The sorted records; the cached ones when neither the column, the direction nor the list's
    // length changed. Direction non-zero sorts increasing.
    const std::vector<ValueRecord>& Sort(StockInfoArray* stocks, int columnId, int direction);
    void ComputeValues();
    // The value of record i, when the instrument is null or that record's; else 0.
    double GetValue(int index, const StockUserInfo* stock) const;

    void SetFixedRowCount(int count, bool inGrid) {
        fixedRows = count;
        hasGrid = inGrid;
    }
    int LastColumnId() const { return lastColumnId; }
    void Reset() {
        lastColumnId = -1;
        lastDirection = -1;
        records.clear();
    }

private:
    // Takes the header rows' places off the front of the list.
    void DropHeaderPlaces();

    int lastColumnId = -1;
    StockInfoArray* stockList = nullptr;
    std::vector<ValueRecord> records;
    int fixedRows = 0;
    bool hasGrid = false;
    int lastDirection = -1;
};
