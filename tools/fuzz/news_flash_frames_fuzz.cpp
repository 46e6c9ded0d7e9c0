// Cuts arbitrary bytes into news push frames as the news-flash client receives them, however the
// reads split them, and reads every frame the client takes.
#include "lmr/info/news/flash/news_push_stream.h"

#include <cstdint>
#include <cstring>

namespace {

class DroppingEvents : public NewsPushEvents {
public:
    void Notice(int) override {}
    void StopReconnecting() override {}
    void QueueNews(FlashNewsRecord) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DroppingEvents events;
    NewsPushStream stream(events);
    size_t at = 0;
    while (at < size) {
        // Each read takes as many bytes as the next byte says, as a socket would hand them over.
        const size_t want = 1 + data[at] % 97;
        const size_t count = std::min({want, size - at, stream.FreeSize()});
        if (count == 0)
            break;
        std::memcpy(stream.FreeSpace(), data + at, count);
        if (stream.Received(count) == 1)
            stream.Clear();
        at += count;
    }
    return 0;
}
