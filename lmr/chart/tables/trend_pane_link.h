#pragma once
// What the right-hand panels ask of an intraday trend pane, which lives above them.
#include "platform/base/win_types.h"

class TrendPaneLink {
public:
    virtual ~TrendPaneLink() = default;
    // The day the pane shows (YYYYMMDD), 0 without one.
    virtual DWORD GetShownDate() = 0;
    // Told when the tab showing the pane becomes current (1) or stops being current (0).
    virtual void NotifyActive(BOOL active) = 0;
};
