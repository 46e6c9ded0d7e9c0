// The formula commands the page hands the K-line pane: a formula dragged from the formula manager or
// chosen elsewhere replaces a figure's indicator, is laid over a figure group or becomes a new
// sub-chart (five at most); with them the pan-mode record, a zoom step, the indicator list and the
// day marks; and the frame drawn around the figure a formula would be dropped on.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/formula/formula_definition.h"
#include "common/formula/zov_wizard_data.h"
#include "lmr/tables/command_ids.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <vector>

namespace {

// Command codes of the page and the formula library.
constexpr int kApplyGroupsCode = 0x1000;
// Codes from here on say how the target of a formula is to be found. When the record is not about
// a formula, the code itself is the id of the target figure.
constexpr int kTargetUnderPointer = 1;
constexpr int kOverlaySubFigure = 0x1004;
constexpr int kShownFigureCode = 0x1006;
constexpr int kIndicatorListCode = 0x1016;
constexpr int kDayMarksCode = 0x1018;
constexpr int kZoomStepCode = 0x4000000;
constexpr int kPanRecordCode = -1;
// Drop targets that stand for the top and the bottom group.
constexpr int kTopTarget = -100;
// Below zero like the top one, so neither can be taken for a figure id. ChooseFormulaTarget turns
// both into the id of a real figure before anything is done with them.
constexpr int kBottomTarget = -200;
constexpr int kTopBand = 20;
constexpr int kBottomBand = 24;
constexpr int kMostSubCharts = 5;
// Formula kinds drawn on the main chart, and the engine's flags of overlay and one-group formulas.
constexpr BYTE kMainChartKinds[] = {8, 4, 2};
constexpr DWORD kOneGroupFlag = 16;
constexpr DWORD kPercentScaleStyle = 0x2000000;
// Scale types a newly joined figure takes over from its target. They are tried in this order, and
// the first that fits ends the search.
constexpr int kScaleTypesKept[] = {4, 5, 7, 8};
// The page shows the news-event pop-up of this tip record.
// The drop frame is drawn in the colour of the figures' frames.
const char* const kDropFrameEntry = "图形边框线";
// A child that stands for its neighbours (a splitter bar) and one that is a figure group.
constexpr WORD kStandsForNeighbours = 1;

bool CtrlHeld() {
    // GetKeyState sets the high bit of its 16-bit result while the key is down, which makes the
    // value negative.
    return ::GetKeyState(VK_CONTROL) < 0;
}

// A formula belongs on the main chart if it is of one of the three kinds or carries the overlay
// flag. ChooseFormulaTarget splits on this before it looks at the command code.
bool IsMainChartFormula(const CExpression* formula) {
    for (BYTE kind : kMainChartKinds)
        if (formula->IsType(kind))
            return true;
    return formula->TestFlag(indicator::kOverlayFormula) != 0;
}

// The last member of the group whose formula is an overlay formula, -1 none.
int LastOverlayMember(const CDragObjManager* group) {
    // Runs from the back, so with several overlay formulas in the group the one nearest the end is
    // found. Members without an indicator or a bound formula are passed over.
    for (int i = group->GetCount() - 1; i >= 0; --i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
        const CTechAnalysisObj* indicator = member != nullptr ? member->GetIndicator() : nullptr;
        const CExpression* bound = indicator != nullptr ? indicator->GetExpression() : nullptr;
        if (bound != nullptr && bound->TestFlag(indicator::kOverlayFormula))
            return static_cast<int>(member->GetObjectID());
    }
    return -1;
}

IndicatorLineDef LineDefOf(const CExpression* formula) {
    IndicatorLineDef definition;
    definition.name = formula->GetName();
    definition.flags = formula->GetType();
    return definition;
}

} // namespace

// Takes a command in two stages. Codes with a meaning of their own are answered in the switch,
// where data is a number, a string or a list according to the code. For the rest data is a
// PaneNotifyRecord, whose kind decides whether a formula is placed, a figure joined or an
// instrument overlaid. A new code whose data is not a record must return from within the switch.
int CCutTechAnalysis::OnPaneCommand(int code, LPARAM data) {
    if (CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view))
        frame->AddFrameCounter(1);
    switch (code) {
    case kZoomStepCode:
        ZoomStep(static_cast<int>(data));
        return 0;
    case kDayMarksCode:
        if (m_pMainData != nullptr && m_pMainData->GetCount() > 0) {
            // The marks are built on a copy and put back with SetBars, since GetBars gives the
            // bars for reading only. Without bars this is left out and the pane is just redrawn.
            std::vector<StockDay> bars(m_pMainData->GetBars(),
                                       m_pMainData->GetBars() + m_pMainData->GetCount());
            BuildDayMarks(nullptr, bars.data(), static_cast<int>(bars.size()));
            m_pMainData->SetBars(bars.data(), static_cast<int>(bars.size()));
        }
        RedrawPane(m_view);
        return 0;
    case kIndicatorListCode:
        return GetIndicatorList(code, reinterpret_cast<CString*>(data));
    case kApplyGroupsCode: {
        // The instruments overlaid before stay over the rebuilt figures.
        const int applied = ApplyIndicatorGroups(0, reinterpret_cast<std::vector<ZovWizardData*>*>(data));
        // The rebuilt figures know nothing of the instruments laid over the old ones, so the flip
        // list is applied after the groups and not before.
        ApplyFlipList();
        return applied;
    }
    default:
        break;
    }
    auto* record = reinterpret_cast<PaneNotifyRecord*>(data);
    if (record == nullptr)
        return 0;
    // The pan record uses the kind field alone, as the action for the main figure, so it is dealt
    // with before kind is read as one of the formula kinds.
    if (code == kPanRecordCode) {
        if (CDrawTechKLine* main = FigureWithId(kMainFigureId))
            main->OnTrackAction(0, 0, 0, 0, 0, record->kind);
        return 0;
    }
    int target = code;
    int kind = record->kind;
    // This is only a change of pointer type. For kOverlayStock the same field holds an instrument
    // and is cast again below, so formula must not be used before the kind is known to carry one.
    auto* formula = static_cast<CExpression*>(record->data);
    const bool formulaKind = kind == PaneNotifyRecord::kDroppedFormula ||
                             kind == PaneNotifyRecord::kFormulaData || kind == PaneNotifyRecord::kNewSubChart;
    if (formulaKind) {
        if (formula == nullptr)
            return 0;
        // May change both target and kind: a dropped formula can come back as a replacement. FALSE
        // means that the formula is already in the main group and nothing is to be done.
        if (!ChooseFormulaTarget(code, formula, &target, &kind))
            return 0;
        // -1 means that no figure is to take the formula, which makes it a sub-chart of its own.
        if (target == -1)
            return AddSubChart(formula, kind);
    } else {
        const HWND window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
        // Records that do not carry a formula to be placed must be valid and name this pane's
        // window. One meant for another window is dropped, as the code would then be the id of a
        // figure elsewhere.
        const bool named = record->IsValid() && window != nullptr && record->window == window;
        if (!named || (kind != PaneNotifyRecord::kJoinFigure && kind != PaneNotifyRecord::kReplaceFormula &&
                       kind != PaneNotifyRecord::kOverlayStock))
            return 0;
    }
    if (target < 0)
        return 0;
    if (kind == PaneNotifyRecord::kOverlayStock) {
        auto* stock = static_cast<StockUserInfo*>(record->data);
        // The flip list takes the instrument only when AddOverlay answered 0, its sign of success,
        // so a refused overlay does not come back when the list is applied later.
        if (AddOverlay(stock, static_cast<DWORD>(target), "KLINE", kOverlayChosen, nullptr) == 0)
            UpdateFlipList(stock, 1);
        return 0;
    }
    CDrawTechKLine* figure = FigureWithId(static_cast<DWORD>(target));
    if (figure == nullptr)
        return 0;
    if (kind == PaneNotifyRecord::kReplaceFormula)
        return ReplaceIndicator(figure, formula);
    // A join has no formula of its own, so null is passed and JoinGroupOf leaves its name empty.
    const int joined = JoinGroupOf(figure, kind, kind == PaneNotifyRecord::kJoinFigure ? nullptr : formula);
    if (kind == PaneNotifyRecord::kDroppedFormula)
        SaveFloatingIndicators();
    return joined;
}

// Finds the figure that takes the formula and whether it is replaced there or joined to it.
// Main-chart formulas stay in the main group whatever the code says; for the others the code picks
// a sub-figure, and a target of -1 asks for a new sub-chart.
BOOL CCutTechAnalysis::ChooseFormulaTarget(int code, CExpression* formula, int* target, int* kind) {
    CDragObjManager* mainGroup = GroupHolding(kMainFigureId);
    if (IsMainChartFormula(formula)) {
        *target = static_cast<int>(kMainFigureId);
        // With the main figure alone in its group there is nothing to exchange, so the formula
        // joins it and the kind stays as it came.
        if (mainGroup == nullptr || mainGroup->GetCount() <= 1)
            return TRUE;
        int found = -1;
        // The kinds are tried in the order 8, 4, 2 and the first hit is kept. A formula of kind 4
        // so finds a member of kind 4 and takes its place, not that of another main-chart
        // indicator.
        for (BYTE mainKind : kMainChartKinds)
            if (found == -1 && formula->IsType(mainKind))
                found = mainGroup->FindByIndicatorFlag(mainKind);
        if (found == -1 && formula->TestFlag(indicator::kOverlayFormula)) {
            // An overlay formula looks first for a member with its own name and type and then
            // settles for the last overlay member. If there is neither, it joins the main figure
            // below.
            found = mainGroup->FindByExpression(LineDefOf(formula), FALSE);
            if (found == -1)
                found = LastOverlayMember(mainGroup);
        }
        if (found == -1)
            return TRUE;
        // A formula already bound to a member is turned down, so it is neither drawn twice nor put
        // in the place of another member.
        for (int i = 0; i < mainGroup->GetCount(); ++i)
            if (auto* member = dynamic_cast<CDrawTechKLine*>(mainGroup->GetObject(i)))
                if (const CTechAnalysisObj* indicator = member->GetIndicator();
                    indicator != nullptr && indicator->GetExpression() == formula)
                    return FALSE;
        *target = found;
        // A dropped formula keeps its kind and is added. For the other kinds Ctrl decides: held
        // down it adds the formula to the group, otherwise the member found is replaced.
        if (*kind != PaneNotifyRecord::kDroppedFormula)
            *kind = CtrlHeld() ? PaneNotifyRecord::kDroppedFormula : PaneNotifyRecord::kReplaceFormula;
        return TRUE;
    }
    CDrawTechKLine* sub = GetFirstSubFigure();
    if (code == kTargetUnderPointer) {
        *target = GetDropTarget(0, nullptr);
        // A band at an edge stands for the first figure of the top or the bottom group.
        const CDragObjManager* edge = *target == kTopTarget      ? GetFirstGroup()
                                      : *target == kBottomTarget ? GetLastGroup()
                                                                 : nullptr;
        // The edge values are negative and would read as no figure, so they are exchanged for the
        // first figure of that group. An empty group gives -1, which leads to a new sub-chart.
        if (edge != nullptr)
            *target = edge->GetCount() > 0 ? static_cast<int>(edge->GetFirstObject()->GetObjectID()) : -1;
    } else if ((m_arGroups.size() <= 1 && formula->TestFlag(kOneGroupFlag)) || sub == nullptr) {
        *target = -1;
    } else if (code == kOverlaySubFigure) {
        *target = static_cast<int>(sub->GetObjectID());
    } else if (code == kShownFigureCode) {
        *target = FindFigureIdByExpression(formula);
    } else if (sub->GetObjectID() == kMainFigureId ||
               (mainGroup != nullptr && mainGroup->ContainsID(sub->GetObjectID()))) {
        // The first sub-figure can lie in the main group, where a sub-chart formula does not
        // belong. The last group's first figure is taken then, or the sub-figure itself if there
        // is no last group with members.
        CDragObjManager* last = GetLastGroup();
        *target = last != nullptr && last->GetCount() > 0
                      ? static_cast<int>(last->GetFirstObject()->GetObjectID())
                      : static_cast<int>(sub->GetObjectID());
    } else {
        *target = static_cast<int>(sub->GetObjectID());
    }
    // Ctrl or the new sub-chart kind overrides whatever was found above. Otherwise a found target
    // is replaced, except that kOverlaySubFigure lays the formula over it, and a target that is
    // the main figure keeps the kind it came with.
    if (CtrlHeld() || *kind == PaneNotifyRecord::kNewSubChart) {
        *target = -1;
    } else if (*target >= 0) {
        if (code == kOverlaySubFigure)
            *kind = PaneNotifyRecord::kDroppedFormula;
        else if (*target != static_cast<int>(kMainFigureId))
            *kind = PaneNotifyRecord::kReplaceFormula;
    }
    return TRUE;
}

// Exchanges the indicator in place, so the figure keeps its id, group and position. While the
// layout is pending, the wizard's lists are changed too, or they would still name the old
// indicator. The answer is 0 in all cases, also when a splitter or a null formula ends it early.
int CCutTechAnalysis::ReplaceIndicator(CDrawTechKLine* figure, CExpression* formula) {
    if (figure->HasFlag(kStandsForNeighbours) || formula == nullptr)
        return 0;
    CTechAnalysisObj* object = CreateTechAnalysisObj("", 0);
    object->SetFigure(figure);
    object->BindFormula(formula);
    const CTechAnalysisObj* active = m_pActiveFigure != nullptr ? m_pActiveFigure->GetIndicator() : nullptr;
    // The name is copied before the swap, because the active figure may be the very one whose
    // indicator is exchanged. After it, active is only compared with null and not read through.
    const CString before = active != nullptr ? CString(active->GetLineDef().name) : CString();
    SetFigureIndicator(object, m_view, figure);
    const CString after = formula->GetName();
    if (m_bLayoutPending && active != nullptr && !m_arWizard.empty() && !after.IsEmpty()) {
        // The front entry describes the main group and the later ones the sub-charts. For a K-line
        // or an overlay formula the last name in the front list gives way to the new one.
        ZovWizardData* main = m_arWizard.front();
        if ((before == "KLINE" || formula->TestFlag(indicator::kOverlayFormula)) &&
            main->formulas.GetSize() > 0)
            main->formulas[main->formulas.GetSize() - 1] = after;
        // A formula that is not an overlay also renames the first sub-chart entry called by the
        // old name. The break keeps a second sub-chart of the same name as it is.
        if (!formula->TestFlag(indicator::kOverlayFormula))
            for (size_t i = 1; i < m_arWizard.size(); ++i)
                if (m_arWizard[i]->name == before) {
                    m_arWizard[i]->name = after;
                    break;
                }
    }
    const CDrawTechKLine* main = FigureWithId(kMainFigureId);
    // The main figure's first bar is the measure. Without that figure the last bars are shown: 200
    // bars with 60 visible start at 140.
    const int first = main != nullptr          ? main->GetFirstVisible()
                      : m_pMainData != nullptr ? m_pMainData->GetCount() - figure->GetVisibleCount()
                                               : 0;
    // All figures get the same first bar, since the exchanged indicator has to line up with the
    // other charts bar for bar.
    for (CDrawTechKLine* each : KLineFigures())
        each->SetFirstVisible(m_view, first, FALSE);
    ReloadLines();
    SaveFloatingIndicators();
    return 0;
}

// Feeds a new figure from the bars already in hand, in the form of a K-line answer. The update
// points straight at the main data's own bars and makes no copy, so the cast away from const must
// not be used to change them.
void CCutTechAnalysis::GiveMainBars(CDrawTechKLine* figure) {
    if (m_pMainData == nullptr)
        return;
    SeriesUpdate update;
    update.kind = SeriesUpdate::kKLineAnswer;
    update.count = m_pMainData->GetCount();
    update.bars = const_cast<StockDay*>(m_pMainData->GetBars());
    update.source = m_dataSource.get();
    figure->SetData(update, m_view, FALSE, -1);
}

void CCutTechAnalysis::FollowMainFlip() {
    // Turning the first group back is also the test: a non-zero answer is read as that group
    // having been inverted. All groups, the first included, are then inverted, so a group just
    // made matches the rest.
    if (!m_arGroups.empty() && m_arGroups[0]->SetInverted(FALSE))
        for (CDragObjManager* group : m_arGroups)
            group->SetInverted(TRUE);
}

// Builds the new figure as a separate one, fills and scrolls it, and only then moves it into the
// target's group. The view, the layout, the inversion and the zoom are brought into line after
// that. It answers 0 whether or not anything was added.
int CCutTechAnalysis::JoinGroupOf(CDrawTechKLine* target, int kind, CExpression* formula) {
    CString name;
    if (kind != PaneNotifyRecord::kJoinFigure) {
        if (formula == nullptr)
            return 0;
        name = formula->GetName();
        if (m_bLayoutPending && !m_arWizard.empty()) {
            CStringArray& items = m_arWizard.front()->formulas;
            const CTechAnalysisObj* active =
                m_pActiveFigure != nullptr ? m_pActiveFigure->GetIndicator() : nullptr;
            if (active != nullptr && active->GetLineDef().name == "KLINE" &&
                kind == PaneNotifyRecord::kFormulaData) {
                if (items.GetSize() == 0)
                    items.Add(name);
                else
                    items[items.GetSize() - 1] = name;
            }
            if (kind == PaneNotifyRecord::kDroppedFormula || kind == PaneNotifyRecord::kFormulaData) {
                items.Add(name);
                // Once the name is in the wizard's list it is emptied, and AddFigure gets the
                // formula through the pointer alone.
                name.Empty();
            }
        }
    }
    CDrawTechKLine* added = AddFigure(name, m_pMainData, 0, TRUE, TRUE, FALSE, formula);
    // A formula laid over a figure takes over its scale type when that is 4, 5, 7 or 8, so both
    // curves are drawn to the same kind of scale. With another type the new figure keeps its own.
    if (kind == PaneNotifyRecord::kFormulaData || kind == PaneNotifyRecord::kDroppedFormula)
        if (CGraphics* own = target->GetGraphics(); own != nullptr && added->GetGraphics() != nullptr)
            for (int type : kScaleTypesKept)
                if (own->IsScaleType(type)) {
                    added->GetGraphics()->SetScaleType(type);
                    break;
                }
    // The first member other than the new one that has graphics speaks for the whole group, hence
    // the break. If it is not in percentages, the style is cleared from the group and from the new
    // figure, which would otherwise stand on another scale than its neighbours.
    if (CDragObjManager* main = GroupHolding(kMainFigureId))
        for (int i = 0; i < main->GetCount(); ++i) {
            auto* member = dynamic_cast<CDrawTechKLine*>(main->GetObject(i));
            if (member == nullptr || member == added || member->GetGraphics() == nullptr)
                continue;
            // The main group in percentages takes the new member along.
            if (!member->GetGraphics()->HasStyle(kPercentScaleStyle)) {
                main->ClearGraphicsStyle(kPercentScaleStyle);
                if (added->GetGraphics() != nullptr)
                    added->GetGraphics()->RemoveStyle(kPercentScaleStyle);
            }
            break;
        }
    if (m_view != nullptr) {
        // The view holds its own list of the pane's objects, so it is emptied and filled again for
        // the new figure to be in it.
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
    }
    GiveMainBars(added);
    // The bars must be there before the figure is scrolled. It starts at the target's first
    // visible bar, so the two agree before they share a group.
    added->SetFirstVisible(m_view, target->GetFirstVisible(), TRUE);
    RedrawPane(m_view);
    // The 0 joins the group without a split. The layout and the inversion follow the move because
    // they depend on which group the figure ends up in.
    MoveFigure(added->GetObjectID(), target->GetObjectID(), 0);
    InitLayout(0);
    FollowMainFlip();
    ShareMainZoom(0);
    return 0;
}

// Adds the formula as a chart of its own, fills it with the main bars, lines it up with the main
// figure and selects it. The limit is tested before anything is added, so a refusal leaves the
// pane as it was.
int CCutTechAnalysis::AddSubChart(CExpression* formula, int kind) {
    if (kind == PaneNotifyRecord::kNewSubChart || kind == PaneNotifyRecord::kFormulaData) {
        const CDrawTechKLine* main = FigureWithId(kMainFigureId);
        RECT mainRect{};
        if (main != nullptr)
            main->GetRect(&mainRect);
        // Figures with the same rectangle as the main figure lie on the main chart and are not
        // counted. Without a main figure all of them count. Four counted figures still allow
        // another, and five bring up the message.
        int subCharts = 0;
        for (CDrawTechKLine* figure : KLineFigures()) {
            RECT r{};
            figure->GetRect(&r);
            if (main == nullptr || !::EqualRect(&r, &mainRect))
                ++subCharts;
        }
        if (subCharts >= kMostSubCharts) {
            CString text;
            text.Format("最多可添加%d个副图!", kMostSubCharts);
            ::MessageBox(m_view != nullptr ? m_view->GetSafeHwnd() : nullptr, text, "提示", MB_ICONERROR);
            return 0;
        }
    }
    CDrawTechKLine* added = AddFigure(formula->GetName(), m_pMainData, 0, TRUE, TRUE, FALSE, formula);
    GiveMainBars(added);
    if (m_view != nullptr) {
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
    }
    FollowMainFlip();
    ShareMainZoom(0);
    InitLayout(0);
    // The figures get their places before the new one is scrolled and selected, so both work on
    // its final rectangle.
    ArrangeFigures(m_rect, m_view, 0);
    const CDrawTechKLine* main = FigureWithId(kMainFigureId);
    // Starts at the main figure's first visible bar, or at bar 0 if there is no main figure.
    added->SetFirstVisible(m_view, main != nullptr ? main->GetFirstVisible() : 0, TRUE);
    SelectFigure(added);
    // The first member of the first group sets the grid and the separators for all figures, the
    // new one included, so a sub-chart does not come up with settings of its own.
    const CDrawTechKLine* first =
        m_arGroups.empty() ? nullptr : dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetFirstObject());
    if (first != nullptr)
        for (CDrawTechKLine* figure : KLineFigures()) {
            figure->showGrid = first->showGrid;
            figure->showSeparators = first->showSeparators;
            Layout(m_view, 0, nullptr);
        }
    ReloadLines();
    SaveFloatingIndicators();
    return 0;
}

// Answers the id of the figure under the pointer, -100 or -200 for the bands at the edges, or -1
// for none. With draw 0 it only finds the target. lastTarget is read and not written, so a caller
// that follows the pointer has to keep the answer itself.
int CCutTechAnalysis::GetDropTarget(int draw, const int* lastTarget) {
    if (m_view == nullptr)
        return -1;
    const POINT at = PointerInView();
    int target = -1;
    RECT highlight{};
    bool standsFor = false;
    for (CUOBase* child : m_children) {
        // Groups are children too and cover the figures they hold, so they are passed over and the
        // figure itself is found.
        if (child == nullptr || child->HasFlag(CDragObjManager::kGroupFlag))
            continue;
        if (at.y < kTopBand) {
            target = kTopTarget;
            continue;
        }
        // With the pane's bottom at 600 the lower band starts at 577, the first y above 600 - 24.
        // A band needs no figure under the pointer but does need a child that is not a group,
        // since the test stands inside the loop.
        if (at.y > m_rect.bottom - kBottomBand) {
            target = kBottomTarget;
            continue;
        }
        RECT r{};
        if (!::PtInRect(child->GetRect(&r), at))
            continue;
        target = static_cast<int>(child->GetObjectID());
        highlight = r;
        // A splitter bar ends the search at once, so a figure that touches it cannot take the
        // target over. For plain figures the loop runs on and the last one under the pointer wins.
        if (child->HasFlag(kStandsForNeighbours)) {
            standsFor = true;
            break;
        }
    }
    // A band leaves the highlight empty, so no frame is drawn for it. In these cases the pane is
    // redrawn, which takes away a frame left from before.
    if (target == -1 || ::IsRectEmpty(&highlight) || draw == 0) {
        RedrawPane(m_view);
    } else if (m_view->GetWnd() != nullptr) {
        RECT frame = highlight;
        // The frame is drawn 70 pixels in from the left and 2 from the right. Its bottom is raised
        // by 20 except on a splitter bar, which would have too little height for it.
        frame.left += 70;
        frame.right -= 2;
        if (!standsFor)
            frame.bottom -= 20;
        // The frame goes straight to the window outside of painting, so nothing keeps it and the
        // next redraw wipes it out.
        CClientDC dc(m_view->GetWnd());
        m_view->PrepareDC(&dc, nullptr);
        const COLORREF edge = ChartColor(kDropFrameEntry);
        dc.Draw3dRect(&frame, edge, edge);
    }
    if (lastTarget != nullptr && *lastTarget != target)
        RedrawPane(m_view);
    return target;
}

// Answers 0 without a text or a view. Otherwise the position is written into m_tip and the record
// itself is handed over by address, so text, title and place must be complete before the message
// goes out. A title set here stays in m_tip after the call.
int CCutTechAnalysis::ShowValueTip(UINT, int x, int y, CUOView*, int) {
    if (m_tip.text.IsEmpty() || m_view == nullptr)
        return 0;
    m_tip.first = x;
    m_tip.second = y;
    // News markers leave the title to the pane; the other markers name their own kind of tip.
    if (m_tip.title.IsEmpty())
        m_tip.title = "新闻大事件";
    return m_view->OnPaneMessage(static_cast<int>(kPaneTipCommand), &m_tip);
}
