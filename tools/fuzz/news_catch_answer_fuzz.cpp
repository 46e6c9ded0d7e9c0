// Answers the news-catch client's call with arbitrary bytes from a loopback server and reads what
// the client makes of them.
#include "lmr/info/news/flash/flash_news_json.h"
#include "lmr/info/news/flash/news_catch_client.h"
#include "tools/peers/http_peer.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static peers::HttpPeer& peer = []() -> peers::HttpPeer& {
        static peers::HttpPeer made;
        return made;
    }();
    peer.Serve("/", peers::HttpReply::Raw(std::string(reinterpret_cast<const char*>(data), size)));
    NewsCatchClient client;
    const char* newsJson = nullptr;
    if (client.ConditionalCatchNews(peer.Url("/"), "key", "2026-03-02 09:30:00", "", 0, &newsJson) == 0) {
        std::vector<FlashNewsRecord> records;
        ReadCatchAnswer(newsJson, "", records);
    }
    return 0;
}
