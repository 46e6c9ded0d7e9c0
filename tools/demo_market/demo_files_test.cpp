// The files the demo's quote server hands out.
#include "tools/demo_market/demo_files.h"

#include "common/config/info_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Builds a request the way the terminal does, with 7 as its serial, and feeds it straight to
// DemoFileAnswer. The web base is left at its default, so "{{web}}" is replaced by nothing here.
std::string Answer(const char* name) {
    WORD length = 0;
    std::unique_ptr<BYTE[]> request(BuildDownloadFileRequest(name, 7, &length, TRUE, 0, 0));
    return DemoFileAnswer(request.get(), length);
}

// Reads four bytes at 416, so the answer must hold at least 420 bytes; callers assert that first.
LONG DataLength(const std::string& answer) {
    LONG length = -1;
    std::memcpy(&length, answer.data() + 416, sizeof length);
    return length;
}

TEST(DemoFilesTest, TheNewsComesAndOtherFilesComeEmpty) {
    const struct {
        const char* asked;
        // A null text marks a file the demo lacks. The full-path case matches only if the request
        // carries the bare file name, as DemoFileAnswer compares the whole name field.
        const char* contains;
    } cases[] = {{"C:\\lmr\\Setting\\dynnews.ini", "[1]\r\n"},
                 {"DYNNEWS.INI", "[2]\r\n"},
                 {"welcome.htm", nullptr},
                 {"clientversion.ini", "[version]\r\n"},
                 {"sjsxxn.ini", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::string answer = Answer(c.asked);
        // Stops the test before DataLength could read past a short answer.
        ASSERT_GE(answer.size(), 420u);
        EXPECT_EQ(answer[2], 7) << "the request's serial";
        const LONG length = DataLength(answer);
        EXPECT_EQ(static_cast<size_t>(length), answer.size() - 420);
        if (c.contains == nullptr) {
            EXPECT_EQ(length, 0);
        } else {
            // The search starts at the data, so the echoed request fields cannot satisfy it.
            EXPECT_NE(answer.find(c.contains, 420), std::string::npos);
        }
    }
    EXPECT_TRUE(DemoFileAnswer(nullptr, 0).empty());
    const std::string shortRequest(100, '\0');
    EXPECT_TRUE(
        DemoFileAnswer(reinterpret_cast<const BYTE*>(shortRequest.data()), shortRequest.size()).empty());
}

TEST(DemoFilesTest, TheNewsLinksAPageOfTheDemoWebServer) {
    WORD length = 0;
    std::unique_ptr<BYTE[]> request(BuildDownloadFileRequest("dynnews.ini", 7, &length, TRUE, 0, 0));
    const std::string answer = DemoFileAnswer(request.get(), length, "http://127.0.0.1:4321");
    EXPECT_NE(answer.find("=http://127.0.0.1:4321/news/article-1001.htm\r\n", 420), std::string::npos);
    EXPECT_EQ(answer.find("{{web}}"), std::string::npos);
}

} // namespace
