/*
 * Checks the video player through its computed layout, captions and picture paths, then with two
 * live players that fetch one clip from a test web server. The live test is a single sequence in
 * which each step starts from the state the last one left. The first player has to be playing
 * before the second can be seen to pause it, and the later click has to leave that pause as it is.
 */
#include "lmr/chat/voide_play_dlg.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chat/chat_test_support.h"
#include "lmr/chat/face_paths.h"
#include "lmr/chat/video_test_support.h"

#include <gtest/gtest.h>

using namespace chat_testing;

namespace {

std::string rect(const CRect& r) {
    return RectText(r.left, r.top, r.right, r.bottom);
}

} // namespace

TEST(VideoPlayer, TheVideoAreaIsSixteenByNineBelowTheTitlePlusTheControlBar) {
    // The top is the title height plus 5, and 320 / 16 * 9 = 180 plus 25 for the bar gives the
    // bottom 18 + 205 = 223. That lies past the client bottom of 200: the client height sets no
    // limit.
    EXPECT_EQ(RectText(0, 18, 320, 223), rect(CVoidePlayDlg::VideoArea(CRect(0, 0, 320, 200), 13)));
    // The division comes first and drops the remainder: 319 / 16 is 19, so the picture is 171 high
    // and the bottom 25 + 171 + 25 = 221.
    EXPECT_EQ(RectText(0, 25, 319, 221), rect(CVoidePlayDlg::VideoArea(CRect(0, 0, 319, 400), 20)));
    EXPECT_TRUE(CVoidePlayDlg::VideoArea(CRect(0, 0, 0, 200), 13).IsRectEmpty());
}

TEST(VideoPlayer, TheScheduleNamesTheProgrammeAndItsTimes) {
    VideoUrlData record = recording("早盘", "https://v.test/1.mp4");
    EXPECT_EQ(CString("  早盘 - 王老师    3-3 9:05-10:30"), CVoidePlayDlg::InitialScheduleText(record));
    EXPECT_EQ(CString("  早盘 - 王老师\t  9:05 - 10:30"), CVoidePlayDlg::ScheduleText(record));
    record.isLive = 1;
    // A live programme has one space fewer after the tab than a recording.
    EXPECT_EQ(CString("  早盘 - 王老师\t 9:05 - 10:30"), CVoidePlayDlg::ScheduleText(record));
}

TEST(VideoPlayer, ButtonPicturesFollowTheColourTemplate) {
    const CString program = GetProgramFolder();
    // The colour mark goes after the whole file name, its extension included.
    EXPECT_EQ(program + "Face\\5\\images\\全屏_前.bmp黑.bmp", VideoButtonPicturePath("全屏_前.bmp", true));
    EXPECT_EQ(program + "Face\\3\\images\\全屏_前.bmp白.bmp", VideoButtonPicturePath("全屏_前.bmp", false));
}

namespace {

class VideoPlayerOwnProcess : public SmallPlayerFixture {};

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
    // Playing alone does not mean that a frame has arrived, so the pixel is read only after one is
    // decoded.
    ASSERT_TRUE(decodesAPicture(one->GetPlayerHost()));
    // The picture reaches the window.
    const COLORREF centre = paintedPixel(one->GetPlayerHost(), centreOfVideo(one));
    EXPECT_GT(GetRValue(centre), 200) << std::hex << centre;
    EXPECT_LT(GetGValue(centre), 60);

    // Starting the other player pauses this one.
    press(two, centreOfVideo(two));
    EXPECT_TRUE(reaches(one, platform::kMediaPaused));
    EXPECT_EQ(two->GetPlayerHost(), ActiveSmallPlayer());

    // Each first start is counted.
    std::vector<std::string> bodies;
    // The server also lists the requests for the clip, so only the visit posts are gathered, in
    // order.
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
