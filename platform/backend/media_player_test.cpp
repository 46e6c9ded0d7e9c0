#include "platform/backend/media_player.h"

#include "platform/backend/headless_testing.h"
#include "platform/backend/media_pipeline.h"
#include "platform/testing/leftover_check.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/http_peer.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// A bound for the player's own threads, not a measurement: long enough for a loaded two-core machine
// under the sanitizers.
constexpr auto kPlayerBound = std::chrono::seconds(120);

// A minute of red pictures, written by GStreamer's own encoder: no test sees it end, however slowly a
// loaded machine plays it (a clip at its end reads as stopped, never as playing).
std::string makeRedClip() {
    const std::string path = platform::testing::InProgramFolder("red.ogg");
    gst_init(nullptr, nullptr);
    const std::string description =
        "videotestsrc num-buffers=600 pattern=red ! video/x-raw,width=64,height=48,"
        "framerate=10/1 ! theoraenc ! oggmux ! filesink location=" +
        path;
    const bool written = platform::RunMediaPipeline(
        description, std::chrono::duration_cast<std::chrono::nanoseconds>(kPlayerBound).count());
    return written ? path : std::string();
}

// GStreamer keeps the threads of ended streams for the life of the process.
void keepGStreamerThreads() {
    platform::testing::AcceptThreadsForTheProcess();
}

bool reaches(platform::MediaPlayer& player, platform::MediaPlayState state) {
    const auto deadline = std::chrono::steady_clock::now() + kPlayerBound;
    while (player.State() != state) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

TEST(MediaPlayerOwnProcess, PlaysAClipIntoItsPicturesAndFollowsPauseAndStop) {
    const std::string clip = makeRedClip();
    ASSERT_FALSE(clip.empty());
    auto owned = std::make_unique<platform::MediaPlayer>();
    platform::MediaPlayer& player = *owned;
    ASSERT_TRUE(player.IsAvailable());
    EXPECT_EQ(platform::kMediaReady, player.State()) << "nothing to play yet";
    player.SetUrl(clip);
    player.Pause();
    ASSERT_TRUE(reaches(player, platform::kMediaPaused));
    platform::MediaFrame frame;
    ASSERT_TRUE(player.LatestFrame(frame) || (player.Play(), reaches(player, platform::kMediaPlaying)));
    player.Play();
    ASSERT_TRUE(reaches(player, platform::kMediaPlaying));
    const auto deadline = std::chrono::steady_clock::now() + kPlayerBound;
    while (!player.LatestFrame(frame) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(64, frame.width);
    ASSERT_EQ(48, frame.height);
    const uint32_t centre = frame.pixels[24 * 64 + 32];
    EXPECT_GT((centre >> 16) & 0xFF, 200u);
    EXPECT_LT((centre >> 8) & 0xFF, 60u);
    EXPECT_LT(centre & 0xFF, 60u);
    player.Pause();
    EXPECT_TRUE(reaches(player, platform::kMediaPaused));
    player.Stop();
    EXPECT_EQ(platform::kMediaStopped, player.State());
    EXPECT_TRUE(player.MissingPlugins().empty());
    owned.reset();
    keepGStreamerThreads();
}

TEST(MediaPlayerOwnProcess, AFileThatIsNoMediaEndsReadyWithoutPictures) {
    const std::string path = platform::testing::InProgramFolder("broken.ogg");
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs("not a video at all", file);
    std::fclose(file);
    auto owned = std::make_unique<platform::MediaPlayer>();
    platform::MediaPlayer& player = *owned;
    player.SetUrl(path);
    EXPECT_TRUE(reaches(player, platform::kMediaReady));
    platform::MediaFrame frame;
    EXPECT_FALSE(player.LatestFrame(frame));
    owned.reset();
    keepGStreamerThreads();
}

// A start that fails before any picture came (as the playbin's own linking sometimes does on a busy
// machine) is tried once more: the address answers with an error first, then with the clip.
TEST(MediaPlayerOwnProcess, AStreamWhoseStartFailsIsStartedOnceMoreBeforeItCountsAsFailed) {
    const std::string clip = makeRedClip();
    ASSERT_FALSE(clip.empty());
    std::ifstream in(clip, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The clip comes as a stream the server will not give in parts (see HttpReply::Media): the
    // reader's own failed start would meet the player's one restart already spent on the error.
    const peers::HttpReply stream = peers::HttpReply::Media(bytes.str(), "video/ogg");
    peers::HttpPeer web;
    std::atomic<int> asked{0};
    web.ServeOthers([&](const peers::RecordedRequest&) {
        return ++asked == 1 ? peers::HttpReply::Status(503, "Service Unavailable") : stream;
    });
    auto owned = std::make_unique<platform::MediaPlayer>();
    platform::MediaPlayer& player = *owned;
    player.SetUrl(web.Url("/v/red.ogg"));
    EXPECT_TRUE(reaches(player, platform::kMediaPlaying));
    EXPECT_GE(asked.load(), 2);

    // One that fails again is failed: the player is ready, with no picture.
    web.ServeOthers([](const peers::RecordedRequest&) { return peers::HttpReply::Status(404, "Not Found"); });
    player.SetUrl(web.Url("/v/gone.ogg"));
    EXPECT_TRUE(reaches(player, platform::kMediaReady));
    platform::MediaFrame frame;
    EXPECT_FALSE(player.LatestFrame(frame));
    owned.reset();
    keepGStreamerThreads();
}
