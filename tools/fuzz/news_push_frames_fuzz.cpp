// Cuts arbitrary bytes into news push frames, however the reads split them, and reads every frame's
// payload as a login body, as the news push server does with what a client sends.
#include "tools/peers/news_push_frames.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = size == 0 ? 0 : data[0] % (size + 1);
    peers::NewsPushFrameReader reader;
    reader.Feed(bytes.substr(0, split));
    peers::NewsPushFrame frame;
    std::string tag;
    while (reader.Next(&frame) == peers::NewsPushFrameReader::Frame)
        peers::ReadNewsPushLogin(frame.payload, &tag);
    reader.Feed(bytes.substr(split));
    while (reader.Next(&frame) == peers::NewsPushFrameReader::Frame)
        peers::ReadNewsPushLogin(frame.payload, &tag);
    return 0;
}
