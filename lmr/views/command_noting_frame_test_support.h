#pragma once
// Test support of the views: a page frame that writes down the commands it gets.
#include "lmr/views/page_frame_base.h"

#include <vector>

class CommandNotingFrame : public CPageFrameBase {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CPageFrameBase::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> commands;
};
