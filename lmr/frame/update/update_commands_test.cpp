// "升级说明" shows the update notes of the company-data server in the browser.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/update/update_test_support.h"
#include "lmr/tables/command_ids.h"

#include "platform/testing/shell_open_recorder.h"
#include "platform/window/mdi_frame_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using update_testing::CompanyDataServer;
using update_testing::HostOf;
using update_testing::SettingsFile;

class UpdateNotesTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(UpdateNotesTest, ThePrimaryServersPageOpensWhenItAnswersElseTheSecondarys) {
    CompanyDataServer server;
    server.NameSecondary();
    const std::string page = "/Update_Explain.html";
    server.primary.Serve(page, peers::HttpReply::Page("<p>notes</p>"));
    frame->SendMessage(WM_COMMAND, kUpdateNotesCommand, 0);
    EXPECT_EQ(shell.Opened(), std::vector<std::string>{server.primary.Url(page)});
    // A primary without the page gives way to the secondary, which is opened untried.
    shell.Clear();
    server.primary.Serve(page, peers::HttpReply::Status(404, "Not Found"));
    frame->SendMessage(WM_COMMAND, kUpdateNotesCommand, 0);
    EXPECT_EQ(shell.Opened(), std::vector<std::string>{server.secondary.Url(page)});
    EXPECT_TRUE(server.secondary.Requests().empty());
}

TEST_F(UpdateNotesTest, WithoutAServerNothingOpens) {
    frame->SendMessage(WM_COMMAND, kUpdateNotesCommand, 0);
    EXPECT_TRUE(shell.Opened().empty());
}

} // namespace
