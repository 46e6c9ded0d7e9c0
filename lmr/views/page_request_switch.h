#pragma once
// One process-wide switch of page requests: on while pages may ask for data, off while a page file
// is being loaded (the loader saves it, clears it and puts it back), so half-loaded pages send
// nothing.
#include "platform/base/win_types.h"

BOOL IsPageRequestSwitchOn();
void SetPageRequestSwitch(BOOL on);

// Turns the switch off for its own life and restores what it was.
class PageLoadRequestPause {
public:
    PageLoadRequestPause() : m_saved(IsPageRequestSwitchOn()) { SetPageRequestSwitch(FALSE); }
    ~PageLoadRequestPause() { SetPageRequestSwitch(m_saved); }
    PageLoadRequestPause(const PageLoadRequestPause&) = delete;
    PageLoadRequestPause& operator=(const PageLoadRequestPause&) = delete;

private:
    BOOL m_saved;
};

// The program's shutdown: windows that go then skip what only a running program needs.
BOOL IsProgramClosing();
void SetProgramClosing(BOOL closing);
