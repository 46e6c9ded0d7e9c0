#include "lmr/tables/main_window_requests.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

struct FrameRequestSeen {
    UINT message = 0;
    WPARAM wParam = 0;
    CodeInfo code{};
};
FrameRequestSeen g_frameRequest;

LRESULT CALLBACK RequestFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CompileDragDataMessage()) {
        g_frameRequest = {message, wParam, reinterpret_cast<const PageOpenParam*>(lParam)->code};
        return 77;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MainWindowRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDemoMarkets();
        WNDCLASS wc{};
        wc.lpfnWndProc = RequestFrameProc;
        wc.lpszClassName = "RequestFrameProbe";
        RegisterClass(&wc);
        frame = CreateWindowEx(0, "RequestFrameProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
        mainWindow = CreateWindowEx(0, "RequestFrameProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
        g_frameRequest = {};
    }
    void TearDown() override {
        DestroyWindow(frame);
        DestroyWindow(mainWindow);
        FreeAllBourseInfo();
    }
    HWND frame = nullptr;
    HWND mainWindow = nullptr;
};

TEST_F(MainWindowRequestsTest, ACodeInWParamOpensThatInstrumentInTheActiveFrame) {
    EXPECT_EQ(0, OpenStockByCode(frame, mainWindow, 0x600036));
    EXPECT_EQ(g_frameRequest.wParam, drag_code::MakeCurrent);
    EXPECT_EQ(CString("600036"), CodeInfoToText(&g_frameRequest.code));
    EXPECT_EQ(0x1101, g_frameRequest.code.market);

    // Nothing goes for a code no market knows, nor without a frame.
    g_frameRequest = {};
    EXPECT_EQ(0, OpenStockByCode(frame, mainWindow, 0x699999));
    EXPECT_EQ(0u, g_frameRequest.message);
    EXPECT_EQ(0, OpenStockByCode(mainWindow, mainWindow, 0x600036));
    EXPECT_EQ(0u, g_frameRequest.message);
}

TEST_F(MainWindowRequestsTest, OnlyABareLayoutNameIsTaken) {
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"我的布局", true}, {"..\\..\\x", false}, {"a/b", false}, {"C:x", false}, {"", false}};
    for (const Case& c : cases) {
        char record[kLayoutNameOffset + kLayoutNameMax + 8] = {};
        std::strcpy(record + kLayoutNameOffset, c.name);
        const auto name = RavoPageLayoutName(0, reinterpret_cast<LPARAM>(record));
        EXPECT_EQ(c.taken, name.has_value()) << c.name;
    }
    char longName[kLayoutNameOffset + kLayoutNameMax + 8] = {};
    std::memset(longName + kLayoutNameOffset, 'a', kLayoutNameMax + 1);
    EXPECT_FALSE(RavoPageLayoutName(0, reinterpret_cast<LPARAM>(longName)));
    char record[kLayoutNameOffset + 8] = {};
    std::strcpy(record + kLayoutNameOffset, "x");
    EXPECT_FALSE(RavoPageLayoutName(1, reinterpret_cast<LPARAM>(record)));
    EXPECT_FALSE(RavoPageLayoutName(0, 0));
}

} // namespace
