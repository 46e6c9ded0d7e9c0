/*
 * Runs a GStreamer pipeline to its end and counts only an end-of-stream message as success; the
 * pipeline is brought to the null state before its last reference goes, as GStreamer requires.
 */
#include "platform/backend/media_pipeline.h"

#include <gst/gst.h>

namespace platform {

bool WaitForMediaEnd(GstElement* pipeline, uint64_t bound) {
    GstBus* bus = gst_element_get_bus(pipeline);
    // Other messages are discarded while waiting; null means that the bound passed first.
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, bound, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ended = end != nullptr && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end != nullptr)
        gst_message_unref(end);
    gst_object_unref(bus);
    return ended;
}

bool RunMediaPipeline(const std::string& description, uint64_t bound) {
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    if (pipeline == nullptr)
        return false;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    const bool ended = WaitForMediaEnd(pipeline, bound);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ended;
}

} // namespace platform
