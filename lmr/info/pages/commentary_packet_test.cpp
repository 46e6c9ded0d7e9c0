#include "lmr/info/pages/commentary_packet.h"

#include "lmr/info/pages/commentary_test_support.h"

#include <gtest/gtest.h>

namespace {

using pages_testing::CommentaryBytes;
using pages_testing::PushedItem;

TEST(CommentaryPacketTest, AnItemWithoutTextTakesOneZeroByteAndTheNextFollows) {
    const std::vector<BYTE> packet = CommentaryBytes(
        17, {PushedItem{20261218, 93000, "早评", 1, ""}, PushedItem{20261218, 100500, "", 0, "午盘震荡"}});
    ASSERT_EQ(packet.size(), 20u + 77u + 76u + 9u);
    CommentaryPacket read;
    ASSERT_TRUE(ReadCommentaryPacket(packet.data(), packet.size(), &read));
    EXPECT_EQ(read.kind, 17);
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0].title, CString("早评"));
    EXPECT_EQ(read.items[0].more, 1);
    EXPECT_EQ(read.items[1].time, 100500);
    EXPECT_EQ(read.items[1].text, CString("午盘震荡"));
}

TEST(CommentaryPacketTest, ReadingEndsAtTheFirstItemThatBreaksItsBounds) {
    const std::vector<BYTE> whole = CommentaryBytes(
        18, {PushedItem{20261218, 93000, "一", 0, "第一条"}, PushedItem{20261218, 93100, "二", 0, "第二条"}});
    struct Case {
        size_t cut;
        size_t items;
    };
    for (const Case& c :
         {Case{whole.size(), 2}, Case{whole.size() - 1, 1}, Case{20 + 76 + 3, 0}, Case{20 + 50, 0}}) {
        CommentaryPacket read;
        ASSERT_TRUE(ReadCommentaryPacket(whole.data(), c.cut, &read)) << c.cut;
        EXPECT_EQ(read.items.size(), c.items) << c.cut;
    }
    CommentaryPacket read;
    EXPECT_FALSE(ReadCommentaryPacket(whole.data(), 19, &read)) << "no head";

    // A title that fills its 64 bytes and a text shorter than its stated length stay in their fields.
    std::vector<BYTE> odd = CommentaryBytes(18, {PushedItem{1, 2, "", 0, "正文"}});
    std::fill(odd.begin() + 20 + 8, odd.begin() + 20 + 72, 'T');
    ASSERT_TRUE(ReadCommentaryPacket(odd.data(), odd.size(), &read));
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0].title.GetLength(), 64);
    EXPECT_EQ(read.items[0].text, CString("正文"));
}

TEST(CommentaryPacketTest, ACountLargerThanTheItemsReadsWhatIsThere) {
    const std::vector<BYTE> packet = CommentaryBytes(18, {PushedItem{1, 2, "", 0, "唯一"}}, 500);
    CommentaryPacket read;
    ASSERT_TRUE(ReadCommentaryPacket(packet.data(), packet.size(), &read));
    EXPECT_EQ(read.count, 500);
    EXPECT_EQ(read.items.size(), 1u);
}

} // namespace
