// The trend pane's menu commands: the day and multi-day trends, the "10%" scale, the flipped price
// axis, removing overlays, and showing or choosing the indicator sub-chart.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"

#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The two keys look alike: kCommandShownKey holds "0" or "1", kCommandFormulaKey the name of the
// chosen formula.
constexpr const char* kCommandIndicatorSection = "分时指标图";
constexpr const char* kCommandShownKey = "显隐";
constexpr const char* kCommandFormulaKey = "显示";
constexpr BYTE kCommandTenPercentMode = 2;

struct TrendCommandFormula {
    UINT command;
    const char* name;
};
// Each name is both the stored setting and the argument of SetIndicatorByName, so it has to suit
// both.
constexpr TrendCommandFormula kTrendCommandFormulas[] = {{kTrendMacdCommand, "MACD"},
                                                         {kTrendRsiCommand, "RSI"},
                                                         {kTrendKdjCommand, "KDJ"},
                                                         {kTrendKdCommand, "KD"}};

// The first `keep` entries behind `skip` moved to the front of a new array of `count` entries.
template <typename T>
void TrendCommandShiftOut(std::vector<T>* series, size_t skip, size_t keep, size_t count) {
    // The series 0 1 2 3 4 with skip 2, keep 3 and count 4 becomes 2 3 4 0: places behind the kept
    // entries are zero.
    std::vector<T> kept(count, T{});
    // A skip at or past the end leaves the new array all zero, and the smallest of the three
    // limits keeps the copy inside both arrays.
    if (skip < series->size())
        std::copy_n(series->begin() + static_cast<std::ptrdiff_t>(skip),
                    std::min({keep, series->size() - skip, count}), kept.begin());
    series->swap(kept);
}

} // namespace

// Commands the pane carries out still return 0. The result is 1 when the scale query finds the
// ten-percent mode on or when the active figure takes the command.
int CCutStockTrend::OnMenu(UINT command, int argument) {
    const bool special = m_view != nullptr && m_view->IsSpecialMode();
    if (command == kShiftFiguresForwardCommand || command == kShiftFiguresBackCommand) {
        ScrollFigures(command == kShiftFiguresForwardCommand ? 1 : -1, 0);
    } else if (command == kStageStatisticsCommand) {
        if (m_view != nullptr)
            m_view->OnViewCommand(static_cast<int>(command), this);
    } else if (command == kTenPercentScaleCommand) {
        // The command's own id as argument asks whether the mode is on; it returns before anything
        // changes and before the active figure is offered the command.
        if (argument == static_cast<int>(kTenPercentScaleCommand))
            return scaleMode == kCommandTenPercentMode ? 1 : 0;
        CDrawTStockTrend::SwitchScaleMode(&valueScale, &scaleMode, argument);
    } else if (command == kDayTrendCommand) {
        // The day count, the held days, the multi-day style and the overlays' days are all cleared
        // before LoadStockState, so the reload finds no earlier days. A special view leaves the
        // stored count alone.
        multiDays = 0;
        if (!special)
            GetPublicData()->WriteSetting(kMultiDaySection, kMultiDayKey, "0", TrendSettingsFile(),
                                          CString());
        ClearDayHeads();
        ClearTrendStyle(TrendStyleMultiDay);
        TrimOverlayDays(1);
        LoadStockState(GetStock());
    } else if (command >= kTwoDaysCommand && command <= kTwelveDaysCommand) {
        // The lowest command of the range gives 1 and the next gives 2: multiDays counts the days
        // before today, as dayHeads does.
        multiDays = static_cast<int>(command - (kTwoDaysCommand - 1));
        if (!special) {
            CString text;
            text.Format("%d", multiDays);
            GetPublicData()->WriteSetting(kMultiDaySection, kMultiDayKey, text, TrendSettingsFile(),
                                          CString());
        }
        // The flag ends as 1 only when the command leaves the tick chart, which also drops the
        // held days and reloads the instrument.
        multiDayReload = 0;
        if (HasStyle(TrendStyleTick)) {
            multiDayReload = 1;
            RemoveStyle(TrendStyleTick);
            ClearDayHeads();
            LoadStockState(GetStock());
        }
        // Asking for more days than are held removes nothing: with 2 held and 9 asked, both stay.
        if (dayHeads.size() > static_cast<size_t>(multiDays))
            DropSurplusDays();
        if (argument == -1) {
            priceSum = lastDataMinute = averageStart = 0;
            totalVolume = totalAmount = 0;
        }
    } else if (command == kDeleteFigureCommand) {
        // The pending flag sends one delete to the overlays and is cleared first, so the next
        // delete goes to the indicator chart again.
        if (overlayMenuPending) {
            overlayMenuPending = 0;
            RemoveOverlays(nullptr, TRUE, TRUE);
        } else {
            SetIndicatorVisibility(kHideTrendIndicatorCommand);
            ReadIndicatorVisibility();
            if (m_view != nullptr) {
                m_view->RecalcLayout();
                RedrawPane();
            }
        }
    } else if (command == kFlipAxisCommand) {
        if (trendFigure != nullptr)
            trendFigure->ToggleFlip();
        // The overlays toggle together with trendFigure, so they keep its direction as long as
        // they started out alike.
        for (const auto& [code, overlay] : overlayMap)
            overlay->ToggleFlip();
        if (m_view != nullptr)
            Layout(m_rect, m_view, 0);
    } else if (command == kHideTrendIndicatorCommand) {
        SetIndicatorVisibility(command);
        ReadIndicatorVisibility();
    } else {
        // Every command not matched above ends here; ids outside the formula table change nothing.
        SetIndicatorFormula(command);
    }
    // The figure under the mouse is offered every command too, also those the pane took.
    if (m_pActiveFigure != nullptr && m_pActiveFigure->IsActive() &&
        m_pActiveFigure->OnCommand(command, argument))
        return 1;
    return 0;
}

// Cuts the oldest days from the front and moves every slot index down by the same amount. With 5
// days held, multiDays 2 and 241 points a day, 3 days or 723 slots go: a filledCount of 1215
// becomes 492 and a pointCount of 1446 becomes 723.
void CCutStockTrend::DropSurplusDays() {
    const int surplusDays = static_cast<int>(dayHeads.size()) - std::max(multiDays, 0);
    if (surplusDays <= 0)
        return;
    dayHeads.erase(dayHeads.begin(), dayHeads.begin() + surplusDays);
    const int surplus = surplusDays * pointsPerDay;
    filledCount = std::max(filledCount - surplus, 0);
    pointCount = std::max(pointCount - surplus, 0);
    averageStart = std::max(averageStart - surplus, 0);
    if (lastDataMinute > surplus)
        lastDataMinute -= surplus;
    // The cursor stays on its minute when that is kept; on a dropped day it goes.
    for (int* cursor : {&cursorIndex, &m_nCursorIndex})
        if (*cursor >= 0)
            *cursor = *cursor >= surplus ? *cursor - surplus : -1;
    // Both counts are already reduced here, so each series shrinks to the new pointCount and
    // carries over just the filled slots that remain.
    const auto skip = static_cast<size_t>(surplus);
    const auto keep = static_cast<size_t>(filledCount);
    const auto count = static_cast<size_t>(pointCount);
    TrendCommandShiftOut(&minutes, skip, keep, count);
    for (std::vector<int>* series : DaySeries())
        TrendCommandShiftOut(series, skip, keep, count);
    // The bars are emptied, not shifted; ApplyMinuteDetails below refills the filled slots when
    // minute details are held.
    minuteBars.assign(count, StockDay{});
    lineMap.ResizeAll(pointCount);
    compareLineMap.ResizeAll(pointCount);
    for (CUODrawObj* object : m_arFigures)
        static_cast<CDrawTechKLine*>(object)->SetDataCount(pointCount);
    ApplyMinuteDetails();
    const StockUserInfo* stock = GetStock();
    if (stock != nullptr)
        basePrice = stock->prevClose;
    FeedFigures(0, 2);
    RedrawPane();
    // This comes last because it cuts the overlays to the filledCount and pointCount set above.
    TrimOverlayDays(0);
}

// Mode 1 empties every overlay. Any other mode drops the oldest days beyond multiDays and leaves
// an overlay without surplus days as it is.
void CCutStockTrend::TrimOverlayDays(int mode) {
    for (const auto& [code, overlay] : overlayMap) {
        if (mode == 1) {
            overlay->dayRecords.clear();
            overlay->dayAnswers.clear();
            overlaySlots[overlay].clear();
            overlayFilled[overlay] = 0;
            overlay->SetDataCount(0);
            continue;
        }
        const int surplusDays = static_cast<int>(overlay->dayRecords.size()) - std::max(multiDays, 0);
        if (surplusDays <= 0)
            continue;
        overlay->dayRecords.erase(overlay->dayRecords.begin(), overlay->dayRecords.begin() + surplusDays);
        // The answers may be fewer than the records, so their own size caps the erase: 3 surplus
        // days with 2 answers erase 2.
        const auto answers = std::min(static_cast<size_t>(surplusDays), overlay->dayAnswers.size());
        overlay->dayAnswers.erase(overlay->dayAnswers.begin(),
                                  overlay->dayAnswers.begin() + static_cast<std::ptrdiff_t>(answers));
        TrendCommandShiftOut(&overlaySlots[overlay], static_cast<size_t>(surplusDays * pointsPerDay),
                             static_cast<size_t>(filledCount), static_cast<size_t>(pointCount));
        overlayFilled[overlay] = filledCount;
        overlay->SetDataCount(pointCount);
        FeedOverlay(overlay, filledCount, 0, m_view);
    }
    RedrawPane();
}

void CCutStockTrend::ReadIndicatorVisibility() {
    CString text;
    // A stored value passes through atoi, so text that is not a number counts as 0. A missing
    // value is written as "1", so that later reads find it.
    if (GetPublicData()->ReadSetting(kCommandIndicatorSection, kCommandShownKey, &text, TrendSettingsFile(),
                                     CString())) {
        indicatorShown = std::atoi(text);
        return;
    }
    GetPublicData()->WriteSetting(kCommandIndicatorSection, kCommandShownKey, "1", TrendSettingsFile(),
                                  CString());
    indicatorShown = 1;
}

void CCutStockTrend::SetIndicatorVisibility(UINT command) {
    // The hide command toggles by the field, not by the file: with indicatorShown 1 it writes "0",
    // otherwise "1". The field itself stays as it was, so callers follow up with
    // ReadIndicatorVisibility.
    const char* value = command == kHideTrendIndicatorCommand && indicatorShown == 1 ? "0" : "1";
    GetPublicData()->WriteSetting(kCommandIndicatorSection, kCommandShownKey, value, TrendSettingsFile(),
                                  CString());
}

void CCutStockTrend::SetIndicatorFormula(UINT command) {
    const auto* formula =
        std::find_if(std::begin(kTrendCommandFormulas), std::end(kTrendCommandFormulas),
                     [command](const TrendCommandFormula& f) { return f.command == command; });
    if (formula == std::end(kTrendCommandFormulas))
        return;
    // The choice is stored before the null check, so it is kept even when the pane has no
    // indicator chart.
    GetPublicData()->WriteSetting(kCommandIndicatorSection, kCommandFormulaKey, formula->name,
                                  TrendSettingsFile(), CString());
    if (indicatorFigure == nullptr)
        return;
    // The recompute follows the switch so that the figure receives the bars under its new formula;
    // it does nothing while no slot is filled.
    indicatorFigure->SetIndicatorByName(formula->name, nullptr);
    ComputeFormulas();
}
