// The K-line pane's figures built from a list of indicator groups: the main chart first (a list that
// does not start with a main-chart type gets "KLINE" with "MA"), every further group one sub-chart,
// the items of a group laid over its first figure.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_page_settings.h"
#include "lmr/settings/public_data.h"

#include "common/formula/zov_wizard_data.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kGroupsDeleteMainToo = 2;
constexpr const char* kNetValueFigureName = "净值";

// "NAME" or "NAME:K"; the kind is 1 without a number.
IndicatorMember MemberOfText(const CString& text);

// The pane's own texts carry the kind ("KLINE:1"): the name decides.
bool IsMainChartType(const CString& text) {
    // Case is ignored and any kind is cut off first, so "close:2" counts as a main-chart type just
    // as "CLOSE" does.
    const CString name = MemberOfText(text).name;
    for (const char* type : {"KLINE", "CLOSE", "BAR", "TWR"})
        if (name.CompareNoCase(type) == 0)
            return true;
    return false;
}

// "MA:3" gives name "MA" and kind 3, "MA" gives kind 1, and "MA:" gives kind 0 because atoi finds
// no digits. Only the net value figure gets a fixed id here; 0 leaves the id to be given when the
// figure is made.
IndicatorMember MemberOfText(const CString& text) {
    IndicatorMember member;
    const int colon = text.Find(':');
    member.name = colon < 0 ? text : text.Left(colon);
    member.kind = colon < 0 ? 1 : std::atoi(text.Mid(colon + 1));
    member.figureId = member.name == kNetValueFigureName ? CCutTechAnalysis::kNetValueFigureId : 0;
    return member;
}

} // namespace

void CCutTechAnalysis::DeleteAllFigures() {
    // The ids are copied out first, so no loop over the groups or their members is running while
    // DeleteFigure changes the pane.
    std::vector<DWORD> ids;
    for (const CDragObjManager* group : m_arGroups)
        for (DWORD id : group->GetMemberIds())
            ids.push_back(id);
    for (DWORD id : ids)
        DeleteFigure(static_cast<int>(id), kGroupsDeleteMainToo);
}

// Expects the old figures to be gone already, as ApplyIndicatorGroups sees to; an id still in use
// would not be given again.
void CCutTechAnalysis::BuildGroupFigures(const IndicatorGroups& groups, BOOL splitterUnderOnlyGroup) {
    m_pMainFigure = nullptr;
    m_pLastFigure = nullptr;
    CDrawTechKLine* created = nullptr;
    CDrawTechKLine* last = nullptr;
    // Empty groups are dropped before counting, so "last group" and "only group" refer to what is
    // really shown. The pointers lead into the caller's groups, which must stay unchanged during
    // the call.
    std::vector<const std::vector<IndicatorMember>*> shown;
    for (const auto& group : groups)
        if (!group.empty())
            shown.push_back(&group);
    // With a second instrument shown, the second K-line and what follows it in its group are that
    // instrument's.
    const bool secondShown = m_pSecondData != nullptr && m_bSecondShown;
    // Counted across all groups, while the data holder starts again from the main instrument in
    // each group. In one group KLINE, MA, KLINE, MA the first two use the main data and the last
    // two the second instrument's.
    int klines = 0;
    for (size_t g = 0; g < shown.size(); ++g) {
        const bool lastGroup = g + 1 == shown.size();
        // Three groups get a splitter under the first two and none under the third; a single group
        // gets one only if the caller asks. Only a group's first figure carries it.
        const bool splitter = lastGroup ? (shown.size() == 1 && splitterUnderOnlyGroup) : true;
        CDragObjManager* target = nullptr;
        OverlayStockData* holder = m_pMainData;
        for (size_t m = 0; m < shown[g]->size(); ++m) {
            const IndicatorMember& member = (*shown[g])[m];
            if (member.name == "KLINE" && ++klines >= 2 && secondShown)
                holder = m_pSecondData;
            CExpression* formula = GetPublicData()->FindFormula(member.name, static_cast<BYTE>(member.kind));
            // An id the pane already gave (a damaged file repeats one) is made afresh.
            const DWORD id = FigureWithId(member.figureId) == nullptr ? member.figureId : 0;
            const bool first = m == 0;
            CDrawTechKLine* figure =
                AddFigure(member.name, holder, id, first && splitter, first, FALSE, formula);
            if (figure == nullptr)
                continue;
            created = figure;
            if (first) {
                target = figure->group;
            } else if (target != nullptr) {
                // Both directions are set: the group learns the figure's id, and the figure points
                // to the group it now belongs to.
                target->AddObject(figure->GetObjectID(), FALSE);
                figure->group = target;
            }
            // The main figure is never taken as the last one. For "KLINE;VOL;MACD,DMI" the last
            // figure is DMI, the final item of the final group.
            if (figure->GetObjectID() == kMainFigureId)
                m_pMainFigure = figure;
            else if (lastGroup)
                last = figure;
            // The net value figure is built for any instrument and merely hidden where it does not
            // apply.
            if (member.name == kNetValueFigureName)
                figure->SetVisibleByte(IsNetValueStock() ? 1 : 0);
            if (holder == m_pMainData)
                GiveMainBars(figure);
        }
    }
    MarkGroupMembers();
    if (m_pMainFigure == nullptr)
        m_pMainFigure = created;
    // With nothing but the main figure, both pointers name it and the step below marks no figure.
    m_pLastFigure = last != nullptr ? last : created;
    if (m_pLastFigure != nullptr && m_pLastFigure != m_pMainFigure &&
        m_pLastFigure->GetIndicator() != nullptr)
        m_pLastFigure->GetIndicator()->SetRelativeDraw(1);
}

// Rebuilds the whole pane from the list and returns 1; a null list returns 0 and leaves the pane
// untouched.
int CCutTechAnalysis::ApplyIndicatorGroups(int keepList, std::vector<ZovWizardData*>* list) {
    if (list == nullptr)
        return 0;
    int cursor = m_nCursorIndex;
    // Read before the figures are deleted: with first visible bar 100 and 60 bars shown, the
    // cursor goes to 159, the last visible bar. Without a main figure the old index is kept.
    if (const CDrawTechKLine* main = FigureWithId(kMainFigureId))
        cursor = main->GetFirstVisible() + main->GetVisibleCount() - 1;
    RemoveOverlayFigures();
    DeleteAllFigures();
    if (list->empty() || !IsMainChartType(list->front()->name)) {
        // The added record goes into the caller's own list, so the caller finds it there
        // afterwards.
        auto* main = new ZovWizardData;
        main->name = "KLINE";
        main->formulas.Add("MA");
        list->insert(list->begin(), main);
    }
    IndicatorGroups groups;
    bool firstFigure = true;
    for (ZovWizardData* record : *list) {
        if (record == nullptr || record->name.IsEmpty())
            continue;
        std::vector<IndicatorMember> members{MemberOfText(record->name)};
        // A K-line among the overlays is left out, also when written "KLINE:1", since the name is
        // compared without its kind.
        for (int i = 0; i < record->formulas.GetSize(); ++i)
            if (MemberOfText(record->formulas[i]).name != "KLINE")
                members.push_back(MemberOfText(record->formulas[i]));
        // A flag rather than the list position, because null or unnamed records are skipped and
        // the first usable one must get the main id.
        if (firstFigure)
            members.front().figureId = kMainFigureId;
        firstFigure = false;
        groups.push_back(std::move(members));
    }
    BuildGroupFigures(groups, TRUE);
    m_nCursorIndex = cursor;
    if (!HasFloatingBox())
        ShowInfoBox(FALSE, RECT{});
    if (m_view != nullptr) {
        // The figures are new objects, so the view's old set is emptied before the pane attaches
        // again.
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
    }
    InitLayout(0);
    ClearZoomHistory();
    Zoom(0, m_view, TRUE);
    ArrangeFigures(m_rect, m_view, 0);
    // This frees the pane's own stored records, not the list passed in, unless the two are the
    // same; any keepList other than 1 does so.
    if (keepList != 1) {
        for (auto it = m_arWizard.rbegin(); it != m_arWizard.rend(); ++it)
            delete *it;
        m_arWizard.clear();
    }
    return 1;
}

void CCutTechAnalysis::BuildFromPageRecord(const KLinePageSettings& record,
                                           std::vector<ZovWizardData*>* list) {
    m_nPaneMode = 0;
    m_bNoQuoteUpdate = 0;
    m_bPageByte = record.pageByte;
    // The length is bounded because a name filling the whole field has no terminating zero.
    m_strPeriodName = CString(record.periodName,
                              static_cast<int>(strnlen(record.periodName, KLinePageSettings::kNameSize)));
    int period = 0;
    // Copied bytewise, so the field needs no int alignment.
    std::memcpy(&period, record.period, sizeof period);
    // Periods 1 to 16 are kept; 0 or 17, for example, becomes 6.
    m_nPeriod = period >= 1 && period <= 16 ? period : 6;
    ApplyIndicatorGroups(0, list);
}
