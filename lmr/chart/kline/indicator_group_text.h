#pragma once
// The one-line text of a K-line pane's figure groups, kept in the profile and the settings files:
// every member its formula's name with ":" and its kind when the kind is not 0, members of a group
// joined by ",", every group ended by ";" ("KLINE,MA:1;VOL:1;MACD:1;").
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

struct IndicatorMember {
    CString name;
    int kind = 0;
    DWORD figureId = 0;
};
using IndicatorGroups = std::vector<std::vector<IndicatorMember>>;

CString BuildIndicatorGroupText(const IndicatorGroups& groups);

// What a stored text asks of a pane that rebuilds its figures from it: a sub-chart for every group
// after the first, and, when the text has more than one ","-piece, every such piece after the first
// laid on the main chart. A piece reads as its first ":"-part for the name and the leading digits
// after it for the kind (1 without a ":"), so "MA:1;VOL" gives MA of kind 1.
struct InitialIndicatorPlan {
    std::vector<IndicatorMember> subCharts;
    std::vector<IndicatorMember> mainOverlays;
};
InitialIndicatorPlan ParseInitialIndicators(const CString& text);
