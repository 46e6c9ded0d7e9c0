// Reads arbitrary bytes as the address an embedded page asks the background download to fetch.
#include "lmr/frame/http_fetch.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    char scheme[20];
    char host[128];
    char path[2048];
    int port = 0;
    ParseUrl(url.c_str(), scheme, sizeof scheme, host, sizeof host, path, sizeof path, &port);
    char tiny[1];
    ParseUrl(url.c_str(), tiny, sizeof tiny, tiny, sizeof tiny, tiny, sizeof tiny, nullptr);
    return 0;
}
