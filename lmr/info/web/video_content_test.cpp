#include "lmr/info/web/video_content.h"

#include "lmr/account/web_login_state.h"

#include "common/config/md5_context.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "tools/peers/http_peer.h"

#include "lmr/info/web/content_lists_test_support.h"
#include "lmr/info/web/web_service_peer_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using peers::HttpPeer;
using peers::HttpReply;

namespace {

constexpr const char* kSuffix = "k3Yq9pLmZ";

constexpr const char* kTwoAnalysts =
    R"({"code":200,"msg":[{"anal_id":"7","id":"e7","live_radio":{"url":"room7"},"history_radio":{"url":"v/7"}},)"
    R"({"anal_id":"9","id":"e9","live_radio":{"url":"room9"},"history_radio":{}}]})";

class VideoContentTest : public web_service_testing::WebServicePeerTest {
protected:
    void SetUp() override {
        WebServicePeerTest::SetUp();
        const std::string host = "127.0.0.1:" + std::to_string(peer.Port());
        setting("domain", host.c_str());
        setting("datahost", host.c_str());
        setting("signsuffix", kSuffix);
    }
    void TearDown() override {
        GetWebLoginState() = WebLoginState{};
        WebServicePeerTest::TearDown();
    }
    static void setting(LPCSTR key, LPCSTR value) {
        ::WritePrivateProfileString("zhibo", key, value, GetUserPath(50, 0) + "urlconfig.ini");
    }
    static void tradingIdentity(LPCSTR mobile, LPCSTR nickname) {
        std::filesystem::create_directories(
            platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "Rorovozi\\Setting")));
        const CString file = GetAppPath() + "Rorovozi\\Setting\\Config.ini";
        ::WritePrivateProfileString("ServerInfo0", "Mobile", mobile, file);
        ::WritePrivateProfileString("ServerInfo0", "NickName", nickname, file);
    }
    static void settingFile(const char* name, const std::string& text) {
        std::ofstream(platform::NativePath(static_cast<LPCSTR>(GetUserPath(4, 0) + name))) << text;
    }
    // The signature of a request sent at the fake clock's time.
    static std::string signature() {
        const CString time = std::to_string(CTime(2026, 3, 2, 9, 30, 0).GetTime()).c_str();
        return "time=" + std::string(time) + "&cipher_text=" + std::string(MD5String(time + kSuffix));
    }

    platform::testing::FakeClock clock;
};

} // namespace

TEST_F(VideoContentTest, TheProgrammeListIsSignedAndNamesTheAccountOnlyWithATradingIdentity) {
    peer.Serve("/Home/RadioApi/allVideoList?", HttpReply::Page(kTwoAnalysts));
    const struct {
        const char* mobile;
        const char* nickname;
        const char* unionId;
        bool sent;
    } cases[] = {
        {"", "", "u-1", false},
        {"", "li", "", false},
        {"", "li", "u-1", true},
        {"13800000000", "", "u-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + "/" + c.nickname + "/" + c.unionId);
        tradingIdentity(c.mobile, c.nickname);
        GetWebLoginState().unionId = c.unionId;
        VideoUrlList list;
        ASSERT_TRUE(FetchVideoList(&list));
        const auto records = content_testing::TakeRecords(list);
        ASSERT_EQ(3u, records.size());
        EXPECT_EQ(CString("e9"), records[0]->id);
        EXPECT_EQ(CString(("http://127.0.0.1:" + std::to_string(peer.Port()) +
                           "/Home/RadioApi/getLiveAnalView?anal_id=9")
                              .c_str()),
                  records[0]->address);
        const auto request = peer.Requests().back();
        EXPECT_EQ("POST", request.method);
        EXPECT_EQ(signature() + (c.sent ? "&union_id=u-1" : ""), request.body);
    }
}

TEST_F(VideoContentTest, SettingsReplaceTheBuiltInAddresses) {
    peer.Serve("/other/videos?", HttpReply::Page(kTwoAnalysts));
    peer.Serve("/other/courses?union_id=&" + signature(),
               HttpReply::Page(R"({"code":200,"data":[{"is_vip":0,"course_name":"\u5916\u6c47","anal_id":3,)"
                               R"("real_name":"w","video_url":"https://v/1","video_id":4}]})"));
    setting("allVideoList", peer.Url("/other/videos?").c_str());
    setting("CourseList", peer.Url("/other/courses?").c_str());
    VideoUrlList videos;
    EXPECT_TRUE(FetchVideoList(&videos));
    content_testing::TakeRecords(videos);
    VideoCourseList courses;
    EXPECT_TRUE(FetchCourseList(&courses));
    ASSERT_EQ(1, courses.GetSize());
    EXPECT_EQ(CString("外汇"), courses[0].category);
    const auto requests = peer.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("/other/videos?", requests[0].target);
    EXPECT_EQ("GET", requests[1].method);
    // One time for both fields, the same in the same second.
    EXPECT_EQ(signature(), requests[0].body);
}

TEST_F(VideoContentTest, QuestionsComeFromTheDataHostAndFailuresLeaveTheList) {
    peer.Serve("/api/question/list",
               HttpReply::Page(R"({"resultCode":200,"list":[{"analId":"7","analysis":{"realName":"l"},)"
                               R"("user":{"userName":"u"},"createTime":"2019-05-21 10:30:00",)"
                               R"("updateTime":"2019-05-21 11:00:00","question":"q","answer":"a"}]})"));
    VideoQuestionList list;
    ASSERT_TRUE(FetchQuestionList(&list));
    auto records = content_testing::TakeRecords(list);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(CString("05-21 10:30:00"), records[0]->asked);
    EXPECT_EQ("GET", peer.Requests()[0].method);

    peer.Serve("/api/question/list", HttpReply::Status(404, "Not Found", R"({"resultCode":200,"list":[]})"));
    EXPECT_FALSE(FetchQuestionList(&list));
    EXPECT_EQ(0, list.GetSize());
    EXPECT_FALSE(FetchQuestionList(nullptr));
    // Without the service's host nothing goes out.
    setting("datahost", "");
    const size_t sent = peer.Requests().size();
    EXPECT_FALSE(FetchQuestionList(&list));
    EXPECT_EQ(sent, peer.Requests().size());
}

TEST_F(VideoContentTest, EmojiTablesReadNamesCodesAndPlaces) {
    settingFile("emoji.txt", "smile1F600:12;\nbad;wink1F609:-1;;heart2764:7;smile1F600:99;short:3;");
    settingFile("PlaceEmoji.txt", "a;;b;");
    LoadEmojiTable();
    EXPECT_EQ((std::map<std::string, int>{{"heart2764", 7}, {"smile1F600", 12}}), EmojiIdByName());
    EXPECT_EQ((std::map<uint32_t, std::string>{{0x2764, "heart2764"}, {0x1F600, "smile1F600"}}),
              EmojiNameByCode());
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), PlacedEmojiNames());
}
