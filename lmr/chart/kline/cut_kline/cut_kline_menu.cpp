// The chart menu commands the K-line pane carries out, whatever menu they come from: chart types,
// coordinate types and flips, sub-charts added and deleted, the grid, interval and right-axis
// switches, quarter-screen shifts, common and special indicators; what it does not know goes to its
// figures. With them the small lookups over the figure groups and the main group's percentage range.
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/bar_editor_slot.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/period_info.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct ChartTypeCommand {
    UINT id;
    const char* name;
};
// OnMenu tries this table before its switch, so a chart type added here needs no case there.
constexpr ChartTypeCommand kChartTypeCommands[] = {
    {kCandleChartCommand, "KLINE"}, {kCloseLineChartCommand, "CLOSE"},   {kBarChartCommand, "BAR"},
    {kTowerChartCommand, "TWR"},    {kEquivolumeChartCommand, "CNDEQV"}, {kPointAndFigureChartCommand, "XO"}};

struct ScaleTypeCommand {
    UINT id;
    DWORD type;
};
// A scale type added here also needs a case in OnMenu, or its command never gets as far as
// ApplyScaleType.
constexpr ScaleTypeCommand kScaleTypeCommands[] = {
    {kLogScaleCommand, 4}, {kScaleType8Command, 8}, {kScaleType5Command, 5}, {kScaleType7Command, 7}};

struct SpecialIndicator {
    const char* name;
    UINT item;
};
// MarkSpecialIndicators compares these names with the formula's whole name, so a name that differs
// in one character leaves its menu item unticked.
constexpr SpecialIndicator kSpecialIndicators[] = {{"红绿灯", kTrafficLightsCommand},
                                                   {"红白圈", kRedWhiteCirclesCommand},
                                                   {"Varesk通道", kVareskChannelCommand},
                                                   {"薛斯通道", kXuesiChannelCommand},
                                                   {"Varesk彩虹", kVareskRainbowCommand}};

constexpr DWORD kExpertSignStyles = 4 | 8;
constexpr int kPercentDefault = 50;
// Axis styles SetAxisStyle takes: the scale type, style bits added and taken away.
constexpr int kScaleKind = 2;
constexpr int kAddStyle = 1;
constexpr int kRemoveStyle = -1;
// The Windows virtual key codes of the down and up arrows. Zoom commands are sent through
// OnKeyDown, so menu and keyboard share one path.
constexpr int kDownKey = 40;
constexpr int kUpKey = 38;

// Saved choices are found by these texts, so changing one makes the stored setting unreadable and
// the default applies instead.
const char* const kGridSection = "网格线显隐";
const char* const kGridKey = "网格线";
const char* const kIntervalSection = "时间间隔线显隐";
const char* const kIntervalKey = "时间间隔线";
const char* const kRightAxisSection = "K线右边纵坐标";
const char* const kRightAxisKey = "显隐";

// Written so that std::atoi gives the switch back: "1" reads as on, "0" as off.
const char* OnOff(bool on) {
    return on ? "1" : "0";
}

} // namespace

CString CCutTechAnalysis::UserSettingsFile() {
    return GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
}

// The mode is ignored, and the pane answers with itself.
CCutBase* CCutTechAnalysis::SetCursorMode(int) {
    return this;
}

CDragObjManager* CCutTechAnalysis::GetFirstGroup() const {
    return m_arGroups.empty() ? nullptr : m_arGroups.front();
}

CDragObjManager* CCutTechAnalysis::GetLastGroup() const {
    return m_arGroups.empty() ? nullptr : m_arGroups.back();
}

// Groups are asked in order and the first id found wins. A null formula gives -1, the same answer
// as no match.
int CCutTechAnalysis::FindFigureIdByExpression(CExpression* formula) const {
    if (formula == nullptr)
        return -1;
    IndicatorLineDef wanted;
    wanted.name = formula->GetName();
    wanted.flags = formula->GetType();
    for (const CDragObjManager* group : m_arGroups)
        if (const int id = group->FindByExpression(wanted, TRUE); id != -1)
            return id;
    return -1;
}

// A null figure stands for the main figure, so the answer is then the main group and not null.
CDragObjManager* CCutTechAnalysis::FindGroupOf(const CDrawTechKLine* figure) const {
    return GroupHolding(figure != nullptr ? figure->GetObjectID() : kMainFigureId);
}

// Marks one figure's indicator and unmarks the others; null unmarks all. The flags are compared
// before and after, so only figures whose look changed are redrawn.
void CCutTechAnalysis::SelectFigure(CDrawTechKLine* figure) {
    for (CDrawTechKLine* each : KLineFigures()) {
        CTechAnalysisObj* indicator = each->GetIndicator();
        if (indicator == nullptr)
            continue;
        const LONG before = indicator->GetDrawFlags();
        indicator->SetRelativeDraw(each == figure ? 1 : 0);
        if (indicator->GetDrawFlags() != before && m_view != nullptr)
            m_view->RedrawObject(each);
    }
}

// Type 2 acts as the down key and type 3 as the up key; other values do nothing.
void CCutTechAnalysis::ZoomStep(int type) {
    if (type == 2)
        OnKeyDown(kDownKey, 0, 0);
    else if (type == 3)
        OnKeyDown(kUpKey, 0, 0);
}

// Any non-zero argument asks for the maximum. The 0 given when no visible figure was right-clicked
// cannot be told from a real value of 0.
double CCutTechAnalysis::GetVisibleValue(int which) {
    if (m_pRightClickFigure == nullptr || !m_pRightClickFigure->IsVisible())
        return 0;
    return which != 0 ? m_pRightClickFigure->GetVisibleMax() : m_pRightClickFigure->GetVisibleMin();
}

// Sets the range of the main group in percent of each K-line's base value. On a price scale, or
// without a main figure or its graphics, it leaves -50 to 50 and returns 0; an empty first group
// leaves 0 to 0 and also returns 0.
int CCutTechAnalysis::GetPercentRange() {
    m_fRangeHigh = kPercentDefault;
    m_fRangeLow = -kPercentDefault;
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr || main->GetGraphics() == nullptr || main->GetGraphics()->HasStyle(kPriceScaleStyle))
        return 0;
    m_fRangeHigh = m_fRangeLow = 0;
    const CDragObjManager* first = GetFirstGroup();
    if (first == nullptr || first->GetCount() == 0)
        return 0;
    // kNoMax marks a bound that has no value yet. If no K-line member has a usable base both
    // bounds keep it, and the method still returns 1, so callers must be ready for it.
    m_fRangeHigh = m_fRangeLow = CTechAnalysisObj::kNoMax;
    for (int i = 0; i < first->GetCount(); ++i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(first->GetObject(i));
        CTechAnalysisObj* indicator = member != nullptr ? member->GetIndicator() : nullptr;
        if (indicator == nullptr || !indicator->IsKLine())
            continue;
        const double base = member->GetBaseValue();
        // The base is the divisor below, so a member without one is left out of the range.
        if (base == 0)
            continue;
        // With a base of 20, a visible maximum of 25 and a minimum of 18 the member spans +25 to
        // -10. A second member spanning +10 to -15 widens the range to +25 to -15.
        const double top = (member->GetVisibleMax() - base) * 100 / base;
        const double bottom = (member->GetVisibleMin() - base) * 100 / base;
        m_fRangeHigh = m_fRangeHigh == CTechAnalysisObj::kNoMax ? top : std::max(m_fRangeHigh, top);
        m_fRangeLow = m_fRangeLow == CTechAnalysisObj::kNoMax ? bottom : std::min(m_fRangeLow, bottom);
    }
    return 1;
}

// MaximiseGroup copies these back when the kept layout returns, so nothing may overwrite
// m_fSavedHeight in between.
void CCutTechAnalysis::SaveGroupHeights() {
    std::copy(std::begin(m_fGroupHeight), std::end(m_fGroupHeight), std::begin(m_fSavedHeight));
}

// Sets the grid flag or the interval line flag on the figures of all groups, then lays the pane
// out once. Nothing is written to the settings.
void CCutTechAnalysis::ApplyDisplaySwitch(bool grid, bool on) {
    for (CDragObjManager* group : m_arGroups)
        for (int i = 0; i < group->GetCount(); ++i)
            if (auto* member = dynamic_cast<CDrawTechKLine*>(group->GetObject(i))) {
                if (grid)
                    member->showGrid = on ? 1 : 0;
                else
                    member->showSeparators = on ? 1 : 0;
            }
    Layout(m_view, 0, nullptr);
}

void CCutTechAnalysis::ReadGridLineSetting() {
    CString value;
    const bool found =
        GetPublicData()->ReadSetting(kGridSection, kGridKey, &value, UserSettingsFile(), CString());
    // A missing setting means the grid is shown. Stored text that is not a number reads as 0 and
    // hides it.
    ApplyDisplaySwitch(true, !found || std::atoi(value) != 0);
}

void CCutTechAnalysis::ReadTimeLineSetting() {
    CString value;
    const bool found =
        GetPublicData()->ReadSetting(kIntervalSection, kIntervalKey, &value, UserSettingsFile(), CString());
    // The default is the other way round from the grid: without a stored setting the interval
    // lines stay hidden.
    ApplyDisplaySwitch(false, found && std::atoi(value) != 0);
}

// The first figure decides for all. If its grid is on, every figure's grid goes off, even where
// some were off already, so figures that differ end up alike. Without a first figure nothing
// changes and nothing is stored.
void CCutTechAnalysis::ToggleDisplaySwitch(bool grid) {
    const auto* first = dynamic_cast<CDrawTechKLine*>(
        GetFirstGroup() != nullptr ? GetFirstGroup()->GetFirstObject() : nullptr);
    if (first == nullptr)
        return;
    const bool on = grid ? first->showGrid == 0 : first->showSeparators == 0;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (grid)
            figure->showGrid = on ? 1 : 0;
        else
            figure->showSeparators = on ? 1 : 0;
        Layout(m_view, 0, nullptr);
    }
    GetPublicData()->WriteSetting(grid ? kGridSection : kIntervalSection, grid ? kGridKey : kIntervalKey,
                                  OnOff(on), UserSettingsFile(), CString());
}

// Figures laid over each other can share a rectangle; the first visible one in KLineFigures order
// is then the answer. Null means that the point lies on no visible figure.
CDrawTechKLine* CCutTechAnalysis::FigureUnderMenuPoint() {
    for (CDrawTechKLine* figure : KLineFigures()) {
        RECT r{};
        if (figure->IsVisible() && ::PtInRect(figure->GetRect(&r), m_ptRightClick))
            return figure;
    }
    return nullptr;
}

int CCutTechAnalysis::DeleteRightClickedFigure() {
    return CloseFigure(m_pRightClickFigure);
}

// A null figure asks DeleteFigure for its -2 case. Otherwise the figure is removed from the pane
// and, while a group is maximised, from the kept layout too. The figure also becomes the
// right-clicked one, and the result is 1 on each path.
int CCutTechAnalysis::CloseFigure(CDrawTechKLine* figure) {
    m_pRightClickFigure = figure;
    if (m_pRightClickFigure == nullptr) {
        DeleteFigure(-2, 0);
    } else {
        const size_t groups = m_arGroups.size();
        const bool maximised = m_bLayoutPending != 0;
        // Saved before the deletion, because the heights are put back below if the number of
        // groups stays the same. While maximised the saved heights belong to the kept layout and
        // must not be overwritten.
        if (!maximised)
            std::copy(std::begin(m_fGroupHeight), std::end(m_fGroupHeight), std::begin(m_fSavedHeight));
        // The stock code is read through the figure, so this has to come before the figure is
        // deleted.
        if (m_pRightClickFigure->stockData != nullptr && IsOverlayHolder(m_pRightClickFigure->stockData))
            UpdateFlipList(GetStockUserInfo(&m_pRightClickFigure->stockData->GetCode(), FALSE), 0);
        // While a group is maximised the figure leaves the kept layout too: a member of the main chart
        // goes alone, a whole group gone gives the kept layout back.
        if (maximised && !ForgetKeptIndicator(*m_pRightClickFigure)) {
            GiveBackKeptLayout();
            m_nLayoutMode = 0;
        } else {
            DeleteFigure(static_cast<int>(m_pRightClickFigure->GetObjectID()), 0);
            // Only a member of the main chart went, so the group stays maximised: returning here
            // leaves m_bLayoutPending set, which the steps at the end would clear.
            if (maximised) {
                m_nLayoutMode = 0;
                RefreshOverlayMarks();
                return 1;
            }
        }
        if (!maximised) {
            // An unchanged count means a group lost one member but lives on. Three groups that are
            // still three get their saved heights back; three that became two are laid out afresh.
            if (m_arGroups.size() == groups && groups > 1) {
                m_nLayoutMode = kKeepHeightsLayout;
                std::copy(std::begin(m_fSavedHeight), std::end(m_fSavedHeight), std::begin(m_fGroupHeight));
            } else {
                m_nLayoutMode = 0;
            }
        }
    }
    // Remembered here because the flag is cleared before the new layout, while the flips are
    // applied only after it.
    const bool wasMaximised = m_bLayoutPending != 0;
    ReadGridLineSetting();
    ReadTimeLineSetting();
    m_bLayoutPending = 0;
    Relayout();
    SaveFloatingIndicators();
    SaveInitialRatios();
    if (wasMaximised)
        ApplyFlipList();
    RefreshOverlayMarks();
    return 1;
}

// Removes the figure's indicator from the kept layout, both as a member of the main chart's record
// and as a group of its own. True means only that it was a member of the main chart; a removed
// group still gives false, which makes CloseFigure bring the kept layout back.
bool CCutTechAnalysis::ForgetKeptIndicator(CDrawTechKLine& figure) {
    const CTechAnalysisObj* indicator = figure.GetIndicator();
    if (indicator == nullptr || m_arWizard.empty())
        return false;
    const CString& name = indicator->GetLineDef().name;
    // A member is kept by its name, with ":" and its formula kind when that is not the plain one.
    CStringArray& members = m_arWizard.front()->formulas;
    bool member = false;
    // Stops at the first match, so of two members with the same name one stays. "MA:2" is compared
    // as "MA", so the formula kind plays no part.
    for (INT_PTR i = 0; i < members.GetSize() && !member; ++i) {
        const int colon = members[i].Find(':');
        if ((colon < 0 ? members[i] : members[i].Left(colon)) == name) {
            members.RemoveAt(i);
            member = true;
        }
    }
    const auto group = std::find_if(m_arWizard.begin(), m_arWizard.end(),
                                    [&](const ZovWizardData* record) { return record->name == name; });
    if (group != m_arWizard.end()) {
        // The list holds plain pointers and owns the records, so the record is deleted before its
        // entry is erased.
        delete *group;
        m_arWizard.erase(group);
    }
    return member;
}

// A maximised group is first given back through MaximiseGroup, so that the sub-chart joins the
// full layout. The figure under the menu point is looked up only after that, since the figures may
// have changed.
void CCutTechAnalysis::AddSubChartFromMenu() {
    if (m_bLayoutPending && m_pActiveFigure != nullptr) {
        MaximiseGroup(dynamic_cast<CDrawTechKLine*>(m_pActiveFigure));
        m_bLayoutPending = 0;
    }
    CDrawTechKLine* under = FigureUnderMenuPoint();
    CTechAnalysisObj* indicator = under != nullptr ? under->GetIndicator() : nullptr;
    if (indicator != nullptr) {
        PaneNotifyRecord record;
        record.kind = PaneNotifyRecord::kNewSubChart;
        record.window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
        CExpression* formula = indicator->GetExpression();
        // An indicator without an expression falls back to the VOL formula, so the record carries
        // a formula wherever one can be found.
        record.data = formula != nullptr ? formula : GetPublicData()->FindFormula("VOL", 1);
        m_nLayoutMode = 0;
        m_bLayoutPending = 0;
        // The record lives on the stack and is passed by address, so it is valid only while
        // OnPaneCommand runs.
        OnPaneCommand(static_cast<int>(under->GetObjectID()), reinterpret_cast<LPARAM>(&record));
    }
    FollowMainFlip();
    const auto* first = dynamic_cast<CDrawTechKLine*>(
        GetFirstGroup() != nullptr ? GetFirstGroup()->GetFirstObject() : nullptr);
    // The new sub-chart takes its grid flag from the first figure, while the interval lines are
    // read from the stored setting afterwards.
    if (first != nullptr)
        for (CDrawTechKLine* figure : KLineFigures()) {
            figure->showGrid = first->showGrid;
            Layout(m_view, 0, nullptr);
        }
    ReadTimeLineSetting();
}

// The id's distance from kFirstCommonIndicatorCommand is the index of the formula name. The menu's
// own id has no index, so its name stays empty. The result is 0 whether or not an indicator was
// added.
int CCutTechAnalysis::ApplyCommonIndicator(UINT id) {
    CString name;
    if (id != kCommonIndicatorsCommand)
        GetPublicData()->GetGlobalFormulaName(name, static_cast<int>(id - kFirstCommonIndicatorCommand));
    if (name.IsEmpty())
        return 0;
    // The record below points at this object's expression, so the object has to live until
    // OnPaneCommand has returned.
    std::unique_ptr<CTechAnalysisObj> object(CreateTechAnalysisObj(name, 0));
    if (!object)
        return 0;
    object->BuildLines(name, 1);
    PaneNotifyRecord record;
    record.kind = PaneNotifyRecord::kFormulaData;
    record.data = object->GetExpression();
    OnPaneCommand(kFormulaDropCode, reinterpret_cast<LPARAM>(&record));
    SaveFloatingIndicators();
    return 0;
}

// Items are only ticked here and never unticked, so the menu must come in with these items clear.
void CCutTechAnalysis::MarkSpecialIndicators(CMenu* menu) {
    const CDragObjManager* main = GroupHolding(kMainFigureId);
    if (menu == nullptr || main == nullptr)
        return;
    for (int i = 0; i < main->GetCount(); ++i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(main->GetObject(i));
        const CTechAnalysisObj* indicator = member != nullptr ? member->GetIndicator() : nullptr;
        const CExpression* formula = indicator != nullptr ? indicator->GetExpression() : nullptr;
        if (formula == nullptr)
            continue;
        for (const SpecialIndicator& special : kSpecialIndicators)
            if (formula->GetName() == special.name)
                menu->CheckMenuItem(special.item, MF_BYCOMMAND | MF_CHECKED);
    }
}

// The multiplier goes back to 1 for every period; the multi-period type then reads its own
// settings over it.
void CCutTechAnalysis::ApplyCustomPeriodText(int period) {
    m_askBody.multiplier = 1;
    if (period == kMultiPeriodType)
        TakeMultiPeriodSettings(period);
}

// Each figure moves from its own visible range, but by a quarter of the main figure's. With 100
// bars visible from index 200 the quarter is 25: left moves the cursor to 175, right to 200 + 100
// + 25 = 325. With fewer than 4 bars visible the quarter is 0.
void CCutTechAnalysis::ShiftByQuarterScreen(bool left) {
    const CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr)
        return;
    const int quarter = main->GetVisibleCount() / 4;
    for (CDrawTechKLine* figure : KLineFigures()) {
        const int index = left ? figure->GetFirstVisible() - quarter
                               : figure->GetFirstVisible() + figure->GetVisibleCount() + quarter;
        figure->MoveCursorTo(index, m_view, nullptr);
    }
}

// Each use flips the flag and inverts the prices of every holder, so the two must change together.
// A holder's figures are rebuilt after its prices change.
void CCutTechAnalysis::ShowReciprocalPrices() {
    m_bNoQuoteUpdate = m_bNoQuoteUpdate ? 0 : 1;
    for (OverlayStockData* holder : m_arData) {
        holder->InvertPrices(m_nPriceUnit);
        RebuildFigures(holder, m_view, 0, 0, nullptr);
    }
    RedrawPane(m_view);
}

// A visible right-clicked figure alone gets the command, and a hidden one gives 0 without asking
// others. With none right-clicked the visible figures are tried in order until one accepts.
int CCutTechAnalysis::PassMenuToFigures(UINT id) {
    if (m_pRightClickFigure == nullptr)
        for (CDrawTechKLine* figure : KLineFigures())
            if (figure->IsVisible() && figure->OnCommand(id, 0))
                return 1;
    if (m_pRightClickFigure != nullptr && m_pRightClickFigure->IsVisible())
        return m_pRightClickFigure->OnCommand(id, 0) ? 1 : 0;
    return 0;
}

// On 0 the caller's pointer is left as it was. On 1 it points at the indicator the figure still
// holds, so the caller must not delete it.
int CCutTechAnalysis::AnswerIndicatorQuery(CTechAnalysisObj** indicator) const {
    if (m_pRightClickFigure == nullptr || !m_pRightClickFigure->IsVisible() ||
        m_pRightClickFigure->GetIndicator() == nullptr || indicator == nullptr)
        return 0;
    *indicator = m_pRightClickFigure->GetIndicator();
    return 1;
}

// The switch is stored before the figures are arranged with it.
void CCutTechAnalysis::ToggleRightValueAxis() {
    m_bRightAxis = m_bRightAxis ? 0 : 1;
    GetPublicData()->WriteSetting(kRightAxisSection, kRightAxisKey, OnOff(m_bRightAxis != 0),
                                  UserSettingsFile(), CString());
    ArrangeFigures(m_rect, m_view, 0);
}

// Two groups may be involved: the scale type is reset on the main group, but the price-scale bit
// changes on the group under the menu point. Clearing that bit on the main figure is what lets
// GetPercentRange work out a range.
void CCutTechAnalysis::ApplyPriceScale(CDragObjManager* mainGroup, bool prices) {
    if (mainGroup != nullptr)
        mainGroup->ApplyScale(kScaleKind, 0);
    if (CDrawTechKLine* under = FigureUnderMenuPoint())
        if (CDragObjManager* group = FindGroupOf(under))
            group->ApplyScale(prices ? kAddStyle : kRemoveStyle, kPriceScaleStyle);
    ArrangeFigures(m_rect, m_view, 0);
}

void CCutTechAnalysis::PlaceValueAxisLabels(bool right) {
    if (right)
        GetPublicData()->SetOptionBits(kRightAxisLabels, 0);
    else
        GetPublicData()->ClearOptionBits(kRightAxisLabels, 0);
    if (CDrawTechKLine* selected = FindFigure(-1); selected != nullptr && selected->GetGraphics() != nullptr)
        selected->GetGraphics()->ClearSelectRect();
    ArrangeFigures(m_rect, m_view, 0);
}

// Only an overlay is flipped by id. For another figure the groups are given 0 instead, and without
// a right-clicked figure they are only arranged again.
void CCutTechAnalysis::FlipRightClickedOverlay() {
    if (m_pRightClickFigure != nullptr) {
        const DWORD flipped =
            m_pRightClickFigure->HasStyle(kOverlayFigureStyle) ? m_pRightClickFigure->GetObjectID() : 0;
        for (CDragObjManager* group : m_arGroups)
            group->ToggleInvertedOf(flipped);
    }
    ArrangeFigures(m_rect, m_view, 0);
}

// The price-scale bit is added before the type is set, so these types also end a percentage scale
// on the main group. An id outside the table changes no scale.
void CCutTechAnalysis::ApplyScaleType(CDragObjManager* mainGroup, UINT id) {
    if (mainGroup != nullptr)
        for (const ScaleTypeCommand& scale : kScaleTypeCommands)
            if (scale.id == id) {
                mainGroup->ApplyScale(kAddStyle, kPriceScaleStyle);
                mainGroup->ApplyScale(kScaleKind, scale.type);
            }
    ArrangeFigures(m_rect, m_view, 0);
}

// The figures are collected first, so that none is deleted while the pane's figures are still
// being walked.
void CCutTechAnalysis::DeleteSignFigures() {
    std::vector<CDrawTechKLine*> signs;
    for (CDrawTechKLine* figure : KLineFigures())
        if (const CTechAnalysisObj* indicator = figure->GetIndicator();
            indicator != nullptr && indicator->HasStyle(kExpertSignStyles))
            signs.push_back(figure);
    for (CDrawTechKLine* figure : signs)
        DeleteFigure(static_cast<int>(figure->GetObjectID()), 0);
    DeleteFigure(-2, 0);
}

// What param holds depends on the id: a period number for the parent message, the address of an
// indicator pointer for the query, a menu for the two chart menus. A result of 0 does not mean an
// unknown command, as the scale and axis commands return it after doing their work.
int CCutTechAnalysis::OnMenu(UINT id, void* param) {
    for (const ChartTypeCommand& command : kChartTypeCommands)
        if (command.id == id) {
            SetMainChartType(command.name, m_view);
            return 1;
        }
    // This id comes from a call, so it is compared here and not in a case label.
    if (id == messages::ParentMessage()) {
        ApplyCustomPeriodText(static_cast<int>(reinterpret_cast<INT_PTR>(param)));
        return 1;
    }
    CDragObjManager* mainGroup = GroupHolding(kMainFigureId);
    switch (id) {
    case kShiftFiguresForwardCommand:
    case kShiftFiguresBackCommand:
        ShiftFigures(id == kShiftFiguresForwardCommand ? 1 : -1, 0);
        return 1;
    case kMenuIndicatorQueryCommand:
        return AnswerIndicatorQuery(static_cast<CTechAnalysisObj**>(param));
    case kRightValueAxisToggleCommand:
        ToggleRightValueAxis();
        return 1;
    case kStageStatisticsCommand:
        if (m_view != nullptr)
            m_view->OnViewCommand(static_cast<int>(id), this);
        return 1;
    case kEditBarDataCommand:
        return OpenBarEditor(this, m_view);
    case kDeleteFigureCommand:
        return DeleteRightClickedFigure();
    case kPlainScaleCommand:
    case kPercentScaleCommand:
        ApplyPriceScale(mainGroup, id == kPlainScaleCommand);
        return 0;
    case kReciprocalPricesCommand:
        ShowReciprocalPrices();
        ArrangeFigures(m_rect, m_view, 0);
        return 0;
    case kFlipAxisCommand:
        for (CDragObjManager* group : m_arGroups)
            group->ToggleInverted();
        ArrangeFigures(m_rect, m_view, 0);
        return 0;
    case kValueAxisLeftCommand:
    case kValueAxisRightCommand:
        PlaceValueAxisLabels(id == kValueAxisRightCommand);
        return 0;
    case kAddSubChartCommand:
        AddSubChartFromMenu();
        ArrangeFigures(m_rect, m_view, 0);
        return 0;
    case kFlipOverlayCommand:
        FlipRightClickedOverlay();
        return 1;
    case kQuarterScreenLeftCommand:
    case kQuarterScreenRightCommand:
        ShiftByQuarterScreen(id == kQuarterScreenLeftCommand);
        return 1;
    case kLogScaleCommand:
    case kScaleType8Command:
    case kScaleType5Command:
    case kScaleType7Command:
        ApplyScaleType(mainGroup, id);
        return 0;
    case kMergeBarsCommand:
        // Set before the rebuild, so that the figures are built again under the new mode.
        m_nBarMergeMode = kMergeBarsCommand;
        for (OverlayStockData* holder : m_arData)
            RebuildFigures(holder, m_view, 1, 0, nullptr);
        return 0;
    case kDeleteSignsCommand:
        DeleteSignFigures();
        return 1;
    case kIntervalLinesCommand:
    case kGridLinesCommand:
        // The pane switches all figures and then still passes the command on, so the result is the
        // figures' answer and not that of the switch.
        ToggleDisplaySwitch(id == kGridLinesCommand);
        return PassMenuToFigures(id);
    case kChartMenuOneCommand:
    case kChartMenuTwoCommand:
        MarkSpecialIndicators(static_cast<CMenu*>(param));
        return 0;
    case kChartZoomInCommand:
    case kChartZoomOutCommand:
        OnKeyDown(id == kChartZoomInCommand ? kUpKey : kDownKey, 0, 0);
        return 1;
    default:
        break;
    }
    // The range takes in the menu's own id, for which ApplyCommonIndicator does nothing. Ids
    // outside it are left to the figures.
    if (id >= kCommonIndicatorsCommand && id <= kLastCommonIndicatorCommand)
        return ApplyCommonIndicator(id);
    return PassMenuToFigures(id);
}
