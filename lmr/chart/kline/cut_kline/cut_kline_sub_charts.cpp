// The number of the K-line pane's sub-charts set by the layout commands: groups beyond it go, and
// missing ones are made of the indicators of the common-indicator table in its order.
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"

// The answer is 1 at once when the count already fits. A negative n, a missing table or a table
// with fewer entries than n is refused with 0 before a figure is touched.
int CCutTechAnalysis::SetSubChartCount(int n) {
    const int groups = static_cast<int>(m_arGroups.size());
    if (n == groups)
        return 1;
    CMapVariabile* table = GetPublicData()->GetGlobalVariables();
    if (n < 0 || table == nullptr || table->GetOrderCount() < n)
        return 0;
    RemoveOverlayFigures();
    std::vector<DWORD> doomed;
    // The ids are gathered before anything is deleted, since deleting figures can change
    // m_arGroups during the walk. A group holding the main figure stays, whatever n is.
    for (int g = static_cast<int>(m_arGroups.size()) - 1; g >= n; --g) {
        const CDragObjManager* group = m_arGroups[static_cast<size_t>(g)];
        if (group->ContainsID(kMainFigureId))
            continue;
        for (DWORD id : group->GetMemberIds())
            doomed.push_back(id);
    }
    for (DWORD id : doomed)
        DeleteFigure(static_cast<int>(id), 0);
    if (static_cast<int>(m_arGroups.size()) == n)
        return 0;
    for (int k = static_cast<int>(m_arGroups.size()); k < n; ++k) {
        CString name;
        // Group 0 is the main chart, so group k takes table entry k - 1: going from 3 groups to 5
        // adds entries 2 and 3.
        GetPublicData()->GetGlobalFormulaName(name, k - 1);
        if (name.IsEmpty())
            continue;
        if (CDrawTechKLine* added = AddFigure(name, m_pMainData, 0, TRUE, TRUE, FALSE, nullptr))
            GiveMainBars(added);
    }
    if (m_view != nullptr) {
        // The view is emptied first, because AttachToView then registers the whole pane again, new
        // figures included.
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
    }
    InitLayout(0);
    ArrangeFigures(m_rect, m_view, 0);
    return 1;
}
