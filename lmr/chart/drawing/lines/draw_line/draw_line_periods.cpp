// Which periods show a line and how its anchor times follow a switch between minute bars and day
// bars.
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/stock/market_kind.h"
#include "common/store/store_services.h"

#include <algorithm>

namespace {

// Only the market field is filled in before the tests. The evening-session test runs first, so a
// market that both tests accept counts as EveningSession.
line_periods::NightKind NightKindOf(WORD market) {
    CodeInfo code{};
    code.market = market;
    if (IsOtherSpecialMarketCode(&code))
        return line_periods::NightKind::EveningSession;
    if (IsSpecialMarketCode(&code))
        return line_periods::NightKind::SpecialSession;
    return line_periods::NightKind::None;
}

} // namespace

int CDrawLine::GetHostPeriod() const {
    return host != nullptr ? host->GetPeriod() : -1;
}

BOOL CDrawLine::IsShownInPeriod() const {
    // Slot 0 stands for every period: once it is set, the other flags are not read.
    if (host == nullptr || host->IsTrendFigure() || shownInPeriod[0] != 0)
        return TRUE;
    const int index = line_periods::PeriodCodeToIndex(GetHostPeriod());
    // A period that has no index cannot be switched off, so the line shows there.
    return index < 0 || shownInPeriod[index] != 0;
}

void CDrawLine::InitShownInPeriods() {
    std::copy(std::begin(defaultShownInPeriod), std::end(defaultShownInPeriod), shownInPeriod);
    if (std::any_of(std::begin(defaultShownInPeriod), std::end(defaultShownInPeriod), [](int f) { return f != 0; }))
        return;
    // Reached only when the defaults name no period at all; the line then shows in the period it
    // was drawn in. Index 0 is left out because setting that slot would show the line everywhere.
    if (const int index = line_periods::PeriodCodeToIndex(GetHostPeriod()); index > 0)
        shownInPeriod[index] = 1;
}

// A short list leaves the remaining flags at 0, a negative count copies nothing, and a long one is
// cut at kPeriodFlags so the array is not overrun.
void CDrawLine::SetShownInPeriods(const int* flags, int count) {
    std::fill(std::begin(shownInPeriod), std::end(shownInPeriod), 0);
    std::copy(flags, flags + std::clamp(count, 0, kPeriodFlags), shownInPeriod);
}

// Callers must tell two results apart: TRUE with a count of 0 means a day-class period, while
// FALSE means the count could not be found.
BOOL CDrawLine::GetBarsPerDay(WORD market, int* count) const {
    *count = 0;
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    if (GetCurrentMainFrame() == nullptr || entry == nullptr)
        return FALSE;
    const int period = GetHostPeriod();
    if (line_periods::IsDayClassPeriod(period))
        return TRUE;
    // The division rounds up so that a short last bar still counts: 250 trading minutes in
    // 60-minute bars give (250 + 59) / 60 = 5.
    const int minutes = line_periods::PeriodBarMinutes(period);
    if (minutes <= 0)
        return FALSE;
    *count = (entry->totalMinutes + minutes - 1) / minutes;
    return TRUE;
}

void CDrawLine::OnPeriodChanged(int period, WORD market) {
    ReencodeTimes(period, market, {&anchors.first.x, &anchors.second.x});
    trackAnchors = anchors;
}

void CDrawLine::ReencodeTimes(int period, WORD market, const std::vector<double*>& times) {
    if (host == nullptr || host->IsTrendFigure() || period == anchorPeriod || period == -1 || anchorPeriod == -1)
        return;
    int bars = 0;
    // The count comes from the host's current period, not from the period argument, so the two
    // have to agree when this runs.
    if (!GetBarsPerDay(market, &bars))
        return;
    // A minute period whose single bar covers the whole day is handled like a day period. A switch
    // between two minute periods with more bars matches neither branch and leaves the times alone.
    if (line_periods::IsDayClassPeriod(period) || bars == 1) {
        if (line_periods::IsDayClassPeriod(anchorPeriod))
            return;
        // All or nothing: one time that is not minute-encoded stops the conversion, so the anchors
        // never end up converted only in part.
        if (!std::all_of(times.begin(), times.end(), [](const double* t) { return line_periods::IsMinuteEncoded(*t); }))
            return;
        for (double* t : times)
            MinuteTimeToDay(t, market);
    } else if (line_periods::IsDayClassPeriod(anchorPeriod)) {
        for (double* t : times)
            DayToMinuteTime(t, market);
    }
}

void CDrawLine::MinuteTimeToDay(double* time, WORD market) const {
    // Smaller values are not taken as minute keys and stay unchanged.
    if (*time < 100000000)
        return;
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    if (GetCurrentMainFrame() == nullptr || entry == nullptr)
        return;
    *time = line_periods::MinuteKeyToDayKey(*time, entry->periods[0].open, NightKindOf(market));
}

void CDrawLine::DayToMinuteTime(double* time, WORD market) const {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    int bars = 0;
    // With one bar per day the times stay day keys, matching the bars == 1 case in ReencodeTimes.
    if (GetCurrentMainFrame() == nullptr || entry == nullptr || (GetBarsPerDay(market, &bars) && bars == 1))
        return;
    *time = line_periods::DayKeyToMinuteKey(*time, entry->periods[0].open, entry->periods[1].close, NightKindOf(market));
}
