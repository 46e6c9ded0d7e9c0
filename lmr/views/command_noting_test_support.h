#pragma once
// Test support of the views: a window of the given class (a page frame, a page) that writes down the
// commands it gets and then handles them as the class does.
#include "lmr/views/page_frame_base.h"

#include <vector>

template <typename Base> class CommandNoting : public Base {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return Base::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> commands;
};

using CommandNotingFrame = CommandNoting<CPageFrameBase>;
