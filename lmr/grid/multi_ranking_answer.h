#pragma once
// The multi-chart page's ranking answer (0x0205) carries the first rows of several ranking kinds at
// once: a 16-bit kinds mask at byte 16, a 16-bit count per kind at byte 18 and, from byte 24, the
// entries of 16 bytes, kind after kind in the order of the kind masks. Each kind becomes an answer of
// its own that a ranking grid fills from: the head with the kinds field set to that one kind, then
// that kind's entries.
#include "platform/base/win_types.h"

#include <vector>

struct MultiRankingPart {
    WORD mask = 0;
    std::vector<BYTE> record;
};

inline constexpr int kMultiRankingHeadSize = 24;
inline constexpr int kMultiRankingEntrySize = 16;

// The kinds the answer holds, in mask order. The walk stays within the packet: the first kind whose
// entries do not fit ends it, as does a negative count. Empty for a short packet or no kinds.
std::vector<MultiRankingPart> SplitMultiRankingAnswer(const BYTE* packet, int length);
