/*
 * Drives the real news settings dialog through scripted modal runs and checks what it shows and
 * what it stores. Each run records the controls as they were on opening, lets the test act on them
 * and then sends a button command. Stored results are read from the ini file and the application
 * profile without going through the dialog's own helpers. Runs within one test share those stores,
 * so a later run's opening state proves what an earlier one saved.
 */
#include "lmr/ui/dlg_news_set.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::ModalKind;

// What the dialog shows: the checked news kind and stay time, the seconds and the two options.
struct Shown {
    // Zero means that no button of the set was checked, since the real control ids are all
    // non-zero.
    UINT news = 0;
    UINT stay = 0;
    std::string seconds;
    bool popUp = false;
    bool closeAll = false;
    bool operator==(const Shown&) const = default;
};

class NewsSettingsTest : public platform::testing::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        // This must come before GetAppPath is used, so that the Setting folder is created where
        // the dialog will look for its ini file.
        UseTestProgramFolder();
        ::CreateDirectory(GetAppPath() + "Setting", nullptr);
        // NewsFlashType outlives a single dialog, so a kind chosen by one test would leak into the
        // next. Zero also exercises the fallback to all news.
        NewsFlashType = 0;
    }
    // Opens the dialog, reads what it shows, lets the user act and answers with the button.
    Shown Run(std::function<void(CDlgNewsSet&)> act, UINT button) {
        CDlgNewsSet dialog(nullptr);
        Shown shown;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND) {
                // The snapshot is complete before act runs. The returned Shown therefore holds the
                // loaded settings, not the changes made in this run.
                for (UINT id : {CDlgNewsSet::kAllNews, CDlgNewsSet::kImportantNews, CDlgNewsSet::kNoNews})
                    if (dialog.IsDlgButtonChecked(id))
                        shown.news = id;
                for (UINT id : {CDlgNewsSet::kForever, CDlgNewsSet::kManualTime})
                    if (dialog.IsDlgButtonChecked(id))
                        shown.stay = id;
                CString seconds;
                dialog.GetDlgItemText(CDlgNewsSet::kSecondsEdit, seconds);
                shown.seconds = seconds.GetString();
                shown.popUp = dialog.IsDlgButtonChecked(CDlgNewsSet::kFloatingPopUp) != 0;
                shown.closeAll = dialog.IsDlgButtonChecked(CDlgNewsSet::kCloseAllFloating) != 0;
                act(dialog);
                // Sent rather than posted, so the dialog handles the button before the callback
                // returns.
                dialog.SendMessage(WM_COMMAND, button, 0);
            },
            IDCANCEL, CDlgNewsSet::kTemplateId);
        dialog.DoModal();
        return shown;
    }
    // A real click message lets the automatic radio buttons clear their neighbours and the check
    // boxes toggle, which setting one button's state directly would not do.
    static void Press(CDlgNewsSet& dialog, UINT id) { dialog.GetDlgItem(id)->SendMessage(BM_CLICK, 0, 0); }
    // The empty default tells a key that was never written from one stored as "0".
    static std::string Setting(const char* key) {
        char value[64] = {};
        ::GetPrivateProfileString("快讯设置", key, "", value, sizeof value,
                                  GetAppPath() + "Setting\\Quillmere.ini");
        return value;
    }

    platform::testing::ModalAnswers answers;
};

TEST_F(NewsSettingsTest, TheChoicesAreStoredOnConfirmAndShownAgain) {
    // A first opening shows all news and eight typed seconds.
    Shown first = Run(
        [](CDlgNewsSet& dialog) {
            dialog.SetDlgItemText(CDlgNewsSet::kSecondsEdit, "15");
            Press(dialog, CDlgNewsSet::kFloatingPopUp);
        },
        IDOK);
    // The 8 comes from the 8000 ms default, because the typed 15 went in after the snapshot.
    EXPECT_EQ(first, (Shown{CDlgNewsSet::kAllNews, CDlgNewsSet::kManualTime, "8", false, false}));
    EXPECT_EQ(Setting("NewsSet"), "1");
    EXPECT_EQ(Setting("NewTime"), "15000");
    EXPECT_EQ(Setting("NewTimeForever"), "0");
    EXPECT_EQ(std::string(app.GetProfileString("悬浮看盘弹窗设置", "POP", "")), "1");
    // This box was not touched, yet confirming writes an explicit "0" for it.
    EXPECT_EQ(std::string(app.GetProfileString("关闭所有弹窗设置", "YES", "")), "0");

    // "永久" keeps the typed time in the file for later.
    Shown second = Run(
        [](CDlgNewsSet& dialog) {
            Press(dialog, CDlgNewsSet::kImportantNews);
            Press(dialog, CDlgNewsSet::kForever);
        },
        IDOK);
    // "永久" is not visible yet: this is the state the first run saved, with 15000 ms read back as
    // 15.
    EXPECT_EQ(second, (Shown{CDlgNewsSet::kAllNews, CDlgNewsSet::kManualTime, "15", true, false}));
    EXPECT_EQ(NewsFlashType, 2);
    EXPECT_EQ(Setting("NewsSet"), "2");
    EXPECT_EQ(Setting("NewTime"), "15000");
    EXPECT_EQ(Setting("NewTimeForever"), "1");

    // Cancel stores nothing.
    Shown third = Run([](CDlgNewsSet& dialog) { Press(dialog, CDlgNewsSet::kNoNews); }, IDCANCEL);
    EXPECT_EQ(third, (Shown{CDlgNewsSet::kImportantNews, CDlgNewsSet::kForever, "15", true, false}));
    // The click on "无新闻" changed only the button; NewsFlashType takes a new choice in OnOK, which
    // Cancel skips.
    EXPECT_EQ(NewsFlashType, 2);
    EXPECT_EQ(Setting("NewsSet"), "2");
}

// Covers the round trip of an empty edit: it parses to 0, "0" is stored, and the next opening
// finds a value of 0 or less and shows 8000 / 1000 = 8.
TEST_F(NewsSettingsTest, AnEmptyStayTimeIsStoredAsZeroAndShownAsEightSeconds) {
    Run([](CDlgNewsSet& dialog) { dialog.SetDlgItemText(CDlgNewsSet::kSecondsEdit, ""); }, IDOK);
    EXPECT_EQ(Setting("NewTime"), "0");
    Shown again = Run([](CDlgNewsSet&) {}, IDCANCEL);
    EXPECT_EQ(again.seconds, "8");
}

TEST_F(NewsSettingsTest, TypedSecondsAreCappedAtADay) {
    // 86400 is the last value stored as typed, and 86401 the first to be cut. The 14-digit entry
    // would not fit an int, so it shows that the limit is applied to the wider number before
    // narrowing.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"15", "15000"}, {"86400", "86400000"}, {"86401", "86400000"}, {"99999999999999", "86400000"}};
    for (const auto& c : cases) {
        Run([&](CDlgNewsSet& dialog) { dialog.SetDlgItemText(CDlgNewsSet::kSecondsEdit, c.typed); }, IDOK);
        EXPECT_EQ(Setting("NewTime"), c.stored) << c.typed;
    }
}

} // namespace
