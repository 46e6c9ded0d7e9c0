/*
 * Passes the frame to the installed maker, or gives null without one.
 */
#include "lmr/frame/main_title_strip.h"

CControlBar* MakeMainTitleStrip(CFrameWnd* frame) {
    return MainTitleStripMaker ? MainTitleStripMaker(frame) : nullptr;
}
