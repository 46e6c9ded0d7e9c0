#pragma once
// The quote packets the tree quote display reads: multi-instrument answers (0x0A01) and pushed
// quotes of one instrument (0x0E06). Both come from the servers, so every entry is checked against
// the packet's length before it is read.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <functional>

inline constexpr WORD kTreeQuoteAnswerType = 0x0A01;
inline constexpr WORD kTreeQuotePushType = 0x0E06;
// The part of a real-time record a tree record keeps.
inline constexpr int kTreeQuoteBodyMax = 112;
inline constexpr int kTreeQuotePushBody = 96;

// One entry of an answer: the instrument and the bytes of its record to keep (its class size, at
// most kTreeQuoteBodyMax).
using TreeQuoteVisit = std::function<void(const CodeInfo& code, const BYTE* body, int bodySize)>;

// The entries of a 0x0A01 answer (20-byte head, 32-bit count at 16). Entries are walked by the class
// sizes of their markets when those fill the packet exactly; otherwise, when count ≥ 2 and the
// entries share the packet evenly, by that even size, unless an entry's class needs more; otherwise
// the entries that fit one after the other by class size. The number of entries visited.
int ForEachTreeQuoteEntry(const BYTE* packet, int length, const TreeQuoteVisit& visit);

// A 0x0E06 push: its instrument and its 96 quote bytes; false for a packet under 160 bytes or one
// whose three tested values (offsets 56, 68 and 156) are all 0.
bool ReadTreeQuotePush(const BYTE* packet, int length, CodeInfo* code, const BYTE** body);
