/*
 * Builds requests for texts on both sides of a unit boundary and reads the fields back by offset.
 */
#include "lmr/frame/file_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FileRequest, TheTextFillsWholeUnitsBehindItsLength) {
    // Each size is 20 plus 8 per unit: eight characters give (8 + 9 + 7) / 8 = 3 units and 44
    // bytes; seven, one or none give 2 units and 36 bytes.
    const struct {
        const char* text;
        size_t size;
        WORD units;
    } cases[] = {{"news.ini", 44, 3}, {"abcdefg", 36, 2}, {"", 36, 2}, {"a", 36, 2}};
    for (const auto& c : cases) {
        const std::vector<BYTE> request = BuildFileRequest(c.text, 5, 0x11223344);
        ASSERT_EQ(request.size(), c.size) << c.text;
        WORD type = 0, units = 0;
        DWORD value = 0, length = 0;
        // Copying the bytes out reads the fields without asking the buffer for any alignment.
        std::memcpy(&type, request.data(), 2);
        std::memcpy(&units, request.data() + 16, 2);
        std::memcpy(&value, request.data() + 20, 4);
        std::memcpy(&length, request.data() + 24, 4);
        EXPECT_EQ(type, 1286);
        EXPECT_EQ(request[2], 5);
        EXPECT_EQ(units, c.units) << c.text;
        EXPECT_EQ(value, 0x11223344u);
        EXPECT_EQ(length, std::strlen(c.text));
        EXPECT_EQ(std::string(request.begin() + 28, request.begin() + 28 + static_cast<long>(length)),
                  c.text);
        for (size_t i = 28 + length; i < request.size(); ++i)
            EXPECT_EQ(request[i], 0) << "no terminator, zeros behind the text";
    }
}

} // namespace
