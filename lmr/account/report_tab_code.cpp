#include "lmr/account/report_tab_code.h"

#include "common/formula/formula_text.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "common/stock/market_kind.h"

#include <cstdlib>

namespace {

constexpr WORD kExtraKindsMarket = 0x1140;
constexpr int kFirstExtraKind = 30;
constexpr int kLastExtraKind = 35;

CString TabCodeKindName(const CUOBourseInfo& bourse, int kind) {
    return FixedFieldText(bourse.kindNames[kind], sizeof bourse.kindNames[kind]);
}

BOOL TabCodeKindInUse(const CUOBourseInfo& bourse, int kind, const CString& name) {
    return !name.IsEmpty() && bourse.kinds[kind].stockCount > 0;
}

} // namespace

int SplitTabCode(const CString& code, CStringArray& pieces) {
    return SplitStringToArray(code, ";", pieces);
}

CString FormatTabMarketWord(WORD market) {
    CString text;
    text.Format("%0x", static_cast<int>(static_cast<SHORT>(market)));
    return text.Right(4);
}

CString TabMarketKindName(const CString& marketPiece) {
    CStringArray markets;
    if (SplitStringToArray(marketPiece, ",", markets) >= 2)
        return CString();
    const WORD market = static_cast<WORD>(std::strtoul(marketPiece, nullptr, 16));
    const CUOBourseInfo* bourse = FindBourseInfo(market & 0xFFF0);
    const int kind = GetMarketKindIndex(market);
    if (bourse == nullptr || kind < 0 || kind >= bourse->kindCount)
        return CString();
    CString name = TabCodeKindName(*bourse, kind);
    name.Trim();
    return name;
}

std::vector<MarketKindInUse> CollectMarketKindsInUse(WORD marketClass) {
    std::vector<MarketKindInUse> kinds;
    auto take = [&](const CUOBourseInfo& bourse, int kind, CString name) {
        const WORD market = bourse.kinds[kind].market;
        if (TabCodeKindInUse(bourse, kind, name) && (marketClass == 0 || (market & 0xF000) == marketClass))
            kinds.push_back({name, market});
    };
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        if (bourse == nullptr || key == kBlockMarket || key == kReservedMarket)
            continue;
        for (int kind = 0; kind < bourse->kindCount && kind < kMaxMarketKinds; ++kind)
            take(*bourse, kind, TabCodeKindName(*bourse, kind).TrimLeft());
    }
    if (const CUOBourseInfo* extra = FindBourseInfo(kExtraKindsMarket))
        for (int kind = kFirstExtraKind; kind <= kLastExtraKind && kind < extra->kindCount; ++kind)
            take(*extra, kind, TabCodeKindName(*extra, kind).Trim());
    return kinds;
}
