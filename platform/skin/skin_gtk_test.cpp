// The sample window as a real top-level window on an X server of the test's own: it shows, its size
// box sizes it on the screen, and it runs modally until Close ends it.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/backend/gtk_test_support.h"
#include "platform/skin/skin_test_support.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;

class SkinGtkOwnProcess : public GtkWindowTest {
protected:
    void SetUp() override {
        GtkWindowTest::SetUp();
        if (IsSkipped())
            return;
        platform::SetTextAntialiasing(false);
        WriteSampleSkin();
    }
    void TearDown() override {
        platform::SetTextAntialiasing(true);
        GtkWindowTest::TearDown();
    }
};

TEST_F(SkinGtkOwnProcess, TheSampleWindowShowsSizesAndRunsModallyOnTheScreen) {
    TestSkinWindow window("sample.xml");
    HWND hwnd = window.Create(nullptr, "skin on X", WS_POPUP | WS_VISIBLE, 0, RECT{40, 30, 400, 270});
    ASSERT_NE(hwnd, nullptr);
    // The caption band and the button's picture, where the screen shows them.
    ASSERT_TRUE(Until([&] { return ScreenPixel(40 + 200, 30 + 5) == Rgb(0xFF404040); }));
    const POINT button = window.Middle("ok");
    EXPECT_TRUE(Until([&] { return ScreenPixel(40 + 6, 30 + button.y) == Rgb(kNormalArgb); }));

    // The size box: the bottom right corner dragged in by 40 and 20 pixels (the whole drag is queued
    // before the loop runs, since the sizing loop serves the input itself).
    for (const auto& [message, x, y] :
         {std::tuple{WM_MOUSEMOVE, 358, 238}, std::tuple{WM_LBUTTONDOWN, 358, 238},
          std::tuple{WM_MOUSEMOVE, 338, 228}, std::tuple{WM_MOUSEMOVE, 318, 218},
          std::tuple{WM_LBUTTONUP, 318, 218}})
        platform::InjectMouse(static_cast<UINT>(message), POINT{40 + x, 30 + y});
    EXPECT_TRUE(Until([] { return ScreenPixel(40 + 330, 30 + 225) == RGB(0, 0, 0); }))
        << "the screen behind shows";
    EXPECT_EQ(ScreenPixel(40 + 310, 30 + 210), RGB(255, 255, 255))
        << "the list's white reaches the new corner";
    RECT sized;
    GetWindowRect(hwnd, &sized);
    EXPECT_EQ(sized.right - sized.left, 320);
    EXPECT_EQ(sized.bottom - sized.top, 220);
    EXPECT_EQ(window.pm.GetRoot()->GetWidth(), 320);

    // Modal until a click on the button closes it with IDOK.
    window.onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType == "click" && msg.pSender->GetName() == "ok")
            window.Close(IDOK);
    };
    POINT at = window.Middle("ok");
    ClientToScreen(hwnd, &at);
    platform::InjectMouse(WM_MOUSEMOVE, at);
    platform::InjectMouse(WM_LBUTTONDOWN, at);
    platform::InjectMouse(WM_LBUTTONUP, at);
    EXPECT_EQ(window.ShowModal(), static_cast<UINT>(IDOK));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(Until([] { return ScreenPixel(40 + 6, 30 + 40) == RGB(0, 0, 0); })) << "gone from the screen";
}

TEST_F(SkinGtkOwnProcess, RoundCornersShowTheScreenBehind) {
    WriteSkinLayout("round.xml", u8R"(<Window roundcorner="30,30"><Control bkcolor="#FF2040C0"/></Window>)");
    TestSkinWindow window("round.xml");
    HWND hwnd = window.Create(nullptr, "round", WS_POPUP | WS_VISIBLE, 0, RECT{60, 60, 260, 160});
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(Until([] { return ScreenPixel(160, 110) == Rgb(0xFF2040C0); }));
    EXPECT_EQ(ScreenPixel(60, 60), RGB(0, 0, 0)) << "the corner is cut";
    EXPECT_EQ(ScreenPixel(259, 159), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(60, 110), Rgb(0xFF2040C0)) << "the edge between the corners is not";
    DestroyWindow(hwnd);
}

} // namespace
