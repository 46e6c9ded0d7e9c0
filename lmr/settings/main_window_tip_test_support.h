#pragma once
// Test support for windows that show their tips through the main window: a stand-in main window
// that writes down every tip record it is asked to show, in order.
#include "common/messages/registered_messages.h"
#include "lmr/settings/public_data.h"
#include "platform/window/wnd.h"

#include <vector>

class TipRecordingMainWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The tip request is the main window's message with the message number plus 500 beside it.
        if (message == messages::GetMainWindowMessage() && wParam == message + 500) {
            tips.push_back(*reinterpret_cast<const MainFrameTipRecord*>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<MainFrameTipRecord> tips;
};
