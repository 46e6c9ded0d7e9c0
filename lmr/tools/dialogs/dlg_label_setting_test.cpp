/*
 * Checks the line format of a button on its own, then runs the dialog on a small settings file,
 * pressing its buttons step by step. The rows are compared after every step, and the file is read
 * back at the end to see that the changes reached it.
 */
#include "lmr/tools/dialogs/dlg_label_setting.h"

#include "lmr/tools/dialogs/dialogs_test_support.h"

#include "common/config/ini_file.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Labels = CDlgLabelSetting;

TEST(DlgLabelSettingTest, AButtonLineNeedsThreeFieldsAndItsPictureNamesAMissingFunction) {
    struct Case {
        const char* line;
        bool read;
        const char* functionName;
        const char* tip;
    };
    const Case cases[] = {{"Replay.bmp,512,30070,,,历史播放,播放", true, "播放", "历史播放"},
                          {"Replay.bmp,512,30070,,,历史播放", true, "Replay.bmp", "历史播放"},
                          {"Replay.bmp,512,30070", true, "Replay.bmp", ""},
                          {"Replay.bmp,512", false, "", ""}};
    for (const Case& c : cases) {
        // A fresh label for each case, so no field can be left over from the line before.
        LabelObject label;
        EXPECT_EQ(c.read, Labels::ParseLabel(c.line, &label)) << c.line;
        if (!c.read)
            continue;
        EXPECT_EQ(512, label.kind);
        EXPECT_EQ(30070, label.id);
        EXPECT_EQ(std::string(c.functionName), label.functionName.GetString());
        EXPECT_EQ(std::string(c.tip), label.tip.GetString());
    }
    LabelObject label;
    // With all seven fields given, formatting gives back exactly the line that was parsed.
    ASSERT_TRUE(Labels::ParseLabel("a.bmp,0,7,p,q,提示,功能", &label));
    EXPECT_EQ("a.bmp,0,7,p,q,提示,功能", std::string(Labels::FormatLabel(label).GetString()));
}

using DlgLabelSettingDialogTest = dialogs_testing::ListSettingDialogTest;

TEST_F(DlgLabelSettingDialogTest, TheIntradayButtonsAreListedMovedAndWrittenBackAsOneToN) {
    // Key 3 has a single field and is skipped, so keys 1, 2 and 7 become rows 0, 1 and 2.
    const std::string file = platform::testing::WriteTestFile(
        "AdvanceFile.cfg",
        "[分时-顶部标签按钮]\r\n1=a.bmp,512,1,,,甲,一\r\n2=b.bmp,512,2\r\n3=bad\r\n"
        "7=c.bmp,0,3,,,丙,三\r\n[技术-顶部标签按钮]\r\n1=Replay.bmp,512,30070,,,历史播放,历史播放\r\n");
    Labels dialog(nullptr);
    // Set before the run, because OnInitDialog fills in the settings folder's file only when this
    // is empty.
    dialog.file = file.c_str();
    const Steps steps = {
        [](HWND window) {
            Mark(window, 0);
            Press(window, Labels::kUp); // the first row stays
        },
        [](HWND window) { Press(window, Labels::kDown); },
        [](HWND window) { Press(window, Labels::kDelete); },
        [](HWND window) {
            ::SendDlgItemMessage(window, Labels::kPageCombo, CB_SETCURSEL, 1, 0);
            ::SendMessage(window, WM_COMMAND, MAKEWPARAM(Labels::kPageCombo, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(::GetDlgItem(window, Labels::kPageCombo)));
            platform::testing::RunUntilIdle();
        },
    };
    const RowsSeen seen = RowsAfterSteps(dialog, steps);
    // The first entry is the list before any step. Down swaps 一 with b.bmp and the mark moves
    // along, so Delete then removes 一 and not b.bmp. The last step switches the chooser to the
    // K-line section.
    const RowsSeen expected = {
        {"一", "b.bmp", "三"}, {"一", "b.bmp", "三"}, {"b.bmp", "一", "三"}, {"b.bmp", "三"}, {"历史播放"}};
    EXPECT_EQ(expected, seen);
    // The section holds the rows left, keyed 1..n in their order.
    CStringArray keys;
    ReadIniKeyNames(Labels::kTrendSection, keys, file.c_str());
    ASSERT_EQ(2, keys.GetSize());
    EXPECT_EQ("1", std::string(keys[0].GetString()));
    EXPECT_EQ("b.bmp,512,2,,,,b.bmp", std::string(ReadIniText(Labels::kTrendSection, "1", "", file.c_str())));
    EXPECT_EQ("c.bmp,0,3,,,丙,三", std::string(ReadIniText(Labels::kTrendSection, "2", "", file.c_str())));
}

} // namespace
