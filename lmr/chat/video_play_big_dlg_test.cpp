/*
 * Checks the generated course page, then drives the large window in its recorded, course and live
 * modes against pages and clips served by the fixture. LargeVideoWindowOwnProcess mostly opens
 * windows from a small player's buttons and watches which player runs; LiveVideoWindowTest opens
 * the live room and forks processes that act as other instances. Playback and posted messages take
 * effect later than the calls that cause them, so the tests run the message loop until idle or
 * wait for a player state before checking.
 */
#include "lmr/chat/video_play_big_dlg.h"

#include "lmr/chat/course_page.h"
#include "lmr/chat/live_settings.h"
#include "lmr/chat/video_test_support.h"
#include "lmr/chat/video_windows.h"
#include "lmr/info/web/client_handler.h"
#include "lmr/info/web/html_ctrl.h"

#include "platform/backend/headless_web_view.h"
#include "platform/base/native_path.h"
#include "platform/base/threads.h"
#include "platform/window/non_client.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

using namespace chat_testing;

namespace {

// A null value removes the key, as WritePrivateProfileString does, which is how a test selects a
// fallback.
void urlSetting(LPCSTR section, LPCSTR key, LPCSTR value) {
    ::WritePrivateProfileString(section, key, value, GetUserPath(50, 0) + "urlconfig.ini");
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(CoursePage, TheStreamIsEscapedIntoAPlayerOfTheGivenSize) {
    UseTestProgramFolder();
    GetUserPath(4, 0);
    urlSetting("zhibo", "domain", "v.test");
    urlSetting("kecheng", "mincss", nullptr);
    urlSetting("kecheng", "minjs", "https://cdn.test/video.min.js");
    // The address holds an ampersand, both kinds of quote and angle brackets, so a missing escape
    // would show: a raw double quote alone would end the src attribute early.
    const std::string page = CoursePageHtml("https://v.test/a.m3u8?k=1&t=\"2\"<b>'x'", 600, 400);
    EXPECT_TRUE(contains(page, "<video id=\"example-video\" width=\"600\" height=\"400\" class=\"video-js "
                               "vjs-default-skin\" controls>"))
        << page;
    EXPECT_TRUE(contains(page,
                         "<source src=\"https://v.test/a.m3u8?k=1&amp;t=&quot;2&quot;&lt;b&gt;&#39;x&#39;\" "
                         "type=\"application/x-mpegURL\">"))
        << page;
    // The stylesheet falls back to the video service's own; the script is the operator's.
    EXPECT_TRUE(contains(page, "href=\"https://v.test/js/video/css/video-js.min.css\" rel=\"stylesheet\""));
    EXPECT_TRUE(contains(page, "<script src=\"https://cdn.test/video.min.js\"></script>"));
    EXPECT_TRUE(contains(page, "var player = videojs('example-video');player.play();"));
    EXPECT_TRUE(contains(page, "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=11\">"));
}

namespace {

class LargeVideoWindowOwnProcess : public SmallPlayerFixture {
protected:
    // A click on a button of the small player, as the pump hands it over.
    static void pressButton(CVoidePlayDlg* player, UINT id) {
        // The button is located by its window rectangle, then the press is expressed in the
        // player's client coordinates, because PreTranslateMessage is called directly and no real
        // input is queued.
        CRect button;
        player->GetDlgItem(static_cast<int>(id))->GetWindowRect(&button);
        const POINT screen = button.CenterPoint();
        POINT client = screen;
        ::ScreenToClient(player->m_hWnd, &client);
        MSG msg{player->m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(client.x, client.y), 0, screen};
        player->PreTranslateMessage(&msg);
        platform::testing::RunUntilIdle();
    }
    // Serves the message loop until the state comes or kPeerWaitMs runs out, because the player
    // may reach its state some time after the call.
    static bool plays(CVideoPlayerHost* host, int state) {
        return platform::testing::ServeUntil([&] { return host->Player().State() == state; }, kPeerWaitMs);
    }
    // The key may close and free the window, so the window is not touched after
    // PreTranslateMessage returns.
    static BOOL key(CWnd* window, WPARAM code) {
        MSG msg{window->m_hWnd, WM_KEYDOWN, code, 0, 0, {}};
        const BOOL taken = window->PreTranslateMessage(&msg);
        platform::testing::RunUntilIdle();
        return taken;
    }
    static void expectOpenedCentred(CVideoPlayBigDlg* window) {
        CRect rect;
        window->GetWindowRect(&rect);
        EXPECT_EQ(CVideoPlayBigDlg::kOpenWidth, rect.Width());
        EXPECT_EQ(CVideoPlayBigDlg::kOpenHeight, rect.Height());
        EXPECT_GT(rect.left, 0) << "centred";
        EXPECT_TRUE(window->IsWindowVisible());
        EXPECT_TRUE(window->IsShown());
    }
};

} // namespace

// Follows one recording through both windows: the small player starts, the large one takes over,
// then each in turn pauses the other when it plays again.
TEST_F(LargeVideoWindowOwnProcess, TheFloatButtonPlaysTheRecordingLargeAndSilencesTheSmallPlayer) {
    web.Serve("/v/clip.ogg", peers::HttpReply::Media(redClip(), "video/ogg"));
    web.Serve("/home/ajax/addvideoVisit", peers::HttpReply::Page("1"));
    VideoUrlData record = recording("早盘", web.Url("/v/clip.ogg").c_str());
    CVoidePlayDlg* small = Open(&record, 0);
    // The small player must be running before the float button is pressed, or the pause checked
    // below would prove nothing.
    press(small, centreOfVideo(small));
    ASSERT_TRUE(reaches(small, platform::kMediaPlaying));

    pressButton(small, CVoidePlayDlg::kFloatId);
    CVideoPlayBigDlg* large = RecordedVideoWindow();
    ASSERT_NE(nullptr, large);
    EXPECT_TRUE(small->BigWindowOpened());
    EXPECT_EQ(0, LastVideoWindowKind());
    expectOpenedCentred(large);
    EXPECT_TRUE(reaches(small, platform::kMediaPaused));
    ASSERT_NE(nullptr, large->GetPlayerHost());
    ASSERT_TRUE(plays(large->GetPlayerHost(), platform::kMediaPlaying));
    EXPECT_EQ(CString(small->GetScheduleText()), large->GetTitle());

    // The media control covers the whole client area and shows the clip's red.
    CRect client, host;
    large->GetClientRect(&client);
    large->GetPlayerHost()->GetClientRect(&host);
    EXPECT_EQ(client.Size(), host.Size());
    // The picture has to be decoded before a pixel is read; the threshold of 200 leaves room for
    // the clip's red to shift in decoding.
    ASSERT_TRUE(decodesAPicture(large->GetPlayerHost()));
    const COLORREF centre = paintedPixel(large->GetPlayerHost(), host.CenterPoint());
    EXPECT_GT(GetRValue(centre), 200) << std::hex << centre;

    // The small player that starts again pauses the large one; the large one that plays again
    // silences the small one on the next message it handles.
    press(small, centreOfVideo(small));
    EXPECT_TRUE(plays(large->GetPlayerHost(), platform::kMediaPaused));
    ASSERT_TRUE(reaches(small, platform::kMediaPlaying));
    large->GetPlayerHost()->Player().Play();
    ASSERT_TRUE(plays(large->GetPlayerHost(), platform::kMediaPlaying));
    // A mere mouse move is enough, as PreTranslateMessage looks at the small player on messages
    // that get past its key tests.
    MSG move{large->m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {}};
    large->PreTranslateMessage(&move);
    EXPECT_TRUE(reaches(small, platform::kMediaPaused));

    // Return does nothing; Escape closes and frees the window, and the next opening makes a new one.
    EXPECT_TRUE(key(large, VK_RETURN));
    EXPECT_TRUE(::IsWindow(large->m_hWnd));
    // The handle is copied first because Escape deletes the object; only the handle may be used
    // afterwards.
    const HWND closed = large->m_hWnd;
    key(large, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(closed));
    EXPECT_EQ(nullptr, RecordedVideoWindow());
    pressButton(small, CVoidePlayDlg::kFloatId);
    ASSERT_NE(nullptr, RecordedVideoWindow());
    expectOpenedCentred(RecordedVideoWindow());

    // Filtering by target leaves out the requests for the clip itself, so the list holds just the
    // reported visits in order.
    std::vector<std::string> bodies;
    for (const auto& request : web.Requests())
        if (request.target == "/home/ajax/addvideoVisit")
            bodies.push_back(request.body);
    EXPECT_EQ((std::vector<std::string>{"id=r7", "id=r7", "id=r7"}), bodies) << "the start and two openings";
}

TEST_F(LargeVideoWindowOwnProcess, TheFullScreenButtonCoversTheDesktop) {
    web.Serve("/v/clip.ogg", peers::HttpReply::Media(redClip(), "video/ogg"));
    VideoUrlData record = recording("早盘", web.Url("/v/clip.ogg").c_str());
    CVoidePlayDlg* small = Open(&record, 0);
    pressButton(small, CVoidePlayDlg::kFullScreenId);
    ASSERT_NE(nullptr, RecordedVideoWindow());
    CRect desktop, rect;
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    RecordedVideoWindow()->GetWindowRect(&rect);
    EXPECT_EQ(desktop, rect);
}

TEST_F(LargeVideoWindowOwnProcess, ACourseFillsTheClientAndItsFrameNeitherMaximisesNorResizes) {
    urlSetting("zhibo", "domain", "v.test");
    web.Serve("/v/clip.ogg", peers::HttpReply::Media(redClip(), "video/ogg"));
    auto* window = new CVideoPlayBigDlg(CString("https://v.test/c/1.m3u8?a=1&b=2"));
    RecordedVideoWindow() = window;
    ASSERT_TRUE(window->Create(CVideoPlayBigDlg::kTemplateId, nullptr));
    window->MoveWindow(0, 0, CVideoPlayBigDlg::kOpenWidth, CVideoPlayBigDlg::kOpenHeight);
    window->ShowWindow(SW_SHOW);
    // ShowCourse comes after the move, so the page is written with the client size that the checks
    // below expect.
    window->ShowCourse();
    platform::testing::RunUntilIdle();

    CRect client;
    window->GetClientRect(&client);
    ASSERT_NE(nullptr, window->GetCourseControl());
    CRect control;
    window->GetCourseControl()->GetWindowRect(&control);
    EXPECT_EQ(client.Size(), control.Size());
    CString title;
    window->GetWindowText(title);
    EXPECT_EQ(CString("每日指导"), title);
    std::ifstream file(platform::NativePath(CVideoPlayBigDlg::GetCoursePagePath().GetString()));
    std::ostringstream page;
    page << file.rdbuf();
    EXPECT_TRUE(contains(page.str(), "width=\"" + std::to_string(client.Width()) + "\" height=\"" +
                                         std::to_string(client.Height()) + "\""))
        << page.str();
    EXPECT_TRUE(contains(page.str(), "src=\"https://v.test/c/1.m3u8?a=1&amp;b=2\""));

    // The hit-test range drops the first message and the double-click case the second, so neither
    // reaches the base window procedure.
    window->SendMessage(WM_NCLBUTTONDOWN, HTMAXBUTTON, 0);
    window->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(window->IsZoomed());

    // A recording leaves course mode: the caption maximises again.
    window->PlayVideo(web.Url("/v/clip.ogg").c_str(), "", 0);
    EXPECT_FALSE(window->IsCourseMode());
    EXPECT_FALSE(window->GetCourseControl()->IsWindowVisible());
    EXPECT_EQ(CString("视频"), window->GetTitle());
    window->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_TRUE(window->IsZoomed());
}

namespace {

class LiveVideoWindowTest : public SmallPlayerFixture {
protected:
    void SetUp() override {
        SmallPlayerFixture::SetUp();
        web.Serve("/live/room", peers::HttpReply::Page("<html><body>live</body></html>"));
        live = recording("直播", web.Url("/live/room").c_str());
        live.isLive = 1;
    }
    void TearDown() override {
        // SIGKILL ends a child that sits in pause, and waitpid collects it so that none is left as
        // a zombie.
        for (pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        SmallPlayerFixture::TearDown();
    }
    CVideoPlayBigDlg* OpenLive() {
        CVoidePlayDlg* small = Open(&live, 0);
        small->OpenBigWindow();
        return LiveVideoWindow();
    }
    // Another process of this program's executable, waiting until the test ends it.
    pid_t OtherInstance() {
        // A fork runs the same executable under another process id, so it counts as another
        // instance. The child leaves by _exit, which runs none of the test program's exit
        // handlers.
        const pid_t child = ::fork();
        if (child == 0) {
            ::pause();
            ::_exit(0);
        }
        children.push_back(child);
        return child;
    }
    // Click is written as 1 so that a clearing to 0 can be told from a value left alone.
    static void writeLive(const std::string& processId) {
        WriteLiveKey("ProcessId", processId.c_str());
        WriteLiveKey("Click", "1");
    }

    VideoUrlData live;
    std::vector<pid_t> children;
};

} // namespace

TEST_F(LiveVideoWindowTest, TheLiveRoomsPageFillsTheWindowAndClosingOnlyHidesIt) {
    platform::testing::FakeClock clock;
    CVideoPlayBigDlg* window = OpenLive();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(CString("1"), ReadLiveKey("Click"));
    EXPECT_EQ(1, LastVideoWindowKind());
    EXPECT_TRUE(window->IsShown());
    ASSERT_NE(nullptr, LiveWindowBrowser());
    platform::WebView* browser = LiveWindowBrowser()->GetBrowser();
    ASSERT_NE(nullptr, browser);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(web.Url("/live/room"), browser->Location());

    // Three seconds on, the page's edges go outside the window.
    platform::testing::AdvanceClock(clock, CVoidePlayDlg::kLiveTimerMs);
    CRect client;
    window->GetClientRect(&client);
    // The headless view logs its calls as text, so the last placing can be compared exactly: a
    // client area of 600 by 400 gives -10,-10,610,410.
    const std::vector<std::string>& calls = platform::AsHeadless(browser)->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("Place -10,-10," + std::to_string(client.right + 10) + "," + std::to_string(client.bottom + 10),
              calls.back());

    // The browser outlives the closing and only its page is blanked, so the pointer taken above
    // can still be asked for its location.
    window->OnCancel();
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window, LiveVideoWindow()) << "kept for the next broadcast";
    EXPECT_EQ("about:blank", browser->Location());
}

TEST_F(LiveVideoWindowTest, TheNextBroadcastAfterTheRoomsPageClosedItselfGetsANewBrowser) {
    CVideoPlayBigDlg* window = OpenLive();
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, LiveWindowBrowser());
    // Acts as the room's page closing its own window, after which GetBrowser has nothing to give
    // and ShowLivePage must make a new ClientHandler.
    platform::AsHeadless(LiveWindowBrowser()->GetBrowser())->CloseByScript();
    window->OnCancel();
    // The window object is the same one, since OnCancel only hid it; the browser is the part made
    // anew.
    ASSERT_EQ(window, OpenLive());
    platform::WebView* again = LiveWindowBrowser() != nullptr ? LiveWindowBrowser()->GetBrowser() : nullptr;
    ASSERT_NE(nullptr, again) << "the window is not left blank";
    platform::testing::RunUntilIdle();
    EXPECT_EQ(web.Url("/live/room"), again->Location());
}

TEST_F(LiveVideoWindowTest, EndingTheLivePlaybackClearsOnlyAnotherRunningInstancesRecord) {
    CVideoPlayBigDlg* window = OpenLive();
    ASSERT_NE(nullptr, window);
    // The child is collected at once, so that its id belongs to no process; an uncollected child
    // would still be found by that id.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // In these cases EndLiveProcess stops at the instance check, so both keys keep what writeLive
    // put there.
    const struct {
        const char* name;
        std::string processId;
    } unchanged[] = {
        {"nothing recorded", ""},
        {"zero", "0"},
        {"this process", std::to_string(::GetCurrentProcessId())},
        {"a process that has ended", std::to_string(ended)},
    };
    for (const auto& c : unchanged) {
        writeLive(c.processId);
        window->EndLiveProcess();
        EXPECT_EQ(CString(c.processId.c_str()), ReadLiveKey("ProcessId")) << c.name;
        EXPECT_EQ(CString("1"), ReadLiveKey("Click")) << c.name;
    }

    const pid_t other = OtherInstance();
    writeLive(std::to_string(other));
    window->EndLiveProcess();
    EXPECT_EQ(CString("0"), ReadLiveKey("ProcessId"));
    EXPECT_EQ(CString("0"), ReadLiveKey("Click"));
    // Signal 0 delivers nothing and only reports whether the process exists.
    EXPECT_EQ(0, ::kill(other, 0)) << "the other instance keeps running";
}
