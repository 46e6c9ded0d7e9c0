// The live notice's choice of programme and its hand-over from the refresh worker to the
// application thread, with a recording video service.
#include "lmr/frame/live_video_notice.h"

#include "lmr/chart/framework/server_clock.h"

#include "platform/base/threads.h"
#include "platform/base/win_time.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

time_t At(int hour, int minute, int second = 0) {
    return CTime(2026, 12, 18, hour, minute, second).GetTime();
}

LiveProgramme Programme(const char* title, time_t start, time_t end, bool live = false) {
    return {live, title, "老师", start, end};
}

std::atomic<int> g_listsAlive{0};

class RecordedList : public LiveProgrammeList {
public:
    explicit RecordedList(std::vector<LiveProgramme> programmes) : m_programmes(std::move(programmes)) {
        ++g_listsAlive;
    }
    ~RecordedList() override { --g_listsAlive; }
    std::vector<LiveProgramme> Programmes() const override { return m_programmes; }

private:
    std::vector<LiveProgramme> m_programmes;
};

class RecordingService : public LiveVideoService {
public:
    std::unique_ptr<LiveProgrammeList> FetchProgrammes() override {
        ++fetches;
        if (!reachable)
            return nullptr;
        return std::make_unique<RecordedList>(served);
    }
    void ShowNotice(HWND, const CString& timeText, const CString& text) override {
        shownTime = timeText;
        events.push_back(std::string("show ") + static_cast<const char*>(timeText) + " | " +
                         static_cast<const char*>(text));
    }
    CString ShownNoticeTime() const override { return shownTime; }
    void HideNotice() override {
        shownTime.Empty();
        events.push_back("hide");
    }
    void HandToVideoPage(const LiveProgrammeList& list) override {
        events.push_back("page " + std::to_string(list.Programmes().size()));
    }

    bool reachable = true;
    int fetches = 0;
    std::vector<LiveProgramme> served;
    CString shownTime;
    std::vector<std::string> events;
};

class LiveVideoNoticeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        services.Fill(LiveVideo, service);
    }
    void TearDown() override {
        SetServerClock(0);
        EXPECT_EQ(g_listsAlive, 0);
        WindowTest::TearDown();
    }
    // The worker's cycle with these programmes served, then the application thread's message.
    void Deliver(std::vector<LiveProgramme> programmes) {
        service.served = std::move(programmes);
        ASSERT_TRUE(PostLiveProgrammes(::GetCurrentThreadId()));
        MSG message{};
        ASSERT_TRUE(
            ::PeekMessage(&message, nullptr, kLiveVideoNoticeMessage, kLiveVideoNoticeMessage, PM_REMOVE));
        EXPECT_EQ(message.hwnd, nullptr);
        OnLiveVideoNotice(nullptr);
    }

    RecordingService service;
    ServiceSet services;
};

TEST(LiveNoticeChoice, TheProgrammeOnAirElseOneStartingInTheEveningBroadcastHour) {
    const std::vector<LiveProgramme> evening = {
        Programme("早盘", At(9, 0), At(10, 0)),
        Programme("晚间一", At(21, 1), At(22, 0)),
        Programme("晚间二", At(21, 0), At(22, 0)),
    };
    std::vector<LiveProgramme> onAir = evening;
    onAir.push_back(Programme("午盘", At(13, 0), At(14, 0), true));
    const struct {
        const std::vector<LiveProgramme>* programmes;
        time_t clock;
        const char* chosen;
    } cases[] = {
        {&onAir, At(9, 30), "午盘"},
        // At 20:30 nothing is on air: the programme starting at 21:00 exactly is taken, 21:01 is not.
        {&evening, At(20, 30), "晚间二"},
        {&evening, At(20, 0), "晚间二"},
        {&evening, At(21, 0), "晚间二"},
        {&evening, At(19, 59, 59), nullptr},
        {&evening, At(21, 0, 1), nullptr},
    };
    for (const auto& c : cases) {
        const LiveProgramme* chosen = ChooseNoticeProgramme(*c.programmes, c.clock);
        EXPECT_EQ(chosen != nullptr ? CString(chosen->title) : CString("none"),
                  CString(c.chosen != nullptr ? c.chosen : "none"))
            << c.clock;
    }
    EXPECT_EQ(ChooseNoticeProgramme({}, At(20, 30)), nullptr);
}

TEST(LiveNoticeChoice, TheTimeTextHasTwoDigitMinutesAndTheTextSaysOnAir) {
    EXPECT_EQ(NoticeTimeText(Programme("x", At(9, 5), At(21, 0))), CString("9:05 - 21:00"));
    EXPECT_EQ(NoticeTimeText(Programme("x", At(20, 30), At(21, 45))), CString("20:30 - 21:45"));
    EXPECT_EQ(NoticeText(Programme("黄金早评", 0, 0)), CString("黄金早评 - 老师    正在直播"));
}

TEST_F(LiveVideoNoticeTest, TheNoticeShowsOnceForAProgrammeHidesWithoutOneAndThePageGetsTheList) {
    SetServerClock(At(20, 30));
    const std::vector<LiveProgramme> evening = {Programme("晚间", At(21, 0), At(22, 0))};
    Deliver(evening);
    // The same programme a minute later changes nothing.
    Deliver(evening);
    SetServerClock(At(22, 30));
    Deliver(evening);
    // A wake-up with no list waiting (its list went with an earlier one) tells of nothing.
    OnLiveVideoNotice(nullptr);
    EXPECT_EQ(service.events, (std::vector<std::string>{"show 21:00 - 22:00 | 晚间 - 老师    正在直播",
                                                        "page 1", "hide", "page 1"}));
}

TEST_F(LiveVideoNoticeTest, TheWorkersListsReachTheApplicationThreadOnlyWhenProgrammesCame) {
    Deliver({Programme("午盘", At(13, 0), At(14, 0), true)});
    EXPECT_EQ(service.events.size(), 2u);

    // An unreachable service, an empty list, or no thread to tell: the lists are still fetched,
    // nothing is posted, and the worker tries again next minute.
    service.reachable = false;
    EXPECT_FALSE(PostLiveProgrammes(::GetCurrentThreadId()));
    service.reachable = true;
    EXPECT_FALSE(PostLiveProgrammes(0));
    service.served.clear();
    EXPECT_FALSE(PostLiveProgrammes(::GetCurrentThreadId()));
    EXPECT_EQ(service.fetches, 4);
    MSG message{};
    EXPECT_FALSE(
        ::PeekMessage(&message, nullptr, kLiveVideoNoticeMessage, kLiveVideoNoticeMessage, PM_REMOVE));
}

TEST_F(LiveVideoNoticeTest, AListWhoseMessageAModalBoxDroppedIsFreedWhenTheNextMinutesListComes) {
    // The message reaches the thread while a message box is up: its loop serves the queue and drops
    // thread messages, as every modal loop does.
    service.served = {Programme("午盘", At(13, 0), At(14, 0), true)};
    ASSERT_TRUE(PostLiveProgrammes(::GetCurrentThreadId()));
    {
        ModalAnswers answers;
        answers.Act(platform::ModalKind::MessageBox, [](HWND) {});
        ::MessageBox(nullptr, "行情", "提示", MB_OK);
        EXPECT_TRUE(answers.Unanswered().empty());
    }
    MSG message{};
    ASSERT_FALSE(
        ::PeekMessage(&message, nullptr, kLiveVideoNoticeMessage, kLiveVideoNoticeMessage, PM_REMOVE));
    EXPECT_EQ(g_listsAlive, 1);

    // The next minute's list takes its place, and the notice tells of the newest.
    Deliver({Programme("收评", At(15, 0), At(16, 0), true)});
    EXPECT_EQ(g_listsAlive, 0);
    EXPECT_EQ(service.events,
              (std::vector<std::string>{"show 15:00 - 16:00 | 收评 - 老师    正在直播", "page 1"}));
}

} // namespace
