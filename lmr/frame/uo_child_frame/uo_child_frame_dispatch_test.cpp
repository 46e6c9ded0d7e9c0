// The menu commands of the central range as the page frame routes them to its page.
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_tool_bar.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/base/string_table.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/control_bar.h"
#include "platform/window/input_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace platform::testing;

namespace {

// A page that writes down what reaches it: "cN" a command, "kN" a key (with "/L" for its lParam and
// "*" while the menu-input flag is up), "pN" the pan message.
class LoggingPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            log.push_back("c" + std::to_string(LOWORD(wParam)));
        else if (message == WM_KEYDOWN)
            log.push_back("k" + std::to_string(wParam) + (lParam != 0 ? "/" + std::to_string(lParam) : "") +
                          (GetMenuInputFlag() ? "*" : ""));
        else if (message == WM_USER + 101)
            log.push_back("p" + std::to_string(wParam));
        else
            return CViewCutPage::WindowProc(message, wParam, lParam);
        return 0;
    }
    std::vector<std::string> log;
};

class FrameDispatchTest
    : public frame_testing::AppMainPageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void TearDown() override {
        // The colour style that a style command chose is the program's again.
        g_colorScheme = scheme;
        GetPublicData()->ApplyLookColours();
        PageFrameTest::TearDown();
    }
    LoggingPage* Page() { return AddPage<LoggingPage>(); }

    const int scheme = g_colorScheme;
};

TEST_F(FrameDispatchTest, EachCommandTakesItsRouteToThePage) {
    // A command with a dialog of its own gets it cancelled.
    ModalAnswers answers;
    LoggingPage* page = Page();
    const std::string down = std::to_string(VK_DOWN);
    const struct {
        UINT id;
        std::vector<std::string> reaches;
    } cases[] = {
        {29830, {"c29830"}},                               // no handler: forwarded unchanged
        {30012, {"c30012"}},                               // technical analysis: the default route
        {30150, {"c30150"}},                               // a drawing tool
        {30075, {"c30075"}},                               // the colour style is also forwarded
        {29882, {"k" + std::to_string(VK_DELETE)}},        // remove the overlay
        {29863, {"k" + std::to_string(VK_DELETE)}},        // the K-line menu's stock overlays
        {29976, {"k" + down}},                             // zoom out
        {30014, {"k" + std::to_string(VK_F10) + "/4096"}}, // company data
        {30050, {"k" + std::to_string(VK_SPACE) + "*"}},   // history replay, as menu input
        {29981, {"p32768"}},                               // pan
        {30079, {"c30157"}},                               // the drawing alarm tool
        {30105, {"c30229"}},                               // the eraser
        {29816, {}},                                       // its dialog only
        {29817, {}},                                       // no effect
        {30018, {}},                                       // no effect
        {30232, {}},                                       // the settings' font-size step: nothing shows
        {30085, {}},                                       // report tabs: no table host here
        {29806, {}},                                       // type switch: report pages only
        {29849, {}},                                       // the frame's period: no chart page here
        {29821, {}}, // nothing runs it, and the range's start never reaches the page
    };
    for (const auto& c : cases) {
        page->log.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(page->log, c.reaches) << c.id;
    }
    EXPECT_EQ(GetMenuInputFlag(), 0) << "the menu-input flag is down again after the send";
}

// The frame's own commands stand in the one registry with the program's runners: a runner the
// program would put on one of their ids is refused, so the frame's handler keeps the command as it
// did when the frame looked at its own families first.
TEST_F(FrameDispatchTest, TheFramesCommandsShareTheRegistryAndKeepTheirIds) {
    LoggingPage* page = Page();
    for (UINT id : {kPanCommand, kConnectCommand, kInfoMinesCommand, kTradeWindowCommand})
        EXPECT_TRUE(HasCommandRunner(id)) << id;
    int ran = 0;
    const CommandRunner counting = [&ran](const CommandContext&) {
        ++ran;
        return CommandResult::Taken;
    };
    for (const auto& range : {std::pair{kPanCommand, kPanCommand}, std::pair{kZoomInCommand, kZoomInCommand},
                              std::pair{kInfoMinesCommand - 1, kInfoMinesCommand}}) {
#ifndef NDEBUG
        EXPECT_THROW((void)RegisterCommandRunner(range.first, range.second, counting), std::logic_error)
            << range.first;
#else
        EXPECT_FALSE(RegisterCommandRunner(range.first, range.second, counting).IsRegistered())
            << range.first;
#endif
    }
    frame->SendMessage(WM_COMMAND, kPanCommand, 0);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(page->log, (std::vector<std::string>{"p32768"})) << "the frame's own handler ran";
}

// The families are registered once for all page frames and go out with the last one that holds them;
// bringing the program's state to rest in between leaves them.
TEST(FrameCommandsTest, TheFamiliesGoWithTheirLastHolder) {
    EXPECT_FALSE(HasCommandRunner(kPanCommand));
    std::shared_ptr<const CommandRunnerSet> first = HoldFrameCommands();
    std::shared_ptr<const CommandRunnerSet> second = HoldFrameCommands();
    EXPECT_EQ(first, second);
    platform::BringStatesToRest();
    EXPECT_TRUE(HasCommandRunner(kPanCommand)) << "the families are the frames', not the program's state";
    first.reset();
    EXPECT_TRUE(HasCommandRunner(kPanCommand));
    second.reset();
    EXPECT_FALSE(HasCommandRunner(kPanCommand));
    EXPECT_FALSE(HasCommandRunner(kInfoMinesCommand));
}

// A page's table host that writes down the tab edits it is asked for.
class TabEditLog : public QuietTableHost<CWnd> {
public:
    void EditReportTabs(int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

TEST_F(FrameDispatchTest, TheReportTabMenuReachesThePagesTableHostOnly) {
    LoggingPage* page = Page();
    TabEditLog host;
    page->m_pTableWnd = &host;
    for (UINT id = 30085; id <= 30088; ++id)
        frame->SendMessage(WM_COMMAND, id, 0);
    page->m_pTableWnd = nullptr;
    EXPECT_EQ(host.kinds, (std::vector<int>{1, 2, 3, 4})) << "delete, add, move left, move right";
    EXPECT_TRUE(page->log.empty()) << "the commands end at the host";
}

TEST_F(FrameDispatchTest, WithoutAPageCommandsEndQuietly) {
    for (UINT id : {29830u, 30012u, 30013u, 29882u, 30050u, 30150u, 30017u})
        frame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(GetMenuInputFlag(), 0);
}

TEST_F(FrameDispatchTest, PageSwitchesGoToThePageAndAreRemembered) {
    LoggingPage* page = Page();
    for (UINT id : {26201u, 27208u, 27920u}) {
        page->log.clear();
        frame->SendMessage(WM_COMMAND, id, 0);
        EXPECT_EQ(page->log, std::vector<std::string>{"c" + std::to_string(id)});
        EXPECT_EQ(frame->GetLastPageCommand(), static_cast<int>(id));
    }
    // Fixed commands whose windows are not there yet, and the connection settings without a
    // connection, end in the frame.
    page->log.clear();
    for (UINT id : {27291u, 27296u, 27297u, 27320u, 26260u})
        frame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_TRUE(page->log.empty());
    // Index pages and the financial chart are the page's.
    frame->SendMessage(WM_COMMAND, 28470, 0);
    frame->SendMessage(WM_COMMAND, 30648, 0);
    frame->SendMessage(WM_COMMAND, 30650, 0);
    EXPECT_EQ(page->log, (std::vector<std::string>{"c28470", "c30648"}));
}

TEST_F(FrameDispatchTest, ACommonBlockTakesTheSelectedInstrument) {
    LoggingPage* page = Page();
    WriteTestFileAt(GetBlockFolder() + "block.def", "[常用板块]\r\n短线=1\r\n长线=1\r\n");
    CPublicData* settings = GetPublicData();
    for (const char* block : {"短线", "长线"})
        settings->UpdateBlock(block, Recreate, nullptr, CString(), FALSE);
    frame_testing::SelectedInstrument selected;
    for (UINT id : {26257u, 26262u})
        frame->SendMessage(WM_COMMAND, id, 0);
    EXPECT_FALSE(selected.InBlock("短线"));
    EXPECT_FALSE(selected.InBlock("长线")) << "no block at those places";
    frame->SendMessage(WM_COMMAND, 26259, 0);
    EXPECT_TRUE(selected.InBlock("长线")) << "the second common block";
    EXPECT_FALSE(selected.InBlock("短线"));
    EXPECT_TRUE(page->log.empty()) << "the frame's alone";
}

TEST_F(FrameDispatchTest, TheCompanionProgramsCommandTellsWhenItIsMissing) {
    ModalAnswers answers;
    LoggingPage* page = Page();
    frame->SendMessage(WM_COMMAND, 27301, 0);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "Glossmark.exe 程序不存在，请和软件供应商联系获取。");
    EXPECT_TRUE(page->log.empty()) << "the frame's alone";
}

TEST_F(FrameDispatchTest, FullScreenAndBackAndTheTrayRestore) {
    ModalAnswers answers;
    LoggingPage* page = Page();
    CPublicData* settings = GetPublicData();
    settings->ClearOptionBits(0x100, 0);
    ASSERT_EQ(main->GetStyle() & WS_CAPTION, 0u) << "the main window draws its own caption";
    frame->SendMessage(WM_COMMAND, 29996, 0);
    EXPECT_NE(settings->TestOptionBits(0x100, 0), 0);
    EXPECT_EQ(main->GetStyle() & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(answers.Requests().size(), 1u) << "the user is told how to come back";
    frame->SendMessage(WM_COMMAND, 29996, 0);
    EXPECT_EQ(settings->TestOptionBits(0x100, 0), 0);
    EXPECT_EQ(main->GetStyle() & WS_POPUP, 0u);
    EXPECT_EQ(main->GetStyle() & WS_CAPTION, 0u) << "and comes back without the system's";
    EXPECT_EQ(main->GetStyle() & WS_THICKFRAME, static_cast<DWORD>(WS_THICKFRAME));
    EXPECT_TRUE(main->IsZoomed());
    EXPECT_TRUE(page->log.empty()) << "full screen is the frame's alone";

    main->ShowWindow(SW_MINIMIZE);
    frame->SendMessage(WM_COMMAND, 30081, 0);
    EXPECT_FALSE(main->IsIconic());
    EXPECT_EQ(page->log, std::vector<std::string>{"c30081"}) << "and then the default route";
}

TEST_F(FrameDispatchTest, TheStatusBarAndThePageTabsToggle) {
    LoggingPage* page = Page();
    CDlgToolBarStatus* bar = main->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    for (int round = 0; round < 2; ++round) {
        const bool shownBefore = bar->IsWindowVisible() != FALSE;
        frame->SendMessage(WM_COMMAND, 29799, 0);
        EXPECT_NE(bar->IsWindowVisible() != FALSE, shownBefore) << round;
    }
    EXPECT_TRUE(bar->IsWindowVisible()) << "twice is back where it began";
    main->GetStatusBar()->ShowOrHide(0);
    EXPECT_FALSE(bar->IsWindowVisible());
    main->GetStatusBar()->ShowOrHide(1);

    CPublicData* settings = GetPublicData();
    const BYTE tabs = settings->m_windowStyle.m_showWindowTab;
    frame->SendMessage(WM_COMMAND, 29802, 0);
    EXPECT_NE(settings->m_windowStyle.m_showWindowTab, tabs);
    frame->SendMessage(WM_COMMAND, 29802, 0);
    EXPECT_EQ(settings->m_windowStyle.m_showWindowTab, tabs);
    EXPECT_TRUE(page->log.empty()) << "the main window's alone";
}

// The status bar's menu item is ticked while the bar shows.
class CheckRecorder : public CCmdUI {
public:
    void SetCheck(int check) override { checked = check; }
    int checked = -1;
};

TEST_F(FrameDispatchTest, TheStatusBarItemIsTickedWhileTheBarShows) {
    Page();
    for (int show : {1, 0, 1}) {
        main->GetStatusBar()->ShowOrHide(show);
        CheckRecorder ui;
        ui.m_nID = 29799;
        frame->OnUpdateMenuCommand(&ui);
        EXPECT_EQ(ui.checked, show);
    }
}

TEST_F(FrameDispatchTest, AvatarFlashingTogglesAndIsStored) {
    LoggingPage* page = Page();
    CPublicData* settings = GetPublicData();
    settings->m_iconFlashingOff = 0;
    // The user settings folder comes with the program's files.
    ::CreateDirectory(GetUserPath(kUserPathSettings, 0) + "UserSeting", nullptr);
    const CString file = GetUserPath(kUserPathSettings, 0) + "UserSeting\\FLASHING.ini";
    for (int expected : {1, 0}) {
        frame->SendMessage(WM_COMMAND, 30098, 0);
        EXPECT_EQ(settings->m_iconFlashingOff, expected);
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("FLASHING", "FLASHING", -1, file)), expected);
    }
    EXPECT_EQ(page->log, (std::vector<std::string>{"c30098", "c30098"})) << "and then the default route";
}

TEST_F(FrameDispatchTest, TheTrayMenusExitClosesTheMainWindow) {
    Page();
    main_frame_testing::ReadyToCloseAtOnce();
    FakeClock clock;
    frame->SendMessage(WM_COMMAND, 30082, 0);
    AdvanceClock(clock, 100);
    EXPECT_EQ(GetMainFrameObject(), nullptr) << "the main window is gone, and the frame with it";
    main = nullptr;
}

// A docking bar of the main window, as far as a tool bar on it needs one.
class DockingBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

TEST_F(FrameDispatchTest, ToolBarButtonsReachTheActivePageFramesSwitch) {
    DockingBar bar;
    ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), main, 4200));
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), main, 4201));
    CMainToolBar onBar, onDialog;
    ASSERT_TRUE(onBar.CToolBarCtrl::Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &bar, 1));
    ASSERT_TRUE(onDialog.CToolBarCtrl::Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &dialog, 2));

    EXPECT_EQ(onDialog.SendButtonCommand(29976, 0), 1) << "no page: handled, nothing done";
    main->MDIActivate(frame);
    LoggingPage* page = Page();
    EXPECT_EQ(onBar.SendButtonCommand(29976, 0), 1);
    EXPECT_TRUE(page->log.empty()) << "a bar on the control bar itself carries out nothing";
    EXPECT_EQ(onDialog.SendButtonCommand(29976, 0), 1);
    EXPECT_EQ(page->log, std::vector<std::string>{"k" + std::to_string(VK_DOWN)});
}

const platform::StringTableRegistrar toolTipStrings{{30290, "测试按钮的说明\n测试按钮"},
                                                    {29000, "范围外\n外"}};

TEST_F(FrameDispatchTest, ToolBarButtonsOfTheCentralRangeShowTheirCommandsTip) {
    CMainToolBar bar;
    ASSERT_TRUE(bar.CToolBarCtrl::Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), main, 3));
    const struct {
        UINT command;
        UINT code;
        const char* tip;
    } cases[] = {
        {30290, TTN_NEEDTEXTA, "测试按钮的说明"},
        {29000, TTN_NEEDTEXTA, ""}, // outside the range: no tip from this bar
        {30290, TTN_NEEDTEXTW, ""}, // wide tips get no text
    };
    for (const auto& c : cases) {
        NMTTDISPINFOA info{};
        info.hdr.hwndFrom = bar.m_hWnd;
        info.hdr.idFrom = c.command;
        info.hdr.code = c.code;
        bar.SendMessage(WM_NOTIFY, c.command, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(info.szText, c.tip) << c.command;
    }
}

TEST_F(FrameDispatchTest, TheSystemStockPoolOpensByName) {
    auto* opening = new frame_testing::PageOpeningFrame;
    ASSERT_TRUE(opening->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                CRect(0, 0, 600, 400), main));
    opening->SendMessage(WM_COMMAND, 27290, 0);
    EXPECT_EQ(opening->opened, std::vector<std::string>{"4103 系统股票池"});
}

} // namespace

namespace {

// A report host whose grid notes the commands it is sent.
class RecordingGrid : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

class GridHost : public CPageLinkedWnd {
public:
    CWnd* GetTableWindow() override { return &grid; }
    RecordingGrid grid;
};

// "设置显示字段..." of the main menu is the field-group command of the page's report grid.
TEST_F(FrameDispatchTest, TheFieldsCommandIsTheFieldGroupCommandOfThePagesReportGrid) {
    LoggingPage* page = Page();
    GridHost host;
    ASSERT_TRUE(host.grid.CreateEx(0, "Static", "", WS_CHILD, CRect(0, 0, 10, 10), page, 1));
    page->AttachLinkedWindow(&host);
    frame->ActivatePage(page);
    frame->SendMessage(WM_COMMAND, 30033, 0);
    EXPECT_EQ(host.grid.commands, std::vector<UINT>{27542});
    page->DetachLinkedWindow();
    host.grid.DestroyWindow();
}

} // namespace
