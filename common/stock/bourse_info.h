#pragma once
// The market descriptor: one per market the server announces, with the market's kinds (sub-boards),
// their trading periods and price rules, the market's instrument records and the indexes that turn a
// code, name or pinyin abbreviation into a record position.
#include "common/stock/stock_pos_map.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <memory>
#include <vector>

class CUOTrendFile;
class NewStockPosition;

constexpr int kMaxMarketKinds = 60;
constexpr int kTradingPeriodCount = 11;
// The pseudo-market of user blocks, whose records are StockUserBlock.
constexpr WORD kBlockMarket = 0x1400;
// The reserved pseudo-market that every code search skips.
constexpr WORD kReservedMarket = 0xF000;

// Search flags: by code (6 characters), by name (32) and by abbreviation (4); NoDefault forbids the
// default record whatever useDefault says.
enum StockSearchFlags {
    SearchByCode = 0x1,
    SearchByName = 0x2,
    SearchByAbbreviation = 0x4,
    SearchNoDefault = 0x10
};

#pragma pack(push, 1)
// Minutes of the day; an unused period holds -1 in both, and a close below the open runs past midnight.
struct TradingPeriod {
    SHORT open;
    SHORT close;
};

struct MarketKindEntry {
    // An empty name makes the per-kind position queries fall back to the last kind.
    char name[20];
    // Full market word of the kind: group bits plus kind number.
    WORD market;
    SHORT stockCount;
    SHORT firstPosition;
    // Divisor between integer prices and shown prices; 0 means 1.
    WORD priceUnit;
    WORD totalMinutes;
    // Trading minutes elapsed so far today; the report grids take the volume ratio from it.
    SHORT elapsedMinutes;
    TradingPeriod periods[kTradingPeriodCount];
    WORD reserved;
    SHORT priceDecimals;
};

// The descriptor's header is also the head of the market's code-table file.
struct BourseInfoHeader {
    char name[20];
    WORD market;
    DWORD stamp;
    // YYYYMMDD.
    LONG tradeDate;
    SHORT kindCount;
    MarketKindEntry kinds[kMaxMarketKinds];
    char kindNames[kMaxMarketKinds][20];
    LONG kindCommandIds[kMaxMarketKinds];
};
#pragma pack(pop)
static_assert(sizeof(TradingPeriod) == 4);
static_assert(sizeof(MarketKindEntry) == 80);
static_assert(sizeof(BourseInfoHeader) == 6272);

// A code's attached record: a text and caller bytes (block files keep theirs here).
struct StockInfoData {
    CString text;
    BYTE data[44] = {};
};

class CUOBourseInfo : public BourseInfoHeader {
public:
    // The head of an initialisation record before its kind entries.
    static constexpr size_t kInitHeaderSize = 32;

    // An empty descriptor of market word m: header and tables cleared, nothing indexed.
    explicit CUOBourseInfo(WORD m);
    CUOBourseInfo(const CUOBourseInfo&) = delete;
    CUOBourseInfo& operator=(const CUOBourseInfo&) = delete;
    ~CUOBourseInfo();

    // Takes name, market, date, stamp and up to 60 kind entries from a server initialisation record
    // of length bytes. Returns the bytes the record spans as announced (32 + 80 per kind received), so
    // the caller steps over the whole record; 0 for a null record or one shorter than its head.
    // Entries that the record announces but does not hold in full are left cleared.
    int CopyHeaderFrom(const void* record, size_t length);

    // Sizes the record table to count (low 16 bits) and restarts the three indexes for that many
    // records; the table never shrinks here. Null for a count of 0, changing nothing.
    std::vector<std::unique_ptr<StockUserInfo>>* SetStockCount(int count);
    // Appends cleared records up to count; count, or 0 when the table already holds as many.
    int GrowStocks(int count);
    // Grows like GrowStocks or drops records from the end; returns count.
    int ResizeStocks(int count);
    // Deletes every record, the table and the indexes' contents (positionIndex included).
    void ClearStocks();
    // ClearStocks, handing the records to the caller instead of freeing them.
    std::vector<std::unique_ptr<StockUserInfo>> ReleaseStocks();
    // Empties the code, name and abbreviation indexes.
    void ClearIndexes();
    StockUserInfo* GetStockAt(int position) const;
    int GetStockCount() const { return stockCount; }
    // The record table itself (null until first sized), for the keyboard order's hand-over.
    const std::vector<std::unique_ptr<StockUserInfo>>* GetStockTable() const { return stocks.get(); }
    // Bytes of one stored record of this market.
    int GetRecordSize() const;
    static void CopyRecordFrom(StockUserInfo* record, const StockUserInfo* source);

    // Indexes one record. The first record of a code keeps the code; a name or abbreviation already
    // present keeps its first position too.
    void AddStockKeys(LPCSTR code, LPCSTR name, LPCSTR abbreviation, int position);
    // The position of text in this market: flags 1 by code (6 characters), 2 by name (32), 4 by
    // abbreviation (4), tried lower case, trimmed, then upper case. -1 when not found.
    int FindCodePosition(LPCSTR text, int market, int flags) const;

    // Hands out the record with exactly this key, else the last cleared record (market word 0), for
    // reuse by a re-initialisation; with remove the caller takes it over. Null without either.
    StockUserInfo* TakeRecord(const CodeInfo& code, BOOL remove);
    // The table becomes the given records (taken over) followed by the old ones in their old order.
    void PutRecordsFirst(std::vector<std::unique_ptr<StockUserInfo>> list);

    // Per-code attached records: TRUE when a new entry was made, FALSE when one was replaced.
    BOOL SetExtraData(const CString& code, std::unique_ptr<StockInfoData> data);
    StockInfoData* GetExtraData(const CString& code) const;

    // The position index of the market's code-indexed file, keyed by code; owns its entries.
    CTypedPtrMap<CMapStringToPtr, CString, NewStockPosition*>& GetPositionIndex() { return positionIndex; }

    WORD key;
    // The market's intraday file object; created and freed by the local data store, never here.
    CUOTrendFile* trendFile = nullptr;

private:
    std::unique_ptr<StockUserInfo> NewRecord() const;
    void AppendRecords(int count);

    // Null until the table is first sized; a record's position is its index here.
    std::unique_ptr<std::vector<std::unique_ptr<StockUserInfo>>> stocks;
    int stockCount = 0;
    CTypedPtrMap<CMapStringToPtr, CString, StockInfoData*> extraData;
    CUOStockPosMap byCode;
    CUOStockPosMap byName;
    CUOStockPosMap byAbbreviation;
    CTypedPtrMap<CMapStringToPtr, CString, NewStockPosition*> positionIndex;
};
