#include "lmr/tools/data/login_load_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Answer {
    WORD flags = 0x800;
    WORD result = 0;
    LONG variable = 0;
    size_t extra = 0;       // bytes before the block beyond the variable part
    size_t blockBytes = 24; // how much of the block is present
};

std::string Build(const Answer& a) {
    // A variable part that claims more than the answer holds is not written out.
    const size_t variable = a.variable > 0 && a.variable < 1000 ? static_cast<size_t>(a.variable) : 0;
    std::string bytes(24 + variable + a.extra, '\0');
    std::memcpy(bytes.data() + 10, &a.flags, 2);
    std::memcpy(bytes.data() + 16, &a.result, 2);
    std::memcpy(bytes.data() + 20, &a.variable, 4);
    for (size_t i = 0; i < a.blockBytes; ++i)
        bytes += static_cast<char>(i == 0 ? 30 : 0); // Cur 30, the rest 0
    return bytes;
}

TEST(LoginLoadBlockTest, TheBlockIsReadOnlyWhereTheAnswerPlacesIt) {
    const struct {
        const char* label;
        Answer answer;
        bool read;
    } cases[] = {
        {"plain", {}, true},
        {"after a variable part", {0x800, 0, 40, 0, 24}, true},
        {"after the extra part", {0x800 | 0x200, 0, 4, 78, 24}, true},
        {"refused", {0x800, 1, 0, 0, 24}, false},
        {"negative length", {0x800, 0, -1, 0, 24}, false},
        {"no load flag", {0x100, 0, 0, 0, 24}, false},
        {"cut block", {0x800, 0, 0, 0, 23}, false},
        {"extra part missing", {0x800 | 0x200, 0, 0, 0, 24}, false},
        {"length past the end", {0x800, 0, 0x7FFFFFF0, 0, 24}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string bytes = Build(c.answer);
        LONG load[kLoginLoadValues] = {7, 7, 7, 7, 7, 7};
        EXPECT_EQ(c.read,
                  ReadLoginLoadBlock(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), load));
        EXPECT_EQ(c.read ? 30 : 7, load[0]);
    }
    LONG load[kLoginLoadValues] = {};
    EXPECT_FALSE(ReadLoginLoadBlock(nullptr, 100, load));
    EXPECT_FALSE(ReadLoginLoadBlock(reinterpret_cast<const BYTE*>("\x02\x01"), 2, load));
}

} // namespace
