/*
 * Reorders a caller's list of instruments in place. Sort takes the header places off the front,
 * builds one record per remaining entry with a text key or a number, sorts the records and writes
 * their instruments back. The records stay as a cache, which answers a repeated request and serves
 * GetValue. The list belongs to the caller, and its pointer is kept between calls.
 */
#include "lmr/grid/stock_sorter.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kNameColumn = 10047;
constexpr int kCodeColumn = 10058;

bool isFinanceColumn(int id) {
    return (id >= 11151 && id <= 11159) || (id >= 11172 && id <= 11199);
}

// At most 64 bytes are copied; the last byte of the zeroed key stays 0, so strcmp finds an end.
void setKey(StockSorter::ValueRecord& record, const CString& text) {
    std::strncpy(record.key, text, sizeof(record.key) - 1);
}

} // namespace

void StockSorter::DropHeaderPlaces() {
    const INT_PTR places = std::min<INT_PTR>(fixedRows, stockList->GetSize());
    if (places > 0)
        stockList->RemoveAt(0, places);
}

// Works on the stored stockList and lastColumnId, so Sort sets both before calling it.
void StockSorter::ComputeValues() {
    records.clear();
    if (stockList == nullptr)
        return;
    DropHeaderPlaces();
    for (INT_PTR i = 0; i < stockList->GetSize(); ++i) {
        ValueRecord record;
        record.stock = stockList->GetAt(i);
        if (record.stock == nullptr) {
            record.value = kInvalidFieldValue;
        } else if (const HisFinanceData* found = FindFinanceData(&record.stock->code)) {
            HisFinanceData copy;
            std::memcpy(&copy, found, sizeof(copy));
            const double value = GetFinanceFieldValue(&copy, lastColumnId);
            // An invalid figure counts as 0, the same as an instrument without a financial record.
            record.value = value == kInvalidFieldValue ? 0 : value;
        }
        records.push_back(record);
    }
}

const std::vector<StockSorter::ValueRecord>& StockSorter::Sort(StockInfoArray* stocks, int columnId,
                                                               int direction) {
    if (stocks == nullptr)
        return records;
    // With 1 fixed row and 3 records the list must hold 4 entries to be taken as unchanged.
    // Entries swapped within the same length are not noticed.
    if (columnId == lastColumnId && direction == lastDirection && stockList == stocks &&
        stocks->GetSize() == static_cast<INT_PTR>(records.size()) + fixedRows)
        return records;
    stockList = stocks;
    lastColumnId = columnId;
    lastDirection = direction;
    const bool byText = columnId == kNameColumn || columnId == kCodeColumn;
    if (isFinanceColumn(columnId)) {
        ComputeValues();
    } else if (byText) {
        records.clear();
        DropHeaderPlaces();
        for (INT_PTR i = 0; i < stocks->GetSize(); ++i) {
            ValueRecord record;
            record.stock = stocks->GetAt(i);
            if (record.stock != nullptr)
                setKey(record, columnId == kNameColumn ? record.stock->GetName()
                                                       : CodeInfoToText(&record.stock->code));
            records.push_back(record);
        }
    } else {
        return records;
    }
    const bool increasing = direction != 0;
    // Equal records compare false in both directions, as std::sort demands; their order among
    // themselves is not fixed.
    std::sort(records.begin(), records.end(), [&](const ValueRecord& a, const ValueRecord& b) {
        const int order = byText ? std::strcmp(a.key, b.key)
                                 : (a.value < b.value   ? -1
                                    : a.value > b.value ? 1
                                                        : 0);
        return increasing ? order < 0 : order > 0;
    });
    stocks->RemoveAll();
    if (hasGrid)
        for (int i = 0; i < fixedRows; ++i)
            stocks->Add(nullptr);
    // Null entries have records too, but are not written back.
    for (const ValueRecord& record : records)
        if (record.stock != nullptr)
            stocks->Add(record.stock);
    return records;
}

double StockSorter::GetValue(int index, const StockUserInfo* stock) const {
    if (index < 0 || index >= static_cast<int>(records.size()))
        return 0;
    const ValueRecord& record = records[static_cast<size_t>(index)];
    return stock == nullptr || record.stock == stock ? record.value : 0;
}
