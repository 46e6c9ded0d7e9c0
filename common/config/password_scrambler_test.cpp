#include "common/config/password_scrambler.h"

#include "common/config/letter_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PasswordScramblerTest, NCharactersGiveFourNPlusSixLettersAndComeBack) {
    for (const char* password : {"", "a", "secret", "密码12345678901"}) {
        const CString scrambled = ScramblePassword(password);
        EXPECT_EQ(4 * static_cast<int>(std::string(password).size()) + 6, scrambled.GetLength()) << password;
        EXPECT_EQ(std::string(password), UnscramblePassword(scrambled).GetString());
    }
}

TEST(PasswordScramblerTest, TheInnerFormIsALeadByteAndAnXorChain) {
    // Once undone, the outer letters give the inner letters; those give the lead byte and then each
    // text byte XORed with the byte before it.
    const CString scrambled = ScramblePassword("ab");
    std::vector<BYTE> inner(8, 0);
    ASSERT_EQ(7, DecodeLetterPairs(scrambled, scrambled.GetLength(), inner.data(), 7));
    for (size_t i = 1; i < 7; ++i)
        inner[i] ^= inner[i - 1];
    const std::string letters(reinterpret_cast<const char*>(inner.data()) + 1, 6);
    std::vector<BYTE> bytes(4, 0);
    ASSERT_EQ(3, DecodeLetterPairs(letters.c_str(), 6, bytes.data(), 3));
    EXPECT_NE(0, bytes[0]) << "the lead byte is never 0";
    EXPECT_EQ('a', bytes[1] ^ bytes[0]);
    EXPECT_EQ('b', bytes[2] ^ 'a') << "each byte carries the one before it";
}

TEST(PasswordScramblerTest, TextThatIsNoScrambledFormGivesNothing) {
    for (const char* text : {"", "A", "ABC"})
        EXPECT_EQ("", std::string(UnscramblePassword(text).GetString())) << text;
}

} // namespace
