/*
 * Drives a real label inside a popup parent, with a recorder listing the addresses that would have
 * been opened. Input goes to the parent's window, so the tests also cover whether the label is hit
 * at all.
 */
#include "common/controls/label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 60, nullptr, nullptr));
    }
    void TearDown() override {
        // The child window goes before the parent that holds it.
        label.DestroyWindow();
        parent.DestroyWindow();
    }
    void Make(const char* text, DWORD style) {
        ASSERT_TRUE(label.Create(text, WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 290, 40), &parent, 6));
    }

    CWnd parent;
    CLabel label;
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(LabelTest, AClickOpensOnlyWebLinksAndOnlyWithTheNotifyStyle) {
    struct Case {
        const char* text;
        const char* link;
        bool notify;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"https://news.example/1", "", true, {"https://news.example/1"}},
        {"点这里", "http://news.example/2", true, {"http://news.example/2"}},
        {"https://news.example/3", "", false, {}},
        {"点这里", "file:///etc/passwd", true, {}},
        {"/usr/bin/xterm", "", true, {}},
    };
    for (const Case& c : cases) {
        // One label object gets a new window each round and keeps its link between rounds, so
        // recorder and link are both set afresh.
        shell.Clear();
        Make(c.text, 0);
        label.SetLink(c.link);
        label.SetLinkNotify(c.notify);
        // The point lies inside the label's rectangle, 10 to 290 across and 10 to 40 down. Without
        // the notify style a static lets the hit fall through to the parent.
        platform::testing::Click(parent.GetSafeHwnd(), POINT{100, 25});
        EXPECT_EQ(c.opened, shell.Opened()) << c.text << " " << c.link;
        label.DestroyWindow();
    }
}

TEST_F(LabelTest, ItsCursorShowsOverItAndItsColoursPaintIt) {
    Make("网址", SS_NOTIFY);
    label.SetBkColor(RGB(0, 80, 0)).SetTextColor(RGB(255, 255, 255));
    label.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // The label is 280 by 30, so this point is near its right edge, clear of the short text.
    EXPECT_EQ(RGB(0, 80, 0), platform::WindowPixel(label.GetSafeHwnd(), POINT{270, 25}));
    const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    label.SetLinkCursor(hand);
    platform::testing::MoveMouse(parent.GetSafeHwnd(), POINT{100, 25});
    EXPECT_EQ(hand, ::GetCursor());
}

} // namespace
