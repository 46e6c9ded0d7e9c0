// The window, bar and tray commands of the page frame, sent as the menus send them, and the items'
// ticks and texts that follow them.
#include "lmr/frame/dialogs/dlg_change_icon.h"
#include "lmr/frame/dialogs/dlg_close_note.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/control_bar.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;
using platform::ModalRequest;

namespace {

// A page of a given kind that writes down the commands that reach it.
class WindowCommandPage : public CViewCutPage {
public:
    int GetPageKind() override { return kind; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    int kind = 4;
    std::vector<UINT> commands;
};

// A page frame that writes down the feature-use reports and right-panel requests it gets.
class WindowCommandFrame : public CUOChildFrame {
public:
    LRESULT OnStartMainPage(WPARAM wParam, LPARAM lParam) override {
        const WPARAM subCode = wParam - messages::GetMainWindowMessage();
        if (subCode < kFirstFeatureReport || lParam == 0)
            return CUOChildFrame::OnStartMainPage(wParam, lParam);
        reports.push_back(std::to_string(subCode) + " " + reinterpret_cast<const char*>(lParam));
        return 0;
    }
    // The feature-use reports start at this sub-code.
    static constexpr WPARAM kFirstFeatureReport = 115;
    int ShowRightInfoPanel(int show, int viewType) override {
        panels.push_back(std::to_string(show) + "/" + std::to_string(viewType));
        return 1;
    }
    std::vector<std::string> reports;
    std::vector<std::string> panels;
};

// A docking bar of the main window as far as these commands need one.
class WindowCommandBar : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// What an update did: its tick (-1 untouched), enabling (-1 untouched) and text.
class WindowCommandUI : public CCmdUI {
public:
    explicit WindowCommandUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
    void SetText(LPCTSTR text) override { this->text = text; }
    int enabled = -1;
    int checked = -1;
    std::string text;
};

class WindowCommandTest : public frame_testing::PageProgramTest<WindowCommandFrame, CMainFrame> {
protected:
    void SetUp() override {
        PageProgramTest::SetUp();
        UseProfileInSettingsFolder(app);
        page = AddPage<WindowCommandPage>();
        GetPublicData()->InitDefaults();
    }
    void TearDown() override {
        SetScrollNewsBar(nullptr);
        PageProgramTest::TearDown();
    }
    void Send(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    WindowCommandUI Update(UINT id, CMenu* menu = nullptr) {
        WindowCommandUI ui(id);
        ui.m_pMenu = menu;
        frame->OnUpdateMenuCommand(&ui);
        return ui;
    }
    // A docking bar of the id on the main window, shown.
    WindowCommandBar* AddBar(UINT id) {
        auto* bar = new WindowCommandBar;
        EXPECT_TRUE(bar->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 24), main, id));
        main->AddControlBar(bar);
        bars.emplace_back(bar);
        return bar;
    }

    WindowCommandPage* page = nullptr;
    std::vector<std::unique_ptr<WindowCommandBar>> bars;
};

TEST_F(WindowCommandTest, TheMainToolBarTogglesAndItsItemTicksWithIt) {
    EXPECT_EQ(Update(29796).checked, 0) << "no tool bar: no tick";
    Send(29796);
    WindowCommandBar* bar = AddBar(29796);
    for (bool shown : {false, true, false}) {
        Send(29796);
        EXPECT_EQ(bar->IsWindowVisible() != FALSE, shown);
        EXPECT_EQ(Update(29796).checked, shown ? 1 : 0);
    }
    EXPECT_TRUE(page->commands.empty()) << "the main window's alone";
}

TEST_F(WindowCommandTest, TheNewsBarTogglesInTheStatusBarAndIsRemembered) {
    Send(29798);
    EXPECT_EQ(Update(29798).checked, -1) << "without the news bar its item is left alone";
    const ServiceHandle contentMaker = CDlgToolBarStatus::ContentMaker.Fill([](CWnd* bar, CWnd*, CWnd*) {
        auto* content = new CWnd;
        content->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 20), bar, 1001);
        return content;
    });
    CDlgToolBarStatus* status = main->GetStatusBar();
    ASSERT_NE(status->CreateStatusContent(), nullptr);
    CWnd news;
    ASSERT_TRUE(
        news.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 16), status->GetContent(), 7));
    SetScrollNewsBar(&news);
    const struct {
        bool shown;
        int stored;
    } rounds[] = {{false, SW_HIDE}, {true, SW_SHOW}};
    for (const auto& round : rounds) {
        Send(29798);
        EXPECT_EQ(news.IsWindowVisible() != FALSE, round.shown);
        EXPECT_EQ(static_cast<int>(app.GetProfileInt("system", "滚动条是否显示", -1)), round.stored);
        const WindowCommandUI ui = Update(29798);
        EXPECT_EQ(ui.checked, round.shown ? 1 : 0);
        EXPECT_EQ(ui.enabled, 1);
    }
    status->ShowOrHide(0);
    const WindowCommandUI hiddenStatus = Update(29798);
    EXPECT_EQ(hiddenStatus.checked, 0) << "the news bar shows only with the status bar";
    EXPECT_EQ(hiddenStatus.enabled, 0);
    news.DestroyWindow();
    EXPECT_EQ(GetScrollNewsBar(), nullptr) << "a gone news bar is forgotten";
    EXPECT_TRUE(page->commands.empty());
}

TEST_F(WindowCommandTest, AFloatingNewsBarTogglesWithoutTheStatusBar) {
    CWnd news;
    ASSERT_TRUE(
        news.CreateEx(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 26), nullptr, 0));
    SetScrollNewsBar(&news);
    for (const bool shown : {false, true}) {
        Send(29798);
        EXPECT_EQ(news.IsWindowVisible() != FALSE, shown);
        EXPECT_EQ(static_cast<int>(app.GetProfileInt("system", "滚动条是否显示", -1)),
                  shown ? SW_SHOW : SW_HIDE);
        const WindowCommandUI ui = Update(29798);
        EXPECT_EQ(ui.checked, shown ? 1 : 0);
        EXPECT_EQ(ui.enabled, 1);
    }
    news.DestroyWindow();
}

TEST_F(WindowCommandTest, TheFavouritesBarIsMadeOnFirstUseThenToggles) {
    EXPECT_EQ(Update(29884).enabled, 0) << "greyed while nothing makes the bar";
    CWnd favourites;
    std::vector<std::string> calls;
    const CommandRunnerHandle runner = RegisterCommandRunner(29884, [&](const CommandContext&) {
        return ToggleFavouritesBar({[&]() -> CWnd* {
                                        calls.push_back("make");
                                        favourites.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 180, 200),
                                                            main, 8);
                                        return &favourites;
                                    },
                                    [&](int bar, int show, int flag) {
                                        calls.push_back("show " + std::to_string(bar) + " " +
                                                        std::to_string(show) + " " + std::to_string(flag));
                                        favourites.ShowWindow(show);
                                    }});
    });
    Send(29884);
    EXPECT_EQ(calls, (std::vector<std::string>{"make", "show -1 5 1"})) << "made, then shown";
    EXPECT_EQ(Update(29884).checked, 1);
    calls.clear();
    Send(29884);
    EXPECT_EQ(calls, (std::vector<std::string>{"show -1 0 1"})) << "the bar made before, hidden";
    EXPECT_EQ(Update(29884).checked, 0);
    Send(29884);
    EXPECT_TRUE(favourites.IsWindowVisible()) << "a hidden bar shows again";
    EXPECT_TRUE(page->commands.empty());
    favourites.DestroyWindow();
    EXPECT_EQ(GetFavouritesBar(), nullptr) << "a gone bar is forgotten";
}

TEST_F(WindowCommandTest, TheRightInformationBarFollowsItsOptionsBothWays) {
    CPublicData* settings = GetPublicData();
    settings->ClearOptionBits(0x80 | 0x20000000, 0);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 29974, "隐藏/显示右边信息栏");
    EXPECT_EQ(Update(29974, &menu).text, "显示右边信息栏");
    Send(29974);
    EXPECT_NE(settings->TestOptionBits(0x80, 0), 0);
    EXPECT_NE(settings->TestOptionBits(0x20000000, 0), 0) << "the wish follows what shows";
    EXPECT_EQ(Update(29974, &menu).text, "隐藏右边信息栏");
    Send(29974);
    EXPECT_EQ(settings->TestOptionBits(0x80 | 0x20000000, 0), 0);
    EXPECT_EQ(frame->panels, (std::vector<std::string>{"1/4", "0/4"}))
        << "shown, then hidden, for the page's kind";
    EXPECT_EQ(Update(29974).text, "") << "only a menu item takes the text";
    EXPECT_TRUE(page->commands.empty());
}

TEST_F(WindowCommandTest, TheMiniWindowIsMadeOnceAndSitsAtTheRightEdge) {
    int made = 0;
    CWnd mini;
    const CommandRunnerHandle runner = RegisterCommandRunner(30083, [&](const CommandContext&) {
        return ShowMiniWindowForCommand([&](CWnd*) {
            ++made;
            mini.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 300, 180), nullptr, 0);
            return &mini;
        });
    });
    Send(30083);
    Send(30083);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(mini.IsWindowVisible());
    EXPECT_TRUE(CMainFrame::IsMiniWindowShown());
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CRect placed;
    mini.GetWindowRect(&placed);
    EXPECT_EQ(placed.right, work.right - 10);
    EXPECT_EQ(placed.top, (work.bottom - 180) / 2 - 10);
    EXPECT_EQ(placed.Width(), 300) << "the window keeps its size";
    EXPECT_EQ(frame->reports, (std::vector<std::string>{"123 3&0", "123 3&0"})) << "each use is reported";
    EXPECT_EQ(page->commands, (std::vector<UINT>{30083, 30083})) << "and then the default route";
    mini.DestroyWindow();
    CMainFrame::SetMiniWindowShown(FALSE);
}

TEST_F(WindowCommandTest, WithoutItsWindowTheMiniWindowCommandIsGreyedAndDoesNothing) {
    EXPECT_EQ(Update(30083).enabled, 0) << "nothing carries it out";
    EXPECT_EQ(frame->RunMenuCommand(30083, {CommandSource::Kind::Menu, nullptr}), CommandResult::NotMine);
    EXPECT_TRUE(frame->reports.empty()) << "no use to report";
    EXPECT_EQ(CMainFrame::GetMiniWindow(), nullptr);
    const CommandRunnerHandle runner = RegisterCommandRunner(
        30083, [](const CommandContext&) { return ShowMiniWindowForCommand([](CWnd*) { return nullptr; }); });
    EXPECT_NE(Update(30083).enabled, 0) << "no longer greyed once a runner is registered";
}

TEST_F(WindowCommandTest, TheTipOfTheDayIsItsRunnerAndGreyedWithoutOne) {
    EXPECT_EQ(Update(kTipOfTheDayCommand).enabled, 0) << "nothing shows the tip";
    int runs = 0;
    const CommandRunnerHandle runner = RegisterCommandRunner(kTipOfTheDayCommand, [&](const CommandContext&) {
        ++runs;
        return CommandResult::Taken;
    });
    EXPECT_NE(Update(kTipOfTheDayCommand).enabled, 0);
    Send(kTipOfTheDayCommand);
    EXPECT_EQ(runs, 1) << "on demand";
    EXPECT_TRUE(page->commands.empty());
}

// The close option whose button is the control; null when the settings hold none.
ZovSettingProperty* CloseOption(int control) {
    OptionPropertyArray& options = GetPublicData()->m_optionList;
    for (INT_PTR i = 0; i < options.GetSize(); ++i)
        if (static_cast<int>(options[i]->m_key) == control && options[i]->m_key2 == 0)
            return options[i];
    return nullptr;
}

TEST_F(WindowCommandTest, TheExitSettingsStoreTheChoiceAndACancelEndsTheCommand) {
    ZovSettingProperty* minimize = CloseOption(CDlgCloseNote::kMinimizeToTray);
    ZovSettingProperty* exit = CloseOption(CDlgCloseNote::kExitProgram);
    ASSERT_NE(minimize, nullptr);
    ASSERT_NE(exit, nullptr);
    minimize->m_value = "0";
    exit->m_value = "1";
    const struct {
        INT_PTR button;
        const char* minimize;
        const char* exit;
        std::vector<UINT> reaches;
    } cases[] = {
        {IDCANCEL, "0", "1", {}},
        {IDOK, "1", "0", {30096}},
    };
    for (const auto& c : cases) {
        ModalAnswers answers;
        std::string caption;
        bool promptBox = true;
        bool exitChosen = false;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                CWnd* box = CWnd::FromHandle(dialog);
                caption = platform::testing::WindowCaption(dialog);
                promptBox = box->GetDlgItem(CDlgCloseNote::kDoNotAskAgain)->IsWindowVisible() != FALSE;
                exitChosen = box->IsDlgButtonChecked(CDlgCloseNote::kExitProgram) != 0;
                box->GetDlgItem(CDlgCloseNote::kMinimizeToTray)->SendMessage(BM_CLICK, 0, 0);
                box->SendMessage(WM_COMMAND, c.button, 0);
            },
            IDCANCEL, CDlgCloseNote::kTemplateId);
        page->commands.clear();
        Send(30096);
        EXPECT_EQ(caption, "关闭设置");
        EXPECT_FALSE(promptBox) << "the settings form offers no \"不再提醒\"";
        EXPECT_TRUE(exitChosen) << "the stored choice is shown";
        EXPECT_STREQ(minimize->m_value, c.minimize) << c.button;
        EXPECT_STREQ(exit->m_value, c.exit) << c.button;
        EXPECT_EQ(page->commands, c.reaches) << c.button;
        minimize->m_value = "0";
        exit->m_value = "1";
    }
    EXPECT_EQ(app.GetProfileString("关闭程序提示设置", "Note", "none"), "none")
        << "the settings form keeps no note";
}

TEST_F(WindowCommandTest, ThePromptFormRecordsWhetherToAskAgain) {
    for (bool ticked : {true, false}) {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                CWnd* box = CWnd::FromHandle(dialog);
                if (ticked)
                    box->GetDlgItem(CDlgCloseNote::kDoNotAskAgain)->SendMessage(BM_CLICK, 0, 0);
                box->SendMessage(WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgCloseNote::kTemplateId);
        CDlgCloseNote prompt(frame);
        EXPECT_EQ(prompt.DoModal(), IDOK);
        EXPECT_EQ(app.GetProfileString("关闭程序提示设置", "Note", ""), ticked ? "0" : "1");
    }
}

TEST_F(WindowCommandTest, TheIconChangeRefusesToOverwriteAnEarlierCopy) {
    const CString copy = GetAppPath() + CDlgChangeIcon::kCopyName;
    CFile earlier;
    ASSERT_TRUE(earlier.Open(copy, CFile::modeCreate | CFile::modeWrite));
    earlier.Close();
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog, [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDOK, 0); }, IDCANCEL,
        CDlgChangeIcon::kTemplateId);
    Send(29934);
    ASSERT_EQ(answers.Unanswered().size(), 1u);
    const ModalRequest& told = answers.Unanswered()[0];
    EXPECT_EQ(told.caption, "失败");
    EXPECT_EQ(told.text.rfind("不能将文件", 0), 0u) << told.text;
    EXPECT_NE(told.text.find(std::string(copy)), std::string::npos);
    EXPECT_TRUE(page->commands.empty());
}

TEST(IconChangeMessageTest, EachResultNamesTheFileAtFault) {
    const struct {
        int result;
        const char* text;
    } cases[] = {
        {1, "更改成功，更改后的文件是：b.exe!"},
        {0, "更改失败：参数不合法！"},
        {-1, "更改失败：b.exe文件不存在或不能打开!"},
        {-2, "更改失败：a.ico文件不存在或不能打开!"},
        {-3, "更改失败：b.exe文件不合法(无资源段)!"},
        {-5, "更改失败：内存不足!"},
        {-8, "更改失败：a.ico文件不合法(与要求的组图标分类数不一对)!"},
        {-9, "更改失败：a.ico文件不合法(图标数据长度不一至)!"},
        {-10, "未知的返回"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(DescribeIconChange(c.result, "b.exe", "a.ico")), c.text) << c.result;
}

TEST_F(WindowCommandTest, TheTradingBarIsMadeOnceThenTogglesAndIsRemembered) {
    const CString settingsFile = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
    Send(27297);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("选项", "是否显示交易框", -1, settingsFile)), -1)
        << "no trading bar to make: nothing happens";
    EXPECT_EQ(frame->CanRunCommand(27297), FALSE);
    int made = 0;
    const CommandRunnerHandle runner = RegisterCommandRunner(27297, [&](const CommandContext&) {
        return ToggleTradingBar([&](CFrameWnd*, UINT id) -> CControlBar* {
            ++made;
            return AddBar(id);
        });
    });
    for (int shown : {1, 0, 1}) {
        Send(27297);
        EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("选项", "是否显示交易框", -1, settingsFile)), shown);
        EXPECT_EQ(main->GetControlBar(kTradingBarId)->IsWindowVisible() != FALSE, shown == 1);
    }
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(page->commands.empty());
}

TEST_F(WindowCommandTest, TheDrawingBarItemIsOffOnPagesWithoutCharts) {
    const CommandRunnerHandle drawingBar =
        RegisterCommandRunner(29797, [](const CommandContext&) { return CommandResult::Taken; });
    page->kind = 25;
    EXPECT_EQ(Update(29797).enabled, 0);
    page->kind = 4;
    EXPECT_EQ(Update(29797).enabled, -1);
}

} // namespace
