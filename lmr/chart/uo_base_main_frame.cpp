/*
 * Keeps a process-wide pointer to the newest main frame; destroying a frame already replaced
 * leaves that pointer alone.
 */
#include "lmr/chart/uo_base_main_frame.h"

namespace {
CUOBaseMainFrame* g_currentMainFrame = nullptr;
}

CUOBaseMainFrame::CUOBaseMainFrame() {
    g_currentMainFrame = this;
}

CUOBaseMainFrame::~CUOBaseMainFrame() {
    if (g_currentMainFrame == this)
        g_currentMainFrame = nullptr;
}

CUOBaseMainFrame* GetCurrentMainFrame() {
    return g_currentMainFrame;
}
