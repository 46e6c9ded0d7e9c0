#pragma once
// GBK in failure messages: wrap a GBK string in Utf8(...) inside an assertion's message, or compare
// with GbkEq so a mismatch prints readable text.
#include <string>
#include <string_view>

namespace platform::testing {

// UTF-8 rendering of GBK bytes, for messages.
std::string Utf8(std::string_view gbk);
// GBK bytes of a UTF-8 text, for expected values written in a test (literals are already GBK).
std::string Gbk(std::string_view utf8);

} // namespace platform::testing

// EXPECT_GBK_EQ(expected, actual): compares byte strings, printing both as UTF-8 on failure.
#define EXPECT_GBK_EQ(expected, actual)                                                                      \
    EXPECT_EQ(std::string(expected), std::string(actual))                                                    \
        << "expected \"" << ::platform::testing::Utf8(std::string(expected)) << "\" got \""                   \
        << ::platform::testing::Utf8(std::string(actual)) << "\""
