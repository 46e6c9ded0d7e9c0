/*
 * Keeps the ranking kinds in one constant table and answers lookups by row and by mask, along with
 * the ranking word and title built from them. Callers read the rows through a const pointer or get
 * a heap copy to own, so the table itself stays unchanged.
 */
#include "lmr/tables/ranking_kinds.h"

#include <new>

namespace {

const RankingKind kRankingKinds[kRankingKindCount] = {
    {"今日涨幅排名", 0, 0x0001}, {"快速涨幅排名", 1, 0x0004}, {"今日委比前几名", 2, 0x0010},
    {"今日跌幅排名", 3, 0x0002}, {"快速跌幅排名", 4, 0x0008}, {"今日委比后几名", 5, 0x0020},
    {"今日振幅排名", 6, 0x0040}, {"今日量比排名", 7, 0x0080}, {"今日总金额排名", 8, 0x0100},
};
constexpr WORD kQuickRiseMask = 0x0004;
constexpr WORD kQuickFallMask = 0x0008;

} // namespace

const RankingKind* GetRankingKinds(int& count) {
    count = kRankingKindCount;
    return kRankingKinds;
}

std::unique_ptr<RankingKind> NewRankingKindByMask(WORD mask) {
    for (const RankingKind& kind : kRankingKinds) {
        // The whole mask is compared, so a combination such as 0x0003 finds no row. A failed
        // allocation also gives null.
        if (kind.mask == mask)
            return std::unique_ptr<RankingKind>(new (std::nothrow)
                                                    RankingKind{kind.name, kind.index, kind.mask});
    }
    return nullptr;
}

DWORD RankingWordWithKind(DWORD rankingWord, int row) {
    if (row < 0 || row >= kRankingKindCount)
        return rankingWord;
    // Bits 24 to 31 are dropped as well: 0xFF050001 with row 1 becomes 0x00050004.
    return (rankingWord & 0x00FF0000) | kRankingKinds[row].mask;
}

CString RankingGridTitle(const RankingKind& kind, int minutes) {
    CString title(kind.name);
    if (minutes != 0 && kind.mask == kQuickRiseMask)
        title.Format("%d分钟涨幅排名", minutes);
    else if (minutes != 0 && kind.mask == kQuickFallMask)
        title.Format("%d分钟跌幅排名", minutes);
    return title;
}
