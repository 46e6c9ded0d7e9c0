/*
 * Plays one address through GStreamer's playbin and keeps the newest picture for a caller to copy.
 * The control calls set the pipeline's state and record what was asked for. Errors, the end of the
 * stream and missing plugins take effect only when State or MissingPlugins empties the bus, so a
 * caller has to keep asking. Pictures arrive on a streaming thread through the sink's callback,
 * which is why the frame and its flag are guarded by a mutex.
 */
#include "platform/backend/media_player.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/missing-plugins.h>
#include <gst/video/video.h>

#include <cstring>

namespace platform {
namespace {

// Starts GStreamer once per process, whichever player comes first; a failure is remembered and not
// tried again.
bool gstreamerReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = gst_init_check(nullptr, nullptr, nullptr); });
    return ready;
}

// Runs on a streaming thread. TakeFrame copies the pixels before the buffer is unmapped, and a
// sample that can't be read is skipped with OK so that playback goes on.
GstFlowReturn onSample(GstAppSink* sink, gpointer self) {
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (sample == nullptr)
        return GST_FLOW_OK;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer != nullptr && gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        static_cast<MediaPlayer*>(self)->TakeFrame(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                                                   map.data, GST_VIDEO_INFO_PLANE_STRIDE(&info, 0));
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

// An address with a scheme passes unchanged; a path becomes a file URI, with a blank turned into
// "%20". Empty when the conversion fails.
std::string uriOf(const std::string& url) {
    if (url.find("://") != std::string::npos)
        return url;
    gchar* uri = gst_filename_to_uri(url.c_str(), nullptr);
    std::string result = uri != nullptr ? uri : "";
    g_free(uri);
    return result;
}

} // namespace

MediaPlayer::MediaPlayer() {
    if (!gstreamerReady())
        return;
    playbin_ = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (playbin_ == nullptr || sink == nullptr) {
        // No bin owns either element yet, so whichever one was made must be released here.
        if (sink != nullptr)
            gst_object_unref(sink);
        if (playbin_ != nullptr)
            gst_object_unref(playbin_);
        playbin_ = nullptr;
        return;
    }
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
    // TakeFrame relies on BGRx, four bytes a pixel. At most two pictures wait and older ones are
    // dropped, so a slow reader can't hold up the stream.
    g_object_set(sink, "caps", caps, "max-buffers", 2, "drop", TRUE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = onSample;
    // The sink copies the callback table, so a local one will do, but it keeps the bare pointer to
    // this player, which must stay at its address while the pipeline runs.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    g_object_set(playbin_, "video-sink", sink, nullptr);
}

MediaPlayer::~MediaPlayer() {
    if (playbin_ == nullptr)
        return;
    // Ends the streaming threads before the members go, so no callback reaches a destroyed player.
    gst_element_set_state(playbin_, GST_STATE_NULL);
    gst_object_unref(playbin_);
}

void MediaPlayer::SetUrl(const std::string& url) {
    url_ = url;
    if (playbin_ == nullptr)
        return;
    // The old stream is shut down before the flag is cleared; otherwise a late picture of it could
    // set the flag again.
    gst_element_set_state(playbin_, GST_STATE_NULL);
    failed_ = false;
    {
        std::lock_guard lock(frameMutex_);
        hasFrame_ = false;
    }
    g_object_set(playbin_, "uri", uriOf(url).c_str(), nullptr);
    // Gives each new address its own single retry in Poll.
    restarted_ = false;
    Play();
}

void MediaPlayer::Play() {
    Resume(true);
}

void MediaPlayer::Pause() {
    Resume(false);
}

void MediaPlayer::Resume(bool playing) {
    if (playbin_ == nullptr || url_.empty())
        return;
    wantPlaying_ = playing;
    stopped_ = false;
    if (gst_element_set_state(playbin_, playing ? GST_STATE_PLAYING : GST_STATE_PAUSED) ==
        GST_STATE_CHANGE_FAILURE)
        failed_ = true;
}

void MediaPlayer::Stop() {
    if (playbin_ == nullptr)
        return;
    wantPlaying_ = false;
    stopped_ = true;
    // READY gives up the position in the stream, so a later Play starts from the beginning.
    gst_element_set_state(playbin_, GST_STATE_READY);
}

// Needs a playbin; both callers check for it first.
void MediaPlayer::Poll() {
    GstBus* bus = gst_element_get_bus(playbin_);
    bool restart = false;
    while (GstMessage* message = gst_bus_pop(bus)) {
        if (gst_is_missing_plugin_message(message)) {
            gchar* description = gst_missing_plugin_message_get_description(message);
            if (description != nullptr)
                missing_.push_back(description);
            g_free(description);
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            // A stream's start sometimes fails while the playbin still links its own parts (the
            // decoder finds its way to the picture sink refused, on a busy machine above all): a
            // stream that showed no picture yet is started once more before it counts as failed.
            std::lock_guard lock(frameMutex_);
            if (!hasFrame_ && !restarted_)
                restart = true;
            else
                failed_ = true;
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
            wantPlaying_ = false;
            stopped_ = true;
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    // The restart waits until the bus is empty, so several errors from one failed start lead to
    // one retry.
    if (restart) {
        restarted_ = true;
        gst_element_set_state(playbin_, GST_STATE_NULL);
        if (!stopped_)
            gst_element_set_state(playbin_, wantPlaying_ ? GST_STATE_PLAYING : GST_STATE_PAUSED);
    }
}

MediaPlayState MediaPlayer::State() {
    if (playbin_ == nullptr)
        return kMediaStopped;
    Poll();
    // A failure reads as ready even after a stop; a stopped or finished stream with an address
    // reads as stopped.
    if (failed_ || (stopped_ && !wantPlaying_))
        return url_.empty() || failed_ ? kMediaReady : kMediaStopped;
    GstState current = GST_STATE_NULL, pending = GST_STATE_VOID_PENDING;
    // A timeout of 0 asks without waiting, so a change still under way is reported as
    // transitioning.
    gst_element_get_state(playbin_, &current, &pending, 0);
    if (pending != GST_STATE_VOID_PENDING)
        return kMediaTransitioning;
    if (current == GST_STATE_PLAYING)
        return kMediaPlaying;
    if (current == GST_STATE_PAUSED)
        return kMediaPaused;
    return kMediaReady;
}

std::vector<std::string> MediaPlayer::MissingPlugins() {
    if (playbin_ != nullptr)
        Poll();
    return missing_;
}

bool MediaPlayer::LatestFrame(MediaFrame& frame) {
    std::lock_guard lock(frameMutex_);
    if (!hasFrame_)
        return false;
    frame = frame_;
    return true;
}

void MediaPlayer::TakeFrame(int width, int height, const uint8_t* bgrx, int stride) {
    std::lock_guard lock(frameMutex_);
    frame_.width = width;
    frame_.height = height;
    frame_.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, which may include padding: at width 3 and stride 16, row 1
        // starts at byte 16, not 12. Bytes 10 20 30 (hex) for blue, green and red become
        // 0x00302010.
        const uint8_t* row = bgrx + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + 4 * x;
            frame_.pixels[static_cast<size_t>(y) * width + x] =
                (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    }
    hasFrame_ = true;
}

} // namespace platform
