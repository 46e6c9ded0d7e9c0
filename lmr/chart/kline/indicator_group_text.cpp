/*
 * Turns a pane's figure groups into one line of text and reads such a line back as a plan of
 * sub-charts and overlays. Reading does not mirror writing: the text is cut twice, once at
 * semicolons and once at commas, and both sets of pieces go through the same name-and-kind reader.
 */
#include "lmr/chart/kline/indicator_group_text.h"

#include "common/formula/formula_text.h"
#include "platform/base/coll_types.h"

#include <cstdlib>

namespace {

IndicatorMember PieceToMember(const CString& piece) {
    IndicatorMember member;
    const int colon = piece.Find(':');
    member.name = colon < 0 ? piece : piece.Left(colon);
    member.kind = 1;
    if (colon >= 0) {
        // Only the first ":"-separated kind counts.
        CString rest = piece.Mid(colon + 1);
        const int next = rest.Find(':');
        if (next >= 0)
            rest = rest.Left(next);
        // strtol stops at the first non-digit, so "1;VOL" gives 1 and a comma piece may run on
        // into the next group. An empty kind gives 0.
        member.kind = static_cast<int>(std::strtol(rest, nullptr, 10));
    }
    return member;
}

} // namespace

CString BuildIndicatorGroupText(const IndicatorGroups& groups) {
    CString text;
    for (const std::vector<IndicatorMember>& group : groups) {
        // An empty group writes no semicolon, so the groups after it move up one place.
        if (group.empty())
            continue;
        for (size_t i = 0; i < group.size(); ++i) {
            if (i > 0)
                text += ",";
            text += group[i].name;
            if (group[i].kind != 0) {
                CString kind;
                kind.Format(":%d", group[i].kind);
                text += kind;
            }
        }
        text += ";";
    }
    return text;
}

InitialIndicatorPlan ParseInitialIndicators(const CString& text) {
    InitialIndicatorPlan plan;
    CStringArray groups;
    SplitStringToArray(text, ";", groups);
    CStringArray pieces;
    // Commas are cut over the whole text, not per group: "KLINE;VOL:1,RSI:1;" puts RSI on the main
    // chart.
    SplitStringToArray(text, ",", pieces);
    for (int i = 1; i < groups.GetSize(); ++i) {
        IndicatorMember member = PieceToMember(groups[i]);
        if (!member.name.IsEmpty())
            plan.subCharts.push_back(member);
    }
    if (pieces.GetSize() >= 2)
        for (int i = 1; i < pieces.GetSize(); ++i) {
            IndicatorMember member = PieceToMember(pieces[i]);
            if (!member.name.IsEmpty())
                plan.mainOverlays.push_back(member);
        }
    return plan;
}
