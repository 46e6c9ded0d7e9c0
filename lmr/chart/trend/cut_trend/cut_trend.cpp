/*
 * Builds the figures, bars and title buttons of a one-instrument intraday chart and starts its day
 * afresh when the instrument or the date changes. ChangeStock works out the shape of the day, such
 * as slots, lead points, start and end, and LoadStockState then sets the reference price, empties
 * the series and feeds the figures. Slot times are worked out from that same number of slots per
 * day. Timers are matched by id against the set of living panes, which the constructors join and
 * the destructor leaves.
 */
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/main_window_text.h"
#include "common/store/indicator_bar_time.h"
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/last_trend_average.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/draw_news_info.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_market_tests.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <set>


namespace {

constexpr DWORD kTrendPaneOptionAxisless = 0x800;
constexpr int kTrendPaneSettingsFolder = 4;
constexpr int kTrendPaneSideSettingsFolder = 50;
constexpr int kTrendPanePageTypeHistory = 2;
constexpr size_t kTrendPaneKindDelayWordAt = 66;
constexpr SHORT kTrendPaneNoDelay = -1;
constexpr int kTrendPaneMinutesOfWholeDay = 1440;

// Every trend pane alive: timer procedures find their pane here, never through a freed address.
std::set<CCutStockTrend*>& TrendPaneLivePanes() {
    static std::set<CCutStockTrend*> panes;
    return panes;
}

CString TrendPaneIndicatorFormulaSetting(int folder) {
    CString name;
    GetPublicData()->ReadSetting("分时指标图", "显示", &name,
                                 GetUserPath(folder, 0) + "UserSeting\\UserSeting.ini", CString());
    return name;
}

// The picture a title button gets besides its own, found by the button's command. A button whose
// command is not listed keeps its one picture.
struct TrendPaneSecondImage {
    int command;
    const char* image;
};
constexpr TrendPaneSecondImage kTrendPaneSecondImages[] = {
    {23, "Right.bmp"}, {29, "smallview.bmp"}, {16, "Left.bmp"}, {3, "Left.bmp"}, {25, "NewPriceHide.bmp"}};

} // namespace

CCutStockTrend::CCutStockTrend() {
    ResetTrendState();
    dataSource = MakeBarSource();
    TrendPaneLivePanes().insert(this);
}

CCutStockTrend::CCutStockTrend(const RECT& rect, CUOView* view, StockUserInfo* stock, DWORD style)
    : CCutBase(rect, view) {
    ResetTrendState();
    dataSource = MakeBarSource();
    TrendPaneLivePanes().insert(this);
    // The styles and the margin must be in place before CreateFigures, which picks margins,
    // graphics styles and buttons by them.
    AddStyle(1 | style);
    historyMargin = (style & kMarginStyles) != 0 ? 1 : 0;
    CreateFigures(stock, view);
    // The base joined the view before this pane's own listening was in place.
    JoinAnswers(view);
}

CCutBase* CCutStockTrend::CreatePanelPane(const RECT& rect, CUOView* view, StockUserInfo* stock,
                                          DWORD style) {
    return new CCutStockTrend(rect, view, stock, style);
}

CCutStockTrend::~CCutStockTrend() {
    KillTimers();
    TrendPaneLivePanes().erase(this);
    // Named with its class because a derived part is already gone at this point and its override
    // could not run.
    CCutStockTrend::FreeData();
}

void CCutStockTrend::FreeData() {
    KillTimers();
    dayHeads.clear();
    overlayMap.clear();
    overlaySlots.clear();
    overlayFilled.clear();
    CCutBase::FreeData();
    // These pointers are second references to figures registered through AddFigure, so they are
    // cleared after the base has let go of its objects and not deleted here.
    trendFigure = compareTrendFigure = nullptr;
    volumeFigure = nullptr;
    indicatorFigure = nullptr;
    volumeRatioFigure = nullptr;
    buySellPowerFigure = nullptr;
    totalHoldingFigure = nullptr;
    newsInfoFigure = nullptr;
    scaleFigure = mainVolumeFigure = nullptr;
}

CCutStockTrend* CCutStockTrend::FindLivePane(UINT_PTR timerId) {
    // An idle timer slot holds 0, so a search for 0 would match a pane that has no timer running.
    if (timerId == 0)
        return nullptr;
    for (CCutStockTrend* pane : TrendPaneLivePanes()) {
        if (pane->askTimerId == timerId || pane->timerId == timerId)
            return pane;
    }
    return nullptr;
}

// Turns a periodic timer into a single shot. The timer is killed first, even when its pane is
// gone. The slot tells a pane's two timers apart: an id found in askTimerId gives nothing when the
// caller asked for timerId. Clearing the slot keeps KillTimers from later ending a timer that has
// been given the same id.
CCutStockTrend* CCutStockTrend::TakeFiredTimer(HWND window, UINT_PTR id, UINT_PTR CCutStockTrend::*slot) {
    KillTimer(window, id);
    CCutStockTrend* pane = FindLivePane(id);
    if (pane == nullptr || pane->*slot != id)
        return nullptr;
    pane->*slot = 0;
    return pane;
}

void CCutStockTrend::KillTimers() {
    const HWND window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
    // A price mark whose timer ends here ends with it.
    if (timerId != 0) {
        blinkOn = 0;
        priceDirection = -1;
    }
    // Zeroed ids make a second call harmless, which the destructor relies on: it calls this itself
    // and again through FreeData.
    for (UINT_PTR* id : {&askTimerId, &timerId}) {
        if (*id != 0)
            KillTimer(window, *id);
        *id = 0;
    }
}

// The state before any instrument: 240 slots a day, a price unit of 1000 and two decimals stand in
// until ChangeStock and LoadStockState replace them. It sets timerId to 0 without stopping a
// timer, so it suits only a pane that has none running, as in the constructors.
void CCutStockTrend::ResetTrendState() {
    FreeStockCopy();
    prevCloseOverride = 0;
    priceSum = priceSum2 = 0;
    lastDataMinute = averageStart = multiDays = tickSize = 0;
    pointCount = filledCount = 0;
    totalVolume = totalAmount = 0;
    zoomStep = -1;
    handSize = 100;
    priceUnit = 1000.0f;
    priceDecimals = 2;
    pointsPerDay = 240;
    // The compare chart always asks the server for the same four lines: lines 0 and 26 and two
    // empty slots.
    compareLineMap.SetFixedIds(0, 26, -1, -1);
    trendHead.Init();
    infoLoaded = infoShown = 0;
    infoList.reset();
    valueScale = 0;
    timerId = 0;
    bigViewButton = nullptr;
    blinkOn = hasLeadPoints = leadPoints = lastPrice = 0;
    priceDirection = -1;
    leadAverage = 0;
    cursorIndex = -1;
    m_nCursorIndex = -1;
    m_ptCross = POINT{-1, -1};
}

// The figure gets its parent, view and pane before it enters the two lists, so nothing that walks
// them meets one half set up.
void CCutStockTrend::AddFigure(CIntradayFigure* figure) {
    figure->SetParent(this);
    figure->SetView(m_view);
    figure->SetTrendPane(this);
    m_arFigures.push_back(figure);
    AddChild(figure);
}

CDrawYSplitter* CCutStockTrend::AddSplitter(DWORD id) {
    auto* bar = new CDrawYSplitter(RECT{}, m_view, this);
    bar->sizeHint[0] = 2;
    bar->sizeHint[1] = 2;
    bar->AssignObjectID(id, 2);
    m_arObjects.push_back(bar);
    AddChild(bar);
    return bar;
}

void CCutStockTrend::CreateFigures(StockUserInfo* stock, CUOView* view) {
    if (view == nullptr)
        return;
    // Values 48 to 51 choose the bottom chart, as the table in UpdateMenu shows. The small pane is
    // fixed at 48; others take the low byte of the page flags, so 0x0131 gives 49.
    bottomChart = HasStyle(TrendStyleSmall) ? 48 : static_cast<int>(view->GetPageRecord()->flags & 0xFF);
    const RECT margins{0, 0, historyMargin, 0};
    const bool axisless = GetPublicData()->TestOptionBits(kTrendPaneOptionAxisless, 0) != 0;

    trendFigure = new CDrawTStockTrend(RECT{}, margins, 0);
    AddFigure(trendFigure);
    if (view->GetViewType(nullptr) == kTrendPanePageTypeHistory)
        trendFigure->SetHelpText("[历史分时走势]");
    CGraphics* price = trendFigure->GetGraphics();
    if (HasStyle(TrendStyleSmall)) {
        price->AddStyle(0x2020040);
        price->RemoveStyle(0x10010);
    } else if (HasStyle(TrendStyleMultiDay)) {
        price->AddStyle(0x20000);
        price->RemoveStyle(0x50000);
    } else {
        price->AddStyle(0x40);
    }
    // Comes after the style branches so that it holds for each of them. On a multi-day pane it
    // puts back the 0x40000 bit that the branch above removed.
    if (axisless) {
        price->AddStyle(0x2060040);
        price->RemoveStyle(0x14010);
    }
    scaleFigure = trendFigure;

    volumeFigure = new CDrawTVolume(RECT{}, margins, 0x88080);
    AddFigure(volumeFigure);
    CGraphics* volume = volumeFigure->GetGraphics();
    if (HasStyle(TrendStyleSmall))
        volume->RemoveStyle(0x10010);
    else if (HasStyle(TrendStyleMultiDay))
        volume->RemoveStyle(0x50000);
    if (axisless)
        volume->RemoveStyle(0x10010);

    indicatorFigure = new CDrawTIndex(RECT{}, margins, 0x88080);
    AddFigure(indicatorFigure);
    // ChangeStock sets the indicator again from the other settings folder, so this choice lasts
    // only when there is no instrument or no main frame.
    indicatorFigure->SetIndicatorByName(TrendPaneIndicatorFormulaSetting(kTrendPaneSideSettingsFolder),
                                        nullptr);
    // The same figure under a second pointer, as with scaleFigure and trendFigure; FreeData has to
    // clear both.
    mainVolumeFigure = volumeFigure;

    volumeRatioFigure = new CDrawTVolumeRatio(RECT{}, margins);
    AddFigure(volumeRatioFigure);
    totalHoldingFigure = new CDrawTTotalHolding(RECT{}, margins);
    AddFigure(totalHoldingFigure);
    newsInfoFigure = new CDrawNewsInfo(RECT{}, margins, 0x88080);
    AddFigure(newsInfoFigure);
    compareTrendFigure = new CDrawTStockTrend(RECT{}, margins, 0);
    AddFigure(compareTrendFigure);
    buySellPowerFigure = new CDrawTBuySellPower(RECT{}, margins);
    AddFigure(buySellPowerFigure);

    // Bars know their neighbours by object id, so the figures have to exist first. The volume
    // figure borders both bars: below the first and above the second.
    CDrawYSplitter* first = AddSplitter(CUOBase::kSplitterIdFirst);
    first->AddUpperNeighbour(trendFigure->GetObjectID());
    first->AddLowerNeighbour(volumeFigure->GetObjectID());
    CDrawYSplitter* second = AddSplitter(CUOBase::kSplitterIdFirst + 1);
    second->AddUpperNeighbour(volumeFigure->GetObjectID());
    second->AddLowerNeighbour(indicatorFigure->GetObjectID());

    if (!HasStyle(kNoButtonStyles))
        BuildTitleButtons(view);
    // Last, because it hands the instrument to the trend figure and feeds the figures, which must
    // all be there by then.
    ChangeStock(stock);
}

void CCutStockTrend::BuildTitleButtons(CUOView* view) {
    AddConfiguredButtons("分时-顶部标签按钮");
    // The third field of a spec is the command by which the second picture is found: the button
    // "Left.bmp,0,23" gets "Right.bmp". AddButton may return null, which is passed on to the
    // caller.
    const auto add = [](CDrawBitBut& row, const char* spec) {
        ObjectBitButtom* button = row.AddButton(spec, 0);
        if (button == nullptr)
            return button;
        for (const TrendPaneSecondImage& second : kTrendPaneSecondImages) {
            if (second.command == button->id)
                button->LoadAlternates(second.image);
        }
        return button;
    };
    // A pane inside a container page counts as not split, whatever its state. In special mode a
    // split view gets no side buttons, so bigViewButton stays null there, as it does in an unsplit
    // view.
    const bool split = (view->TestState(2) != 0 || view->HasSplitParent()) && !view->IsInContainerPage();
    if (split) {
        if (!view->IsSpecialMode()) {
            add(m_buttons1, "Left.bmp,0,23,1,,隐藏/显示左视图");
            bigViewButton = add(m_buttons1, "bigview.bmp,0,29,,,");
            add(m_buttons1, "Right.bmp,0,16,,,隐藏/显示右小图");
        }
    } else {
        add(m_buttons1, "Right.bmp,0,3,,,隐藏/显示右小图");
    }
    add(m_buttons3, "NewPriceShow.bmp,0,25,,,显示/隐藏最新价");
}

// Gives 0 without an instrument. The cast is needed because GetStock is not const; the record is
// only read.
WORD CCutStockTrend::Market() const {
    const StockUserInfo* stock = const_cast<CCutStockTrend*>(this)->GetStock();
    return stock != nullptr ? stock->code.market : 0;
}

BOOL CCutStockTrend::IsFuturesOrForeign() const {
    const WORD cls = MarketClassOf(Market());
    return cls == 0x4000 || cls == 0x5000;
}

// Moves the pane to another instrument. Returns -1 for a null instrument, 0 without a main frame
// or when LoadStockState fails, and 1 otherwise; note that -1 also passes a plain truth test.
BOOL CCutStockTrend::ChangeStock(StockUserInfo* stock) {
    if (stock == nullptr)
        return -1;
    if (IsSpecialGoldMarket(stock->code.market)) {
        // The gold window is told exactly the six code characters of the instrument.
        CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
        char text[9] = "1&";
        // The code is copied as six bytes and the text ended by hand, so no terminator is needed
        // in the record. Two characters, six and the terminator fill the nine bytes: code 1A0001
        // gives "1&1A0001".
        std::memcpy(text + 2, stock->code.code, 6);
        text[8] = '\0';
        if (frame != nullptr && frame->GetFrameWindow() != nullptr)
            messages::SendMainWindowText(frame->GetFrameWindow(), main_offset::GoldInstrument, text);
    }
    if (HasStyle(TrendStyleTick))
        RemoveOverlays(nullptr, FALSE, TRUE);
    if (GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    const MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
    pointsPerDay = TrendPointsPerDay(stock->code.market);
    const SHORT delay = kind != nullptr
                            ? ReadFieldWithin<SHORT>(kind, sizeof(MarketKindEntry), kTrendPaneKindDelayWordAt)
                                  .value_or(kTrendPaneNoDelay)
                            : kTrendPaneNoDelay;
    // The mark for no delay is -1, not 0. A word of 900 gives 15 lead points, while a word of 0
    // still sets hasLeadPoints, with none of them.
    hasLeadPoints = delay != kTrendPaneNoDelay ? 1 : 0;
    leadPoints = delay != kTrendPaneNoDelay ? delay / 60 : 0;
    if (!HasStyle(TrendStyleTick))
        tickSize = 0;
    CTime start;
    CTime end;
    if (MinuteIndexToTime(start, stock->code.market, 0, FALSE))
        dayStartTime = start.GetTime();
    // The last slot closes the day; a whole day of minutes ends a minute before its first.
    if (MinuteIndexToTime(end, stock->code.market, pointsPerDay - 1, FALSE))
        dayEndTime = end.GetTime() - (pointsPerDay == kTrendPaneMinutesOfWholeDay ? 59 : 0);
    SetStock(stock);
    // An override left from the previous instrument would otherwise become the reference price of
    // the new one in LoadStockState.
    prevCloseOverride = 0;
    if (trendFigure != nullptr) {
        trendFigure->SetView(m_view);
        trendFigure->SetStock(stock);
        trendFigure->SetReferenceOverride(&prevCloseOverride);
    }
    if (RemoveOverlaysOfOtherDays())
        WarnOtherTradingDay();
    const int loaded = LoadStockState(GetStock());
    priceSum = 0;
    lastDataMinute = averageStart = 0;
    totalVolume = totalAmount = 0;
    // This value lives outside the pane and is shared by all panes, so the resets of the pane's
    // own members do not reach it.
    LastTrendAverage::value = 0;
    if (indicatorFigure != nullptr)
        indicatorFigure->SetIndicatorByName(TrendPaneIndicatorFormulaSetting(kTrendPaneSettingsFolder),
                                            nullptr);
    return loaded;
}

// Puts the pane back to an empty day of the instrument. When the market has no bourse information
// the result is 0: decimals, unit and reference are already set by then, but series, lines and
// layout stay as they were.
int CCutStockTrend::LoadStockState(StockUserInfo* stock) {
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    priceDecimals = GetCodeDecimals(&stock->code);
    priceUnit = static_cast<float>(GetCodePriceUnit(&stock->code));
    // A history pane takes the previous close of the day it shows and falls back on the
    // instrument's own when the day header holds 0. Other panes prefer the override in the same
    // way.
    if (HasStyle(TrendStyleHistory))
        basePrice = trendHead.head.day.prevClose != 0 ? trendHead.head.day.prevClose : stock->prevClose;
    else
        basePrice = prevCloseOverride != 0 ? prevCloseOverride : stock->prevClose;
    for (CDrawTechKLine* figure :
         {static_cast<CDrawTechKLine*>(trendFigure), static_cast<CDrawTechKLine*>(indicatorFigure),
          static_cast<CDrawTechKLine*>(compareTrendFigure)}) {
        if (figure != nullptr)
            figure->SetValueLimits(static_cast<int>(priceUnit), priceDecimals, FALSE);
    }
    if (totalHoldingFigure != nullptr)
        totalHoldingFigure->stockRecord = stock;
    if (GetBourseInfo(stock->code.market) == nullptr)
        return 0;
    // Forced, so that an equal slot count still gets new series for the new instrument. It goes
    // back to the slots of one day and must come before the ResizeAll calls, which use pointCount.
    AllocateSeries(pointsPerDay, 1);
    cursorIndex = -1;
    m_nCursorIndex = -1;
    // These styles show the market's current trade date. Other panes keep the date and caption
    // that SetTrendDate gave them before it called this method.
    if (HasStyle(0x84000)) {
        const int date = GetMarketTradeDate(stock);
        trendHead.head.day.date = date;
        dateCaption = DateCaptionOf(date);
    }
    // Only the remainder of the day header is cleared. Its date and previous close are fields of
    // their own and stay.
    std::memset(trendHead.head.day.rest, 0, sizeof(trendHead.head.day.rest));
    std::memset(trendHead.head.reserved, 0, sizeof(trendHead.head.reserved));
    totalAmount = 0;
    filledCount = 0;
    dayHeads.clear();
    std::fill(minutes.begin(), minutes.end(), TrendMinuteRecord{0, 0, 0});
    lineMap.DeleteAll();
    lineMap.AddLines({0, 26});
    lineMap.ResizeAll(pointCount);
    compareLineMap.DeleteAll();
    compareLineMap.AddLines({27});
    compareLineMap.ResizeAll(pointCount);
    // AllocateSeries has fed the figures already, but before the minutes were cleared and the
    // lines rebuilt, so they are fed once more from the emptied state.
    FeedFigures(0, 2);
    LoadBarSource(dataSource.get(), nullptr, 0);
    infoLoaded = infoShown = 0;
    infoList.reset();
    zoomStep = -1;
    if (!::IsRectEmpty(&m_rect))
        Layout(m_rect, m_view, 0);
    return 1;
}

// Returns FALSE for a refused count and leaves everything alone. An unchanged count keeps the
// present data unless force is set. After an allocation the figures are fed again, since what they
// had belonged to the former series.
BOOL CCutStockTrend::AllocateSeries(int count, int force) {
    if (IsSeriesCountRefused(count))
        return FALSE;
    if (count == pointCount && !force)
        return TRUE;
    AllocateDaySeries(count);
    FeedFigures(0, 2);
    return TRUE;
}

int CCutStockTrend::ShowsInfoMarks() {
    if (m_view != nullptr && m_view->IsSpecialMode())
        return 0;
    return HasStyle(TrendStyleSmall | TrendStyleHistory | TrendStyleMultiDay | TrendStyleDateCaption) ? 0 : 1;
}

void CCutStockTrend::UpdateMenu(CMenu* menu) {
    if (menu == nullptr)
        return;
    // A radio group is marked between its first and last items as the menu holds them: without the
    // holdings chart the group ends one item earlier, and the menus offer up to ten days.
    const bool futures = MarketClassOf(Market()) == 0x4000;
    // The item goes before the group is marked, because the range passed to CheckMenuRadioItem has
    // to end at an item the menu still holds.
    if (!futures)
        menu->DeleteMenu(kOpenInterestBottomChartCommand, MF_BYCOMMAND);
    const UINT lastChart = futures ? kOpenInterestBottomChartCommand : kBuySellForceBottomChartCommand;
    const int marks[][2] = {{48, kTrendBottomChartCommand},
                            {49, kBuySellForceBottomChartCommand},
                            {50, kVolumeRatioBottomChartCommand},
                            {51, kOpenInterestBottomChartCommand}};
    for (const auto& mark : marks) {
        if (mark[0] == bottomChart)
            menu->CheckMenuRadioItem(kTrendBottomChartCommand, lastChart, static_cast<UINT>(mark[1]),
                                     MF_BYCOMMAND);
    }
    // multiDays counts from the two-day item: 1 marks kTwoDaysCommand itself and 9 the command
    // eight further on, while 0 marks the one-day trend.
    if (HasStyle(TrendStyleMultiDay))
        menu->CheckMenuRadioItem(kDayTrendCommand, kTenDaysCommand,
                                 multiDays != 0 ? kTwoDaysCommand - 1 + multiDays : kDayTrendCommand,
                                 MF_BYCOMMAND);
}

int CCutStockTrend::GetReference() const {
    return basePrice;
}

long CCutStockTrend::GetSlotTime(int slot) const {
    if (slot < 0 || slot >= pointCount)
        return 0;
    // A tick pane has no fixed minute grid, so the time is read from the slot's own record.
    if (HasStyle(TrendStyleTick))
        return SlotLink(minutes[static_cast<size_t>(slot)]);
    // Each earlier day of a multi-day trend is dated by its own day head, as its texts are: the
    // days before a Monday are the Friday and the days before it, not the weekend.
    if (HasStyle(TrendStyleMultiDay)) {
        long packed = 0;
        return GetSlotDateTime(slot, &packed) ? packed : 0;
    }
    const WORD market = Market();
    // At least 1, so that the remainder and the division below never divide by zero.
    const int day = std::max(pointsPerDay, 1);
    CTime time;
    if (!MinuteIndexToTime(time, market, slot % day, FALSE))
        return 0;
    // Earlier days of a multi-day trend lie before today's slots.
    const int daysBack = (pointCount - 1 - slot) / day;
    // With 240 slots a day and 480 points, slot 239 gives (480 - 1 - 239) / 240 = 1 day back and
    // slot 240 gives 0. Each day back takes off 86400 seconds.
    const CTime shifted(time.GetTime() - static_cast<time_t>(daysBack) * 86400);
    return static_cast<long>(MinuteStampOf(shifted.GetTime()));
}

// TRUE means that the slot lies in the series and the day has some data, not that this slot is
// filled. The time handed back is 0 when GetSlotTime cannot work one out.
BOOL CCutStockTrend::GetMinuteTime(int index, long* time) const {
    if (index < 0 || filledCount <= 0 || time == nullptr || index >= pointCount)
        return FALSE;
    *time = GetSlotTime(index);
    return TRUE;
}

int CCutStockTrend::IsAfterDayEnd(WORD market) {
    // Works the end out only when ChangeStock has not set it, and keeps the result. From then on
    // the market argument has no effect.
    if (dayEndTime == 0) {
        const WORD word = market != 0 ? market : Market();
        const MarketKindEntry* kind = GetMarketTypeEntry(word);
        if (kind == nullptr || kind->totalMinutes <= 0)
            return 0;
        CTime end;
        if (!MinuteIndexToTime(end, word, TrendPointsPerDay(word) - 1, FALSE))
            return 0;
        dayEndTime = end.GetTime();
    }
    return CTime::GetCurrentTime().GetTime() > dayEndTime ? 1 : 0;
}

CString CCutStockTrend::DateCaptionOf(int date) {
    static const char* const kWeekdays[] = {"星期日", "星期一", "星期二", "星期三",
                                            "星期四", "星期五", "星期六"};
    CString caption;
    if (!IsValidTradeDate(date))
        return caption;
    // The date is packed as year * 10000 + month * 100 + day. Noon keeps the weekday clear of any
    // shift around midnight. GetDayOfWeek starts at 1 for Sunday, hence the - 1: a 6 reads entry
    // 5, "星期五".
    const CTime day(date / 10000, date / 100 % 100, date % 100, 12, 0, 0);
    caption.Format("%04d/%02d/%02d %s", date / 10000, date / 100 % 100, date % 100,
                   kWeekdays[day.GetDayOfWeek() - 1]);
    return caption;
}

void CCutStockTrend::SetTrendDate(const TrendDayHeader* day) {
    if (day != nullptr) {
        // Copied before LoadStockState runs, because a history pane takes its reference price from
        // this header.
        trendHead.head.day = *day;
        dateCaption = DateCaptionOf(day->date);
        LoadStockState(GetStock());
        return;
    }
    // Without a day the header is only reset and dated with the market's current trade date. The
    // series and the caption are not reloaded on this path, and without an instrument the date
    // stays as Init left it.
    trendHead.Init();
    trendHead.pointCount = 0;
    const StockUserInfo* stock = GetStock();
    if (stock != nullptr && GetCurrentMainFrame(m_view) != nullptr &&
        GetBourseInfo(stock->code.market) != nullptr)
        trendHead.head.day.date = GetBourseInfo(stock->code.market)->tradeDate;
}
