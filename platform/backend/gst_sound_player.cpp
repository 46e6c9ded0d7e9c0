/*
 * Plays sound files through a GStreamer playbin, either blocking until the end or in the
 * background. The background sound lives in playing_, with a watch on its bus whose callback
 * passes end and error messages to Ended. Ended then rewinds a looping sound or stops it.
 */
#include "platform/backend/gst_sound_player.h"

#include "platform/backend/media_pipeline.h"

#include <gst/gst.h>

#include <mutex>

namespace platform {
namespace {

// A player for one file, or null when GStreamer or its file player is not there.
GstElement* makePlayer(const std::string& nativePath) {
    static std::once_flag once;
    static bool ready = false;
    // GStreamer is initialised once per process; a failure is remembered, so later calls return
    // null without trying again.
    std::call_once(once, [] { ready = gst_init_check(nullptr, nullptr, nullptr); });
    if (!ready)
        return nullptr;
    gchar* uri = gst_filename_to_uri(nativePath.c_str(), nullptr);
    if (!uri)
        return nullptr;
    GstElement* player = gst_element_factory_make("playbin", nullptr);
    if (player)
        g_object_set(player, "uri", uri, nullptr);
    g_free(uri);
    return player;
}

void release(GstElement* player) {
    // An element has to reach the NULL state before its last reference is dropped.
    gst_element_set_state(player, GST_STATE_NULL);
    gst_object_unref(player);
}

gboolean onBusMessage(GstBus*, GstMessage* message, gpointer self) {
    const auto type = GST_MESSAGE_TYPE(message);
    if (type != GST_MESSAGE_EOS && type != GST_MESSAGE_ERROR)
        return G_SOURCE_CONTINUE;
    return static_cast<GstSoundPlayer*>(self)->Ended(type == GST_MESSAGE_ERROR) ? G_SOURCE_CONTINUE
                                                                                : G_SOURCE_REMOVE;
}

} // namespace

GstSoundPlayer::~GstSoundPlayer() {
    Stop();
}

bool GstSoundPlayer::PlayToEnd(const std::string& nativePath) {
    GstElement* player = makePlayer(nativePath);
    if (!player)
        return false;
    const bool ok = gst_element_set_state(player, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE &&
                    WaitForMediaEnd(player, GST_CLOCK_TIME_NONE);
    release(player);
    return ok;
}

bool GstSoundPlayer::Start(const std::string& nativePath, bool loop) {
    Stop();
    GstElement* player = makePlayer(nativePath);
    if (!player)
        return false;
    GstBus* bus = gst_element_get_bus(player);
    busWatch_ = gst_bus_add_watch(bus, onBusMessage, this);
    gst_object_unref(bus);
    playing_ = player;
    loop_ = loop;
    // The watch and playing_ are already set here, so Stop can undo a start that fails.
    if (gst_element_set_state(player, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        Stop();
        return false;
    }
    return true;
}

void GstSoundPlayer::Stop() {
    if (busWatch_)
        g_source_remove(busWatch_);
    busWatch_ = 0;
    if (playing_)
        release(playing_);
    playing_ = nullptr;
}

bool GstSoundPlayer::Ended(bool failed) {
    // The same pipeline is rewound to 0 and plays on; an error, or a rewind that fails, ends even
    // a looping sound.
    if (!failed && loop_ && gst_element_seek_simple(playing_, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0))
        return true;
    // This removes the watch from within its own callback, so the false returned next must become
    // G_SOURCE_REMOVE.
    Stop();
    return false;
}

} // namespace platform
