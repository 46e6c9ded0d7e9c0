/*
 * Checks the video page against a local TLS server that plays the video service, with a fake clock
 * set inside the broadcast hour. Each test fills the video reply first and then opens the panel,
 * because the panel fetches its content while it is being created. After that the tests send it
 * window messages or new lists and read back window positions, painted titles and the shared
 * question list. Titles and link rectangles come from painting, so several tests repaint before
 * they read them.
 */
#include "lmr/chat/view_video_info.h"

#include "lmr/chart/framework/server_clock.h"
#include "lmr/chat/video_play_tips_dlg.h"
#include "lmr/chat/video_play_web_dlg.h"
#include "lmr/chat/video_test_support.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/info/web/html_ctrl.h"
#include "lmr/info/web/shared_question_list.h"

#include "common/messages/registered_messages.h"
#include "platform/base/native_path.h"
#include "platform/net/wininet.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/paint_dc.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace chat_testing;

// The width is divided by 16 as a whole number first: 304 / 16 and 319 / 16 both give 19, and 19 *
// 9 = 171. The next step comes at 320, with 180.
TEST(VideoPage, APanel304To319PixelsWideHasRowsOf211Pixels) {
    for (int width = 304; width <= 319; ++width) {
        EXPECT_EQ(171, CViewVideoInfo::Unit(width)) << width;
        EXPECT_EQ(211, CViewVideoInfo::Unit(width) + 40) << width;
    }
}

namespace {

using platform::testing::RectInParent;

// Makes one programme object of the video reply. The values are put in without escaping, so they
// must not contain quotes or backslashes.
std::string programme(const char* radioId, const char* url, const char* title, const char* start,
                      const char* end) {
    return std::string(R"({"radio_id":")") + radioId + R"(","url":")" + url + R"(","title":")" + Utf8(title) +
           R"(","create_time":")" + start + R"(","end_time":")" + end + R"("})";
}

// The number goes into the analyst id, the name and the question text, so a test can tell from a
// requested page which question was clicked: question 3 has the id a3.
std::string question(int n) {
    const std::string id = std::to_string(n);
    return R"({"analId":"a)" + id + R"(","analysis":{"realName":"n)" + id +
           R"("},"user":{"userName":"u"},)"
           R"("createTime":"2026-03-02 10:30:00","updateTime":"2026-03-02 11:00:00","question":"q)" +
           id + R"(","answer":"a"})";
}

// All courses carry the same analyst id. What sets them apart for the page is the teacher's name,
// by which it groups them into rows.
std::string course(const char* category, const char* teacher, const char* url, int id) {
    return std::string(R"({"is_vip":0,"course_name":")") + Utf8(category) + R"(","anal_id":3,"real_name":")" +
           Utf8(teacher) + R"(","video_url":")" + url + R"(","video_id":)" + std::to_string(id) + "}";
}

// The video service on loopback: the programmes, the courses and the questions.
class VideoPageOwnProcess : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0);
        platform::SetTrustedCaFile(ca.CaFile());
        const std::string host = "127.0.0.1:" + std::to_string(service.Port());
        // The page builds its addresses as https plus this domain, so with the server's own host
        // and port they lead back to the test.
        setting("zhibo", "domain", host.c_str());
        setting("zhibo", "datahost", host.c_str());
        setting("zhibo", "signsuffix", "k");
        // Two teachers are featured. The reply below also has a course by a third one, which must
        // not get a row.
        setting("kecheng", "teacher1", "王老师");
        setting("kecheng", "teacher2", "李老师");
        // The reply strings are read when a request comes in, not now, so a test can still set
        // videos after SetUp as long as it does so before OpenPanel.
        service.ServeOthers([this](const peers::RecordedRequest& request) {
            if (request.target.rfind("/Home/RadioApi/allVideoList", 0) == 0)
                return peers::HttpReply::Page(videos);
            if (request.target.rfind("/eduApi/CourseList", 0) == 0)
                return peers::HttpReply::Page(courses);
            if (request.target.rfind("/api/question/list", 0) == 0)
                return peers::HttpReply::Page(questions);
            if (request.target.rfind("/analysis/", 0) == 0)
                return peers::HttpReply::Page("<html><body>analyst</body></html>");
            return peers::HttpReply::Status(404, "Not Found", "");
        });
        courses = R"({"code":200,"data":[)" + course("黄金", "王老师", "https://v.test/g.m3u8?a=1&b=2", 11) +
                  "," + course("外汇", "李老师", "https://v.test/f.m3u8", 12) + "," +
                  course("原油", "赵老师", "https://v.test/o.m3u8", 13) + "]}";
        questions = R"({"resultCode":200,"list":[)";
        // Six questions, one more than the page draws, so the limit of five can be seen.
        for (int n = 1; n <= 6; ++n)
            questions += (n > 1 ? "," : "") + question(n);
        questions += "]}";
    }
    void TearDown() override {
        // The panel is a child of page and goes first. It is not deleted here, because a view
        // frees itself with its window.
        if (panel != nullptr)
            panel->DestroyWindow();
        page.DestroyWindow();
        platform::SetTrustedCaFile("");
        platform::testing::AcceptThreadsForTheProcess();
        platform::BringStatesToRest();
    }
    static void setting(LPCSTR section, LPCSTR key, LPCSTR value) {
        ::WritePrivateProfileString(section, key, value, GetUserPath(50, 0) + "urlconfig.ini");
    }
    // Create already fetches all lists through OnCreate, so the replies must be set by then.
    // OnInitialUpdate is called by hand because the view is made directly under a plain window,
    // with no frame to send that call. At a height of 1600 the videos and courses of these tests
    // fit without scrolling.
    CViewVideoInfo* OpenPanel(int width) {
        page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, 1600),
                      nullptr, 0);
        panel = new CViewVideoInfo();
        EXPECT_TRUE(panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 1600), &page, 0,
                                  nullptr));
        panel->OnInitialUpdate();
        panel->MoveWindow(0, 0, width, 1600);
        panel->UpdateWindow();
        platform::testing::RunUntilIdle();
        return panel;
    }
    // UpdateWindow paints at once, so titles and link rectangles are fresh when this returns.
    void repaint() {
        panel->Invalidate();
        panel->UpdateWindow();
        platform::testing::RunUntilIdle();
    }

    // Half past eight in the evening, in the middle of the broadcast hour. The day matches the
    // recording made by tonightsRecordingOnly and none of those in livePlusTwoRecordings.
    platform::testing::FakeClock clock{2026, 3, 2, 20, 30, 0};
    // Declared before the server, which takes its address and so needs it to exist first.
    peers::TestCa ca{platform::testing::TestProgramFolder()};
    peers::HttpPeer service{peers::HttpPeer::Tls, &ca};
    std::string videos;
    std::string courses;
    std::string questions;
    CWnd page;
    CViewVideoInfo* panel = nullptr;
};

// The first analyst has a broadcast and a recording, the second a recording only, which makes
// three views with the live one in front. Both recordings are from earlier days, so without the
// broadcast the page counts as off the air even at 20:30.
std::string livePlusTwoRecordings() {
    return R"({"code":200,"msg":[{"anal_id":"7","real_name":"wang","live_radio":)" +
           programme("L1", "https://v.test/live", "早盘直播", "2026-03-02 20:00:00", "2026-03-02 21:00:00") +
           R"(,"history_radio":)" +
           programme("R1", "https://v.test/r1.ogg", "昨夜回看", "2026-03-01 20:00:00",
                     "2026-03-01 21:00:00") +
           R"(},{"anal_id":"9","real_name":"li","history_radio":)" +
           programme("R2", "https://v.test/r2.ogg", "前夜回看", "2026-02-28 20:00:00",
                     "2026-02-28 21:00:00") +
           "}]}";
}

// One analyst's recording of tonight, 20:05 to 20:55, and no broadcast.
std::string tonightsRecordingOnly() {
    return R"({"code":200,"msg":[{"anal_id":"7","real_name":"wang","history_radio":)" +
           programme("R1", "https://v.test/r1.ogg", "今晚", "2026-03-02 20:05:00", "2026-03-02 20:55:00") +
           "}]}";
}

} // namespace

TEST_F(VideoPageOwnProcess, ThePageListsTheBroadcastTheRecordingsTheCoursesAndFiveQuestions) {
    videos = livePlusTwoRecordings();
    CViewVideoInfo* video = OpenPanel(304);
    ASSERT_EQ(3u, video->VideoViews().size());
    EXPECT_EQ(1, video->VideoViews()[0]->Record().isLive);

    // Rows of 206 pixels: the live one under its title, the first recording 27 pixels lower, the
    // next 5 pixels apart, then the two courses under theirs.
    CRect client;
    video->GetClientRect(&client);
    // Taken from the client area and not from the window's width, as Layout does it.
    const int rowHeight = CViewVideoInfo::Unit(client.Width()) + 40;
    const CRect live = RectInParent(*video->VideoViews()[0]);
    const CRect first = RectInParent(*video->VideoViews()[1]);
    const CRect second = RectInParent(*video->VideoViews()[2]);
    // With a client area 304 wide the live view spans 26 to 232, the first recording 259 to 465
    // and the second 470 to 676. The first course row then starts at 676 + 26 = 702.
    EXPECT_EQ(CRect(0, 26, client.right, 26 + rowHeight - 5), live);
    EXPECT_EQ(live.bottom + 27, first.top);
    EXPECT_EQ(rowHeight - 5, first.Height());
    EXPECT_EQ(first.bottom + 5, second.top);
    ASSERT_EQ(2u, video->CourseViews().size());
    EXPECT_EQ(second.bottom + 26, RectInParent(*video->CourseViews()[0]).top);
    EXPECT_EQ(192, RectInParent(*video->CourseViews()[0]).Height());
    EXPECT_EQ(CString("王老师"), video->CourseViews()[0]->GetTeacherName());
    EXPECT_FALSE(video->GetTipsWindow()->IsWindowVisible()) << "a broadcast is on air";

    repaint();
    EXPECT_EQ((std::vector<CString>{"正在直播", "历史回看", "每日指导", "最新答疑"}), video->PaintedTitles());
    std::vector<CRect> links;
    WithSharedQuestionList([&](VideoQuestionList& list) {
        // The sixth question is in the list but has never been given a rectangle by the paint.
        ASSERT_EQ(6, list.GetSize());
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            links.push_back(list[i]->layoutRect);
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(links[static_cast<size_t>(i)].IsRectEmpty()) << i;
    EXPECT_TRUE(links[5].IsRectEmpty()) << "only five questions are drawn";
    // Title and margin take 26 + 15 and each question 64 plus its text lines. Every question has
    // at least one line for the question and one for the answer, so the height has to be above
    // 361.
    EXPECT_GT(video->QuestionSectionHeight(), 26 + 15 + 5 * 64);

    // "提问" of the third question opens its analyst's page.
    const CPoint ask = links[2].CenterPoint();
    video->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ask.x, ask.y));
    platform::testing::RunUntilIdle();
    CDlgNewTable* popup = CDlgNewTable::GetWebPopup();
    ASSERT_NE(nullptr, popup);
    ASSERT_NE(nullptr, popup->GetBrowser());
    // The request is made by the browser in the pop-up some time after the click, so the test
    // keeps serving until it arrives or the limit is reached. No address is configured for this
    // link, hence the path on the service's own domain.
    EXPECT_TRUE(platform::testing::ServeUntil(
        [&] {
            for (const auto& request : service.Requests())
                if (request.target == "/analysis/a3.html?platform=2")
                    return true;
            return false;
        },
        10000));
}

TEST_F(VideoPageOwnProcess, TheListsChangesAddAndRemoveTheLiveViewAndRefreshAddresses) {
    videos = livePlusTwoRecordings();
    CViewVideoInfo* video = OpenPanel(310);
    ASSERT_EQ(3u, video->VideoViews().size());
    CViewVideoDraw* liveView = video->VideoViews()[0];

    // The broadcast ends: its view goes to the spare.
    VideoUrlData r1 = video->VideoList()[1];
    VideoUrlData r2 = video->VideoList()[2];
    VideoUrlList ended;
    ended.Add(&r1);
    ended.Add(&r2);
    // The page holds one live record and the message has none, which is the case of an ended
    // broadcast.
    EXPECT_EQ(1, video->SendMessage(messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(&ended)));
    ASSERT_EQ(2u, video->VideoViews().size());
    EXPECT_EQ(0, video->VideoViews()[0]->Record().isLive);
    // Off the air again: the tip heads the page.
    EXPECT_TRUE(video->GetTipsWindow()->IsWindowVisible());
    // The tip takes 187 pixels and the title 26, so the first recording starts at 213.
    EXPECT_EQ(CViewVideoInfo::kTipsHeight + 26, RectInParent(*video->VideoViews()[0]).top);

    // It starts again: a live view at the head.
    VideoUrlData live = video->VideoViews()[0]->Record();
    live.isLive = 1;
    live.radioId = "L2";
    live.address = "https://v.test/live2";
    VideoUrlList started;
    started.Add(&live);
    started.Add(&r1);
    started.Add(&r2);
    video->SendMessage(messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(&started));
    ASSERT_EQ(3u, video->VideoViews().size());
    EXPECT_EQ(1, video->VideoViews()[0]->Record().isLive);
    EXPECT_EQ(CString("L2"), video->VideoViews()[0]->Record().radioId);
    // The same object, not just an equal one: the view was only hidden and kept as the spare.
    EXPECT_EQ(liveView, video->VideoViews()[0]) << "the ended broadcast's view comes back";
    // The player has to point at the record inside the view and not at the one in the message,
    // which belongs to the sender.
    EXPECT_EQ(&liveView->Record(), liveView->GetPlayer()->GetRecord());

    // Another list with the same broadcast only refreshes the addresses.
    r1.address = "https://v.test/r1-new.ogg";
    video->SendMessage(messages::CompileDragDataMessage(), 0, reinterpret_cast<LPARAM>(&started));
    ASSERT_EQ(3u, video->VideoViews().size());
    // View and list keep separate copies, so both are checked.
    EXPECT_EQ(CString("https://v.test/r1-new.ogg"), video->VideoViews()[1]->Record().address);
    EXPECT_EQ(CString("https://v.test/r1-new.ogg"), video->VideoList()[1].address);
}

TEST_F(VideoPageOwnProcess, TonightsRecordingReadsAsOnAirUntilTheHourEnds) {
    videos = tonightsRecordingOnly();
    CViewVideoInfo* video = OpenPanel(310);
    ASSERT_EQ(1u, video->VideoViews().size());
    repaint();
    ASSERT_FALSE(video->PaintedTitles().empty());
    // The recording started at 20:05 today and the clock says 20:30, so its title is that of a
    // broadcast although no entry is live.
    EXPECT_EQ(CString("正在直播"), video->PaintedTitles().front());
    EXPECT_FALSE(video->GetTipsWindow()->IsWindowVisible());

    // Moves the clock by 30 minutes and one second to 21:00:01. The hour includes 21:00:00 itself,
    // so one second less would still read as on air.
    clock.Advance((30 * 60 + 1) * 1000);
    repaint();
    EXPECT_EQ(CString("历史回看"), video->PaintedTitles().front());
    // A repaint asks IsOffAir, which can hide the tip but does not show it. ShowContent decides
    // anew and brings it back.
    EXPECT_FALSE(video->GetTipsWindow()->IsWindowVisible()) << "back only with the next showing";
    video->ShowContent(true);
    EXPECT_TRUE(video->GetTipsWindow()->IsWindowVisible());
}

TEST_F(VideoPageOwnProcess, TheBroadcastHourIsTheServersOnceItGaveItsTime) {
    videos = tonightsRecordingOnly();
    CViewVideoInfo* video = OpenPanel(310);
    ASSERT_EQ(1u, video->VideoViews().size());
    // The local clock says 20:30; the server's says 21:10.
    SetServerClock(CTime(2026, 3, 2, 21, 10, 0).GetTime());
    repaint();
    ASSERT_FALSE(video->PaintedTitles().empty());
    EXPECT_EQ(CString("历史回看"), video->PaintedTitles().front());
    // Zero stands for a server time that is not known yet, and the page falls back to the local
    // clock.
    SetServerClock(0);
    repaint();
    EXPECT_EQ(CString("正在直播"), video->PaintedTitles().front())
        << "before the server's time, the local one";
}

TEST_F(VideoPageOwnProcess, ACourseRowPlaysItsCategoryOrShowsTheTeachersPicture) {
    videos = livePlusTwoRecordings();
    CViewVideoInfo* video = OpenPanel(310);
    video->ShowContent(true);
    ASSERT_EQ(2u, video->CourseViews().size());
    CViewVideoWebDraw* row = video->CourseViews()[0];
    CVideoPlayWebDlg* window = row->GetCourseWindow();
    ASSERT_NE(nullptr, window);
    // The row starts with the forex category. This teacher has a gold course only, so at first
    // there is nothing to play.
    EXPECT_EQ(CViewVideoWebDraw::kForex, row->GetCategory());
    EXPECT_TRUE(window->GetBrowser() == nullptr || !window->GetBrowser()->IsWindowVisible())
        << "王老师 has no forex course";

    // Sends the command of the category button directly, with no mouse involved.
    window->SendMessage(WM_COMMAND, CVideoPlayWebDlg::kGoldId, 0);
    EXPECT_EQ(CViewVideoWebDraw::kGold, row->GetCategory());
    ASSERT_NE(nullptr, window->GetBrowser());
    EXPECT_TRUE(window->GetBrowser()->IsWindowVisible());
    // The row plays its course through a page written to a file, so the test reads that file.
    std::ifstream file(platform::NativePath(window->GetPagePath().GetString()));
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("width=\"309\" height=\"174\"")) << text.str();
    // Inside an HTML attribute the ampersand of the address has to be written as an entity.
    EXPECT_NE(std::string::npos, text.str().find("src=\"https://v.test/g.m3u8?a=1&amp;b=2\""));

    // There is a crude oil course in the reply, but it belongs to another teacher, so this row has
    // to hide its browser.
    window->SendMessage(WM_COMMAND, CVideoPlayWebDlg::kCrudeOilId, 0);
    EXPECT_FALSE(window->GetBrowser()->IsWindowVisible());

    // Neither key closes the window, and a right click opens nothing.
    for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        MSG msg{window->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_FALSE(window->PreTranslateMessage(&msg));
    }
    MSG right{window->m_hWnd, WM_RBUTTONDOWN, 0, 0, 0, {}};
    EXPECT_TRUE(window->PreTranslateMessage(&right));
    EXPECT_TRUE(::IsWindow(window->m_hWnd));
}

TEST_F(VideoPageOwnProcess, TheScrollBarAndTheWheelMoveTheListsByLinesPagesAndTheThumb) {
    videos = livePlusTwoRecordings();
    CViewVideoInfo* video = OpenPanel(304);
    ASSERT_EQ(3u, video->VideoViews().size());
    // The new height of 400 becomes the page size through OnSize, and the content is now higher
    // than the window.
    video->MoveWindow(0, 0, 304, 400);
    platform::testing::RunUntilIdle();
    // The furthest position is the range less one page. It has to be above 416, or the line and
    // the page down below would be cut short by the clamp.
    ASSERT_GT(video->ScrollRange(), 400 + 416);
    const int top = RectInParent(*video->VideoViews()[0]).top;
    // How far the first view has moved up from its starting place, which equals the scroll
    // position.
    const auto scrolled = [&] { return top - RectInParent(*video->VideoViews()[0]).top; };
    video->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(16, scrolled());
    video->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(16 + 400, scrolled()) << "a page is the window's height";
    video->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    // A page and a line back undo the 416 pixels exactly.
    video->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(0, scrolled());
    video->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), 0);
    EXPECT_EQ(100, scrolled());
    video->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
    // A positive delta scrolls towards the top: 100 - 48 leaves 52.
    EXPECT_EQ(100 - 3 * 16, scrolled()) << "a notch is three lines";
    CClientDC dc(video);
    // A result other than zero tells Windows that the background needs no further erasing.
    EXPECT_EQ(1, video->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())));
}

TEST_F(VideoPageOwnProcess, TheQuestionLinkUnderTheMouseIsMarked) {
    videos = livePlusTwoRecordings();
    CViewVideoInfo* video = OpenPanel(304);
    // The link rectangles are written by painting, so there has to be a paint before one can be
    // read.
    repaint();
    CRect link;
    WithSharedQuestionList([&](VideoQuestionList& list) { link = list[1]->layoutRect; });
    ASSERT_FALSE(link.IsRectEmpty());
    video->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(link.CenterPoint().x, link.CenterPoint().y));
    // Starts at a value that is neither of the two marks, so the check fails too if the list is
    // never read.
    int marked = -1;
    WithSharedQuestionList([&](VideoQuestionList& list) { marked = list[1]->layoutValue; });
    EXPECT_EQ(1, marked);
}
