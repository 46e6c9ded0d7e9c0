#include "lmr/chat/voide_play_dlg.h"

#include "lmr/chart/bitmap_pictures.h"
#include "lmr/chat/chat_test_support.h"
#include "lmr/chat/face_paths.h"

#include "platform/testing/leftover_check.h"
#include "platform/window/paint_api.h"
#include "tools/peers/http_peer.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace chat_testing;

namespace {

VideoUrlData recording(const char* title, const char* address) {
    VideoUrlData record;
    record.title = title;
    record.analystName = "王老师";
    record.radioId = "r7";
    record.address = address;
    record.start = CTime(2026, 3, 3, 9, 5, 0);
    record.end = CTime(2026, 3, 3, 10, 30, 0);
    return record;
}

std::string rect(const CRect& r) {
    return RectText(r.left, r.top, r.right, r.bottom);
}

} // namespace

TEST(VideoPlayer, TheVideoAreaIsSixteenByNineBelowTheTitlePlusTheControlBar) {
    EXPECT_EQ(RectText(0, 18, 320, 223), rect(CVoidePlayDlg::VideoArea(CRect(0, 0, 320, 200), 13)));
    EXPECT_EQ(RectText(0, 25, 319, 221), rect(CVoidePlayDlg::VideoArea(CRect(0, 0, 319, 400), 20)));
    EXPECT_TRUE(CVoidePlayDlg::VideoArea(CRect(0, 0, 0, 200), 13).IsRectEmpty());
}

TEST(VideoPlayer, TheScheduleNamesTheProgrammeAndItsTimes) {
    VideoUrlData record = recording("早盘", "https://v.test/1.mp4");
    EXPECT_EQ(CString("  早盘 - 王老师    3-3 9:05-10:30"), CVoidePlayDlg::InitialScheduleText(record));
    EXPECT_EQ(CString("  早盘 - 王老师\t  9:05 - 10:30"), CVoidePlayDlg::ScheduleText(record));
    record.isLive = 1;
    EXPECT_EQ(CString("  早盘 - 王老师\t 9:05 - 10:30"), CVoidePlayDlg::ScheduleText(record));
}

TEST(VideoPlayer, ButtonPicturesFollowTheColourTemplate) {
    const CString program = GetProgramFolder();
    EXPECT_EQ(program + "Face\\5\\images\\全屏_前.bmp黑.bmp", VideoButtonPicturePath("全屏_前.bmp", true));
    EXPECT_EQ(program + "Face\\3\\images\\全屏_前.bmp白.bmp", VideoButtonPicturePath("全屏_前.bmp", false));
}

namespace {

// A second of red pictures, written by GStreamer's own encoder.
std::string redClip() {
    const std::string path = platform::testing::InProgramFolder("clip.ogg");
    gst_init(nullptr, nullptr);
    GstElement* pipeline =
        gst_parse_launch(("videotestsrc num-buffers=20 pattern=red ! video/x-raw,width=64,height=36,"
                          "framerate=10/1 ! theoraenc ! oggmux ! filesink location=" +
                          path)
                             .c_str(),
                         nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    if (GstMessage* end = gst_bus_timed_pop_filtered(
            bus, 10 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
        gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class VideoPlayerOwnProcess : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0);
        page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 300),
                      nullptr, 0);
        ::WritePrivateProfileString("zhibo", "ajax", web.Url("/home/ajax/addvideoVisit").c_str(),
                                    GetUserPath(50, 0) + "urlconfig.ini");
    }
    void TearDown() override {
        players.clear();
        page.DestroyWindow();
        platform::testing::AcceptThreadsForTheProcess();
        platform::BringStatesToRest();
    }
    CVoidePlayDlg* Open(VideoUrlData* record, int left) {
        auto player = std::make_unique<CVoidePlayDlg>(record, &page);
        EXPECT_TRUE(player->Create(CVoidePlayDlg::kTemplateId, &page));
        player->MoveWindow(left, 0, 320, 240);
        player->ShowWindow(SW_SHOW);
        platform::testing::RunUntilIdle();
        players.push_back(std::move(player));
        return players.back().get();
    }
    static POINT centreOfVideo(CVoidePlayDlg* player) {
        CRect host;
        player->GetPlayerHost()->GetClientRect(&host);
        return POINT{host.Width() / 2, (host.Height() - CVoidePlayDlg::kControlBar) / 2};
    }
    // A press in the player host, as the message pump hands it to the player before dispatching.
    static BOOL press(CVoidePlayDlg* player, POINT client, UINT message = WM_LBUTTONDOWN) {
        HWND host = player->GetPlayerHost()->m_hWnd;
        POINT screen = client;
        ::ClientToScreen(host, &screen);
        MSG msg{host, message, 0, MAKELPARAM(client.x, client.y), 0, screen};
        const BOOL taken = player->PreTranslateMessage(&msg);
        platform::testing::RunUntilIdle();
        return taken;
    }
    static bool reaches(CVoidePlayDlg* player, int state) {
        return platform::testing::ServeUntil(
            [&] { return player->GetPlayerHost()->Player().State() == state; }, 10000);
    }

    peers::HttpPeer web;
    CWnd page;
    std::vector<std::unique_ptr<CVoidePlayDlg>> players;
};

} // namespace

TEST_F(VideoPlayerOwnProcess, AClickPlaysTheRecordingAndAnotherPlayerPausesIt) {
    web.Serve("/v/clip.ogg", peers::HttpReply::Media(redClip(), "video/ogg"));
    web.Serve("/home/ajax/addvideoVisit", peers::HttpReply::Page("1"));
    VideoUrlData first = recording("早盘", web.Url("/v/clip.ogg").c_str());
    VideoUrlData second = recording("午盘", web.Url("/v/clip.ogg").c_str());
    second.radioId = "r8";
    CVoidePlayDlg* one = Open(&first, 0);
    CVoidePlayDlg* two = Open(&second, 320);
    ASSERT_NE(nullptr, one->GetPlayerHost());
    EXPECT_FALSE(one->IsStarted());

    press(one, centreOfVideo(one));
    EXPECT_TRUE(one->IsStarted());
    ASSERT_TRUE(reaches(one, platform::kMediaPlaying));
    ASSERT_TRUE(platform::testing::ServeUntil(
        [&] {
            platform::MediaFrame frame;
            return one->GetPlayerHost()->Player().LatestFrame(frame);
        },
        10000));
    // The picture reaches the window.
    one->GetPlayerHost()->Invalidate();
    platform::testing::RunUntilIdle();
    const COLORREF centre = platform::WindowPixel(one->GetPlayerHost()->m_hWnd, centreOfVideo(one));
    EXPECT_GT(GetRValue(centre), 200) << std::hex << centre;
    EXPECT_LT(GetGValue(centre), 60);

    // Starting the other player pauses this one.
    press(two, centreOfVideo(two));
    EXPECT_TRUE(reaches(one, platform::kMediaPaused));
    EXPECT_EQ(two->GetPlayerHost(), ActiveSmallPlayer());

    // Each first start is counted.
    std::vector<std::string> bodies;
    for (const auto& request : web.Requests())
        if (request.target == "/home/ajax/addvideoVisit")
            bodies.push_back(request.method + " " + request.body);
    EXPECT_EQ((std::vector<std::string>{"POST id=r7", "POST id=r8"}), bodies);

    // A click in the control bar beside the play button changes nothing.
    CRect host;
    one->GetPlayerHost()->GetClientRect(&host);
    press(one, POINT{host.right - 10, host.bottom - 10});
    EXPECT_EQ(platform::kMediaPaused, one->GetPlayerHost()->Player().State());

    // Escape and Return never close a player, nor does a right click open anything.
    for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        MSG msg{one->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_FALSE(one->PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(one->m_hWnd));
    EXPECT_TRUE(press(one, centreOfVideo(one), WM_RBUTTONDOWN));
}
