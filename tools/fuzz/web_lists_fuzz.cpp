// Feeds an arbitrary reply to the news-table windows' five list parsers, in both insertion modes.
#include "lmr/info/web/web_list_fetcher.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString reply(bytes.c_str());
    for (WORD kind = 0; kind <= web_lists::MonthlyReport + 1; ++kind) {
        for (WORD mode : {WORD(0), web_lists::kAppendItems}) {
            WebListRequest request;
            request.kind = kind;
            request.insertMode = mode;
            CWebListFetcher::ParseReply(request, reply);
        }
    }
    return 0;
}
