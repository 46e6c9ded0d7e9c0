// Answers an arbitrary body posted to the news-catch SOAP service, which holds a few items.
#include "tools/peers/news_flash_peer.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static peers::NewsFlashPeer& peer = []() -> peers::NewsFlashPeer& {
        static peers::NewsFlashPeer made;
        for (int n = 1; n <= 12; ++n)
            made.Publish({"n" + std::to_string(n), "item", "10216", 1 + n % 3, "", 1772415000 + n * 60});
        return made;
    }();
    peers::RecordedRequest request;
    request.method = "POST";
    request.target = "/";
    request.body.assign(reinterpret_cast<const char*>(data), size);
    peer.AnswerCatch(request);
    return 0;
}
