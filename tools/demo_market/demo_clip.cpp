#include "tools/demo_market/demo_clip.h"

#include <gst/gst.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string DemoVideoClip() {
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return {};
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("demo-clip-" + std::to_string(::getpid()) + ".ogg");
    const std::string description =
        "videotestsrc num-buffers=150 pattern=ball ! video/x-raw,width=320,height=180,framerate=15/1 ! "
        "theoraenc ! oggmux ! filesink location=\"" +
        file.string() + "\"";
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    if (pipeline == nullptr)
        return {};
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 30 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool whole = end != nullptr && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end != nullptr)
        gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    std::ostringstream bytes;
    if (whole)
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return bytes.str();
}
