#pragma once
// The 8-byte instrument key and the market word inside it. The same bytes travel in requests,
// answers, files and window links, so the layout is fixed.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
struct CodeInfo {
    // Bits 12-15 class, 8-11 exchange, 4-7 sub-market group, 0-3 kind within the market descriptor.
    WORD market;
    // Code characters without terminator; shorter codes are blank-padded ("2A01  ").
    char code[6];
};
#pragma pack(pop)
static_assert(sizeof(CodeInfo) == 8);

// Two keys name the same instrument only when all 8 bytes agree: "2A01" followed by two NUL bytes
// is another key than "2A01  ".
bool operator==(const CodeInfo& a, const CodeInfo& b);

// The six code characters as a terminated text (shorter when the code holds a NUL byte); empty for null.
CString CodeInfoToText(const CodeInfo* code);

// Class (market & 0xF000) as a signed 16-bit value: foreign exchange 0x8000 reads as -32768.
SHORT GetMarketClass(WORD market);
// Exchange within the class (market & 0x0F00): 0x0100 Shanghai, 0x0200 Shenzhen, 0x0400 blocks.
WORD GetMarketRorovozi(WORD market);
// Market group (market & 0xFFF0), the key of a market descriptor.
WORD GetMarketGroup(WORD market);
// Kind (market & 0x000F), the index of the kind entry inside the market descriptor.
WORD GetMarketKind(WORD market);

// Exchange securities with exchange bits, of kind 0 or 14.
BOOL IsIndexMarket(WORD market);
// Compares the class bits unsigned, so 0x8000 matches itself although GetMarketClass is negative.
BOOL IsSameClass(WORD a, WORD b);
