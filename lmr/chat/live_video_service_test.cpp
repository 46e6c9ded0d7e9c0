// The program's live room: the service's lists fetched from a video service on loopback into the
// shared question list and a programme list of its own, and the notice window it keeps.
#include "lmr/chat/live_video_service.h"

#include "lmr/chat/chat_test_support.h"
#include "lmr/info/web/shared_question_list.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/net/wininet.h"
#include "platform/testing/leftover_check.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <string>

using namespace chat_testing;

namespace {

// The caller hands the result to a VideoProgrammeList, whose destructor deletes it.
VideoUrlData* Record(const char* title, const char* analyst, int live, CTime start, CTime end) {
    auto* record = new VideoUrlData;
    record->title = title;
    record->analystName = analyst;
    record->isLive = live;
    record->start = start;
    record->end = end;
    return record;
}

// Checks the conversion from raw records to programmes, and the two notice texts built from them,
// without a window or a network.
TEST(LiveVideoProgrammes, TheNoticeReadsTheTitleTheAnalystTheLiveFlagAndTheTimes) {
    VideoProgrammeList list;
    const CTime start(2026, 3, 2, 20, 0, 0);
    const CTime end(2026, 3, 2, 21, 0, 0);
    list.Records().Add(Record("早盘直播", "王老师", 1, start, end));
    // Starts and ends at 21:00, so the start checked below cannot be mistaken for the first
    // record's 20:00.
    list.Records().Add(Record("昨夜回看", "李老师", 0, end, end));
    const std::vector<LiveProgramme> programmes = list.Programmes();
    ASSERT_EQ(programmes.size(), 2u);
    EXPECT_TRUE(programmes[0].live);
    EXPECT_EQ(NoticeText(programmes[0]), CString("早盘直播 - 王老师    正在直播"));
    EXPECT_EQ(NoticeTimeText(programmes[0]), CString("20:00 - 21:00"));
    EXPECT_FALSE(programmes[1].live);
    EXPECT_EQ(programmes[1].start, end.GetTime());
}

// Gives each test a program folder with the chat files and an application object. The main window
// is left uncreated, because the first test also covers the case without one.
class LiveVideoServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0);
        InstallChatFiles();
    }
    void TearDown() override {
        // A test may end before it creates the window, hence the check. The application's pointer
        // to it is cleared before the shared states are brought to rest.
        if (main.m_hWnd != nullptr)
            main.DestroyWindow();
        app.m_pMainWnd = nullptr;
        platform::BringStatesToRest();
    }

    // Declared before the window, so it is constructed first and destroyed last.
    CWinApp app{"测试"};
    CWnd main;
};

// Follows one service through its states: asked to show without an owner, shown, shown again with
// other texts, and hidden.
TEST_F(LiveVideoServiceTest, TheNoticeIsMadeOnceForTheMainWindowAndHidesWithoutAProgramme) {
    ProgramLiveVideoService service;
    // Without a main window there is nothing to own the notice: nothing shows.
    service.ShowNotice(nullptr, "20:00 - 21:00", "早盘直播 - 王老师    正在直播");
    // The refused call has already made the notice object but no window, so the time is empty and
    // hiding does nothing.
    EXPECT_EQ(service.ShownNoticeTime(), CString());
    service.HideNotice();

    // A real visible window is needed, since the notice is created as a popup owned by it.
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(0, 0, 400, 300), nullptr, 0));
    app.m_pMainWnd = &main;
    service.ShowNotice(main.m_hWnd, "20:00 - 21:00", "早盘直播 - 王老师    正在直播");
    ASSERT_NE(service.Notice(), nullptr);
    const HWND notice = service.Notice()->GetHWND();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(::GetWindow(notice, GW_OWNER), main.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(notice));
    EXPECT_EQ(service.ShownNoticeTime(), CString("20:00 - 21:00"));
    service.ShowNotice(main.m_hWnd, "21:00 - 22:00", "晚间 - 李老师    正在直播");
    // The same handle shows that the second call changed the texts of the existing window instead
    // of making another.
    EXPECT_EQ(service.Notice()->GetHWND(), notice);
    EXPECT_EQ(service.ShownNoticeTime(), CString("21:00 - 22:00"));
    service.HideNotice();
    EXPECT_FALSE(::IsWindowVisible(notice));

    // Without an information page the list goes nowhere.
    VideoProgrammeList list;
    service.HandToVideoPage(list);
}

// The video service on loopback answers the programmes and the questions.
class LiveVideoServiceOwnProcess : public LiveVideoServiceTest {
protected:
    // Points the program's configuration at the loopback peer. The base set-up runs first because
    // it establishes the folder in which urlconfig.ini is written.
    void SetUp() override {
        LiveVideoServiceTest::SetUp();
        // The peer serves TLS with a certificate from the test authority, which the client has to
        // accept before any fetch can succeed.
        platform::SetTrustedCaFile(ca.CaFile());
        const std::string host = "127.0.0.1:" + std::to_string(peer.Port());
        for (const char* key : {"domain", "datahost"})
            ::WritePrivateProfileString("zhibo", key, host.c_str(), GetUserPath(50, 0) + "urlconfig.ini");
        ::WritePrivateProfileString("zhibo", "signsuffix", "k", GetUserPath(50, 0) + "urlconfig.ini");
        // The handler reads the members at each request, so a test changes the next answer just by
        // assigning to videos. Empty videos stand for a service that is down (503).
        peer.ServeOthers([this](const peers::RecordedRequest& request) {
            if (request.target.rfind("/Home/RadioApi/allVideoList", 0) == 0)
                return videos.empty() ? peers::HttpReply::Status(503, "Unavailable", "")
                                      : peers::HttpReply::Page(videos);
            if (request.target.rfind("/api/question/list", 0) == 0)
                return peers::HttpReply::Page(questions);
            return peers::HttpReply::Status(404, "Not Found", "");
        });
    }
    void TearDown() override {
        // The question list is shared by the whole process and would carry this test's question
        // into the next one. The authority setting is likewise put back before the base tear-down.
        WithSharedQuestionList([](VideoQuestionList& list) { ClearQuestionList(list); });
        platform::SetTrustedCaFile("");
        platform::testing::AcceptThreadsForTheProcess();
        LiveVideoServiceTest::TearDown();
    }
    // Counts inside the callback, the way the other code here reaches the shared list.
    static int QuestionCount() {
        int count = 0;
        WithSharedQuestionList([&](VideoQuestionList& list) { count = static_cast<int>(list.GetSize()); });
        return count;
    }

    // The authority comes before the peer, which takes its address on construction.
    peers::TestCa ca{platform::testing::TestProgramFolder()};
    peers::HttpPeer peer{peers::HttpPeer::Tls, &ca};
    std::string videos;
    std::string questions = R"({"resultCode":200,"list":[{"analId":"a1","analysis":{"realName":"n1"},)"
                            R"("user":{"userName":"u"},"createTime":"2026-03-02 10:30:00",)"
                            R"("updateTime":"2026-03-02 11:00:00","question":"q1","answer":"a"}]})";
};

// Fetches twice, first with the programme request failing and then with one programme, and counts
// the questions after each.
TEST_F(LiveVideoServiceOwnProcess, EachFetchRenewsTheQuestionsAndGivesTheProgrammesOnlyWhenSomeCame) {
    // The video service is down: the questions are still renewed, no programmes come.
    EXPECT_EQ(ProgramLiveVideoService().FetchProgrammes(), nullptr);
    EXPECT_EQ(QuestionCount(), 1);

    videos = R"({"code":200,"msg":[{"anal_id":"7","real_name":"wang","live_radio":{"radio_id":"L1",)"
             R"("url":"https://v.test/live","title":"live","create_time":"2026-03-02 20:00:00",)"
             R"("end_time":"2026-03-02 21:00:00"}}]})";
    // The service is a temporary that is gone after this statement; the list stays usable because
    // it owns its records.
    const std::unique_ptr<LiveProgrammeList> list = ProgramLiveVideoService().FetchProgrammes();
    ASSERT_NE(list, nullptr);
    const std::vector<LiveProgramme> programmes = list->Programmes();
    ASSERT_EQ(programmes.size(), 1u);
    EXPECT_TRUE(programmes[0].live);
    EXPECT_EQ(programmes[0].title, CString("live"));
    EXPECT_EQ(NoticeTimeText(programmes[0]), CString("20:00 - 21:00"));
    // The list is made anew each time, never added to.
    EXPECT_EQ(QuestionCount(), 1);
}

} // namespace
