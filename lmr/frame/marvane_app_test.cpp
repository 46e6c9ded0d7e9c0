// The program's start as the application object runs it, in the test's own program folder.
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/auto_start.h"
#include "lmr/frame/child_frame.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/help_overlays.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/web_popup_hooks.h"
#include "lmr/settings/quote_client_registration.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "common/config/config_test_support.h"
#include "common/config/fake_comm_library.h"
#include "common/config/ini_file.h"
#include "common/config/page_load_flag.h"
#include "common/config/user_path.h"
#include "common/controls/dlg_transparent.h"
#include "common/controls/skin_settings.h"
#include "common/controls/ver_info_dlg.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "platform/base/native_path.h"
#include "platform/base/registry.h"
#include "platform/base/sync.h"
#include "platform/base/threads.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/command_line_info.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform::testing;

namespace {

namespace fs = std::filesystem;

TEST(MarvaneAppSwitches, OnlyTheFirstSwitchCounts) {
    const struct {
        const char* commandLine;
        BOOL autoConnect;
    } cases[] = {
        {"/StartAutoConnect", TRUE},
        {"/startautoconnect", TRUE},
        {"-StartAutoConnect", TRUE},
        {"-supper /StartAutoConnect", FALSE},
        {"/Other /StartAutoConnect", FALSE},
        {"page.pgn /StartAutoConnect", TRUE},
        {"", FALSE},
    };
    for (const auto& c : cases) {
        SetAutoConnectFlag(FALSE);
        ApplyCommandSwitches(c.commandLine);
        EXPECT_EQ(GetAutoConnectFlag(), c.autoConnect) << c.commandLine;
    }
}

TEST(MarvaneAppSwitches, TheUpdatersWordsAreNoPageFile) {
    const struct {
        const char* commandLine;
        int shellCommand;
        const char* fileName;
    } cases[] = {
        {"", CCommandLineInfo::FileNew, ""},
        {"update", CCommandLineInfo::FileNew, ""},
        {"UPDATE_OK", CCommandLineInfo::FileNew, ""},
        {"Update_False", CCommandLineInfo::FileNew, ""},
        {"/StartAutoConnect", CCommandLineInfo::FileNew, ""},
        {"我的页面.pgn", CCommandLineInfo::FileOpen, "我的页面.pgn"},
        {"Updates", CCommandLineInfo::FileOpen, "Updates"},
    };
    for (const auto& c : cases) {
        const CCommandLineInfo info = ParseStartCommand(c.commandLine);
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand) << c.commandLine;
        EXPECT_EQ(info.m_strFileName, c.fileName) << c.commandLine;
    }
}

TEST(MarvaneAppPlacement, TheStoredPlaceOrTheStandardOne) {
    const struct {
        int pos, left, top, right, bottom;
        bool maximized;
        CRect rect;
    } cases[] = {
        {1, -5, 10, 900, 700, false, CRect(100, 10, 1100, 700)},
        {1, 20, 30, 820, 630, false, CRect(20, 30, 820, 630)},
        {1, 20, -1, 820, 630, false, CRect(20, 100, 820, 650)},
        {1, 20, 30, -820, 630, true, CRect()},
        {1, 300, 30, 300, 630, true, CRect()},
        {1, 20, 630, 820, 630, true, CRect()},
        {0, 20, 30, 820, 630, true, CRect()},
        {2, 20, 30, 820, 630, true, CRect()},
    };
    for (const auto& c : cases) {
        const MainWindowPlacement placement =
            ComputeMainWindowPlacement(c.pos, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(placement.maximized, c.maximized) << c.pos << " " << c.left << " " << c.top;
        if (!c.maximized) {
            EXPECT_EQ(placement.rect, c.rect) << c.left << " " << c.top;
        }
    }
}

// One start of the program in the test's folder: the shipped files and three data folders whose
// bytes a start must keep.
class MarvaneAppStartTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The single-instance mutex lives in the runtime folder: this test's own.
        fs::create_directories(TestProgramFolder() + "run");
        UseTestProgramFolder();
        shipped_files_testing::CopyShippedFolder("Setting");
        shipped_files_testing::CopyShippedFolder("SelfDir");
        fs::copy_file(FORMIX_MODULE_PATH, InProgramFolder("Formix.so"));
        for (const char* folder : {"data", "FenshiDat", "InitDat"}) {
            fs::create_directories(InProgramFolder(folder));
            std::ofstream(InProgramFolder(folder) + "/kept.dat", std::ios::binary) << folder << "\x01\x02";
        }
        SetPageLoadComplete(0);
    }
    void TearDown() override {
        main_frame_testing::CloseTestMainWindow(app != nullptr ? app->m_pMainWnd : nullptr);
        // An offline start reloads the code tables, with their trend files, and the finance and
        // ex-rights tables from disk.
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        WindowTest::TearDown();
    }
    BOOL Start(INT_PTR loginResult, const char* commandLine = "") {
        login.Reset();
        login = LoginRunner.Fill([loginResult] { return loginResult; });
        app = std::make_unique<CMarvaneApp>();
        m_commandLine = commandLine;
        app->m_lpCmdLine = m_commandLine.data();
        return app->InitInstance();
    }
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    CString UserSettings() const { return GetUserPath(50, 0) + "UserSeting.ini"; }

    std::unique_ptr<CMarvaneApp> app;
    std::string m_commandLine;
    ServiceHandle login;
};

TEST_F(MarvaneAppStartTest, TheStartShowsTheMainWindowAndItsStartPageAndKeepsTheStoredData) {
    ASSERT_TRUE(Start(IDOK));
    auto* main = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main, GetMainFrameObject());
    EXPECT_TRUE(main->IsWindowVisible());
    EXPECT_TRUE(main->IsZoomed()) << "no stored place: maximized";
    CString caption;
    main->GetWindowText(caption);
    EXPECT_EQ(caption, "Lumora财经");
    EXPECT_EQ(main->GetFrameStyle(), CMainFrame::kCreatedFrameStyle);
    HKEY registration = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kQuoteClientKey, 0, KEY_READ, &registration), ERROR_SUCCESS)
        << "outside programs find the main window";
    char handle[32] = {};
    DWORD size = sizeof handle;
    EXPECT_EQ(
        RegQueryValueEx(registration, "Handle", nullptr, nullptr, reinterpret_cast<BYTE*>(handle), &size),
        ERROR_SUCCESS);
    RegCloseKey(registration);
    EXPECT_EQ(std::atoi(handle), static_cast<int>(reinterpret_cast<INT_PTR>(main->m_hWnd)));

    auto* page = dynamic_cast<CChildFrame*>(GetActiveChildFrame());
    ASSERT_NE(page, nullptr) << "the start page is open";
    CRect client, pageRect;
    ::GetClientRect(main->m_hWndMDIClient, &client);
    page->GetWindowRect(&pageRect);
    EXPECT_GE(pageRect.Width(), client.Width()) << "pages fill the main window";
    EXPECT_NE(app->GetUODocManager()->FindTemplate(26043), nullptr);
    EXPECT_EQ(app->GetQuotePageTemplate(), app->GetUODocManager()->FindTemplate(CMarvaneApp::kQuotePageId))
        << "the quote page's template is kept";
    EXPECT_NE(app->GetQuotePageTemplate(), nullptr);

    for (const char* folder : {"data", "FenshiDat", "InitDat"})
        EXPECT_EQ(Read(InProgramFolder(folder) + "/kept.dat"), std::string(folder) + "\x01\x02") << folder;
    EXPECT_EQ(app->GetConfigFilePath(), GetAppPath() + "Setting\\Communication.ini");
}

TEST_F(MarvaneAppStartTest, TheStartFixesTheSkinFolderOfTheProfilesSkin) {
    ASSERT_TRUE(Start(IDOK));
    EXPECT_EQ(GetSkinDir(), GetAppPath() + "Skins\\3.14经典皮肤\\") << "the default skin";
    EXPECT_TRUE(fs::is_directory(platform::NativePath(static_cast<LPCSTR>(GetSkinDir()))));
}

TEST_F(MarvaneAppStartTest, TheAboutBoxShowsThePictureFaceOnlyWithItsPicture) {
    ASSERT_TRUE(Start(IDOK));
    const CString picture = GetUserPath(kUserPathSettings, 0) + "about.bmp";
    ::DeleteFile(picture);
    const struct {
        bool withPicture;
        UINT shownTemplate;
    } cases[] = {{false, CVerInfoDlg::kTextTemplate}, {true, CVerInfoDlg::kPictureTemplate}};
    for (const auto& c : cases) {
        if (c.withPicture)
            std::ofstream(platform::NativePath(static_cast<LPCSTR>(picture)), std::ios::binary) << "BM";
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Dialog, IDOK);
        app->m_pMainWnd->SendMessage(WM_COMMAND, kAboutCommand, 0);
        ASSERT_EQ(answers.Requests().size(), 1u) << c.withPicture;
        EXPECT_EQ(answers.Requests()[0].templateId, c.shownTemplate) << c.withPicture;
    }
}

TEST_F(MarvaneAppStartTest, TheFirstStartShowsThePriceTablesHelpOnceAsShipped) {
    const fs::path images = fs::path(InProgramFolder("Face")) / "3" / "images";
    fs::create_directories(images);
    // The picture of the shipped colour template.
    fs::copy_file(platform::NativePath(LMR_RUNTIME_DIR "/Face/3/images/报价-黑色经典.bmp"),
                  images / platform::NativePath("报价-黑色经典.bmp"));
    const CString flags = GetUserPath(kUserPathSettings, 0) + "UserSeting\\HelpPriceView.ini";
    ASSERT_EQ(ReadIniText("智能提醒", "报价表", "", flags), CString("1"));
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::Dialog, IDOK, CDlgTransparent::kTemplateId);
    ASSERT_TRUE(Start(IDOK));
    // The start page's help comes as the application's loop takes its message, as a second does.
    for (int opened = 0; opened < 2; ++opened) {
        ASSERT_TRUE(::PostThreadMessage(::GetCurrentThreadId(), kHelpOverlayMessage, 1, 0));
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
        }
    }
    size_t overlays = 0;
    for (const auto& request : answers.Requests())
        overlays += request.templateId == CDlgTransparent::kTemplateId ? 1 : 0;
    EXPECT_EQ(overlays, 1u);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(ReadIniText("智能提醒", "报价表", "", flags), CString("0"));
}

TEST_F(MarvaneAppStartTest, TheAutoStartThreadMessageSwitchesTheRunValue) {
    ASSERT_TRUE(Start(IDOK));
    const auto runValueExists = [] {
        HKEY run = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kAutoStartKey, 0, KEY_READ, &run) != ERROR_SUCCESS)
            return false;
        const bool exists =
            RegQueryValueEx(run, kAutoStartValue, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
        RegCloseKey(run);
        return exists;
    };
    for (const bool on : {true, false}) {
        // The settings page posts it to the thread; the application's own loop takes it.
        ASSERT_TRUE(::PostThreadMessage(::GetCurrentThreadId(), CMarvaneApp::kSetAutoStartMessage, 0, on));
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
        }
        EXPECT_EQ(on, runValueExists());
    }
}

TEST_F(MarvaneAppStartTest, TheStartOffersTheTipOfTheDayOverItsShownMainWindow) {
    int tips = 0;
    bool mainShown = false;
    const ServiceHandle startupTipRunner = CUOControlApp::StartupTipRunner.Fill([&] {
        ++tips;
        mainShown = app->m_pMainWnd != nullptr && app->m_pMainWnd->IsWindowVisible();
    });
    ASSERT_TRUE(Start(IDOK));
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(mainShown);

    // A command line that turns the start-up screen off gets no tip.
    CCommandLineInfo quiet;
    quiet.m_bShowSplash = FALSE;
    app->ShowTipAtStartup(quiet);
    EXPECT_EQ(tips, 1);
}

TEST_F(MarvaneAppStartTest, TheStoredPlaceAndTheHiddenSwitchArePlacedAsTheUserLeftThem) {
    WriteIniString("主窗口", "pos", "1", UserSettings());
    WriteIniString("主窗口", "left", "-5", UserSettings());
    WriteIniString("主窗口", "top", "10", UserSettings());
    WriteIniString("主窗口", "right", "900", UserSettings());
    WriteIniString("主窗口", "bottom", "700", UserSettings());
    ASSERT_TRUE(Start(IDOK));
    CRect rect;
    app->m_pMainWnd->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(100, 10, 1100, 700));
    EXPECT_FALSE(app->m_pMainWnd->IsZoomed());
}

TEST_F(MarvaneAppStartTest, TheHiddenSwitchLeavesTheMainWindowHidden) {
    WriteIniString("登录框", "是否隐藏主窗口", "1", GetUserPath(kUserPathSettings, 0) + "userCheckAddr.cfg");
    ASSERT_TRUE(Start(IDOK));
    EXPECT_FALSE(app->m_pMainWnd->IsWindowVisible());
}

TEST_F(MarvaneAppStartTest, ALoginThatIsNotOkEndsTheStartBeforeAnyWindow) {
    EXPECT_FALSE(Start(IDCANCEL));
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->GetUODocManager(), nullptr) << "no template was made";
}

TEST_F(MarvaneAppStartTest, TheStartEndsOnlyTheBrowserHelperOfItsOwnProgramFolder) {
    using main_frame_testing::StartWaitingProgramAt;
    const pid_t stray = StartWaitingProgramAt(InProgramFolder("LMRCEFBROWSER"));
    const pid_t foreign = StartWaitingProgramAt(TestProgramFolder() + "elsewhere/lmrCefBrowser");
    const pid_t otherName = StartWaitingProgramAt(InProgramFolder("lmrCefBrowser2"));
    EXPECT_FALSE(Start(IDCANCEL)) << "the helpers are ended before the login";
    int status = 0;
    ASSERT_EQ(waitpid(stray, &status, 0), stray);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the helper left behind in the program folder is ended";
    for (const pid_t kept : {foreign, otherName}) {
        EXPECT_EQ(waitpid(kept, &status, WNOHANG), 0) << "a program of another folder or name runs on";
        kill(kept, SIGKILL);
        waitpid(kept, &status, 0);
    }
}

// The web pop-up and the login connection manager are made once, over the main window.
TEST_F(MarvaneAppStartTest, TheStartMakesTheWebPopUpAndTheLoginManagerOnceItsMainWindowExists) {
    std::vector<std::string> made;
    const auto note = [&](const char* what) {
        made.push_back(std::string(what) + (GetMainFrameObject() != nullptr ? " over the main window" : ""));
    };
    const ServiceHandle makeHidden = GetWebPopupHooks().makeHidden.Fill([&] { note("pop-up"); });
    const ServiceHandle loginManager = LoginManagerStarter.Fill([&] { note("manager"); });
    ASSERT_TRUE(Start(IDOK));
    EXPECT_EQ(made,
              (std::vector<std::string>{"manager over the main window", "pop-up over the main window"}));
}

TEST_F(MarvaneAppStartTest, WithoutALoginTheStartGoesOnFromTheLocalStore) {
    app = std::make_unique<CMarvaneApp>();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(GetPageLoadComplete(), 1);
}

TEST_F(MarvaneAppStartTest, ASecondStartLeavesAShowRequestAndEnds) {
    HANDLE running = ::CreateMutex(nullptr, FALSE, CMarvaneApp::kInstanceMutexName);
    ASSERT_NE(running, nullptr);
    bool loginRan = false;
    const ServiceHandle loginRunner = LoginRunner.Fill([&] {
        loginRan = true;
        return IDOK;
    });
    app = std::make_unique<CMarvaneApp>();
    EXPECT_FALSE(app->InitInstance());
    EXPECT_FALSE(loginRan);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(ReadIniText("lmrshow", "show", "", UserSettings()), "1");
    ::CloseHandle(running);
}

// The update notes after a start: how often they came over two starts of the connections.
int UpdateNotesOverTwoConnectionStarts(CMarvaneApp& app) {
    int notes = 0;
    ServiceHandle hints = UpdateHintsShower.Fill([&] { ++notes; });
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    GetCommDataManager().AddChannels(app.m_pMainWnd->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (frame != nullptr) {
        frame->StartChannels();
        frame->StartChannels();
    }
    hints.Reset();
    GetCommDataManager().RemoveAllChannels();
    ForgetChannelsStarted();
    return notes;
}

TEST_F(MarvaneAppStartTest, AnUpdatersStartShowsTheUpdateNotesOnceAfterTheLogin) {
    FakeCommLibrary comm;
    ASSERT_TRUE(Start(IDOK, "update"));
    EXPECT_EQ(UpdateNotesOverTwoConnectionStarts(*app), 1);
    EXPECT_EQ(app->GetCommandLineText(), "") << "the word is spent";
}

TEST_F(MarvaneAppStartTest, AFailedUpdateShowsNoUpdateNotes) {
    FakeCommLibrary comm;
    ASSERT_TRUE(Start(IDOK, "Update_False"));
    EXPECT_EQ(UpdateNotesOverTwoConnectionStarts(*app), 0);
    EXPECT_EQ(app->GetCommandLineText(), "Update_False");
}

} // namespace
