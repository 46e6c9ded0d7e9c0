/*
 * Drives the help button in a dialog's caption by sending non-client mouse messages, then looks at
 * the shared tip window, the help text file and the painted caption. The tests share one tip and
 * one file, so each step depends on the state the previous one left behind. Presses go through
 * PressHelpColumn, which also runs the message loop until idle so that the tip's state can be read
 * straight afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/controls/controls_test_support.h"
#include "common/controls/data_tip.h"
#include "common/controls/help_tip_test_support.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_template.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

constexpr UINT kHelpDialogTemplate = 310;
constexpr UINT kNoHelpDialogTemplate = 311;
constexpr COLORREF kHelpPictureColour = RGB(200, 0, 0);

// Only the id and the extended style vary, so a difference in behaviour between the two dialogs
// comes from WS_EX_CONTEXTHELP.
platform::DialogTemplate captionDialog(UINT id, DWORD exStyle) {
    return platform::DialogTemplate{
        id,
        "帮助",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
        exStyle,
        0,
        0,
        200,
        80,
        "宋体",
        9,
        {{IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 60, 40, 14}},
    };
}

const platform::DialogResource helpDialogTemplate(captionDialog(kHelpDialogTemplate, WS_EX_CONTEXTHELP));
const platform::DialogResource noHelpDialogTemplate(captionDialog(kNoHelpDialogTemplate, 0));

class ZovHelpButtonTest : public HelpTipWindowTest {
protected:
    void SetUp() override {
        HelpTipWindowTest::SetUp();
        platform::testing::WriteTestFile("res/28637.bmp", SolidBitmapFile(16, 16, kHelpPictureColour));
    }
    std::string HelpFile() { return platform::testing::InProgramFolder("Setting/HelpID.cfg"); }
    // A press in the caption, 66 pixels left of the window's right edge.
    void PressHelpColumn(CZovBaseDialog& dialog, UINT hitCode) {
        CRect window;
        dialog.GetWindowRect(&window);
        // Non-client mouse messages carry screen coordinates, so the point comes straight from the
        // window rectangle. The hit code is sent as given and need not match the point.
        dialog.SendMessage(WM_NCLBUTTONDOWN, hitCode, MAKELPARAM(window.right - 66, window.top + 5));
        platform::testing::RunUntilIdle();
    }
    // A hidden tip counts as not showing, even if it still holds the text of an earlier press.
    bool TipShows(const char* text) {
        CUODataTip* tip = GetDataTip(nullptr);
        return tip && tip->IsWindowVisible() && tip->Text() == text;
    }
};

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one byte after each match, so overlapping matches count too: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(ZovHelpButtonTest, HelpColumnShowsAPinnedTipAndRecordsTheDialogOnce) {
    platform::testing::WriteTestFile("Setting/HelpID.cfg", "");
    CZovBaseDialog dialog(kHelpDialogTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kHelpDialogTemplate));
    dialog.ShowWindow(SW_SHOW);
    PressHelpColumn(dialog, HTCAPTION);
    EXPECT_TRUE(TipShows("这是什么?"));
    EXPECT_TRUE(GetDataTip(nullptr)->IsLocked());
    ShowDialogTip(0, 0, "", "", 0, nullptr, TRUE);
    PressHelpColumn(dialog, HTHELP);
    EXPECT_TRUE(TipShows("这是什么?"));
    std::string key = "[" + std::string(dialog.DialogIdentity()) + "]";
    // The key holds the test program's file name and the template id, so renaming either one
    // changes it.
    EXPECT_EQ(key, "[common_controls_test.exe-310]");
    // Two presses came before this, with different hit codes, so a count of one shows that the
    // second did not add the key again.
    EXPECT_EQ(occurrences(platform::testing::ReadTestFile(HelpFile()), key), 1u);

    // The dialog stays open while the file changes, so the next press has to pick up the new text.
    // The expected tip stops at the next bracketed key and keeps its line break.
    platform::testing::WriteTestFile("Setting/HelpID.cfg", key + "\r\n确定后保存设置。\r\n[其他]\r\n");
    ShowDialogTip(0, 0, "", "", 0, nullptr, TRUE);
    PressHelpColumn(dialog, HTCAPTION);
    EXPECT_TRUE(TipShows("确定后保存设置。\r\n"));

    dialog.DestroyWindow();
    EXPECT_FALSE(GetDataTip(nullptr)->IsWindowVisible()) << "the dialog's end hides the tip";
}

TEST_F(ZovHelpButtonTest, OnlyContextHelpDialogsHaveTheHelpColumn) {
    CZovBaseDialog dialog(kNoHelpDialogTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kNoHelpDialogTemplate));
    dialog.ShowWindow(SW_SHOW);
    PressHelpColumn(dialog, HTNOWHERE);
    EXPECT_FALSE(GetDataTip(nullptr)->IsWindowVisible());
    dialog.DestroyWindow();

    CZovBaseDialog helped(kHelpDialogTemplate, nullptr);
    ASSERT_TRUE(helped.Create(kHelpDialogTemplate));
    helped.ShowWindow(SW_SHOW);
    CRect window;
    helped.GetWindowRect(&window);
    // This is 14 pixels further left than PressHelpColumn presses.
    helped.SendMessage(WM_NCLBUTTONDOWN, HTNOWHERE, MAKELPARAM(window.right - 80, window.top + 5));
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(GetDataTip(nullptr)->IsWindowVisible()) << "left of the column";
    helped.DestroyWindow();
}

TEST_F(ZovHelpButtonTest, HelpButtonIsDrawnLeftOfTheCaptionButtons) {
    CZovBaseDialog dialog(kHelpDialogTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kHelpDialogTemplate));
    dialog.ShowWindow(SW_SHOW);
    // A region value of 1 asks for the whole frame to be painted.
    dialog.SendMessage(WM_NCPAINT, 1, 0);
    platform::testing::RunUntilIdle();
    CRect window;
    dialog.GetWindowRect(&window);
    CPoint origin(0, 0);
    dialog.ClientToScreen(&origin);
    // The button starts four caption-button widths and 3 pixels in from the right edge: a 200
    // pixel window with 18 pixel buttons gives 200 - 72 - 3 = 125.
    int x = window.Width() - 4 * GetSystemMetrics(SM_CXSIZE) - 3;
    int y = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYSIZE);
    // Window coordinates to client coordinates.
    POINT inButton{x + 8 - (origin.x - window.left), y + 8 - (origin.y - window.top)};
    EXPECT_EQ(platform::WindowPixel(dialog.m_hWnd, inButton), kHelpPictureColour);
    dialog.DestroyWindow();
}

} // namespace
