/*
 * Creates both faces of the about box as modeless windows and checks their texts, size, painting
 * and closing. What the box shows depends on files in the settings folder, so the tests write the
 * file they need and remove it at the end. The shell recorder collects the address that a click on
 * the link opens. Clicks that the box handles before dispatch are injected and pumped through the
 * program's loop.
 */
#include "common/controls/ver_info_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/config/config_test_support.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/controls/controls_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/controls/list_view.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/program_loop_test_support.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

class VerInfoDlgTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
    }
    void TearDown() override {
        // Messages still waiting are handled while the program path is set; only then are the path
        // cleared and the shared states put to rest.
        RunUntilIdle();
        SetAppPath("");
        platform::BringStatesToRest();
    }
    // Opens and shows the picture box, and gives where its window stands.
    static void ShowPictureBox(CVerInfoDlg& dlg, CRect& window) {
        // A fatal assertion only leaves this helper, and it needs a void function. That is why the
        // rectangle is an output argument and the callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(dlg.Create(CVerInfoDlg::kPictureTemplate, nullptr));
        dlg.ShowWindow(SW_SHOW);
        RunUntilIdle();
        dlg.GetWindowRect(&window);
    }
    static void WriteSettingsFile(const CString& windowsPath, const std::string& content) {
        const std::string native = platform::NativePath(static_cast<LPCSTR>(windowsPath));
        // Binary mode keeps the bytes as given, which the bitmap needs. A file that cannot be
        // opened is passed over here and shows up as a failed expectation later.
        if (FILE* file = std::fopen(native.c_str(), "wb")) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
    }
    static void RemoveSettingsFile(const CString& windowsPath) {
        std::remove(platform::NativePath(static_cast<LPCSTR>(windowsPath)).c_str());
    }
    static CString Field(CVerInfoDlg& dlg, int id) {
        CString text;
        dlg.GetDlgItemText(id, text);
        return text;
    }
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(VerInfoDlgTest, TheTextFaceListsTheVersionAndTheServerAndReadsItsLinesFromTheSettings) {
    GetUserPath(4, 0);
    const CString settings = GetAdvanceFileCfgPath();
    // A settings file left in the folder would change the lines expected from the first box.
    RemoveSettingsFile(settings);
    {
        CVerInfoDlg dlg(CVerInfoDlg::kTextTemplate, nullptr);
        ASSERT_TRUE(dlg.Create(CVerInfoDlg::kTextTemplate, nullptr));
        EXPECT_EQ(Field(dlg, CVerInfoDlg::kTitleField), "") << "no settings file: empty lines";
        EXPECT_EQ(Field(dlg, CVerInfoDlg::kAboutField), "");
        EXPECT_EQ(Field(dlg, CVerInfoDlg::kVersionLabel), "版本信息:");
        CListCtrl face;
        ASSERT_TRUE(face.Attach(::GetDlgItem(dlg.m_hWnd, CVerInfoDlg::kVersionList)));
        CListCtrl* list = &face;
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 0), "1、Lumora财经");
        EXPECT_EQ(list->GetItemText(0, 1), "14.0.3.20") << "from the program's own version record";
        EXPECT_EQ(list->GetItemText(1, 0), "2、行情服务器");
        EXPECT_EQ(list->GetItemText(1, 1), "lmr") << "no quote connection yet";
        face.Detach();

        // The link, given room on the box, opens its address with the desktop's opener.
        CWnd* link = dlg.GetDlgItem(CVerInfoDlg::kLink);
        link->MoveWindow(10, 10, 120, 14);
        dlg.ShowWindow(SW_SHOW);
        RunUntilIdle();
        CRect place;
        link->GetWindowRect(&place);
        // The link's click is handled in PreTranslateMessage, which a message sent straight to the
        // window would not pass through. The injected press therefore uses screen coordinates and
        // goes through the loop.
        platform::InjectMouse(WM_LBUTTONDOWN, place.CenterPoint());
        platform::InjectMouse(WM_LBUTTONUP, place.CenterPoint());
        platform::testing::PumpAsTheProgram();
        ASSERT_EQ(shell.Opened().size(), 1u);
        // rfind with position 0 can only match at the start, so a result of 0 means the text
        // begins with "http".
        EXPECT_EQ(shell.Opened()[0].rfind("http", 0), 0u) << shell.Opened()[0];
        dlg.DestroyWindow();
    }
    // The file now exists and has the section but neither key, so both lines come from the string
    // table. With no file at all they were empty above.
    WriteSettingsFile(settings, "[主程序版本名称]\r\n其他=1\r\n");
    CVerInfoDlg dlg(CVerInfoDlg::kTextTemplate, nullptr);
    ASSERT_TRUE(dlg.Create(CVerInfoDlg::kTextTemplate, nullptr));
    EXPECT_EQ(Field(dlg, CVerInfoDlg::kTitleField), "Lumora财经");
    CString notice;
    notice.LoadString(CVerInfoDlg::kAboutField);
    EXPECT_FALSE(notice.IsEmpty());
    EXPECT_EQ(Field(dlg, CVerInfoDlg::kAboutField), notice);
    dlg.DestroyWindow();
    RemoveSettingsFile(settings);
}

TEST_F(VerInfoDlgTest, ThePictureFaceTakesThePicturesSizeAndAClickClosesIt) {
    const CString picture = GetUserPath(4, 0) + "about.bmp";
    WriteSettingsFile(picture, SolidBitmapFile(60, 40, RGB(0, 0, 180)));
    CVerInfoDlg dlg(CVerInfoDlg::kPictureTemplate, nullptr);
    CRect window;
    ASSERT_NO_FATAL_FAILURE(ShowPictureBox(dlg, window));
    EXPECT_EQ(window.Size(), CSize(60, 40));
    // Invalidating and updating paints at once, so the pixel below is read from a finished
    // picture.
    dlg.Invalidate();
    dlg.UpdateWindow();
    // This pixel lies left of the bottom band, which starts at x 5, so the band cannot have
    // coloured it.
    EXPECT_EQ(platform::WindowPixel(dlg.m_hWnd, {2, 2}), RGB(0, 0, 180));
    platform::testing::Click(dlg.m_hWnd, {20, 20});
    EXPECT_FALSE(dlg.IsWindowVisible()) << "a click closes the picture";
    // The click only hid the modeless box; its window still has to be destroyed.
    dlg.DestroyWindow();
    RemoveSettingsFile(picture);
}

TEST_F(VerInfoDlgTest, WithoutAPictureTheBoxKeepsItsTemplateSizeAndARightClickClosesIt) {
    // A picture cut short reads as none.
    const std::string whole = SolidBitmapFile(60, 40, RGB(0, 0, 180));
    // 70 bytes are far too few for 40 rows of 60 pixels, so the headers promise more than the file
    // holds.
    WriteSettingsFile(GetUserPath(4, 0) + "about.bmp", whole.substr(0, 70));
    CVerInfoDlg dlg(CVerInfoDlg::kPictureTemplate, nullptr);
    CRect window;
    ASSERT_NO_FATAL_FAILURE(ShowPictureBox(dlg, window));
    EXPECT_GT(window.Width(), 294) << "dialog units, larger than pixels";
    CRect client;
    dlg.GetClientRect(&client);
    // The middle of the client area is turned into screen coordinates for the injected press,
    // which PreTranslateMessage answers by closing the box.
    POINT middle{client.Width() / 2, client.Height() / 2};
    ::ClientToScreen(dlg.m_hWnd, &middle);
    platform::InjectMouse(WM_RBUTTONDOWN, middle);
    platform::testing::PumpAsTheProgram();
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
    RemoveSettingsFile(GetUserPath(4, 0) + "about.bmp");
}

} // namespace
