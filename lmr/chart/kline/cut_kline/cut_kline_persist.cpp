// The K-line pane's layout kept across runs: its record in the page file (groups read whole before
// any figure changes), its block of the view's page record, the daily initial indicator groups and
// heights of the profile, the multi-chart lists and the remembered period.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/indicator_group_text.h"
#include "lmr/chart/kline/kline_page_settings.h"
#include "lmr/settings/public_data.h"

#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The version checks use a strict greater-than, so the custom kind, server period and multiplier
// are in a record from version 7 on; a version 6 record goes straight from the zoom ratio to the
// group count.
constexpr WORD kStoredAskFieldsVersion = 6;
// By the same strict comparison the group heights are stored from version 5 on, and a version 4
// record has none.
constexpr WORD kStoredHeightsVersion = 4;
constexpr const char* kInitialSection = "日线初始指标组合";
constexpr const char* kInitialGroupsKey = "日线初始指标组合";
constexpr const char* kInitialRatiosKey = "日线初始比例";
// The view state bit of a view embedded in a combined page.
constexpr DWORD kStoredEmbeddedViewState = 2;

// What the page file holds of the pane, read whole before the pane changes.
struct StoredPane {
    BYTE pageByte = 0;
    int period = 0;
    CString periodName;
    int zoomRatio = 0;
    // This and the two fields after it stay 0 for a version without them. LoadStoredPane tests the
    // version again before using them, so these zeros do not overwrite the pane's own values.
    int customKind = 0;
    WORD serverPeriod = 0;
    WORD multiplier = 0;
    // Tells heights that were read from the zeros groupHeight starts with; when false, the pane's
    // present heights are used instead.
    bool heights = false;
    float groupHeight[CCutTechAnalysis::kMaxGroups] = {};
    // Members whose present flag was 0 are not kept.
    IndicatorGroups groups;
};

// Reads a count that is about to bound a loop and throws badIndex unless it lies in 0..most. With
// a limit of 36, both 37 and -1 end the read before a single element is taken.
int ReadCount(CArchive& ar, int most) {
    int count = 0;
    ar >> count;
    if (count < 0 || count > most)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return count;
}

// Takes the fields in the order Serialize writes them; the two must change together, since the
// record has no tags to resynchronise on. A short archive or a bad count leaves by exception, and
// the partly filled StoredPane is dropped with it.
StoredPane ReadStoredPane(CArchive& ar, WORD version) {
    StoredPane stored;
    ar >> stored.pageByte >> stored.period;
    ar >> stored.periodName;
    ar >> stored.zoomRatio;
    if (version > kStoredAskFieldsVersion)
        ar >> stored.customKind >> stored.serverPeriod >> stored.multiplier;
    // The group count stands before the heights, while the groups it counts come after them.
    const int groups = ReadCount(ar, CCutTechAnalysis::kMaxGroups);
    if (version > kStoredHeightsVersion) {
        stored.heights = true;
        // All kMaxGroups heights are in the record, however few groups the pane has, so this loop
        // must not be bounded by the group count.
        for (float& height : stored.groupHeight)
            ar >> height;
    }
    for (int g = 0; g < groups; ++g) {
        const int members = ReadCount(ar, CCutTechAnalysis::kMaxGroups);
        std::vector<IndicatorMember> group;
        for (int m = 0; m < members; ++m) {
            int present = 0;
            ar >> present;
            // An absent member consists of its flag alone: no name, kind or id follows, so reading
            // on here would take the next member's bytes.
            if (present == 0)
                continue;
            IndicatorMember member;
            ar >> member.name;
            ar >> member.kind;
            ar >> member.figureId;
            group.push_back(member);
        }
        // A group left without members is still added, which keeps the later groups at the index
        // their height has.
        stored.groups.push_back(std::move(group));
    }
    return stored;
}

// A bounded copy: a name of 32 bytes or more keeps no terminator.
void PutName(char* at, const CString& name) {
    std::memcpy(at, name.GetString(),
                std::min<size_t>(static_cast<size_t>(name.GetLength()), KLinePageSettings::kNameSize));
}

// The group count, then all kMaxGroups heights with six decimals: three groups with a second
// height of 0.25 give a text that starts with "3," and has ",0.250000," as its second height.
CString HeightsText(int groups, const float* heights) {
    CString text;
    text.Format("%i", groups);
    for (int i = 0; i < CCutTechAnalysis::kMaxGroups; ++i) {
        CString one;
        one.Format(",%f", heights[i]);
        text += one;
    }
    return text;
}

void WriteProfile(const char* section, const char* key, const CString& value) {
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString(section, key, value);
}

// Without an application object the value reads as empty text, the same as for a key that is
// absent.
CString ProfileValue(const char* section, const char* key) {
    IMarvaneApp* app = GetMarvaneApp();
    return app != nullptr ? app->GetProfileString(section, key, "") : CString();
}

CString MultiDataFile() {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\MultiData.ini";
}

} // namespace

// Lists the formulas in the pane group by group. A figure that is no CDrawTechKLine or has no
// indicator is passed over, but its group stays in the result even when that leaves it empty. The
// optional flag is cleared first, so the caller gets a definite answer for a pane without groups
// too.
IndicatorGroups CCutTechAnalysis::CollectIndicatorGroups(BOOL* arbitrage) const {
    IndicatorGroups groups;
    if (arbitrage != nullptr)
        *arbitrage = FALSE;
    for (const CDragObjManager* group : m_arGroups) {
        std::vector<IndicatorMember> members;
        for (int i = 0; i < group->GetCount(); ++i) {
            auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
            const CTechAnalysisObj* indicator = figure != nullptr ? figure->GetIndicator() : nullptr;
            if (indicator == nullptr)
                continue;
            IndicatorMember member;
            member.name = indicator->GetLineDef().name;
            // The kind is the low byte of the flags. FindFormula is later asked with a BYTE, so
            // the other flag bits must not get into the stored kind.
            member.kind = static_cast<int>(indicator->GetLineDef().flags & 0xFF);
            member.figureId = figure->GetObjectID();
            if (member.name == kArbitrageFormula && arbitrage != nullptr)
                *arbitrage = TRUE;
            members.push_back(member);
        }
        groups.push_back(std::move(members));
    }
    return groups;
}

// Returns 1 with the text set when there is something to store. With the arbitrage formula present
// it returns 0 and leaves *text untouched, so callers must go by the result and not by the text.
int CCutTechAnalysis::GetIndicatorGroupText(CString* text) const {
    BOOL arbitrage = FALSE;
    const IndicatorGroups groups = CollectIndicatorGroups(&arbitrage);
    // The arbitrage formula belongs to its pair: no layout text carries it elsewhere.
    if (arbitrage)
        return 0;
    *text = BuildIndicatorGroupText(groups);
    return text->IsEmpty() ? 0 : 1;
}

BOOL CCutTechAnalysis::IsEmbeddedView() const {
    return m_view != nullptr && m_view->TestState(kStoredEmbeddedViewState) != 0;
}

// Storing is not a read-only step: it removes the overlay figures, adjusts the zoom ratio and
// writes the zoom step and the profile. The base class part comes first in both directions, and
// the page file version, set outside the archive, decides which fields exist.
void CCutTechAnalysis::Serialize(CArchive& ar) {
    CCutBase::Serialize(ar);
    const WORD version = GetPageFileVersion();
    if (!ar.IsStoring()) {
        LoadStoredPane(ar, version);
        return;
    }
    // This has to come before the groups are counted below, so that the counts and the members
    // written agree with what is left in the pane.
    RemoveOverlayFigures();
    if (m_nZoomRatio == 0)
        m_nZoomRatio = 1;
    ar << m_bPageByte << m_nPeriod;
    ar << m_strPeriodName;
    ar << m_nZoomRatio;
    // The limit is applied after the ratio went into the archive. A ratio of -5 is therefore
    // stored as -5 while the pane and the zoom step get -1; LoadStoredPane applies the same limit
    // on reading.
    m_nZoomRatio = std::max(m_nZoomRatio, -1);
    WriteZoomStep(m_nZoomRatio);
    if (version > kStoredAskFieldsVersion)
        ar << m_nCustomPeriodKind << m_askBody.serverPeriod << m_askBody.multiplier;
    ar << static_cast<int>(m_arGroups.size());
    if (version > kStoredHeightsVersion)
        for (float height : m_fGroupHeight)
            ar << height;
    const bool multi = m_view != nullptr && m_view->IsMultiChart();
    IndicatorGroups present;
    for (const CDragObjManager* group : m_arGroups) {
        // The count includes figures without an indicator, and each of those writes a 0 flag
        // below, so count and flags always match for the reader.
        ar << group->GetCount();
        std::vector<IndicatorMember> members;
        for (int i = 0; i < group->GetCount(); ++i) {
            auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
            const CTechAnalysisObj* indicator = figure != nullptr ? figure->GetIndicator() : nullptr;
            ar << (indicator != nullptr ? 1 : 0);
            if (indicator == nullptr)
                continue;
            const IndicatorMember member{indicator->GetLineDef().name,
                                         static_cast<int>(indicator->GetLineDef().flags & 0xFF),
                                         figure->GetObjectID()};
            ar << member.name;
            ar << member.kind;
            ar << static_cast<UINT>(member.figureId);
            members.push_back(member);
        }
        present.push_back(std::move(members));
    }
    if (m_view == nullptr || IsEmbeddedView())
        return;
    CString text;
    // A multi-chart view leaves the initial groups of the profile alone, but its heights are still
    // written by the call that follows.
    if (!multi && GetIndicatorGroupText(&text))
        WriteProfile(kInitialSection, kInitialGroupsKey, text);
    SaveInitialRatios();
}

// Works in two stages: ReadStoredPane fills a local copy, then the pane takes it over. The simple
// fields are set even when the record holds no figure; groups and heights are replaced only when
// it holds at least one.
void CCutTechAnalysis::LoadStoredPane(CArchive& ar, WORD version) {
    // Nothing of the pane changes before the record is read whole: a damaged record throws and the
    // pane keeps the layout it has.
    const StoredPane stored = ReadStoredPane(ar, version);
    m_bPageByte = stored.pageByte;
    m_nPeriod = stored.period;
    m_strPeriodName = stored.periodName;
    m_nZoomRatio = std::max(stored.zoomRatio, -1);
    WriteZoomStep(m_nZoomRatio);
    if (version > kStoredAskFieldsVersion) {
        m_nCustomPeriodKind = stored.customKind;
        m_askBody.serverPeriod = stored.serverPeriod;
        m_askBody.multiplier = stored.multiplier;
    }
    const bool anyFigure = std::any_of(stored.groups.begin(), stored.groups.end(),
                                       [](const auto& group) { return !group.empty(); });
    // A record whose groups are all empty must not clear the pane, so the figures and heights it
    // has stay.
    if (!anyFigure)
        return;
    // Deleting the figures lays the pane out anew: a record without heights keeps those it had.
    float heights[kMaxGroups];
    std::copy(std::begin(m_fGroupHeight), std::end(m_fGroupHeight), heights);
    RemoveOverlayFigures();
    DeleteAllFigures();
    const float* kept = stored.heights ? stored.groupHeight : heights;
    // The heights go in after the deletion, which would otherwise change them, and before
    // ArrangeFigures lays the new figures out.
    std::copy(kept, kept + kMaxGroups, m_fGroupHeight);
    BuildGroupFigures(stored.groups, FALSE);
    m_nCursorMode = 0;
    if (m_view != nullptr) {
        // The view is emptied first because its objects still date from before the rebuild; the
        // new figures are then attached.
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
    }
    ArrangeFigures(m_rect, m_view, 0);
    Zoom(0, m_view, TRUE);
}

// Fills the fixed-size block in place and touches just the pane's own fields, so the view's bytes
// between them survive. A call with data, or without a target, changes nothing.
void CCutTechAnalysis::GetStateRecord(void* out, void* data) {
    if (out == nullptr || data != nullptr)
        return;
    auto* block = static_cast<KLinePageSettings*>(out);
    block->pageByte = m_bPageByte;
    WriteField<int>(block->period, 0, m_nPeriod);
    // Zeroed first because PutName writes no terminator; a shorter name than the last one would
    // otherwise keep the old tail.
    std::memset(block->periodName, 0, sizeof block->periodName);
    PutName(block->periodName, m_strPeriodName);
    WriteField<int>(block->zoomRatio, 0, m_nZoomRatio);
    std::memset(block->groupList, 0, sizeof block->groupList);
    size_t at = 0;
    int written = 0;
    for (const CDragObjManager* group : m_arGroups) {
        // A group goes with as many whole members as the block still holds, and none at all
        // when not even one fits.
        const size_t room = sizeof block->groupList - at;
        // Needs space for the count and one member, 4 + 36 = 40 bytes. The test also keeps the
        // unsigned room - 4 below from wrapping. Stopping here, rather than skipping, makes the
        // block hold the leading groups without a gap.
        if (room < 4 + KLinePageSettings::kMemberSize)
            break;
        // A member takes 36 bytes, a 4-byte kind and a 32-byte name, so a group of four takes 148.
        // A fourteenth such group starts at offset 13 * 148 = 1924 and is cut to the members that
        // fit whole.
        const int members =
            std::min<int>(group->GetCount(), static_cast<int>((room - 4) / KLinePageSettings::kMemberSize));
        WriteField<int>(block->groupList, at, members);
        at += 4;
        for (int i = 0; i < members; ++i, at += KLinePageSettings::kMemberSize) {
            auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i));
            const CTechAnalysisObj* indicator = figure != nullptr ? figure->GetIndicator() : nullptr;
            // The slot stays zeroed but still counts: the loop header moves the offset on, so the
            // members after it stand where the stored count says.
            if (indicator == nullptr)
                continue;
            WriteField<int>(block->groupList, at, static_cast<int>(indicator->GetLineDef().flags & 0xFF));
            PutName(reinterpret_cast<char*>(block->groupList + at + 4), indicator->GetLineDef().name);
        }
        ++written;
    }
    // The number of groups written, which can be below the pane's own count; a reader walks the
    // list by it.
    WriteField<int>(block->groupCount, 0, written);
}

void CCutTechAnalysis::SaveInitialRatios() {
    if (m_view == nullptr || IsEmbeddedView())
        return;
    WriteProfile(kInitialSection, kInitialRatiosKey,
                 HeightsText(static_cast<int>(m_arGroups.size()), m_fGroupHeight));
}

// Stores the current groups as the initial ones, but only for a pane with no second data and no
// pending layout, in a view that is neither multi-chart nor embedded. Without a layout text the
// profile keeps its earlier value.
void CCutTechAnalysis::SaveFloatingIndicators() {
    if (m_pSecondData != nullptr || m_bLayoutPending)
        return;
    if (m_view == nullptr || m_view->IsMultiChart() || IsEmbeddedView())
        return;
    CString text;
    if (GetIndicatorGroupText(&text))
        WriteProfile(kInitialSection, kInitialGroupsKey, text);
}

// Rebuilds the pane from a text by removing figures and then sending the formulas through
// OnPaneCommand, the handler for dropped formulas. The steps in between can store the layout;
// ApplyInitialIndicators restores the profile for that reason.
void CCutTechAnalysis::ApplyIndicatorText(const CString& text) {
    const InitialIndicatorPlan plan = ParseInitialIndicators(text);
    // The ids are collected up front because DeleteFigure changes the list being walked.
    std::vector<DWORD> ids;
    for (CUODrawObj* figure : m_arFigures)
        ids.push_back(figure->GetObjectID());
    // Goes from the last figure to the first and looks each id up again, since a figure may
    // already have gone with an earlier deletion.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        if (FigureWithId(*id) != nullptr)
            DeleteFigure(static_cast<int>(*id), 0);
    // A main chart with an indicator must be left after the deletions: its id is the target of
    // each drop, and without it nothing is added.
    CDrawTechKLine* first = KLineFigures().empty() ? nullptr : KLineFigures().front();
    if (first == nullptr || first->GetIndicator() == nullptr)
        return;
    const auto drop = [&](const IndicatorMember& member, int kind) {
        CExpression* formula = GetPublicData()->FindFormula(member.name, static_cast<BYTE>(member.kind));
        // A name and kind that match no known formula are passed over, and the remaining members
        // are still applied.
        if (formula == nullptr)
            return;
        // The record lives on this stack frame and its address goes out as an LPARAM, so it is
        // valid just for the duration of the direct call.
        PaneNotifyRecord record;
        record.kind = kind;
        record.window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
        record.data = formula;
        OnPaneCommand(static_cast<int>(first->GetObjectID()), reinterpret_cast<LPARAM>(&record));
    };
    // For "KLINE,BOLL:1,MA:1;VOL:1;" VOL is added first as a sub-chart, then BOLL and MA onto the
    // main chart, giving "KLINE,BOLL,MA;VOL;".
    for (const IndicatorMember& member : plan.subCharts)
        drop(member, PaneNotifyRecord::kNewSubChart);
    for (const IndicatorMember& member : plan.mainOverlays)
        drop(member, PaneNotifyRecord::kDroppedFormula);
}

// The text is taken from the profile before the rebuild begins, and m_bApplyingInitial stays set
// until it has been written back. The flip list and the final arrangement follow with the flag
// cleared.
void CCutTechAnalysis::ApplyInitialIndicators() {
    const CString text = ProfileValue(kInitialSection, kInitialGroupsKey);
    m_bApplyingInitial = 1;
    ApplyIndicatorText(text);
    m_fGroupHeight[0] = -1.0f;
    InitLayout(0);
    // The drops above stored the layout they built on the way; the user's text stays.
    WriteProfile(kInitialSection, kInitialGroupsKey, text);
    m_bApplyingInitial = 0;
    ApplyFlipList();
    ArrangeFigures(m_rect, m_view, 0);
}

// Keeps one list for views synchronised by instrument and another for the rest. When there is no
// layout text, for example with the arbitrage formula shown, the list stored earlier stays.
void CCutTechAnalysis::SaveMultiData() {
    CString text;
    if (!GetIndicatorGroupText(&text))
        return;
    const bool instruments = m_view != nullptr && m_view->IsSynchronised(1);
    GetPublicData()->WriteSetting(instruments ? "多合约" : "多周期", "主图指标详细", text, MultiDataFile(),
                                  CString());
}

// Must choose the section by the same test as SaveMultiData. An empty or absent list leaves the
// pane as it is.
void CCutTechAnalysis::LoadMultiData() {
    const bool instruments = m_view != nullptr && m_view->IsSynchronised(1);
    CString text;
    GetPublicData()->ReadSetting(instruments ? "多合约" : "多周期", "主图指标详细", &text, MultiDataFile(),
                                 CString());
    if (text.IsEmpty())
        return;
    ApplyIndicatorText(text);
    ArrangeFigures(m_rect, m_view, 0);
}

// Storing writes the period before the option is looked at, so it reaches the file even when the
// result is 0. Reading gives 0 and leaves *period alone while the option is below 1; with the
// option on it returns 1, and *period changes only if a stored value is found.
int CCutTechAnalysis::RememberPeriod(int* period, int store) {
    CString code;
    if (store) {
        code.Format("%d", *period);
        GetPublicData()->WriteSetting("k线周期", "period", code, UserSettingsFile(), CString());
    }
    if (GetPublicData()->GetOptionInt(26222) < 1)
        return 0;
    if (store) {
        GetPublicData()->WriteSetting("k线周期", "period", code, UserSettingsFile(), CString());
        return 1;
    }
    CString stored;
    if (GetPublicData()->ReadSetting("k线周期", "period", &stored, UserSettingsFile(), CString()))
        *period = std::atoi(stored);
    return 1;
}

void CCutTechAnalysis::ReadNewKLineSetting() {
    CString value;
    // The flag is static and so shared between panes; when the setting is absent it keeps its
    // present value.
    if (GetPublicData()->ReadSetting("NewKLine", "刷新最新柱", &value, UserSettingsFile(), CString()))
        s_bJumpToNewest = std::atoi(value);
}

void CCutTechAnalysis::WriteNewKLineSetting() {
    CString value;
    value.Format("%d", s_bJumpToNewest);
    GetPublicData()->WriteSetting("NewKLine", "刷新最新柱", value, UserSettingsFile(), CString());
}

BOOL CCutTechAnalysis::IsNetValueStock() {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr)
        return FALSE;
    const WORD market = stock->code.market;
    // Tests the top and bottom four bits of the market and ignores the eight between: 0x1004,
    // 0x1008 and 0x1104 match, while 0x1001 and 0x2004 do not.
    return (market & 0xF000) == 0x1000 && ((market & 0xF) == 4 || (market & 0xF) == 8);
}
