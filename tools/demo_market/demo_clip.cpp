/*
 * Has GStreamer encode a bouncing-ball test pattern to a temporary file, 150 frames at 15 a second
 * or 10 seconds, then reads the file back as bytes.
 */
#include "tools/demo_market/demo_clip.h"

#include "platform/backend/media_pipeline.h"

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
    const bool whole = platform::RunMediaPipeline(description, 30 * GST_SECOND);
    std::ostringstream bytes;
    // A pipeline that did not finish yields an empty string, not a partial file.
    if (whole)
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
    // The error_code overload keeps a missing file from throwing.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return bytes.str();
}
