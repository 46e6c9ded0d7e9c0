// One figure group of the K-line pane shown alone beside the main chart: a double click keeps the
// pane's layout as indicator-group records and the next one gives it back.
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/tables/draw_bit_but.h"

#include "common/formula/zov_wizard_data.h"

#include <algorithm>

namespace {

// Left in m_nLayoutMode by DropTemporaryIndicators; MaximiseGroup looks for it and clears it.
constexpr int kLayoutDropped = 4;
constexpr int kMaximiseButton = 13;
constexpr int kRestoreButton = 11;

// The indicator text of a member: its formula's name, with the formula kind when it is not the
// plain one.
CString MemberText(CDrawTechKLine* figure) {
    const CTechAnalysisObj* indicator = figure->GetIndicator();
    if (indicator == nullptr)
        return CString();
    const IndicatorLineDef& formula = indicator->GetLineDef();
    // The low byte of the flags is the formula kind, and kinds 0 and 1 count as plain. A formula
    // "MA" of kind 2 gives "MA:2", one of kind 1 just "MA"; ForgetKeptIndicator cuts the suffix
    // off again when it compares names.
    const int kind = formula.flags & 0xFF;
    if (kind < 2)
        return formula.name;
    CString text;
    text.Format("%s:%i", static_cast<const char*>(formula.name), kind);
    return text;
}

} // namespace

// Works as a switch on m_arWizard: when it is empty the layout is written there and the group
// shown, otherwise the kept layout comes back. Returns 0 when nothing was done. With nothing kept
// it needs more than two groups, since with two the figure's group already stands alone beside the
// main chart.
int CCutTechAnalysis::MaximiseGroup(CDrawTechKLine* figure) {
    if (figure == nullptr || figure->HasKLineIndicator())
        return 0;
    CDragObjManager* group = FindGroupOf(figure);
    if (m_arWizard.empty() && (group == nullptr || m_arGroups.size() <= 2))
        return 0;
    if (m_nLayoutMode == kLayoutDropped) {
        m_nLayoutMode = 0;
        FreeWizardList(&m_arWizard);
    }
    if (group != nullptr && m_arWizard.empty()) {
        for (size_t g = 0; g < m_arGroups.size(); ++g) {
            auto* record = new ZovWizardData;
            const CDragObjManager* members = m_arGroups[g];
            for (int i = 0; i < members->GetCount(); ++i) {
                auto* member = dynamic_cast<CDrawTechKLine*>(members->GetObject(i));
                if (member == nullptr)
                    continue;
                // The first member names the record and later ones are listed as its formulas. In
                // the first group a set main chart type takes the place of the first member's
                // formula name.
                if (i > 0)
                    record->formulas.Add(MemberText(member));
                else if (g == 0 && !m_strMainChartType.IsEmpty())
                    record->name = m_strMainChartType;
                else if (const CTechAnalysisObj* indicator = member->GetIndicator())
                    record->name = indicator->GetLineDef().name;
            }
            m_arWizard.push_back(record);
        }
        // The heights must be saved before ShowMainChartWith applies the two-group layout; the way
        // back copies them from m_fSavedHeight.
        if (m_arWizard.size() == m_arGroups.size() && m_arGroups.size() > 1) {
            m_bLayoutPending = 1;
            SaveGroupHeights();
        }
        ShowMainChartWith(*group);
    } else {
        // Worked out before GiveBackKeptLayout, which changes both sizes. With 2 groups on screen
        // and 4 records kept the saved heights fit the layout coming back; with other counts they
        // are left alone.
        const bool keepHeights = m_arGroups.size() == 2 && m_arWizard.size() > m_arGroups.size();
        if (keepHeights) {
            std::copy(std::begin(m_fSavedHeight), std::end(m_fSavedHeight), std::begin(m_fGroupHeight));
            m_nLayoutMode = kKeepHeightsLayout;
            m_bLayoutPending = 0;
        }
        GiveBackKeptLayout();
        m_bLayoutPending = 0;
        if (keepHeights)
            SaveInitialRatios();
    }
    LoadTradeMarks(GetStock(), m_pMainFigure);
    ShowSavedLayoutButtons();
    ReadGridLineSetting();
    ReadTimeLineSetting();
    m_nLayoutMode = 0;
    return 1;
}

// The group's names are read into a record of their own before the new layout is applied, because
// the group passed in belongs to the layout being replaced.
void CCutTechAnalysis::ShowMainChartWith(const CDragObjManager& group) {
    auto* own = new ZovWizardData;
    for (int i = 0; i < group.GetCount(); ++i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(group.GetObject(i));
        const CTechAnalysisObj* indicator = member != nullptr ? member->GetIndicator() : nullptr;
        if (indicator == nullptr)
            continue;
        if (own->name.IsEmpty())
            own->name = indicator->GetLineDef().name;
        else
            own->formulas.Add(indicator->GetLineDef().name);
    }
    // The kept layout lends its main chart's record; the list's own records go with it.
    ZovWizardData* lent = m_arWizard.empty() ? nullptr : m_arWizard.front();
    std::vector<ZovWizardData*> shown;
    if (lent != nullptr)
        shown.push_back(lent);
    shown.push_back(own);
    ApplyIndicatorGroups(1, &shown);
    // The lent record still belongs to m_arWizard. It must leave this list before the list is
    // freed, or the kept layout would hold a deleted record.
    shown.erase(std::remove(shown.begin(), shown.end(), lent), shown.end());
    FreeWizardList(&shown);
}

// The records are freed only after they have been applied, since the layout is built from them.
void CCutTechAnalysis::GiveBackKeptLayout() {
    ApplyIndicatorGroups(1, &m_arWizard);
    FreeWizardList(&m_arWizard);
}

// Touches the second group only, which is where a maximised group stands. Both buttons follow
// whether a layout is kept, so call this after m_arWizard has changed.
void CCutTechAnalysis::ShowSavedLayoutButtons() {
    if (m_arGroups.size() <= 1)
        return;
    const CDragObjManager* second = m_arGroups[1];
    for (int i = 0; i < second->GetCount(); ++i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(second->GetObject(i));
        auto* buttons = member != nullptr ? static_cast<CDrawBitBut*>(member->GetButtonBar()) : nullptr;
        if (buttons == nullptr)
            continue;
        buttons->SetButtonImage(kMaximiseButton, !m_arWizard.empty());
        buttons->SetButtonFlags(kRestoreButton, !m_arWizard.empty(), ObjectBitButtom::kHidden);
    }
}

// Does nothing when no layout is kept. The mode is set after the layout is back, so it is not in
// force while the groups are applied.
void CCutTechAnalysis::DropTemporaryIndicators() {
    if (m_arWizard.empty())
        return;
    GiveBackKeptLayout();
    m_bLayoutPending = 0;
    m_nLayoutMode = kLayoutDropped;
    ShowSavedLayoutButtons();
}
