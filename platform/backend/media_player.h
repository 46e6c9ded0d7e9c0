#pragma once
// A media control over a GStreamer playbin whose pictures come to the program through an appsink,
// so any window can draw the latest frame itself. Its states are the ones the program's players
// know: 1 stopped, 2 paused, 3 playing, 9 transitioning, 10 ready. Setting an address starts it,
// as the system's media control does. Bus messages are taken when the state is asked for, on the
// caller's thread; frames arrive on GStreamer's own thread and are kept under a lock. Without an
// address, or after a stream that failed, the control is ready. GStreamer keeps the threads of
// ended streams for the life of the process, to reuse them.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

typedef struct _GstElement GstElement;

namespace platform {

enum MediaPlayState : int {
    kMediaStopped = 1,
    kMediaPaused = 2,
    kMediaPlaying = 3,
    kMediaTransitioning = 9,
    kMediaReady = 10,
};

struct MediaFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, rows top down
};

class MediaPlayer {
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // False when GStreamer or its playbin is not there.
    bool IsAvailable() const { return playbin_ != nullptr; }
    // A file path or an address (http, https, file); starts playing it.
    void SetUrl(const std::string& url);
    const std::string& Url() const { return url_; }
    void Play();
    void Pause();
    void Stop();
    MediaPlayState State();
    // The latest picture; false before the first.
    bool LatestFrame(MediaFrame& frame);
    // What the stream needed and this installation lacks, as GStreamer describes it.
    std::vector<std::string> MissingPlugins();

    // Called on GStreamer's thread with each new picture.
    void TakeFrame(int width, int height, const uint8_t* bgrx, int stride);

private:
    void Poll();
    // Play and Pause alike: the stream leaves the stopped state, playing or held at its picture.
    void Resume(bool playing);

    GstElement* playbin_ = nullptr;
    std::string url_;
    bool wantPlaying_ = false;
    bool stopped_ = true;
    bool failed_ = false;
    // The stream of this address was started once more after a failed start.
    bool restarted_ = false;
    std::vector<std::string> missing_;
    std::mutex frameMutex_;
    MediaFrame frame_;
    bool hasFrame_ = false;
};

} // namespace platform
