#include "lmr/tables/comm_fan_out.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

namespace {

std::vector<HWND> g_fanOutReceivers;

LRESULT CALLBACK FanOutProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage())
        g_fanOutReceivers.push_back(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class CommFanOutTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_fanOutReceivers.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = FanOutProbeProc;
        wc.lpszClassName = "FanOutProbe";
        RegisterClass(&wc);
        for (HWND& window : windows)
            window = CreateWindowEx(0, "FanOutProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
        EnableWindow(windows[1], FALSE);
        mainWindow = windows[0];
        // The main window and a disabled one come first: neither receives.
        subscribers = {mainWindow, windows[1], windows[2], windows[3]};
    }
    void TearDown() override {
        for (HWND window : windows)
            DestroyWindow(window);
    }
    std::vector<HWND> send(DWORD kind, WORD firstWord) {
        g_fanOutReceivers.clear();
        WORD packet[4] = {firstWord, 0, 0, 0};
        CommNotifyRecord record{};
        record.dwSize = kCommNotifyRecordSize;
        record.dwType = kind;
        record.pData = packet;
        record.dwDataLength = sizeof packet;
        FanOutCommNotice(subscribers, mainWindow, 77, &record);
        return g_fanOutReceivers;
    }
    HWND windows[4] = {};
    HWND mainWindow = nullptr;
    std::vector<HWND> subscribers;
};

TEST_F(CommFanOutTest, EventsReachOnlyTheFirstWindowThatTakesThem) {
    EXPECT_EQ(send(kCommNotifyConnected, 0), std::vector<HWND>{windows[2]});
    EXPECT_EQ(send(256, 0), std::vector<HWND>{windows[2]});
}

TEST_F(CommFanOutTest, DataReachesAllInOrderUnlessItIsForTheFirstOnly) {
    EXPECT_EQ(send(kCommNotifyData, 513), (std::vector<HWND>{windows[2], windows[3]}));
    EXPECT_EQ(send(kCommNotifyData, 257), std::vector<HWND>{windows[2]});
    EXPECT_TRUE(send(kCommNotifyData, 1286).empty());
    EXPECT_TRUE(send(kCommNotifySent, 0).empty());
    DestroyWindow(windows[2]);
    EXPECT_EQ(send(kCommNotifyConnected, 0), std::vector<HWND>{windows[3]});
    FanOutCommNotice(subscribers, mainWindow, 0, nullptr);
}

} // namespace
