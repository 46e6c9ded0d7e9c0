// Answers an arbitrary request target from the demo's web content (a few pages of a folder made
// once under /tmp).
#include "tools/demo_market/demo_content.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const DemoContent content = [] {
        char pattern[] = "/tmp/demo_content_fuzz_XXXXXX";
        const std::string folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder + "/news");
        std::filesystem::create_directories(folder + "/Zhibo");
        for (const char* file :
             {"/index.htm", "/news/article.htm", "/news/article-1001.htm", "/Zhibo/list.json"})
            std::ofstream(folder + file) << "page {{web}}";
        return DemoContent(folder, {{"{{web}}", "http://127.0.0.1:1"}});
    }();
    peers::RecordedRequest request;
    request.method = "GET";
    request.target.assign(reinterpret_cast<const char*>(data), size);
    content.Answer(request);
    return 0;
}
