/*
 * Builds a chart pane of bar figures, gives it an initial layout and tears it down again.
 * Construction runs in a fixed order: member defaults, then the main bar holder, then figures that
 * draw from that holder, then group heights, and last ChangePeriod with the chosen period.
 * AddFigure is the shared step that creates a figure, binds it to its holder and optionally adds a
 * group and a splitter, so the lists of figures, groups and splitters grow together there. Holders
 * are owned through m_arData, and the figures keep plain pointers into it. On destruction the held
 * bars are offered to the local store before their holders are deleted.
 */
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "lmr/chart/kline/bar_editor_slot.h"
#include "lmr/chart/kline/kline_page_settings.h"
#include "lmr/chart/tables/right_panel_records.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/zov_wizard_data.h"
#include "common/stock/local_data_manager.h"
#include "common/stock/stock_user_info.h"
#include "common/store/data_manager_base.h"

#include <cstdlib>

namespace {

// Same bit as kPriceScaleStyle of the class, so the two constants have to change together.
constexpr DWORD kNoAxisStyle = 0x2000000;
constexpr int kDefaultMargin = 70;
constexpr short kDefaultPriceDecimals = 2;

// The application profile's value, or the fallback when there is no application.
CString ProfileText(const char* section, const char* key) {
    IMarvaneApp* app = GetMarvaneApp();
    return app != nullptr ? app->GetProfileString(section, key, "") : CString();
}

// The fallback covers a missing application only: with an application but no stored entry, atoi of
// the empty text gives 0. The pane passes 10 and each figure passes 4 for the same entry.
int ProfileZoomOr(int noApplication) {
    return GetMarvaneApp() != nullptr ? std::atoi(ProfileText("k线缩放比例", "比例")) : noApplication;
}

// "n,h1,h2,..." as numbers; empty when any piece is not a number.
std::vector<double> ParseHeightList(const CString& text) {
    // "3,0.6,0.2,0.2" gives {3, 0.6, 0.2, 0.2}: the group count first, then one share of the pane
    // height per group. One bad piece discards the whole list, so a caller never gets a half-read
    // layout.
    std::vector<double> values;
    int start = 0;
    // The bound includes the text's length so that an empty text or a trailing comma still yields
    // one empty piece, which is rejected below.
    while (start <= text.GetLength()) {
        int comma = text.Find(',', start);
        if (comma < 0)
            comma = text.GetLength();
        CString piece = text.Mid(start, comma - start);
        piece.Trim();
        char* end = nullptr;
        const double value = std::strtod(piece, &end);
        if (piece.IsEmpty() || end == nullptr || *end != '\0')
            return {};
        values.push_back(value);
        start = comma + 1;
    }
    return values;
}

// The pairs of server period and multiplier that have a bar file of their own; any other multiplier
// would be filed under its base period and overwrite that period's history.
bool HasOwnBarFile(WORD serverPeriod, WORD multiplier) {
    // The pair (0x10, 7) passes, while (0x10, 5) does not and its bars are not written. A new
    // multiplier may be added here once it has a file distinct from its base period's.
    switch (serverPeriod) {
    case 0x10:
        return multiplier == 1 || multiplier == 7 || multiplier == 30 || multiplier == 90 ||
               multiplier == 360;
    case 0x30:
        return multiplier == 1 || multiplier == 3 || multiplier == 6 || multiplier == 12;
    case 0xC0:
        return multiplier == 1;
    default:
        return false;
    }
}

struct ButtonSecondImage {
    int command;
    const char* image;
};

constexpr ButtonSecondImage kSecondImages[] = {
    {26, "Trackingcross.bmp"}, {21, "NewKLine.bmp"}, {25, "NewPriceHide.bmp"}, {23, "Right.bmp"},
    {16, "Left.bmp"},          {3, "Left.bmp"},      {29, "smallview.bmp"}};

} // namespace

// Leaves the pane without a holder or figures: m_pMainData and m_pMainFigure stay null and
// GetDataCount answers -1. CreateMainData has to run before BuildDefaultFigures, which reads the
// holder's code without a null check.
CCutTechAnalysis::CCutTechAnalysis() {
    InitMembers();
}

CCutTechAnalysis::CCutTechAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock, int chartCount,
                                   int period, StockUserInfo*)
    : CCutBase(rect, view) {
    InitMembers();
    m_nZoomRatio = ProfileZoomOr(10);
    m_bSecondStockDefault = 1;
    AddStyle(1);
    m_strPeriodName = "日线";
    // A period outside 1 to 16 becomes 6, the day period; 17 or 0 both end as 6. InitMembers also
    // writes 6, so this assignment has to follow it.
    m_nPeriod = period >= 1 && period <= 16 ? period : 6;
    (void)chartCount;
    CreateMainData(stock);
    m_pMainFigure = AddFigure("KLINE", m_pMainData, kMainFigureId, TRUE, TRUE, FALSE, nullptr);
    // The second instrument is laid over the main figure once overlays exist; until then the pane
    // shows its own instrument alone.
    m_pLastFigure = m_pMainFigure;
    ChangePeriod(m_nPeriod, stock, view, 0);
}

CCutTechAnalysis::CCutTechAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock, int chartCount,
                                   int period, BYTE pageByte, BYTE mode,
                                   std::vector<ZovWizardData*>* groupList)
    : CCutBase(rect, view) {
    InitMembers();
    m_nZoomRatio = ProfileZoomOr(10);
    m_strPeriodName = "日线";
    // BuildTopButtons calls the view without a check of its own, so a pane without a view gets no
    // buttons.
    if (view != nullptr)
        BuildTopButtons();
    m_bPageByte = pageByte;
    AddStyle(1);
    m_nPeriod = period >= 1 && period <= 16 ? period : 6;
    CreateMainData(stock);
    // A page record that keeps the pane's groups builds them, unless the caller gives its own. The
    // pane writes the block as settings and the page keeps it as its K-line section: one layout.
    static_assert(sizeof(KLinePageSettings) == sizeof(KLinePageSection));
    // The page record is read as a KLinePageSettings block; without a view there is none, and the
    // choice below falls through to the default figures.
    const auto* stored =
        view != nullptr ? static_cast<const KLinePageSettings*>(view->GetPageInfo()) : nullptr;
    std::vector<ZovWizardData*> storedGroups;
    if ((groupList == nullptr || groupList->empty()) && stored != nullptr)
        reinterpret_cast<const KLinePageSection*>(stored)->GetWizardList(&storedGroups);
    // The first source with groups wins: the caller's list, then the page record, then the default
    // figures. The mode and chartCount arguments count in the last case alone, and m_nPaneMode
    // must be set before BuildDefaultFigures because that method branches on it.
    if (groupList != nullptr && !groupList->empty()) {
        ApplyIndicatorGroups(0, groupList);
        FreeWizardList(groupList);
    } else if (!storedGroups.empty()) {
        BuildFromPageRecord(*stored, &storedGroups);
        FreeWizardList(&storedGroups);
    } else {
        m_nPaneMode = mode;
        // A chart count outside 1 to 3 is taken as 3. InitLayout comes after the figures because
        // it divides the height by the number of groups and returns at once when there are none.
        BuildDefaultFigures(chartCount >= 1 && chartCount <= 3 ? chartCount : 3);
        InitLayout(0);
    }
    ChangePeriod(m_nPeriod, stock, view, 0);
}

CCutTechAnalysis::~CCutTechAnalysis() {
    // Saving needs the frame and the local data manager still alive, which may not hold while the
    // program closes. It has to stand before the loop that deletes the holders, whose bars it
    // reads.
    if (m_view != nullptr && GetCurrentMainFrame(m_view) != nullptr && GetLocalDataManager() != nullptr)
        SaveHeldBars();
    NotifyBarEditor(nullptr);
    for (OverlayStockData* holder : m_arData)
        delete holder;
    m_arData.clear();
    // The main holder is an entry of m_arData and has just been deleted with it, so the pointer is
    // cleared and not deleted again.
    m_pMainData = nullptr;
    for (CDragObjManager* group : m_arGroups)
        delete group;
    m_arGroups.clear();
    // The compared and the second instrument's holders are deleted by their own pointers, so
    // neither may also be listed in m_arData.
    delete m_pCompareData;
    delete m_pSecondData;
    ClearZoomHistory();
    // A pane closed while a group is maximised still holds the kept layout.
    FreeWizardList(&m_arWizard);
    // The figures are not deleted in this body, and they still point at holders that are gone;
    // clearing the pointer keeps their later teardown from reaching freed bars.
    for (CUODrawObj* figure : m_arFigures) {
        if (auto* kline = dynamic_cast<CDrawTechKLine*>(figure))
            kline->SetStockData(nullptr);
    }
}

// Shared by the constructors and run first in each, since it overwrites values such as the period
// that they then set from their arguments.
void CCutTechAnalysis::InitMembers() {
    m_dataSource = MakeBarSource();
    m_bCursorTips = 1;
    m_dwInfoBoxFlags = kBoxDocked;
    m_nCursorIndex = -1;
    m_nPriceDecimals = kDefaultPriceDecimals;
    m_nPriceUnit = 1000;
    m_nCursorBar = -1;
    SetHelpText("[技术分析]");
    m_nPeriod = 6;
    m_nVolumeUnit = 1;
    m_bAskAccepted = 1;
    ReadNewKLineSetting();
    CString axis;
    // Without a stored setting the right axis is shown; a stored text that is not a number reads
    // as 0 and hides it.
    m_bRightAxis = GetPublicData()->ReadSetting("K线右边纵坐标", "显隐", &axis, UserSettingsFile(), CString())
                       ? std::atoi(axis)
                       : 1;
}

// The main holder is the first entry of m_arData. HasOverlays counts more than one entry as an
// overlay, so this must run once per pane. A null stock gives a holder without an instrument code.
void CCutTechAnalysis::CreateMainData(const StockUserInfo* stock) {
    m_pMainData = new OverlayStockData(this, 0, stock != nullptr ? &stock->code : nullptr);
    m_arData.push_back(m_pMainData);
}

void CCutTechAnalysis::BuildDefaultFigures(int chartCount) {
    // Pane mode 1 shows the main figure alone, without sub-charts, averages or net value.
    if (m_nPaneMode == 1) {
        m_pMainFigure = AddFigure("KLINE", m_pMainData, kMainFigureId, TRUE, TRUE, FALSE, nullptr);
        return;
    }
    // The top four bits of the market word select the set. With a chart count of 3, class 0x4000
    // gets KLINE, VOL and OPI, class 0x8000 gets KLINE, MACD and KDJ, and the others KLINE, VOL
    // and MACD: three groups each time. With a count of 2, class 0x8000 has the main figure alone,
    // as it takes no VOL.
    const int marketClass = m_pMainData->GetCode().market & 0xF000;
    m_pMainFigure = AddFigure("KLINE", m_pMainData, kMainFigureId, TRUE, TRUE, FALSE, nullptr);
    if (marketClass != 0x8000 && chartCount >= 2)
        AddFigure("VOL", m_pMainData, kVolumeFigureId, TRUE, TRUE, FALSE, nullptr);
    if (chartCount >= 3) {
        if (marketClass == 0x4000)
            AddFigure("OPI", m_pMainData, 0, TRUE, TRUE, FALSE, nullptr);
        else
            AddFigure("MACD", m_pMainData, kMacdFigureId, FALSE, TRUE, FALSE, nullptr);
        if (marketClass == 0x8000)
            AddFigure("KDJ", m_pMainData, 0, TRUE, TRUE, FALSE, nullptr);
    }
    // The moving averages and the net value are drawn over the main figure, in its group.
    CDragObjManager* mainGroup = m_pMainFigure != nullptr ? m_pMainFigure->group : nullptr;
    for (const auto& [name, id] : {std::pair<const char*, DWORD>{"MA", 0}, {"净值", kNetValueFigureId}}) {
        CDrawTechKLine* figure = AddFigure(name, m_pMainData, id, FALSE, FALSE, FALSE, nullptr);
        if (figure == nullptr || mainGroup == nullptr)
            continue;
        // These two figures are created without a group, so they are put into the main group by
        // hand; both the group's member list and the figure's own pointer have to be set. The net
        // value starts hidden.
        mainGroup->AddObject(figure->GetObjectID(), FALSE);
        figure->group = mainGroup;
        if (id == kNetValueFigureId)
            figure->SetVisibleByte(0);
    }
    // Drawn on the main figure's scale: their own grid and axis labels would cover the main one's.
    MarkGroupMembers();
}

int CCutTechAnalysis::NextSplitterId() const {
    // The id follows from the number of splitters before the new one is stored: the first gets
    // kFirstId, the second kFirstId + 1. Pushing the splitter first would shift the ids by one.
    return static_cast<int>(CDrawYSplitter::kFirstId + m_arSplitters.size());
}

CDrawTechKLine* CCutTechAnalysis::AddFigure(const char* name, OverlayStockData* data, DWORD figureId,
                                            BOOL withSplitter, BOOL withGroup, BOOL addToView,
                                            CExpression* formula) {
    // Null while the main figure itself is being made. That first figure gets an empty rectangle
    // and the price style; later ones start from the main figure's rectangle and copy its style
    // bit.
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    RECT rect{};
    if (main != nullptr)
        main->GetRect(&rect);
    const RECT margins{kDefaultMargin, 0, 1, 0};
    const bool noAxis = main == nullptr ||
                        (main->GetGraphics() != nullptr && main->GetGraphics()->HasStyle(kNoAxisStyle) != 0);
    auto* figure = new CDrawTechKLine(rect, margins, name, ProfileZoomOr(4), main, formula);
    if (CGraphics* graphics = figure->GetGraphics()) {
        if (noAxis)
            graphics->AddStyle(kNoAxisStyle);
        graphics->RemoveStyle(0x40000);
        graphics->AddStyle(0x20100);
    }
    // Has to precede the group and splitter steps below, which register the figure by its id and
    // compare it with kMainFigureId. With figureId 0 the figure keeps the id it was created with.
    if (figureId != 0)
        figure->AssignObjectID(figureId, 2);
    figure->SetName(name);
    figure->SetStockData(data);
    figure->SetView(m_view);
    figure->SetParent(this);
    figure->SetDataSource(m_dataSource.get());
    figure->pane = this;
    figure->calendar = this;
    figure->SetTitleText(PeriodTitleText(), CString());
    // A name with VOL anywhere in it is scaled by the volume unit without decimals; the rest use
    // the price unit and its decimals.
    if (CString(name).Find("VOL") >= 0)
        figure->SetValueLimits(m_nVolumeUnit, 0, 0);
    else
        figure->SetValueLimits(m_nPriceUnit, m_nPriceDecimals, 0);
    m_arFigures.push_back(figure);
    AddChild(figure);
    if (withGroup) {
        // A chart of its own below the main one can be closed from its title's icon row.
        if (figure->GetObjectID() != kMainFigureId)
            figure->figureType |= CUOMinuteFigure::kCloseIcon;
        auto* group = new CDragObjManager(rect, m_view, this);
        group->AddObject(figure->GetObjectID(), FALSE);
        figure->group = group;
        m_arGroups.push_back(group);
        AddChild(group);
    }
    if (withSplitter) {
        auto* splitter = new CDrawYSplitter(RECT{}, m_view, this);
        splitter->sizeHint[0] = 2;
        splitter->sizeHint[1] = 2;
        splitter->AssignObjectID(static_cast<DWORD>(NextSplitterId()), 1);
        m_arSplitters.push_back(splitter);
        AddChild(splitter);
        m_arObjects.push_back(splitter);
    }
    if (addToView && m_view != nullptr)
        m_view->AddObject(figure);
    m_nFigureCount = static_cast<short>(m_arFigures.size());
    // Every call moves this pointer, so after the default build it stands on the net value figure
    // and not on the lowest chart.
    m_pLastFigure = figure;
    return figure;
}

void CCutTechAnalysis::BuildTopButtons() {
    AddConfiguredButtons("技术-顶部标签按钮");
    static const char* const kSetA[] = {"TrackingcrossTrue.bmp,0,26,,,激活/隐藏 十字光标",
                                        "Left.bmp,0,23,1,,隐藏/显示左视图",
                                        "KlineRightMargin.bmp,0,22,,,调整K线右边边界宽度",
                                        "NewKLineTrue.bmp,0,21,,,开启/关闭 自动跳转至最新柱",
                                        "bigview.bmp,0,29,,,",
                                        "Right.bmp,0,16,,,隐藏/显示右小图",
                                        "NewPriceShow.bmp,0,25,,,显示/隐藏最新价"};
    static const char* const kSetB[] = {"TrackingcrossTrue.bmp,0,26,,,激活/隐藏 十字光标",
                                        "NewKLineTrue.bmp,0,21,,,开启/关闭 自动跳转至最新柱",
                                        "KlineRightMargin.bmp,0,22,,,调整K线右边边界宽度",
                                        "NewPriceShow.bmp,0,25,,,显示/隐藏最新价"};
    static const char* const kSetC[] = {
        "TrackingcrossTrue.bmp,0,26,,,激活/隐藏 十字光标", "KlineRightMargin.bmp,0,22,,,调整K线右边边界宽度",
        "NewKLineTrue.bmp,0,21,,,开启/关闭 自动跳转至最新柱", "Right.bmp,0,3,,,隐藏/显示右小图",
        "NewPriceShow.bmp,0,25,,,显示/隐藏最新价"};
    // A split page with a single chart takes set A, a split page with several charts set B, and
    // everything else set C. The third field of a spec is the command that the button ids below
    // are compared with.
    const bool split = m_view->HasSplitParent() && !m_view->IsInContainerPage();
    const bool multi = m_view->IsMultiChart() != 0;
    std::vector<const char*> set;
    if (split && !multi)
        set.assign(std::begin(kSetA), std::end(kSetA));
    else if (split)
        set.assign(std::begin(kSetB), std::end(kSetB));
    else
        set.assign(std::begin(kSetC), std::end(kSetC));
    for (const char* spec : set) {
        ObjectBitButtom* button = m_buttons1.AddButton(spec, 0);
        if (button == nullptr)
            continue;
        for (const ButtonSecondImage& second : kSecondImages) {
            if (second.command == button->id)
                button->LoadAlternates(second.image);
        }
        // Taken after the alternates are loaded, so that the cross button ends with its ordinary
        // picture as the dark one too.
        if (button->id == 26)
            button->darkImage = button->image;
        // Command 29 stands in set A alone; with the other sets this loop leaves m_pBigViewButton
        // as it was.
        if (button->id == 29)
            m_pBigViewButton = button;
    }
    UpdateBigViewButton();
}

void CCutTechAnalysis::InitLayout(int fromCurrent) {
    const int n = static_cast<int>(m_arGroups.size());
    if (n == 0)
        return;
    // The profile's heights are used only while the pane has none, and only when their leading
    // count equals the present number of groups; a layout stored for three groups is ignored by a
    // pane with two.
    if (m_fGroupHeight[0] <= 0 && (m_view == nullptr || m_view->TestState(2) == 0) &&
        GetMarvaneApp() != nullptr) {
        const std::vector<double> stored = ParseHeightList(ProfileText("日线初始指标组合", "日线初始比例"));
        if (!stored.empty() && static_cast<int>(stored[0]) == n) {
            for (int i = 0; i < kMaxGroups && i < static_cast<int>(stored.size()) - 1; ++i)
                m_fGroupHeight[i] = static_cast<float>(stored[static_cast<size_t>(i) + 1]);
            return;
        }
    }
    const int paneHeight = m_rect.bottom - m_rect.top;
    // Keeps the heights now on screen as shares of the pane: a group of 180 in a pane of 300
    // becomes 0.6. A pane without height skips this, which avoids a division by zero, and goes on
    // to the rules below.
    if (fromCurrent == 1 && paneHeight > 0) {
        for (int i = 0; i < n && i < kMaxGroups; ++i) {
            RECT r{};
            m_arGroups[static_cast<size_t>(i)]->GetRect(&r);
            m_fGroupHeight[i] = static_cast<float>(r.bottom - r.top) / static_cast<float>(paneHeight);
        }
        return;
    }
    // Mode 3 is kKeepHeightsLayout: the stored shares stay as they are.
    if (m_nLayoutMode == 3)
        return;
    if (m_bLayoutPending) {
        m_nLayoutMode = 0;
        return;
    }
    // One share is 1 / (n + 2), because the main group normally takes three. For three groups the
    // share is 0.2 and the heights are 0.6, 0.2 and 0.2. With one or two groups the main one takes
    // 2.8 shares, so two groups get 0.7 and 0.25.
    const float r = 1.0f / static_cast<float>(n + 2);
    for (float& height : m_fGroupHeight)
        height = r;
    // With the second instrument shown, the first two groups are equal at two shares each: 0.5 and
    // 0.5 for two groups, or 0.4, 0.4 and 0.2 for three.
    if (m_pSecondData != nullptr && m_bSecondShown) {
        m_fGroupHeight[0] = 2 * r;
        m_fGroupHeight[1] = m_fGroupHeight[0];
    } else {
        m_fGroupHeight[0] = n > 2 ? 3 * r : 2.8f * r;
    }
}

void CCutTechAnalysis::ShowInfoBox(BOOL show, const RECT& rect) {
    // A request to show is turned into a hide unless the cross cursor is on and enabled in the
    // options, or a floating box exists. The base is still called, so that a box already shown
    // goes away.
    const bool crossShown = GetPublicData()->TestOptionBits(kCrossOption, 0) && m_nCursorMode != 0;
    if (!crossShown && !HasFloatingBox())
        show = FALSE;
    CCutBase::ShowInfoBox(show, rect);
}

CDrawTechKLine* CCutTechAnalysis::FigureWithId(DWORD id) const {
    for (CUODrawObj* figure : m_arFigures) {
        // The search stops at the first figure with the id, and gives null when that object is not
        // a K-line figure.
        if (figure->GetObjectID() == id)
            return dynamic_cast<CDrawTechKLine*>(figure);
    }
    return nullptr;
}

std::vector<CDrawTechKLine*> CCutTechAnalysis::KLineFigures() const {
    std::vector<CDrawTechKLine*> figures;
    for (CUODrawObj* object : m_arFigures) {
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object))
            figures.push_back(figure);
    }
    return figures;
}

CUOMinuteFigure* CCutTechAnalysis::GetMainFigure() {
    return m_pMainFigure;
}

CUOMinuteFigure* CCutTechAnalysis::GetBottomFigure() {
    CUOMinuteFigure* bottom = nullptr;
    for (CDrawTechKLine* figure : KLineFigures()) {
        // Two rectangles, since both figures' bounds are read in one comparison. On equal bottoms
        // the earlier figure stays, and null comes back when no figure is visible.
        RECT r{}, b{};
        if (figure->IsVisible() &&
            (bottom == nullptr || figure->GetRect(&r)->bottom > bottom->GetRect(&b)->bottom))
            bottom = figure;
    }
    return bottom;
}

int CCutTechAnalysis::GetDataCount() {
    // -1 tells a pane without a main figure from one whose figure holds no bars.
    return m_pMainFigure != nullptr ? m_pMainFigure->dataCount : -1;
}

void CCutTechAnalysis::SaveHeldBars() {
    for (OverlayStockData* holder : m_arData)
        SaveHolderBars(holder);
}

void CCutTechAnalysis::SaveHolderBars(OverlayStockData* holder) {
    // The period comes from the pane's last request body, for overlay holders as well; only the
    // instrument code differs between them.
    if (!HasOwnBarFile(m_askBody.serverPeriod, m_askBody.multiplier))
        return;
    // The newest bar of an intraday period is still growing; day, week and month bars are whole.
    const bool keepNewest = m_nPeriod == 6 || m_nPeriod == 7 || m_nPeriod == 8;
    // A holder with 240 bars writes all 240 for periods 6, 7 and 8, and 239 for the others. An
    // empty holder gives 0 or -1, and the check below stops both before the range is built.
    const int count = holder->GetRawCount() - (keepNewest ? 0 : 1);
    if (count <= 0)
        return;
    // The marks are cleared on a copy, so the stored bars carry none while the holder's own bars
    // keep theirs.
    std::vector<StockDay> bars(holder->GetSourceBars(), holder->GetSourceBars() + count);
    for (StockDay& bar : bars) {
        bar.markWord = 0;
        bar.markValue = 0;
    }
    // Copied so that putting in the holder's code leaves the pane's own request body unchanged.
    KLineAskBody body = m_askBody;
    body.code = holder->GetCode();
    CDataManagerBase::SaveAfterCloseData(reinterpret_cast<const BarRequestBody*>(&body), bars.data(), count);
}
