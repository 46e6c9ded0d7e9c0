#pragma once
// Sound files played through GStreamer: one sound at a time, as PlaySound plays them.
#include <string>

typedef struct _GstElement GstElement;

namespace platform {

class GstSoundPlayer {
public:
    GstSoundPlayer() = default;
    GstSoundPlayer(const GstSoundPlayer&) = delete;
    GstSoundPlayer& operator=(const GstSoundPlayer&) = delete;
    ~GstSoundPlayer();

    // Plays to the end before returning; false when the file could not be played.
    bool PlayToEnd(const std::string& nativePath);
    // Starts a sound that plays on in the loop of the calling thread's GLib context (the GTK
    // thread), once or over and over; ends the one playing. False when it cannot start.
    bool Start(const std::string& nativePath, bool loop);
    void Stop();
    // The started sound came to its end (or failed); returns whether it plays on.
    bool Ended(bool failed);

private:
    GstElement* playing_ = nullptr;
    unsigned busWatch_ = 0;
    bool loop_ = false;
};

} // namespace platform
