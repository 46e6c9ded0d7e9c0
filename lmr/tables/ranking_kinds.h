#pragma once
// The kinds of the comprehensive ranking page, in the cell order of the page (rising kinds in the
// first row, falling ones in the second). Requests and page parameters select a kind by its bit.
#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CWnd;

struct RankingKind {
    const char* name;
    int index;
    WORD mask;             // exactly one bit set
    CWnd* owner = nullptr; // the ranking grid holding this copy
};

inline constexpr int kRankingKindCount = 9;
// The table and its row count.
const RankingKind* GetRankingKinds(int& count);
// A copy of the first row whose mask equals mask, owner null; null when none does.
std::unique_ptr<RankingKind> NewRankingKindByMask(WORD mask);
// A grid's ranking word after choosing row: its bits 16 to 23 kept, the row's mask as bits 0 to 15.
DWORD RankingWordWithKind(DWORD rankingWord, int row);
// The title of a grid: quick rise and fall name their minute count when there is one.
CString RankingGridTitle(const RankingKind& kind, int minutes);
