/*
 * Keeps two independent process-wide flags; at start page requests are on and the program does not
 * count as closing.
 */
#include "lmr/views/page_request_switch.h"

namespace {
BOOL g_pageRequestSwitch = TRUE;
BOOL g_programClosing = FALSE;
} // namespace

BOOL IsPageRequestSwitchOn() {
    return g_pageRequestSwitch;
}

void SetPageRequestSwitch(BOOL on) {
    g_pageRequestSwitch = on;
}

BOOL IsProgramClosing() {
    return g_programClosing;
}

void SetProgramClosing(BOOL closing) {
    g_programClosing = closing;
}
