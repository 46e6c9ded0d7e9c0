// "升级详情" as the user meets it: opened over a loopback HTTPS company-data server, read, clicked.
#include "lmr/frame/update/manual_update.h"

#include "lmr/frame/update/update_test_support.h"
#include "lmr/frame/update/update_versions.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::DialogItemText;
using update_testing::CompanyDataServer;

void ClickItem(HWND dialog, int id) {
    const HWND item = ::GetDlgItem(dialog, id);
    RECT box{};
    ::GetClientRect(item, &box);
    platform::testing::Click(item, {box.right / 2, box.bottom / 2});
    platform::testing::RunUntilIdle();
}

class ManualUpdateTest : public ::testing::Test {
protected:
    // Opens the dialog and runs act inside it.
    void Open(std::function<void(HWND)> act) {
        answers.Act(ModalKind::Dialog, std::move(act), IDCANCEL, CManualUpdate::kTemplate);
        CManualUpdate dialog;
        dialog.DoModal();
    }

    CWinApp app{"测试"};
    CompanyDataServer server;
    platform::testing::ModalAnswers answers;
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(ManualUpdateTest, TheSameVersionNeedsNoUpdate) {
    // The test program's own version, "14.0.3.11".
    const std::string own = static_cast<LPCSTR>(GetProgramVersionText());
    ASSERT_FALSE(own.empty());
    server.ServeVersion(own + "\r\n");
    Open([&](HWND dialog) {
        EXPECT_GBK_EQ(own, DialogItemText(dialog, CManualUpdate::kLatestVersion));
        EXPECT_GBK_EQ(own, DialogItemText(dialog, CManualUpdate::kCurrentVersion));
        EXPECT_GBK_EQ("最新版本无需升级", DialogItemText(dialog, CManualUpdate::kNote));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, CManualUpdate::kUpgradeNow)));
        EXPECT_GBK_EQ("升级详情", platform::testing::WindowCaption(dialog));
    });
}

TEST_F(ManualUpdateTest, ANewerOrUnknownVersionOffersTheUpdate) {
    for (const char* latest : {"14.0.3.12", ""}) {
        if (*latest)
            server.ServeVersion(latest);
        else
            server.primary.Serve("/Version.txt", peers::HttpReply::Status(404, "Not Found"));
        Open([&](HWND dialog) {
            EXPECT_GBK_EQ(latest, DialogItemText(dialog, CManualUpdate::kLatestVersion));
            EXPECT_GBK_EQ("注：点击立即升级将退出程序\r\n        并升级至最新版！",
                          DialogItemText(dialog, CManualUpdate::kNote));
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, CManualUpdate::kUpgradeNow)));
        });
    }
}

TEST_F(ManualUpdateTest, AFailedListDownloadIsToldAndTheDialogStays) {
    server.ServeVersion("14.0.3.12");
    WriteIniString("VersionInfo", "VerURL", server.primary.Url("/missing.ini").c_str(),
                   update_testing::SettingsFile("FilterMenu.cfg"));
    answers.Return(ModalKind::MessageBox, IDOK);
    bool stillOpen = false;
    Open([&](HWND dialog) {
        ClickItem(dialog, CManualUpdate::kUpgradeNow);
        stillOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(2u, answers.Requests().size());
    EXPECT_EQ(ModalKind::MessageBox, answers.Requests()[1].kind);
    EXPECT_GBK_EQ("下载升级配置文件失败！", answers.Requests()[1].text);
    EXPECT_GBK_EQ("失败", answers.Requests()[1].caption);
}

TEST_F(ManualUpdateTest, WithoutAListAddressTheUpgradeSaysNothing) {
    server.ServeVersion("14.0.3.12");
    Open([](HWND dialog) { ClickItem(dialog, CManualUpdate::kUpgradeNow); });
    EXPECT_EQ(1u, answers.Requests().size()) << "no message box";
}

TEST_F(ManualUpdateTest, TheReleaseNotesOpenFromTheServerThatHasThem) {
    server.ServeVersion("14.0.3.11");
    server.NameSecondary();
    server.primary.Serve("/Update_Explain.html", peers::HttpReply::Page("<html>notes</html>"));
    Open([](HWND dialog) { ClickItem(dialog, CManualUpdate::kNotesLink); });
    ASSERT_EQ(1u, shell.Opened().size());
    EXPECT_EQ(server.primary.Url("/Update_Explain.html"), shell.Opened()[0]);

    server.primary.Serve("/Update_Explain.html", peers::HttpReply::Status(404, "Not Found"));
    Open([](HWND dialog) { ClickItem(dialog, CManualUpdate::kNotesLink); });
    ASSERT_EQ(2u, shell.Opened().size());
    EXPECT_EQ(server.secondary.Url("/Update_Explain.html"), shell.Opened()[1]) << "the secondary, untested";
}

} // namespace
