/*
 * Runs the four text functions over small inputs, mostly in tables whose failing row SCOPED_TRACE
 * names. Only the mention test needs state: it fills the shared list of online users before its
 * rows run and calls FreeChatLists after them.
 */
#include "lmr/chat/chat_text.h"

#include "lmr/chat/chat_lists.h"
#include "lmr/chat/chat_test_support.h"

#include <gtest/gtest.h>

using chat_testing::Utf8;

TEST(ChatText, AMessageIsFourteenPixelsAUnitUpToThirtyALine) {
    // 61 units come to 61 / 30 + 1 = 3 lines of 20 pixels.
    const struct {
        std::string text;
        LONG width;
        LONG height;
    } cases[] = {
        {std::string(31, 'a'), 420, 40},
        {std::string(30, 'a'), 420, 20},
        {std::string(61, 'a'), 420, 60},
        {"abcde", 70, 20},
        {Utf8("你好"), 28, 20},
        {"\xF0\x9F\x98\x80", 28, 20}, // one emoji is two units
        {"", 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SIZE size = MessageTextSize(c.text.c_str());
        EXPECT_EQ(c.width, size.cx);
        EXPECT_EQ(c.height, size.cy);
    }
}

TEST(ChatText, MentionsNameTheFirstOnlineUserOfTheNickNeedTheirBlankAndUnknownNamesGiveEmptyIds) {
    // The room's online users, as the user list and the join events leave them.
    GetOnlineUsers() = {new ChatUser{"u-1", "安", ""}, new ChatUser{"u-2", "Bo", ""},
                        new ChatUser{"u-3", "Bo", ""}};
    const struct {
        const char* text;
        const char* ids;
    } cases[] = {
        {"@安 hi ", "u-1"},      {"@安 and @Bo hi ", "u-1,u-2"},
        {"@nobody hi ", ""},     {"@nobody @安 x ", ",u-1"},
        {"hi @安", ""},          {"@安 hi @Bo", "u-1"},
        {"mail a@b.c now ", ""}, {"no mention ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CString(c.ids), ResolveMentions(c.text));
    }
    FreeChatLists();
}

TEST(ChatText, EmojiCodesBecomeTheirCharactersWhenTheyNameOne) {
    // The nested row stays as typed because the outer "[" pairs with the first "]".
    const struct {
        const char* typed;
        std::u16string sent;
    } cases[] = {
        {"hi [emoji1F600] ", u"hi \U0001F600 "},
        {"[emoji263A]", u"\u263A"},
        {"[emoji10FFFF]", u"\U0010FFFF"},
        {"[emoji110000]", u"[emoji110000]"},
        {"[emojiD800]", u"[emojiD800]"},
        {"[emoji0]", u"[emoji0]"},
        {"[emoji]", u"[emoji]"},
        {"[word] 你", u"[word] 你"},
        {"[emoji1F600", u"[emoji1F600"},
        {"a [b [emoji1F601] c", u"a [b [emoji1F601] c"},
        {"[x][emoji1F601]", u"[x]\U0001F601"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.sent, ConvertEmojiCodes(c.typed));
    }
}

TEST(ChatText, ACopyLeavesTheEmojiOut) {
    // 0x263B is exempt although it lies in a removed range, while 0xA9 and 0x2B50 go as single
    // units.
    EXPECT_EQ(u"a b\u263B c", WithoutEmoji(u"a\U0001F600 b\u263B\u00A9 c\u2B50"));
    // 0x10000 lies below the removed codes, which start at 0x1D000, and 0x1F9CF is the last of
    // them.
    EXPECT_EQ(u"\U00010000x", WithoutEmoji(u"\U00010000x\U0001F9CF"));
    // A high surrogate with nothing after it has to be copied without reading a second unit.
    const std::u16string lastHigh(1, char16_t(0xD83D));
    EXPECT_EQ(lastHigh, WithoutEmoji(lastHigh));
}
