#pragma once
// The entries of the short real-time push 0x0A02: after a 20-byte head with the entry count at
// offset 16, each instrument's code and its short quote. The status bar's indexes and any window that
// lists stocks read the same entries.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct IndexTickerQuote {
    int32_t latest;
    int32_t unused1;
    float amount;
    int32_t prevClose;
    int32_t unused2;
    int32_t unused3;
    int32_t prevCloseAgain;
};

struct IndexQuoteEntry {
    CodeInfo code;
    IndexTickerQuote quote;
};
#pragma pack(pop)
static_assert(sizeof(IndexTickerQuote) == 28);
static_assert(sizeof(IndexQuoteEntry) == 36);

inline constexpr uint16_t kIndexQuoteAnswerType = 0x0A02;
inline constexpr int kIndexQuoteCountAt = 16;
inline constexpr int kIndexQuoteEntriesAt = 20;

// The entries of a push of length bytes: as many as its count announces and it holds whole; none
// for a count below 1.
std::vector<IndexQuoteEntry> ReadIndexQuoteEntries(const BYTE* packet, int length);
