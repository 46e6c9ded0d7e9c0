#include "lmr/tables/main_window_relay.h"

#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

namespace {

LRESULT CALLBACK RelayFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CompileUpdateDataMessage())
        return static_cast<LRESULT>(wParam + lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MainWindowRelayTest : public platform::testing::WindowTest {};

TEST_F(MainWindowRelayTest, ActiveFrameAnswersAndTheMainWindowNever) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RelayFrameProc;
    wc.lpszClassName = "RelayFrameProbe";
    RegisterClass(&wc);
    HWND frame =
        CreateWindowEx(0, "RelayFrameProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND mainWindow =
        CreateWindowEx(0, "RelayFrameProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const UINT message = messages::CompileUpdateDataMessage();
    EXPECT_EQ(RelayToActiveFrame(frame, mainWindow, message, 12345, 5), 12350);
    EXPECT_EQ(RelayToActiveFrame(mainWindow, mainWindow, message, 12345, 5), 0);
    EXPECT_EQ(RelayToActiveFrame(nullptr, mainWindow, message, 12345, 5), 0);
    DestroyWindow(frame);
    EXPECT_EQ(RelayToActiveFrame(frame, mainWindow, message, 12345, 5), 0);
    DestroyWindow(mainWindow);
}

} // namespace
