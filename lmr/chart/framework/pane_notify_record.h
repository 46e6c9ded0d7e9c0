#pragma once
// The record a page hands to a pane's command operation with a notification: its kind (5 pan mode
// on, 6 pan off, 11, 12, 14 and 20 a dropped formula, 13 an instrument, 1 and 2 a code, 4 a figure
// to join), the window it is meant for and the object it carries.
#include "platform/base/win_types.h"

struct PaneNotifyRecord {
    enum Kind {
        kCode = 1,
        kCodeList = 2,
        kJoinFigure = 4,
        kPanOn = 5,
        kPanOff = 6,
        kDroppedFormula = 11,
        kNamedPageFirst = 11,
        kReplaceFormula = 12,
        kOverlayStock = 13,
        kNamedPageLast = 13,
        kFormulaData = 14,
        kNewSubChart = 20,
    };
    int kind = 0;
    HWND window = nullptr;
    void* data = nullptr;
    BYTE extra[2] = {};

    // A record that carries nothing is of no use to the page under the mouse.
    BOOL IsValid() const { return data != nullptr; }
};
