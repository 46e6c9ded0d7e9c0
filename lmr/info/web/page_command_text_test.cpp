/*
 * Checks the text helpers that take a page's command address apart: cutting it at the ampersands,
 * telling address words by kind, finding an express tail or a query head, decoding letter pairs
 * and reading numbers. The last two tests cover how page addresses are compared and how a local
 * path is taken from one. No window or frame is set up, as the helpers work on text alone. Where a
 * test walks a table, the input is streamed into the failure message so that a failing row names
 * itself.
 */
#include "lmr/info/web/page_command_text.h"

#include "common/config/letter_pairs.h"

#include <gtest/gtest.h>

namespace {

TEST(PageCommandTextTest, PiecesKeepEmptyOnesAndTheTextAfterTheLastAmpersand) {
    EXPECT_EQ(SplitCommandPieces("x&Tech&600000&1101"),
              (std::vector<std::string>{"x", "Tech", "600000", "1101"}));
    // Neighbouring ampersands leave an empty piece between them, so arguments keep their position:
    // "a&&b&" has three ampersands and gives four pieces.
    EXPECT_EQ(SplitCommandPieces("a&&b&"), (std::vector<std::string>{"a", "", "b", ""}));
    // Even empty text gives one piece, so the first piece can be read without a size check.
    EXPECT_EQ(SplitCommandPieces(""), (std::vector<std::string>{""}));
}

TEST(PageCommandTextTest, AddressWordsHaveTheirKindWhateverTheirCase) {
    const std::pair<const char*, int> cases[] = {{"url", 1},    {"URLIE", 2},     {"txt", 3},
                                                 {"XiaDan", 4}, {"urlnotbar", 5}, {"urlClose", 6},
                                                 {"urls", 0},   {"", 0}};
    for (const auto& [word, kind] : cases)
        EXPECT_EQ(ParseBrowserCommandUrl(word), kind) << word;
    // Null reads like a word that is no address word.
    EXPECT_EQ(ParseBrowserCommandUrl(nullptr), 0);
}

TEST(PageCommandTextTest, CommandTailFollowsTheLastSeparatorAndItsKey) {
    struct Case {
        const char* address;
        const char* key;
        const char* separator;
        const char* tail;
    };
    // The key is matched without regard to case, right after the last "?" or "/" in the "-" rows.
    // Text that is shorter than the key or differs from it gives an empty tail. With an empty key
    // all that follows the last "?" is the tail.
    const Case cases[] = {
        {"http://h/p?ZovExpressCommandBGCG&&AB", "ZovExpressCommand", "-", "BGCG&&AB"},
        {"http://h/p?zovexpresscommandBG", "ZovExpressCommand", "-", "BG"},
        {"http://h/a/ZovExpressCommandBG", "ZovExpressCommand", "-", "BG"},
        {"http://h/p?other=1", "ZovExpressCommand", "-", ""},
        {"no separator", "ZovExpressCommand", "-", ""},
        {"http://h/p?Zov", "ZovExpressCommand", "-", ""},
        {"http://h/p?a=1?ZovAddUsrCommand=3&user=u", "", "?", "ZovAddUsrCommand=3&user=u"},
        {"plain", "", "?", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ExtractCommandTail(c.address, c.key, c.separator), c.tail) << c.address;
}

TEST(PageCommandTextTest, QueryHeadLosesItsLastCharacterAndNeedsASecondToken) {
    // The head runs from the "?" to the next "&" or "?" and drops one character, so
    // "ZovAddUsrCommand=3" becomes the bare key with its "=", while the value 12 leaves a 1
    // behind. Without text after that mark there is no head.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/p?ZovAddUsrCommand=3&user=u", "ZovAddUsrCommand="},
        {"http://h/p?ZovAddUsrCommand=12&user=u", "ZovAddUsrCommand=1"},
        {"http://h/p?ZovHttpConnectCommand1&x", "ZovHttpConnectCommand"},
        {"http://h/p?ZovDownIndexCommand7?more&x", "ZovDownIndexCommand"},
        {"http://h/p?ZovAddUsrCommand=3", ""},
        {"http://h/p?ZovAddUsrCommand=3&", ""},
        {"http://h/p&x", ""},
        {"http://h/p?&x&y", ""},
    };
    for (const auto& [address, head] : cases)
        EXPECT_STREQ(ExtractQueryHead(address), head) << address;
}

TEST(PageCommandTextTest, HexLetterTokensDecodeAfterTheirKey) {
    // The low half of a byte comes first, counted from "A": "a" is 0x61, so 1 gives "B" and 6
    // gives "G".
    const BYTE abc[] = {'a', 'b', 'c'};
    EXPECT_STREQ(EncodeLetterPairs(abc, 3), "BGCGDG");
    // "@A" is what a signed byte gives: 0xFF is -1, its remainder by 16 is -1, one below "A", and
    // its quotient is 0.
    const BYTE high[] = {0xFF};
    EXPECT_STREQ(EncodeLetterPairs(high, 1), "@A");
    EXPECT_STREQ(DecodeCommandToken("ZovExpressCommand", "ZovExpressCommandBGCGDG"), "abc");
    EXPECT_STREQ(DecodeCommandToken("ZovExpressCommand", "BGCGDG"), "abc");
    EXPECT_STREQ(DecodeCommandToken("ZovExpressCommand", "BGC"), "a") << "an odd letter is no pair";
    EXPECT_STREQ(DecodeCommandToken("ZovExpressCommand", ""), "");
}

TEST(PageCommandTextTest, FullWidthMarksBecomeAsciiAndBarsSlashesOnlyWhenAsked) {
    EXPECT_EQ(NormalizeCommandArgument("a？b＆c|d", false), "a?b&c|d");
    EXPECT_EQ(NormalizeCommandArgument("host|path||page.htm", true), "host/path//page.htm");
    // In a double-byte code page a second byte can equal an ASCII mark, so a plain byte-wise
    // replacement could break a character.
    EXPECT_EQ(NormalizeCommandArgument("上证？", true), "上证?") << "two-byte characters stay whole";
}

TEST(PageCommandTextTest, NumbersThatAreNotNumbersReadZero) {
    EXPECT_EQ(ReadDecimal("-105"), -105);
    // A caller cannot tell such text from a real "0".
    EXPECT_EQ(ReadDecimal("abc"), 0);
    EXPECT_EQ(ReadHexadecimal("1101"), 0x1101);
    EXPECT_EQ(ReadHexadecimal("zz"), 0);
}

TEST(PageAddressTest, ALocalPageIsTheSameByItsPathAndByItsFileAddress) {
    struct Case {
        const char* one;
        const char* other;
        bool same;
    };
    // Case and %20 do not matter for local pages, but the scheme does. The last row shows that two
    // empty paths are not the same page.
    const Case cases[] = {
        {"/opt/lmr/Face/1/4/PopupMsg.htm", "file:///opt/lmr/Face/1/4/PopupMsg.htm", true},
        {"file:///opt/lmr/Face/1/4/PopupMsg.htm", "/opt/lmr/Face/1/4/popupmsg.htm", true},
        {"/opt/lmr/My Pages/a.htm", "file:///opt/lmr/My%20Pages/a.htm", true},
        {"/opt/lmr/Face/a.htm", "file:///opt/lmr/Face/b.htm", false},
        {"/opt/lmr/Face/a.htm", "http://opt/lmr/Face/a.htm", false},
        {"http://host/a.htm", "HTTP://HOST/a.htm", true},
        {"http://host/a.htm", "http://host/b.htm", false},
        {"", "file://", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameAddress(c.one, c.other), c.same) << c.one << " ~ " << c.other;
}

TEST(PageAddressTest, TheLocalPathOfAnAddressIsEmptyForOtherSchemes) {
    EXPECT_EQ(LocalPathOfAddress("file:///opt/a.htm"), "/opt/a.htm");
    EXPECT_EQ(LocalPathOfAddress("file:/opt/a.htm"), "/opt/a.htm");
    EXPECT_EQ(LocalPathOfAddress("/opt/a.htm"), "/opt/a.htm");
    EXPECT_EQ(LocalPathOfAddress("https://host/a.htm"), "");
    EXPECT_EQ(LocalPathOfAddress("file://"), "");
}

} // namespace
