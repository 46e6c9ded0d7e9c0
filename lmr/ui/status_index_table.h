#pragma once
// The indexes the status bar shows: four ticker positions, each with up to six configured indexes
// that the rotation steps through, their last quotes, and the file that keeps the configuration.
#include "common/stock/index_quote_entry.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstdint>
#include <vector>

class CArchive;

struct StatusIndexSlot {
    StockUserInfo stock;
    IndexTickerQuote quote{};

    bool IsEmpty() const { return stock.code.market == 0; }
};

class StatusIndexTable {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 6;
    static constexpr int kDefaultInterval = 5000;

    // Empty slots, column 0, the default interval, then what the file holds.
    StatusIndexTable();
    StatusIndexTable(const StatusIndexTable&) = default;
    StatusIndexTable& operator=(const StatusIndexTable&) = default;

    int ReadWriteFile(int load);
    int Save() { return ReadWriteFile(0); }
    // The interval, the two show switches (kept in the application profile) and the slots column
    // by column.
    void Serialize(CArchive& ar);

    // This table while its current column is valid, else null.
    StatusIndexTable* GetIfValid();
    // 0-5 selects that column; anything else advances to the next used column, wrapping to 0.
    void SetColumn(int column);
    // The ticker's base display index (0, 5, 10, 15) of the first slot holding the code, or -1.
    int FindSlot(const CodeInfo* code, StatusIndexSlot** slot);
    int FindSlotInColumn(const CodeInfo* code, StatusIndexSlot** slot);
    // The highest column with a configured code, or -1.
    int LastUsedColumn() const;

    StatusIndexSlot slots[kRows][kColumns];
    int currentColumn = 0;
    int interval = kDefaultInterval;
    BYTE showThird = 0;
    BYTE showFourth = 0;
};

// The process-wide table; the status bar makes it, saves it and deletes it when its window goes.
// Every caller tests it for null.
extern StatusIndexTable* g_statusIndexTable;

// Loads or saves the table through the file at path; 1 on success. A file that cannot be read
// whole is left as it is and the table keeps what it had; a save replaces the file only when it
// was written whole.
int SerializeIndexTableFile(StatusIndexTable* table, const CString& path, int load);

// Appends every configured slot's instrument (column by column); the number of records after it.
int CollectStatusBarStocks(std::vector<StockUserInfo*>* stocks);
