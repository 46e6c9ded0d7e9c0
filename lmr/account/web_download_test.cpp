#include "lmr/account/web_download.h"

#include "common/config/config_test_support.h"
#include "platform/base/native_path.h"
#include "platform/net/wininet.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using peers::HttpReply;

class WebDownloadTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    static CString Local(const char* name) { return GetAppPath() + name; }
    static std::string Read(const CString& path) {
        return platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(path)));
    }
    peers::HttpPeer peer;
};

TEST_F(WebDownloadTest, AnAddressMayCarryAPrefixFollowedByOneBlank) {
    peer.Serve("/page.txt", HttpReply::Page("行情公告"));
    const std::string url = peer.Url("/page.txt");
    const struct {
        std::string address;
        const char* text;
        const char* message;
    } cases[] = {
        {url, "行情公告", nullptr},           {"URL: " + url, "行情公告", nullptr},
        {"url: " + url, "行情公告", nullptr}, {"URL:" + url, "", "URL出错!"},
        {"http", "", "URL格式错误！"},        {"ftp://127.0.0.1/page.txt", "", "URL出错!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        platform::testing::ModalAnswers answers;
        EXPECT_EQ(CString(c.text), FetchUrlText(c.address.c_str(), CString(), true, nullptr, true));
        if (c.message == nullptr) {
            EXPECT_TRUE(answers.Requests().empty());
        } else {
            ASSERT_EQ(1u, answers.Requests().size());
            EXPECT_EQ(c.message, answers.Requests()[0].text);
        }
    }
    for (const auto& request : peer.Requests()) {
        EXPECT_EQ("POST", request.method);
        EXPECT_EQ("", request.body);
    }
}

TEST_F(WebDownloadTest, TheStatusAndTheAnnouncedLengthDecideWhatComesBack) {
    peer.Serve("/moved", HttpReply::Redirect(302, peer.Url("/page.txt")));
    peer.Serve("/denied", HttpReply::Status(401, "Unauthorized", "no"));
    peer.Serve("/missing", HttpReply::Status(404, "Not Found", "没有这一页"));
    peer.Serve("/chunked", HttpReply::Page("分块的内容", HttpReply::Chunked));
    peer.Serve("/page.txt", HttpReply::Page("正文"));
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"/moved", ""}, {"/denied", ""}, {"/missing", "没有这一页"}, {"/chunked", ""}, {"/page.txt", "正文"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform::testing::WriteTestFile("copy.txt", "旧的副本");
        EXPECT_EQ(CString(c.text),
                  FetchUrlText(peer.Url(c.path).c_str(), Local("copy.txt"), false, nullptr, true));
        EXPECT_EQ(*c.text ? c.text : "旧的副本", Read(Local("copy.txt")))
            << "an answer refused before its body leaves the old copy";
    }
    EXPECT_EQ(5u, peer.Requests().size()) << "the redirection is not followed";
}

TEST_F(WebDownloadTest, WithoutKeepingTheTextOnlyTheFileHoldsTheBody) {
    std::string body;
    for (int i = 0; i < 300; ++i)
        body += "第" + std::to_string(i) + "行\r\n";
    peer.Serve("/long.txt", HttpReply::Page(body));
    EXPECT_EQ(CString("1"),
              FetchUrlText(peer.Url("/long.txt").c_str(), Local("long.txt"), false, nullptr, false));
    EXPECT_EQ(body, Read(Local("long.txt")));
    EXPECT_EQ(CString(body.c_str()),
              FetchUrlText(peer.Url("/long.txt").c_str(), CString(), false, nullptr, true));
}

TEST_F(WebDownloadTest, AFileThatCannotBeCreatedIsTold) {
    peer.Serve("/page.txt", HttpReply::Page("正文"));
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(CString(), FetchUrlText(peer.Url("/page.txt").c_str(), Local("no-such-folder\\copy.txt"), true,
                                      nullptr, true));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("无法创建文件,文件是否打开?", answers.Requests()[0].text);
}

TEST_F(WebDownloadTest, ASecureAddressIsFetchedOnlyFromAVouchedServer) {
    peers::TestCa ca(platform::testing::TestProgramFolder());
    peers::HttpPeer secure(peers::HttpPeer::Tls, &ca);
    secure.Serve("/page.txt", HttpReply::Page("加密的正文"));
    EXPECT_EQ(CString(), FetchUrlText(secure.Url("/page.txt").c_str(), CString(), false, nullptr, true));
    platform::SetTrustedCaFile(ca.CaFile());
    EXPECT_EQ(CString("加密的正文"),
              FetchUrlText(secure.Url("/page.txt").c_str(), CString(), false, nullptr, true));
    platform::SetTrustedCaFile("");
}

TEST_F(WebDownloadTest, AnAnnouncedLengthBoundsTheText) {
    peer.Serve("/short", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n"
                                        "abcdefgh"));
    peer.Serve("/huge", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\nabc"));
    EXPECT_EQ(CString("abcd"), FetchUrlText(peer.Url("/short").c_str(), CString(), false, nullptr, true));
    EXPECT_EQ(CString(), FetchUrlText(peer.Url("/huge").c_str(), CString(), false, nullptr, true));
}

TEST_F(WebDownloadTest, SavingReplacesTheWholeFile) {
    platform::testing::WriteTestFile("note.txt", "一段很长很长的旧文字");
    EXPECT_TRUE(SaveTextToFile("新", Local("note.txt")));
    EXPECT_EQ("新", Read(Local("note.txt")));
    EXPECT_FALSE(SaveTextToFile("新", Local("no-such-folder\\note.txt")));
}

TEST_F(WebDownloadTest, TempFoldersAreOneNameAndOneNumberBelowTemp) {
    const struct {
        int id;
        const char* name;
        bool made;
    } cases[] = {
        {0, "x", false},    {3, "", false},    {3, "x", true},   {2, "127.0.0.1", true}, {3, "..", false},
        {3, "a\\b", false}, {3, "a/b", false}, {3, "c:", false}, {3, "a\x01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CString folder = GetTempSubFolder(c.id, c.name);
        if (!c.made) {
            EXPECT_EQ(CString(), folder);
            continue;
        }
        CString expected;
        expected.Format("%sTemp\\%s\\%d\\", static_cast<LPCSTR>(GetAppPath()), c.name, c.id);
        EXPECT_EQ(expected, folder);
        EXPECT_TRUE(std::filesystem::is_directory(platform::NativePath(static_cast<LPCSTR>(folder))));
    }
}

} // namespace
