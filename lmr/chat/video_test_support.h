#pragma once
// Test support of the video players: a clip the tests make themselves, recordings, and small players
// on a page window.
#include "lmr/chat/chat_test_support.h"
#include "lmr/chat/voide_play_dlg.h"

#include "platform/backend/media_pipeline.h"
#include "platform/testing/leftover_check.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "tools/peers/http_peer.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace chat_testing {

// A minute of red pictures, written by GStreamer's own encoder: long enough that no test sees the
// recording end (a player that reached its end reads as stopped, never as playing), however slowly a
// loaded machine plays it.
inline std::string redClip() {
    const std::string path = platform::testing::InProgramFolder("clip.ogg");
    gst_init(nullptr, nullptr);
    const bool whole = platform::RunMediaPipeline(
        "videotestsrc num-buffers=600 pattern=red ! video/x-raw,width=64,height=36,framerate=10/1 ! "
        "theoraenc ! oggmux ! filesink location=" +
            path,
        static_cast<uint64_t>(kPeerWaitMs) * GST_MSECOND);
    // A clip cut short by a slow machine would never play: the tests start from a whole one.
    EXPECT_TRUE(whole) << "the clip was not written whole";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline VideoUrlData recording(const char* title, const char* address) {
    VideoUrlData record;
    record.title = title;
    record.analystName = "王老师";
    record.radioId = "r7";
    record.address = address;
    record.start = CTime(2026, 3, 3, 9, 5, 0);
    record.end = CTime(2026, 3, 3, 10, 30, 0);
    return record;
}

// Small players on a page window, the visit counter pointed at a loopback web peer.
class SmallPlayerFixture : public ::testing::Test {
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
            [&] { return player->GetPlayerHost()->Player().State() == state; }, kPeerWaitMs);
    }
    // Whether the host's player has decoded a picture within the peers' wait.
    static bool decodesAPicture(CVideoPlayerHost* host) {
        return platform::testing::ServeUntil(
            [host] {
                platform::MediaFrame frame;
                return host->Player().LatestFrame(frame);
            },
            kPeerWaitMs);
    }
    // The host's pixel at the point once the host painted again.
    static COLORREF paintedPixel(CVideoPlayerHost* host, POINT at) {
        host->Invalidate();
        platform::testing::RunUntilIdle();
        return platform::WindowPixel(host->m_hWnd, at);
    }

    peers::HttpPeer web;
    CWnd page;
    std::vector<std::unique_ptr<CVoidePlayDlg>> players;
};

} // namespace chat_testing
