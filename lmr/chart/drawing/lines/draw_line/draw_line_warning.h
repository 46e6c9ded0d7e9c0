#pragma once
// The alert line: a dotted horizontal line across the chart at a price, labelled "预警", that
// stands for a price alarm of the chart's instrument in the alarm list. Placing, moving or editing
// it makes or updates its alarm (the limit on the side away from the last close); the figure
// removes the line once its alarm is gone, and deleting the line takes its alarm away.
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"

class PriceAlarmService;
struct CodeInfo;

class CDrawLWarning : public CDrawLRect {
public:
    static constexpr const char* kToolName = "预警线";

    CDrawLWarning(const RECT& rect, DrawLineHost* host);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override { return 2; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    int AdjustMoveRect(RECT* rect) override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    int SaveLines() override;

    // Makes or updates the line's alarm.
    void UpdateAlarm();
    // Whether the alarm list no longer holds the line's alarm enabled.
    bool IsAlarmGone() const;
    // Takes the line's alarm out of the list (the first record with its id).
    void TakeAlarm() const;
    // The decimal digits of the instrument's price unit less one; -1 without an instrument.
    int GetPriceDigits(int* digits, short* decimals) const;

    LONGLONG alarmId = 0;
    int alarmAdded = 0;
    int editing = 0;

private:
    // Appends or updates the record of the line's alarm.
    void StoreAlarm(PriceAlarmService& service, const CodeInfo& code);
    // An id from the clock, moved on past the ids the alarm list already holds.
    static LONGLONG NewAlarmId();
};
