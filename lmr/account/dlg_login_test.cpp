#include "lmr/account/dlg_login.h"

#include "common/config/page_load_flag.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/controls/login_pos_region.h"
#include "lmr/account/offline_choice_dlg.h"
#include "lmr/account/splash_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using platform::ModalKind;

constexpr COLORREF kNormal = RGB(0, 0, 255);
constexpr COLORREF kLit = RGB(255, 0, 0);
// What DoModal answers when the splash was still open after the test's act.
constexpr INT_PTR kStillOpen = 77;

// The modal loop ends an open dialog with the scripted result at its next idle moment, which a
// message after the act brings.
void WakeIfOpen(CWnd& dialog, HWND hwnd) {
    if (dialog.ContinueModal())
        ::PostMessage(hwnd, WM_APP, 0, 0);
}

// The splash whose worker the test plays: the factory hands out an empty window and remembers
// the splash.
CLoginSplash* g_splash = nullptr;
int g_workersMade = 0;
CWnd* RecordingWorker(CLoginSplash* splash) {
    g_splash = splash;
    ++g_workersMade;
    return new CWnd;
}

class DlgLoginTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        g_splash = nullptr;
        g_workersMade = 0;
        services.Fill(LoginWorkerFactory, &RecordingWorker);
        SetPageLoadComplete(0);
    }
    void TearDown() override {
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
    }

    // Runs the splash; act sees it inside its modal loop.
    INT_PTR Run(CDlgLogin& dlg, std::function<void(CDlgLogin&, HWND)> act) {
        answers.Act(
            ModalKind::Dialog,
            [&dlg, act](HWND hwnd) {
                act(dlg, hwnd);
                WakeIfOpen(dlg, hwnd);
            },
            kStillOpen, CDlgLogin::kTemplateId);
        return dlg.DoModal();
    }
    static CString LoginPosValue(LPCSTR key) {
        char buffer[64] = {};
        GetPrivateProfileString("LoginPostionSetting", key, "absent", buffer, sizeof buffer,
                                GetLoginPosPath());
        return buffer;
    }

    platform::testing::ModalAnswers answers;
    ServiceSet services;
};

TEST_F(DlgLoginTest, RegionsStatusLineAndWindowFollowThePictureAndTheFile) {
    WriteSplashPictures(640, 400, kNormal, kLit);
    WriteLoginPos("Pos_HTML=100,200,50,20\r\nCLOSE=580,5,20,20\r\n");
    CDlgLogin dlg;
    const INT_PTR result = Run(dlg, [](CDlgLogin& d, HWND hwnd) {
        CRect window;
        ::GetWindowRect(hwnd, &window);
        EXPECT_EQ(640, window.Width());
        EXPECT_EQ(400, window.Height());
        ASSERT_EQ(2u, d.GetRegions().size());
        EXPECT_EQ(CRect(100, 200, 150, 220), d.GetRegions()[0].rect);
        EXPECT_EQ(CDlgLogin::kHtmlRegionId, d.GetRegions()[0].id);
        EXPECT_EQ(CRect(580, 5, 600, 25), d.GetRegions()[1].rect);
        EXPECT_EQ(CDlgLogin::kCloseRegionId, d.GetRegions()[1].id);
        EXPECT_EQ(CRect(260, 370, 640, 400), d.GetStatusRect());
        EXPECT_EQ(CString("正在连接服务器..."), d.GetStatusText());
        EXPECT_NE(nullptr, d.GetWorker());
    });
    EXPECT_EQ(kStillOpen, result);
    EXPECT_EQ(1, g_workersMade);
}

TEST_F(DlgLoginTest, ShortOrMissingLinesGiveNoRegionAndAreWrittenBackEmpty) {
    const struct {
        const char* label;
        const char* lines;
        size_t regions;
        const char* writtenHtml;
        const char* writtenClose;
    } cases[] = {
        {"html missing", "CLOSE=580,5,20,20\r\n", 1, "", "580,5,20,20"},
        {"close of three fields", "Pos_HTML=100,200,50,20\r\nCLOSE=1,2,3\r\n", 1, "100,200,50,20", ""},
        {"numbers that do not parse", "Pos_HTML=a,b,c,d\r\nCLOSE=,,,\r\n", 0, "a,b,c,d", ",,,"},
        {"widths past the edge", "Pos_HTML=2147483600,0,100,10\r\nCLOSE=0,2147483600,10,100\r\n", 0,
         "2147483600,0,100,10", "0,2147483600,10,100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteSplashPictures(640, 400, kNormal, kLit);
        WriteLoginPos(c.lines);
        CDlgLogin dlg;
        Run(dlg, [&c](CDlgLogin& d, HWND hwnd) {
            EXPECT_EQ(c.regions, d.GetRegions().size());
            // Without two regions neither the close spot nor dragging answers a press.
            platform::testing::Click(hwnd, {590, 15});
            EXPECT_TRUE(d.ContinueModal());
        });
        EXPECT_EQ(CString(c.writtenHtml), LoginPosValue("Pos_HTML"));
        EXPECT_EQ(CString(c.writtenClose), LoginPosValue("CLOSE"));
    }
}

TEST_F(DlgLoginTest, HoveringTheCloseSpotShowsTheLitPictureThereOnly) {
    WriteSplashPictures(640, 400, kNormal, kLit);
    WriteLoginPos("Pos_HTML=100,200,50,20\r\nCLOSE=580,5,20,20\r\n");
    CDlgLogin dlg;
    Run(dlg, [](CDlgLogin&, HWND hwnd) {
        platform::testing::RunUntilIdle();
        EXPECT_EQ(kNormal, platform::WindowPixel(hwnd, {590, 15}));
        platform::testing::MoveMouse(hwnd, {590, 15});
        EXPECT_EQ(kLit, platform::WindowPixel(hwnd, {590, 15}));
        EXPECT_EQ(kNormal, platform::WindowPixel(hwnd, {10, 10})) << "only the close region is repainted";
        platform::testing::MoveMouse(hwnd, {300, 100});
        EXPECT_EQ(kNormal, platform::WindowPixel(hwnd, {590, 15}));
    });
}

TEST_F(DlgLoginTest, KeysLeaveTheSplashOpenAndTheCloseSpotQuits) {
    WriteSplashPictures(640, 400, kNormal, kLit);
    WriteLoginPos("Pos_HTML=100,200,50,20\r\nCLOSE=580,5,20,20\r\n");
    CDlgLogin dlg;
    const INT_PTR result = Run(dlg, [](CDlgLogin& d, HWND hwnd) {
        platform::testing::PressKey(VK_RETURN);
        platform::testing::PressKey(VK_ESCAPE);
        platform::testing::KeyDown(VK_MENU);
        platform::testing::PressKey(VK_F4);
        platform::testing::KeyUp(VK_MENU);
        EXPECT_TRUE(d.ContinueModal()) << "Enter, Escape and Alt+F4 do nothing";
        platform::testing::Click(hwnd, {590, 15});
    });
    EXPECT_EQ(IDCANCEL, result);
}

TEST_F(DlgLoginTest, WithoutThePictureTheSplashStillConnectsAndCloses) {
    WriteLoginPos("Pos_HTML=10,20,50,20\r\nCLOSE=100,5,20,20\r\n");
    CDlgLogin dlg;
    const INT_PTR result = Run(dlg, [](CDlgLogin& d, HWND hwnd) {
        EXPECT_NE(nullptr, d.GetWorker());
        EXPECT_EQ(2u, d.GetRegions().size());
        platform::testing::Click(hwnd, {110, 15});
    });
    EXPECT_EQ(IDCANCEL, result);
}

TEST_F(DlgLoginTest, OfflineStartEndsWithOkAndMarksThePagesLoaded) {
    WriteSplashPictures(200, 100, kNormal, kLit);
    CDlgLogin dlg;
    const INT_PTR result = Run(dlg, [](CDlgLogin&, HWND) { g_splash->StartOffline(); });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, GetPageLoadComplete());
    EXPECT_TRUE(answers.Unanswered().empty()) << "no question on an offline start";
}

TEST_F(DlgLoginTest, TheQuestionWhenNoServerAnswers) {
    const struct {
        const char* label;
        INT_PTR pressed;
        CLoginSplash::UnreachableChoice choice;
        INT_PTR result;
        int pagesLoaded;
    } cases[] = {
        {"use local data", COfflineChoiceDlg::kUseLocalData, CLoginSplash::kUseLocalData, IDOK, 1},
        {"communication settings", COfflineChoiceDlg::kCommSettings, CLoginSplash::kCommSettings, kStillOpen,
         0},
        {"quit", IDCANCEL, CLoginSplash::kQuit, IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetPageLoadComplete(0);
        WriteSplashPictures(200, 100, kNormal, kLit);
        CDlgLogin dlg;
        CLoginSplash::UnreachableChoice choice{};
        answers.Act(
            ModalKind::Dialog,
            [&choice, &dlg](HWND hwnd) {
                choice = g_splash->AskWhenUnreachable();
                WakeIfOpen(dlg, hwnd);
            },
            kStillOpen, CDlgLogin::kTemplateId);
        answers.Return(ModalKind::Dialog, c.pressed, COfflineChoiceDlg::kTemplateId);
        EXPECT_EQ(c.result, dlg.DoModal());
        EXPECT_EQ(c.choice, choice);
        EXPECT_EQ(c.pagesLoaded, GetPageLoadComplete());
    }
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(DlgLoginTest, TheQuestionsButtonsAnswerTheirIds) {
    for (int button : {COfflineChoiceDlg::kUseLocalData, COfflineChoiceDlg::kCommSettings, IDCANCEL}) {
        COfflineChoiceDlg question;
        answers.Act(
            ModalKind::Dialog,
            [button](HWND hwnd) {
                HWND item = ::GetDlgItem(hwnd, button);
                ASSERT_NE(nullptr, item);
                CRect rect;
                ::GetClientRect(item, &rect);
                platform::testing::Click(item, rect.CenterPoint());
            },
            kStillOpen, COfflineChoiceDlg::kTemplateId);
        EXPECT_EQ(button, question.DoModal());
    }
}

} // namespace
