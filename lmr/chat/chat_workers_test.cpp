/*
 * Tests the avatar worker's functions on the test's own thread, without a worker queue, against a
 * local TLS web server and a cache folder below the test's program folder. The fixture prepares
 * that folder and has the test certificate authority trusted before each test. The fetch test then
 * follows one picture from a cache miss through download and posted reply to a cache hit.
 */
#include "lmr/chat/chat_workers.h"

#include "lmr/chat/chat_test_support.h"

#include "platform/base/native_path.h"
#include "platform/skin/paint_manager.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace chat_testing;

namespace {

class ChatAvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        UseChatSkinFolder();
        std::filesystem::create_directories(platform::testing::InProgramFolder("skin/portrait"));
        platform::SetTrustedCaFile(ca.CaFile());
    }
    void TearDown() override {
        platform::SetTrustedCaFile("");
        platform::BringStatesToRest();
    }
    static CString portrait(const char* name) {
        return DuiLib::CPaintManagerUI::GetResourcePath() + "portrait\\" + name;
    }
    // Built with the fixture, so it exists before SetUp passes its file on.
    peers::TestCa ca{platform::testing::TestProgramFolder()};
};

} // namespace

TEST_F(ChatAvatarTest, OnlyAPlainFileNameOfTheAddressIsCached) {
    // "u9.png" is refused for having no "/" at all, and the backslash row because everything after
    // the last "/" counts as the name.
    const struct {
        const char* address;
        const char* name; // null: no cache file
    } cases[] = {
        {"https://img.test/p/u9.png", "u9.png"},
        {"http://img.test/a/b/c.jpg?x=1", "c.jpg?x=1"},
        {"u9.png", nullptr},
        {"https://img.test/p/", nullptr},
        {"https://img.test/p/..", nullptr},
        {"https://img.test/p/a..b", nullptr},
        {"https://img.test/p/..\\..\\lmr", nullptr},
        {"https://img.test/p/a\x01.png", nullptr},
        {"https://img.test/p/c:x", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(c.name != nullptr ? portrait(c.name) : CString(), AvatarCacheFile(c.address));
    }
}

TEST_F(ChatAvatarTest, APictureIsFetchedOnceAndPostedToTheWindow) {
    peers::HttpPeer web{peers::HttpPeer::Tls, &ca};
    web.Serve("/p/u9.png", peers::HttpReply::Page("PNGDATA"));
    ClientRecorder window;
    AvatarRequest request{"u-9", web.Url("/p/u9.png").c_str()};
    // A miss leaves the web address in the request, which the next call needs for the download.
    EXPECT_FALSE(FindCachedAvatar(request));
    RunAvatarRequest(window.m_hWnd, request);
    MSG posted{};
    // RunAvatarRequest has already posted from this thread when it returns, so there is no need to
    // wait for the message.
    ASSERT_TRUE(::PeekMessage(&posted, window.m_hWnd, chat::kAvatarMessage, chat::kAvatarMessage, PM_REMOVE));
    // Takes ownership of the copy the message carries, as the chat window does.
    const std::unique_ptr<AvatarRequest> reply(reinterpret_cast<AvatarRequest*>(posted.lParam));
    EXPECT_EQ(CString("u-9"), reply->uId);
    EXPECT_EQ(portrait("u9.png"), reply->address);
    std::ifstream file(platform::NativePath(static_cast<LPCSTR>(reply->address)));
    EXPECT_EQ("PNGDATA", std::string(std::istreambuf_iterator<char>(file), {}));

    // Cached now: no second download and nothing posted.
    AvatarRequest again{"u-9", web.Url("/p/u9.png").c_str()};
    // A new request is needed because the first one now holds the local path.
    RunAvatarRequest(window.m_hWnd, again);
    EXPECT_FALSE(
        ::PeekMessage(&posted, window.m_hWnd, chat::kAvatarMessage, chat::kAvatarMessage, PM_REMOVE));
    // Still the one request from the first run, so the second was served from the cache.
    EXPECT_EQ(1u, web.Requests().size());

    // Only web addresses are fetched.
    AvatarRequest local{"u-8", "file:///etc/hostname"};
    // "hostname" would do as a cache name, so it is the kind of address that gets this one
    // refused, and the request keeps its text.
    EXPECT_FALSE(DownloadAvatar(local));
    EXPECT_EQ(CString("file:///etc/hostname"), local.address);
}
