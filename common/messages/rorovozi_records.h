#pragma once
// The WM_COPYDATA records the main program and the simulated-trading program Rorovozi exchange, and
// the numbers that name them (dwData). A record is valid only while the SendMessage that carries it
// runs; the receiver copies what it keeps. Integers are little-endian, texts zero-padded GBK.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/win_types.h"

// dwData of the records.
enum RorovoziCopyTag : ULONG_PTR {
    kRorovoziHelloTag = 5,
    kPriceUpdateTag = 100,
    kTradeCodeRequestTag = 105,
    kQuoteTicketTag = 106,
    kSelectCodeTag = 109,
    kStateBlockTag = 306,
    kSessionInfoTag = 312,
    kCloseBarRequestTag = 325,
    kOrderDialogNoticeTag = 326,
};

// Commands the main program sends to the trading window.
constexpr int kStartTradingSessionCommand = 2035;
constexpr int kOpenMappedTicketCommand = 2043;

#pragma pack(push, 1)
struct RorovoziHello {
    int32_t one = 1;
    int32_t zero = 0;
    uint32_t window = 0; // the trading window's handle
    uint32_t processId = 0;
    int32_t last = 1;
};
static_assert(sizeof(RorovoziHello) == 20);

struct SessionInfoRecord {
    int32_t zero = 0;
    int32_t addrType = 0;
    char infoHost[128] = {};
    char userId[132] = {};
};
static_assert(sizeof(SessionInfoRecord) == 268);
static_assert(offsetof(SessionInfoRecord, infoHost) == 8 && offsetof(SessionInfoRecord, userId) == 136);

struct CloseBarRequest {
    int32_t two = 2;
    int32_t zero[4] = {};
};
static_assert(sizeof(CloseBarRequest) == 20);

struct OrderDialogNotice {
    BYTE unused[32] = {};
};
static_assert(sizeof(OrderDialogNotice) == 32);

struct PriceUpdateRecord {
    char code[6];
    BYTE gap1[9];
    float buyTimes1000;
    BYTE gap2[4];
    float sellTimes1000;
};
static_assert(sizeof(PriceUpdateRecord) == 27);
static_assert(offsetof(PriceUpdateRecord, buyTimes1000) == 15 &&
              offsetof(PriceUpdateRecord, sellTimes1000) == 23);

// The sent part of the quote table's ticket: its kind byte, then the instrument record.
struct QuoteTicketRecord {
    BYTE kind; // 5 buy, any other value sell (the quote table sends 4)
    BYTE reserved[4];
    WORD market;
    char code[6];
    BYTE rest[87];
};
static_assert(sizeof(QuoteTicketRecord) == 100);
static_assert(offsetof(QuoteTicketRecord, code) == 7);
#pragma pack(pop)

constexpr int kQuoteTicketBuyKind = 5;
// The size of the code records 105 and 109 as the main program sends them.
constexpr size_t kCodeCommandSize = 10;

// Reads a record of the type from a block of cbData bytes; false (record untouched) when the block
// is shorter than the record.
template <typename Record> bool ReadCopiedRecord(const void* data, size_t size, Record* record) {
    if (!data || size < sizeof(Record))
        return false;
    std::memcpy(record, data, sizeof(Record));
    return true;
}

// The zero-terminated text at the start of a block, read no further than its size.
std::string CopiedText(const void* data, size_t size);

// The code commands 105 and 109 as the main program builds them: at most 6 characters, zero-filled
// to 10 bytes.
std::string MakeCodeCommand(const std::string& code);
