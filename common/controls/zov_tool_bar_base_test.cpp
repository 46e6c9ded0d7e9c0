/*
 * Runs a tool bar inside a popup main window and checks three paths: a press that reaches the main
 * window as a command, tip texts and button descriptions asked for by notification, and saving and
 * resetting the layout. The fixture fills the bar's id list before it creates the window, and the
 * tests then expect one button per id in that order. Notifications are sent to the main window, as
 * a common control sends them to its parent, and the tests read the reply.
 */
#include "common/controls/zov_tool_bar_base.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/base/registry.h"
#include "platform/base/string_table.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

namespace {

constexpr UINT kNewCommand = 32801, kOpenCommand = 32802, kLongCommand = 32803;

// The first string has two lines, of which a tip shows the one before the line break; the third is
// long enough to reach the length limit of a tip.
const platform::StringTableRegistrar toolBarStrings{
    {kNewCommand, "新建\n新建文件"},
    {kOpenCommand, "打开"},
    {kLongCommand,
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
};

class CToolBarTestApp : public CWinApp {
public:
    CToolBarTestApp() : CWinApp("ToolBarTest") {}
};

class ZovToolBarBaseTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            main.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
        app.m_pMainWnd = &main;
        // The order here fixes the button indices the tests use: 0 for new, 1 for open, 2 for the
        // long one.
        for (UINT id : {kNewCommand, kOpenCommand, kLongCommand})
            bar.m_commandIds.Add(id);
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN |
                                   CCS_NORESIZE,
                               CRect(0, 0, 300, 30), &main, 100, 28598, 24, 24, 24, 24));
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        // The bar goes first, as destroying its parent would take the child window with it.
        bar.DestroyWindow();
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }
    CToolBarTestApp app;
    platform::testing::CommandTakingWindow<CWnd> main;
    CZovToolBarBase bar;
};

TEST_F(ZovToolBarBaseTest, APressSendsTheButtonsCommandToTheMainWindow) {
    ASSERT_EQ(bar.GetButtonCount(), 3);
    CRect second;
    ASSERT_TRUE(bar.GetItemRect(1, &second));
    EXPECT_EQ(bar.HitTestButton(second.CenterPoint().x, second.CenterPoint().y),
              static_cast<int>(kOpenCommand));
    // x 290 is still inside the 300 wide bar but to the right of its three buttons.
    EXPECT_EQ(bar.HitTestButton(290, 5), -1);
    platform::testing::Click(bar.m_hWnd, second.CenterPoint());
    ASSERT_FALSE(main.commands.empty());
    EXPECT_EQ(main.commands.front(), kOpenCommand) << "sent on the press";
}

TEST_F(ZovToolBarBaseTest, TipsAreTheFirstLineOfTheCommandStringCutAt79) {
    EXPECT_STREQ(CZovToolBarBase::TipTextOf(kNewCommand), "新建");
    EXPECT_EQ(CZovToolBarBase::TipTextOf(kLongCommand).GetLength(), 79);
    NMTTDISPINFOA info{};
    // Starts at -1 so that the 0 expected below can only have been written by the handler.
    LRESULT result = -1;
    bar.OnNeedTextA(kNewCommand, &info, &result);
    EXPECT_STREQ(info.szText, "新建");
    EXPECT_EQ(result, 0);

    // Room for 15 characters and the closing zero, so the long string has to come back cut to 15.
    char text[16] = {};
    NMTOOLBAR request{};
    request.hdr = {bar.m_hWnd, 100, static_cast<UINT>(TBN_GETBUTTONINFOA)};
    request.iItem = 2;
    request.pszText = text;
    request.cchText = sizeof text;
    EXPECT_EQ(main.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&request)), 1);
    EXPECT_EQ(request.tbButton.idCommand, static_cast<int>(kLongCommand));
    EXPECT_EQ(std::string(text), std::string(15, 'a'));
    // One past the last button; the reply 0 tells the asking control that there are no more.
    request.iItem = 3;
    EXPECT_EQ(main.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&request)), 0);
}

TEST_F(ZovToolBarBaseTest, CustomisingSavesTheLayoutAndAResetBringsItBack) {
    NMHDR begin{bar.m_hWnd, 100, static_cast<UINT>(TBN_BEGINADJUST)};
    main.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&begin));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CZovToolBarBase::kLayoutKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueEx(key, CZovToolBarBase::kLayoutValue, nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_GE(size, 3 * sizeof(DWORD)) << "one record per button";

    // Makes the bar differ from its full layout, so that the reset has something to restore.
    ASSERT_TRUE(bar.DeleteButton(0));
    ASSERT_EQ(bar.GetButtonCount(), 2);
    NMHDR reset{bar.m_hWnd, 100, static_cast<UINT>(TBN_RESET)};
    EXPECT_EQ(main.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&reset)), 1);
    ASSERT_EQ(bar.GetButtonCount(), 3);
    TBBUTTON first{};
    bar.GetButton(0, &first);
    EXPECT_EQ(first.idCommand, static_cast<int>(kNewCommand))
        << "the deleted button is offered back by the bar";
}

} // namespace
