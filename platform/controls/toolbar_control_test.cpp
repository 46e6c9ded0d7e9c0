#include <gtest/gtest.h>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/toolbar_control.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::Click;
using platform::testing::NotifyParent;

class ToolbarTest : public platform::testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        parent.recordSize = [](UINT code) -> size_t {
            return code == TBN_DROPDOWN   ? sizeof(NMTOOLBAR)
                   : code == TTN_NEEDTEXT ? sizeof(NMTTDISPINFO)
                                          : sizeof(NMHDR);
        };
        parent.other = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_COMMAND)
                commands.push_back(LOWORD(wParam));
        };
        parent.Create();
    }
    // Four 16 x 15 pictures in one strip: red, green, blue, yellow.
    void MakeToolbar(DWORD style = TBSTYLE_FLAT, int width = 300) {
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CCS_NORESIZE | style, CRect(0, 0, width, 60),
                               CWnd::FromHandle(parent.hwnd), 59392));
        bar.SetButtonStructSize(sizeof(TBBUTTON));
        strip.CreateBitmap(64, 15, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&strip);
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
        for (int i = 0; i < 4; ++i)
            dc.FillSolidRect(i * 16, 0, 16, 15, colours[i]);
        dc.SelectObject(old);
        EXPECT_EQ(bar.AddBitmap(4, &strip), 0);
        TBBUTTON buttons[] = {
            {0, 101, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, -1},
            {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, -1},
            {1, 102, TBSTATE_ENABLED, BTNS_CHECK, {}, 0, -1},
            {2, 103, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, -1},
            {3, 104, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, -1},
            {0, 105, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 7, -1},
        };
        ASSERT_TRUE(bar.AddButtons(6, buttons));
        parent.log.clear();
    }
    POINT Center(int id) {
        CRect r;
        EXPECT_TRUE(bar.GetRect(id, &r));
        return r.CenterPoint();
    }

    platform::testing::FakeClock clock;
    NotifyParent parent;
    CToolBarCtrl bar;
    CBitmap strip;
    std::vector<UINT> commands;
};

TEST_F(ToolbarTest, ButtonsFromABitmapStripSendTheirCommands) {
    MakeToolbar();
    EXPECT_EQ(bar.GetButtonCount(), 6);
    EXPECT_EQ(bar.CommandToIndex(103), 3u);
    CRect first, sep;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &sep);
    EXPECT_EQ(first, CRect(0, 0, 23, 22));
    EXPECT_EQ(sep.left, 23);
    EXPECT_EQ(sep.Width(), 8);
    bar.RedrawWindow();
    EXPECT_EQ(platform::WindowPixel(bar, Center(101)), RGB(255, 0, 0));
    EXPECT_EQ(platform::WindowPixel(bar, Center(103)), RGB(0, 0, 255));

    Click(bar, Center(101));
    EXPECT_EQ(commands, std::vector<UINT>{101});
    bar.EnableButton(101, FALSE);
    EXPECT_FALSE(bar.IsButtonEnabled(101));
    Click(bar, Center(101));
    EXPECT_EQ(commands.size(), 1u);

    TBBUTTON b{};
    ASSERT_TRUE(bar.GetButton(5, &b));
    EXPECT_EQ(b.idCommand, 105);
    EXPECT_EQ(b.dwData, 7u);
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE | TBIF_STATE | TBIF_STYLE | TBIF_LPARAM;
    EXPECT_EQ(bar.GetButtonInfo(105, &info), 5);
    EXPECT_EQ(info.fsStyle, BTNS_DROPDOWN);
    EXPECT_EQ(info.lParam, 7u);
    EXPECT_EQ(bar.GetButtonInfo(999, &info), -1);
    CImageList* list = bar.GetImageList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetImageCount(), 4);

    POINT onSep = sep.CenterPoint();
    EXPECT_EQ(bar.HitTest(&onSep), -2);
}

TEST_F(ToolbarTest, CheckAndCheckGroupButtonsStayDown) {
    MakeToolbar();
    Click(bar, Center(102));
    EXPECT_TRUE(bar.IsButtonChecked(102));
    Click(bar, Center(103));
    EXPECT_TRUE(bar.IsButtonChecked(103));
    Click(bar, Center(104));
    EXPECT_TRUE(bar.IsButtonChecked(104));
    EXPECT_FALSE(bar.IsButtonChecked(103));
    EXPECT_TRUE(bar.IsButtonChecked(102));
    EXPECT_EQ(commands, (std::vector<UINT>{102, 103, 104}));
    EXPECT_EQ(bar.GetState(104) & TBSTATE_CHECKED, TBSTATE_CHECKED);
}

TEST_F(ToolbarTest, DropDownButtonsAskTheParentInsteadOfCommanding) {
    MakeToolbar();
    bar.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    CRect r;
    bar.GetRect(105, &r);
    EXPECT_EQ(r.Width(), 23 + 14);
    Click(bar, POINT{r.right - 4, r.CenterPoint().y});
    ASSERT_NE(parent.Last(TBN_DROPDOWN), nullptr);
    auto nm = parent.Last(TBN_DROPDOWN)->As<NMTOOLBAR>();
    EXPECT_EQ(nm.iItem, 105);
    EXPECT_EQ(nm.hdr.idFrom, 59392u);
    EXPECT_EQ(CRect(nm.rcButton), r);
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(bar.IsButtonPressed(105));

    // The main part of the split button is an ordinary button.
    parent.log.clear();
    Click(bar, POINT{r.left + 4, r.CenterPoint().y});
    EXPECT_EQ(commands, std::vector<UINT>{105});
    EXPECT_EQ(parent.Last(TBN_DROPDOWN), nullptr);
}

TEST_F(ToolbarTest, WrapableBarsWrapAndHiddenButtonsTakeNoRoom) {
    MakeToolbar(TBSTYLE_FLAT | TBSTYLE_WRAPABLE, 70);
    EXPECT_GT(bar.GetRows(), 1);
    CRect last;
    bar.GetRect(105, &last);
    EXPECT_GT(last.top, 0);
    EXPECT_LE(last.right, 70);

    bar.DestroyWindow();
    MakeToolbar();
    CRect before;
    bar.GetRect(105, &before);
    bar.HideButton(102);
    CRect after;
    bar.GetRect(105, &after);
    EXPECT_EQ(before.left - after.left, 23);
}

TEST_F(ToolbarTest, TooltipsAskTheParentForTheButtonText) {
    MakeToolbar(TBSTYLE_FLAT | TBSTYLE_TOOLTIPS);
    ASSERT_NE(bar.GetToolTips(), nullptr);
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TTN_NEEDTEXT)
            strcpy(reinterpret_cast<NMTTDISPINFO*>(hdr)->szText, "新建");
        return 0;
    };
    ::SendMessage(*bar.GetToolTips(), TTM_SETDELAYTIME, TTDT_INITIAL, 100);
    DWORD style = static_cast<DWORD>(::GetWindowLong(*bar.GetToolTips(), GWL_STYLE));
    ::SetWindowLong(*bar.GetToolTips(), GWL_STYLE, static_cast<LONG>(style | TTS_ALWAYSTIP));
    platform::testing::MoveMouse(bar, Center(102));
    platform::testing::AdvanceClock(clock, 200);
    ASSERT_NE(parent.Last(TTN_NEEDTEXT), nullptr);
    EXPECT_EQ(parent.Last(TTN_NEEDTEXT)->As<NMTTDISPINFO>().hdr.idFrom, 102u);
    EXPECT_TRUE(bar.GetToolTips()->IsWindowVisible());
    EXPECT_EQ(bar.GetHotItem(), 2);
}

} // namespace
