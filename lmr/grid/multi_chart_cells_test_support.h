#pragma once
// Test support for the multi-chart grid: what its cells' K-line charts show, read as a user sees it.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/grid/view_multi.h"

#include <string>

// The sub-charts of every K-line chart of the grid, one text per chart, each ended by '|'; a cell
// that shows no K-line adds only its '|'.
inline std::string MultiChartKLineGroups() {
    std::string shown;
    for (CViewCutPage* cell : CViewMulti::GetCellList()) {
        CString text;
        if (auto* pane = dynamic_cast<CCutTechAnalysis*>(cell->GetMainCut(4)))
            pane->GetIndicatorGroupText(&text);
        shown += std::string(text) + "|";
    }
    return shown;
}
