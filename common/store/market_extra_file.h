#pragma once
// Files of data that the quote server sends for a whole market: the other-market records of type
// 0x0901 in "OTHER\901.MSS" and the market text data of type 0x0205 in "OTHER\<market word>.GEN",
// both in the market's folder below the after-close data root.
#include "common/config/byte_buffer.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CFile;

constexpr LONG kMarketExtraMagic = 20031005;
constexpr LONG kMarketExtraVersion = 2003;
constexpr int kMarketExtraRecordSize = 24;
constexpr WORD kMarketExtraTypeGen = 0x0205;
constexpr WORD kMarketExtraTypeMss = 0x0901;

#pragma pack(push, 1)
struct MarketExtraFileHeader {
    LONG magic;
    // The market's trading date, YYYYMMDD.
    LONGLONG tradeDate;
    LONG version;
    LONG reserved;
};
#pragma pack(pop)
static_assert(sizeof(MarketExtraFileHeader) == 20);

// The path of the market's file of the data type (0x0205 or 0x0901), creating the market's "OTHER"
// folder; any other type gives the folder itself.
CString GetMarketOtherFilePath(WORD market, WORD type);
// Opens the market's ".MSS" file read-write and makes its header current: a reset, a foreign header
// or another trading date empties it. FALSE when the market is not loaded or the file cannot open.
BOOL OpenMarketExtraFile(CFile& file, WORD market, BOOL reset);
// All whole records of the market's ".MSS" file; TRUE when the buffer holds data.
BOOL ReadMarketExtraRecords(ByteBuffer* buffer, WORD market);
// Files received records (24 bytes each, the market word at offset 4): each market named in the call
// has its file emptied once and then holds all of that market's records of the call, in order.
BOOL StoreMarketExtraRecords(const void* records, int count);
