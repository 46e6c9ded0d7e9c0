// The K-line pane's figures taken away: one figure (with or without asking), every sub-figure, the
// figures of the overlaid instruments; the drawing-line commands passed to the figures; and the
// queries over the groups that the menus and the page use.
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/formula/formula_definition.h"
#include "platform/window/message_box.h"

#include <algorithm>

namespace {

// The figure with a selected item of its coordinate system.
constexpr int kSelectedFigureId = -2;
// This and the next constant are bits of the flags given to the delete methods and may be
// combined: 3 asks first and also lets the main figure go. The 3 of kReleaseLines is a command
// number and has nothing to do with these bits.
constexpr int kAskFirst = 1;
constexpr int kMainFigureToo = 2;
constexpr int kReleaseLines = 3;
constexpr int kTopGroup = -100;
constexpr int kBottomGroup = -200;

// Id -1 stands for no selection, so the figure counts when its coordinate system says that -1 is
// not the selected id. A figure without a CUOLinear coordinate system counts as having none.
bool HasSelectedItem(CDrawTechKLine* figure) {
    auto* coordinates = dynamic_cast<CUOLinear*>(figure->GetGraphics());
    return coordinates != nullptr && !coordinates->IsSelectedId(-1);
}

} // namespace

// Releasing goes to all figures, hidden ones too, and therefore ends in FALSE even though work was
// done. Another command is offered to the visible figures in turn and stops at the first one that
// handles it, which gives TRUE.
BOOL CCutTechAnalysis::OnFigureCommand(CUOView* view, int command, int argument) {
    if (view == nullptr)
        return FALSE;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (command == kReleaseLines) {
            figure->GetLineHost()->DoLineCommand(view, command, argument);
            continue;
        }
        if (figure->IsVisible() && figure->GetLineHost()->DoLineCommand(view, command, argument) != 0)
            return TRUE;
    }
    return FALSE;
}

void CCutTechAnalysis::ReloadLines() {
    StockUserInfo* stock = GetStock();
    if (stock == nullptr || m_view == nullptr)
        return;
    // Figures with the K-line indicator keep the lines they have. For the others the release must
    // come before the load, so that the lines in hand do not stand beside the ones read again.
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (figure->HasKLineIndicator())
            continue;
        // The lines in hand go without being saved: the file still holds them.
        figure->GetLineHost()->DoLineCommand(m_view, kReleaseLines, 1);
        figure->GetLineHost()->GetDrawLineFileName(stock, 0);
    }
}

void CCutTechAnalysis::ReleaseLines() {
    for (CDrawTechKLine* figure : KLineFigures())
        figure->GetLineHost()->DoLineCommand(m_view, kReleaseLines, 1);
}

// Unlike ReloadLines, this neither drops the lines in hand first nor passes over the K-line
// figures.
void CCutTechAnalysis::LoadLines() {
    StockUserInfo* stock = GetStock();
    if (stock == nullptr || m_view == nullptr)
        return;
    for (CDrawTechKLine* figure : KLineFigures())
        figure->GetLineHost()->GetDrawLineFileName(stock, 0);
}

// The common end of both delete methods: unhooks the figure from the view, its group, the child
// list and the pane's pointers, and then deletes it. The caller's pointer is dead afterwards. It
// neither restores the price scale nor lays the pane out again, so callers do that once they are
// done.
void CCutTechAnalysis::TakeOutFigure(CDrawTechKLine* figure, BOOL lastGroup) {
    if (m_view != nullptr)
        m_view->RemoveObject(figure);
    const DWORD id = figure->GetObjectID();
    CDragObjManager* group = nullptr;
    for (CDragObjManager* each : m_arGroups)
        if (each->ContainsID(id)) {
            group = each;
            // With lastGroup set the search runs on and ends with the last group that holds the
            // id; without it the first such group is taken.
            if (!lastGroup)
                break;
        }
    if (group != nullptr) {
        group->RemoveObject(id, FALSE);
        // A group must not stay behind empty, since it would still take its place among the
        // groups. Deleting the sole member of the third group leaves two groups.
        if (group->GetCount() == 0)
            RemoveGroup(group);
    }
    m_children.erase(std::remove(m_children.begin(), m_children.end(), figure), m_children.end());
    OverlayStockData* holder = figure->stockData;
    // The search starts behind entry 0, so the main instrument's data is not deleted here. The min
    // keeps the start within the list when m_arData is empty.
    const auto own =
        std::find(m_arData.begin() + std::min<size_t>(1, m_arData.size()), m_arData.end(), holder);
    if (holder != nullptr && own != m_arData.end()) {
        // The data leaves the list as it is deleted. When two figures share one overlay's data,
        // the second finds no entry for it and does not delete it again.
        m_arData.erase(own);
        delete holder;
    }
    m_arFigures.erase(std::remove(m_arFigures.begin(), m_arFigures.end(), figure), m_arFigures.end());
    // These three pointers are cleared only if they name the figure being deleted, whereas
    // m_pActiveFigure below is cleared whichever figure goes.
    for (CDrawTechKLine** kept : {&m_pMainFigure, &m_pLastFigure, &m_pRightClickFigure})
        if (*kept == figure)
            *kept = nullptr;
    // The figure lets go of its stock data before it frees its own, since an overlay's data may
    // already have been deleted above.
    figure->SetStockData(nullptr);
    figure->FreeData();
    delete figure;
    m_pActiveFigure = nullptr;
    m_nFigureCount = static_cast<short>(m_arFigures.size());
    // One splitter goes with the figure, taken from the front of m_arObjects. It has to leave all
    // three lists before it is deleted, or one of them would keep a dead pointer.
    if (!m_arObjects.empty()) {
        CUODrawObj* splitter = m_arObjects.front();
        m_arObjects.erase(m_arObjects.begin());
        m_children.erase(std::remove(m_children.begin(), m_children.end(), splitter), m_children.end());
        m_arSplitters.erase(std::remove(m_arSplitters.begin(), m_arSplitters.end(), splitter),
                            m_arSplitters.end());
        splitter->FreeData();
        delete splitter;
    }
    MarkGroupMembers();
}

// Gives the members of the first group the price scale back once nothing is left to compare with.
// While there are overlays or a temporary instrument the scale stays as it is, so this belongs
// after the figures have been taken out.
void CCutTechAnalysis::RestorePriceScale() {
    if (HasOverlays() || m_pTempStock != nullptr || m_arGroups.empty())
        return;
    const CDragObjManager* main = m_arGroups[0];
    for (int i = 0; i < main->GetCount(); ++i)
        if (auto* member = dynamic_cast<CDrawTechKLine*>(main->GetObject(i));
            member != nullptr && member->GetGraphics() != nullptr)
            member->GetGraphics()->AddStyle(kPriceScaleStyle);
}

// Answers 2 when a figure was removed and 0 when nothing changed: for id -1, an unknown id, the
// main figure without its flag, or a question answered with anything but yes. Id -2 means the
// first figure with a selected item.
int CCutTechAnalysis::DeleteFigure(int id, int flags) {
    m_pRightClickFigure = nullptr;
    if (id == -1)
        return 0;
    CDrawTechKLine* figure = nullptr;
    if (id == kSelectedFigureId) {
        for (CDrawTechKLine* each : KLineFigures())
            if (HasSelectedItem(each)) {
                figure = each;
                break;
            }
    } else {
        figure = FigureWithId(static_cast<DWORD>(id));
    }
    if (figure == nullptr || (figure->GetObjectID() == kMainFigureId && !(flags & kMainFigureToo)))
        return 0;
    // m_pMainData is taken afresh from the main figure before another figure that shares the data
    // goes, so it keeps naming the data the main figure draws.
    if (figure->stockData == m_pMainData && m_pMainFigure != nullptr && m_pMainFigure != figure)
        m_pMainData = m_pMainFigure->stockData;
    // The question comes after the checks, so the user is not asked about a figure that would stay
    // anyway, and before the first change, so a no leaves the figures as they were.
    if (flags & kAskFirst) {
        HWND owner = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
        if (::MessageBox(owner, "您真的确定删除？", "提示：", MB_ICONQUESTION | MB_YESNO) != IDYES)
            return 0;
    }
    TakeOutFigure(figure, TRUE);
    // The initial layout builds the main group anew: its scale stays as the layout leaves it.
    if (!m_bApplyingInitial)
        RestorePriceScale();
    Relayout();
    return 2;
}

// With flags 0 it removes the main instrument's sub-figures and spares the overlays' figures and
// the main figure. Any other flags reach the overlays too, and bit 2 adds the main figure. The
// selector matters only as -1, which does nothing.
int CCutTechAnalysis::DeleteSubFigures(int selector, int flags) {
    m_pRightClickFigure = nullptr;
    if (selector == -1)
        return 0;
    const bool secondShown = m_pSecondData != nullptr && m_bSecondShown;
    int klineCount = 0;
    std::vector<CDrawTechKLine*> doomed;
    for (CDrawTechKLine* figure : KLineFigures()) {
        // One figure must remain whatever the flags say: with four figures and three already
        // chosen, 4 - 3 is 1 and the loop stops.
        if (m_arFigures.size() - doomed.size() <= 1)
            break;
        if (flags == 0 && figure->stockData != m_pMainData)
            continue;
        const CTechAnalysisObj* indicator = figure->GetIndicator();
        // The count rises only for figures named KLINE, since the earlier conditions cut the test
        // short for the rest. The main K-line makes it 1 and the next one makes it 2 and is
        // spared, so this test has to stand before the main figure is passed over.
        if (flags == 0 && secondShown && indicator != nullptr && indicator->GetLineDef().name == "KLINE" &&
            ++klineCount == 2) {
            // The second instrument's own K-line stays with it.
            klineCount = 0;
            continue;
        }
        if (figure->GetObjectID() == kMainFigureId && !(flags & kMainFigureToo))
            continue;
        // The figures are gathered first and taken out afterwards, because TakeOutFigure shrinks
        // m_arFigures and the size test above counts on its full length.
        doomed.push_back(figure);
    }
    for (CDrawTechKLine* figure : doomed)
        TakeOutFigure(figure, FALSE);
    RestorePriceScale();
    SaveFloatingIndicators();
    Relayout();
    return 2;
}

// Entry 0 of m_arData is the main data, so a list of one means no overlays. The ids go through
// DeleteFigure with flags 0, without a question, and the marks are worked out anew when all are
// gone.
void CCutTechAnalysis::RemoveOverlayFigures() {
    if (m_pMainData == nullptr || m_arData.size() <= 1)
        return;
    std::vector<CDrawTechKLine*> overlays;
    for (CDrawTechKLine* figure : KLineFigures())
        if (figure->stockData != m_pMainData)
            overlays.push_back(figure);
    for (CDrawTechKLine* figure : overlays)
        DeleteFigure(static_cast<int>(figure->GetObjectID()), 0);
    RefreshOverlayMarks();
}

// The first figure is marked only if it shows bars and some later figure does too, and of the
// later ones just the first with bars is marked. For bars, volume, bars, bars the first and third
// are marked and the fourth is cleared.
void CCutTechAnalysis::RefreshOverlayMarks() {
    const auto showsBars = [](CDrawTechKLine* figure) {
        const CTechAnalysisObj* indicator = figure->GetIndicator();
        return indicator != nullptr && indicator->IsChartType(-1);
    };
    const std::vector<CDrawTechKLine*> figures = KLineFigures();
    if (figures.empty())
        return;
    CDrawTechKLine* first = figures.front();
    if (showsBars(first))
        first->firstKLineMark = 1;
    else
        first->furtherKLineMark = 0;
    bool furtherFound = false;
    for (size_t i = 1; i < figures.size(); ++i) {
        const bool marked = !furtherFound && showsBars(figures[i]);
        figures[i]->furtherKLineMark = marked ? 1 : 0;
        furtherFound = furtherFound || marked;
    }
    // A K-line with no second one beside it needs no mark, so the one set above is taken back.
    if (!furtherFound)
        first->firstKLineMark = 0;
}

// Appends one run per group, members split by commas and closed by a semicolon, as in
// "KLINE,MA;VOL;". The text is not cleared first, so what the caller left in it stays and also
// counts for the result. A member without an indicator adds its separator alone.
int CCutTechAnalysis::GetIndicatorList(int, CString* text) {
    if (text == nullptr)
        return 0;
    for (const CDragObjManager* group : m_arGroups) {
        for (int i = 0; i < group->GetCount(); ++i) {
            auto* member = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
            const CTechAnalysisObj* indicator = member != nullptr ? member->GetIndicator() : nullptr;
            if (indicator != nullptr)
                *text += indicator->GetLineDef().name;
            *text += i + 1 == group->GetCount() ? ";" : ",";
        }
    }
    return text->IsEmpty() ? 0 : 1;
}

int CCutTechAnalysis::IsFormulaInMainGroup(const CString& formulaName) {
    CExpression* formula = GetPublicData()->FindFormula(formulaName, 1);
    CDragObjManager* main = GroupHolding(kMainFigureId);
    if (formula == nullptr || main == nullptr)
        return 0;
    IndicatorLineDef wanted;
    wanted.name = formula->GetName();
    wanted.flags = formula->GetType();
    const int id = main->FindByExpression(wanted, TRUE);
    CDrawTechKLine* figure = id != -1 ? FigureWithId(static_cast<DWORD>(id)) : nullptr;
    const CTechAnalysisObj* indicator = figure != nullptr ? figure->GetIndicator() : nullptr;
    // The search in the group goes by name and type, which two formulas could share, so the figure
    // found must also be bound to this very formula object.
    return indicator != nullptr && indicator->GetExpression() == formula ? 1 : 0;
}

// Looks at the first group for -100, at the last for -200 and at all K-line figures for another
// value. The upper half of the style is masked off, so 0x10000 asks for 0.
int CCutTechAnalysis::GroupHasIndicatorStyle(DWORD style, int where) {
    std::vector<CDrawTechKLine*> chosen;
    const CDragObjManager* group = where == kTopGroup      ? GetFirstGroup()
                                   : where == kBottomGroup ? GetLastGroup()
                                                           : nullptr;
    if (where == kTopGroup || where == kBottomGroup) {
        for (int i = 0; group != nullptr && i < group->GetCount(); ++i)
            if (auto* member = dynamic_cast<CDrawTechKLine*>(group->GetObject(i)))
                chosen.push_back(member);
    } else {
        chosen = KLineFigures();
    }
    for (CDrawTechKLine* figure : chosen)
        if (const CTechAnalysisObj* indicator = figure->GetIndicator();
            indicator != nullptr && indicator->HasStyle(style & 0xFFFF))
            return 1;
    return 0;
}

// Periods below 6 count, and period 9 only with custom kind 1: 5 gives 1, 6 gives 0, and 9 with
// kind 0 gives 0.
int CCutTechAnalysis::IsIntradayPeriod() const {
    return m_nPeriod < 6 || (m_nPeriod == 9 && m_nCustomPeriodKind == 1) ? 1 : 0;
}
