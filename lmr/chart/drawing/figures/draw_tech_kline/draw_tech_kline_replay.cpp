// The K-line figure's replay of its history: the window jumps to the first bar at a small fixed
// zoom, and the replay controller moves the last bar shown step by step; stopping puts the window
// and the zoom back where they were. And the throttle of live indicator recalculation.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

#include "lmr/tables/command_ids.h"
#include "platform/base/win_time.h"

#include <algorithm>

namespace {

// The zoom step of a replay, and the move hint that lets the indicator range follow the window.
constexpr int kReplayZoomStep = 6;
constexpr BYTE kReplayMoveHint = 17;
// Day bars carry yyyymmdd; minute bars (yyyymmdd - 19900000) * 10000 + hhmm.
constexpr DWORD kReplayLastDayDate = 99991231;
constexpr DWORD kMinuteStampBase = 19900000;

} // namespace

CReplayer* CDrawTechKLine::StartReplay() {
    replaying = 1;
    replayFirst = 0;
    replayBase = 0;
    replayEnd = GetVisibleEnd();
    replayPos = 0;
    const MoveHint hint{kReplayMoveHint};
    MoveView(m_view, 0, &hint);
    replaySavedWidth = barWidth;
    replayZoomStep = kReplayZoomStep;
    SetZoom(kReplayZoomStep, nullptr, nullptr, -1);
    SetFirstVisible(m_view, 0, TRUE);
    Invalidate(m_view);
    return this;
}

CReplayer* CDrawTechKLine::StopReplay() {
    const MoveHint hint{kReplayMoveHint};
    // The zoom step that gives the width in force before the replay, then the window that ends
    // where it ended.
    int step = 0;
    while (step < kStepsA - 1 && kZoomTableA[step] < replaySavedWidth)
        ++step;
    SetZoom(step, nullptr, nullptr, -1);
    MoveView(m_view, replayEnd - visibleCount, &hint);
    replaying = 0;
    replayEnd = 0;
    replayBase = 0;
    replayPos = 0;
    Invalidate(m_view);
    return this;
}

void CDrawTechKLine::StepReplay(int step) {
    const int old = replayPos;
    replayPos = std::clamp(replayPos + step, 0, std::max(replayEnd - replayBase, 0));
    if (replayPos == old)
        return;
    const int p = replayPos + replayBase;
    const MoveHint hint{kReplayMoveHint};
    if (p < replayFirst) {
        replayFirst = p;
        MoveView(m_view, p, &hint);
    } else if (p - replayFirst > visibleCount) {
        replayFirst = p - visibleCount;
        MoveView(m_view, replayFirst, &hint);
    } else if (indicator && IndicatorHasStyleCommand(kCandleChartCommand)) {
        indicator->CalcRange(this, replayFirst, p, 1);
    }
    Invalidate(m_view);
}

int CDrawTechKLine::FindReplayIndex(const void* timeRecord) {
    const int count = std::min(dataCount, replayEnd - replayBase);
    if (bars == nullptr || timeRecord == nullptr || count <= 0)
        return -1;
    const auto* moment = static_cast<const SYSTEMTIME*>(timeRecord);
    const DWORD day = moment->wYear * 10000u + moment->wMonth * 100u + moment->wDay;
    DWORD key = day;
    if (bars[replayBase].date > kReplayLastDayDate) {
        if (day < kMinuteStampBase)
            return -1;
        key = (day - kMinuteStampBase) * 10000u + moment->wHour * 100u + moment->wMinute;
    }
    for (int i = 0; i < count; ++i)
        if (bars[replayBase + i].date >= key)
            return i;
    return count - 1;
}

int CDrawTechKLine::CanRecalcNow() {
    const ULONGLONG now = ::GetTickCount64();
    if (lastCalcTime != 0 && now - lastCalcTime < kRecalcInterval)
        return 0;
    lastCalcTime = now;
    return 1;
}
