// The information prompt polled from a loopback server: each new pair shown once, whatever the
// server repeats, and nothing fetched from an address that is not a web address.
#include "lmr/frame/info_prompt_poll.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/menu_filter.h"

#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/mdi_frame_wnd.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Points the configured address at a loopback server before each test and records what the prompt
// window would be given, so a test can check both the requests made and the pairs shown.
class InfoPromptPollTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        CreateDirectoriesForFile(FilterMenuPath(), TRUE);
        WriteIniString("选项", "弹出框请求_URL", server.Url("/prompt.cfg").c_str(), FilterMenuPath());
        // Stands in for the prompt window; each call adds one "description|url" string, in the
        // order shown.
        services.Fill(InfoPromptShower, [this](const CString& description, const CString& url) {
            shown.push_back(std::string(description) + "|" + std::string(url));
        });
    }
    void TearDown() override {
        // The pair shown last is held for the process, so without this reset a prompt shown in one
        // test would count as already shown in the next.
        platform::BringStatesToRest();
        PageFrameTest::TearDown();
    }
    void Serve(const std::string& description, const std::string& url) {
        server.Serve("/prompt.cfg", peers::HttpReply::Page("[InfoPrompt]\r\ndescription=" + description +
                                                           "\r\nurl=" + url + "\r\n"));
    }

    peers::HttpPeer server;
    std::vector<std::string> shown;
    // Declared last and so destroyed first, while the vector its installed function writes to
    // still exists.
    ServiceSet services;
};

TEST_F(InfoPromptPollTest, EachPairIsShownOnceHoweverOftenTheServerOffersIt) {
    Serve("新版本发布", "http://127.0.0.1/notes.htm");
    EXPECT_TRUE(PollInfoPrompt());
    EXPECT_FALSE(PollInfoPrompt()) << "the same pair again";
    Serve("新版本发布", "http://127.0.0.1/other.htm");
    EXPECT_TRUE(PollInfoPrompt()) << "another address";
    // An empty description ends the poll before the remembered pair changes, whatever the address
    // says.
    Serve("", "http://127.0.0.1/none.htm");
    EXPECT_FALSE(PollInfoPrompt()) << "no description";
    server.Serve("/prompt.cfg", peers::HttpReply::Status(404, "Not Found"));
    EXPECT_FALSE(PollInfoPrompt()) << "a failed fetch";
    EXPECT_EQ(shown, (std::vector<std::string>{"新版本发布|http://127.0.0.1/notes.htm",
                                               "新版本发布|http://127.0.0.1/other.htm"}));
}

TEST_F(InfoPromptPollTest, OnlyAWebAddressIsFetched) {
    for (const char* address : {"", "file:///etc/passwd", "C:\\prompt.cfg"}) {
        WriteIniString("选项", "弹出框请求_URL", address, FilterMenuPath());
        EXPECT_FALSE(PollInfoPrompt()) << address;
    }
    // A false result alone could also come from a failed download; the empty request list shows
    // that no fetch reached the server.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(InfoPromptPollTest, TheLoginStartsAPollEveryMinute) {
    FakeClock clock;
    Serve("维护通知", "http://127.0.0.1/notice.htm");
    const UINT start = messages::GetMainWindowMessage();
    frame->SendMessage(start, start + 102, 0);
    // One millisecond short of the period nothing has been requested, so the start message itself
    // does not poll.
    AdvanceClock(clock, CUOChildFrame::kInfoPromptMillis - 1);
    EXPECT_TRUE(server.Requests().empty());
    AdvanceClock(clock, 1);
    EXPECT_EQ(shown, std::vector<std::string>{"维护通知|http://127.0.0.1/notice.htm"});
    AdvanceClock(clock, CUOChildFrame::kInfoPromptMillis);
    // The second poll does reach the server, but finds the pair already remembered, so the list of
    // shown prompts stays at one.
    EXPECT_EQ(server.Requests().size(), 2u) << "polled again a minute later";
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
