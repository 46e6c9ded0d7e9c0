// What the demo server pushes after a login.
#include "tools/demo_market/demo_notices.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index_records.h"
#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

namespace {

// Returns the first match, so of two notices sharing a type the one earlier in the vector is
// found. The size check keeps the two-byte read inside the packet. The pointer refers into the
// caller's vector, which must outlive it.
const DemoNotice* NoticeOfType(const std::vector<DemoNotice>& notices, WORD type) {
    for (const DemoNotice& notice : notices)
        if (notice.packet.size() >= 2 && ReadField<WORD>(notice.packet.data(), 0) == type)
            return &notice;
    return nullptr;
}

TEST(DemoNoticesTest, TheAnnouncementsAreThreeThatTheIntradayReaderTakes) {
    const std::vector<DemoNotice> notices = DemoLoginNotices(SharedDemoModel());
    const DemoNotice* announcements = NoticeOfType(notices, 0x0502);
    ASSERT_NE(announcements, nullptr);
    const std::string& packet = announcements->packet;
    // Stops the test before the field reads and the parser meet a packet shorter than the 420-byte
    // head.
    ASSERT_GE(packet.size(), 420u);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 0), 0x0502);
    EXPECT_EQ(ReadField<DWORD>(packet.data(), 4), 0x0502u) << "the key repeats the type";
    CommNotifyRecord record = WholePacketRecord(packet);
    InfoIndexArray entries;
    ASSERT_EQ(ParseInfoIndexAnswer(kInfoPageIntraday, &record, &entries, nullptr, FALSE), 1);
    ASSERT_EQ(entries.GetSize(), 3);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        EXPECT_NE(entries[i]->szTitle[0], 0);
        EXPECT_EQ(entries[i]->lGroupKey, SharedDemoModel().TradeDate());
    }
    DeleteInfoRecords(entries);
    // Starts at 1 so that each notice has one before it to compare with; equal times are accepted.
    for (size_t i = 1; i < notices.size(); ++i)
        EXPECT_LE(notices[i - 1].after, notices[i].after) << "in the order they are due";
}

TEST(DemoNoticesTest, HalfAMinuteInTheCommentaryPushesAnExcerptAndAText) {
    const std::vector<DemoNotice> notices = DemoLoginNotices(SharedDemoModel());
    const DemoNotice* commentary = NoticeOfType(notices, kDemoCommentaryType);
    ASSERT_NE(commentary, nullptr);
    EXPECT_EQ(commentary->after, 30000u);
    const std::string& packet = commentary->packet;
    // The 20-byte head, a first item of 76 fixed bytes and 1 more, and the 76 fixed bytes of the
    // second. That covers the reads below, the last of which ends at 97 + 76 = 173.
    ASSERT_GE(packet.size(), 20u + 77u + 76u);
    EXPECT_EQ(ReadField<SHORT>(packet.data(), 18), 2);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 20 + 72), 1) << "the first is an excerpt";
    EXPECT_EQ(ReadField<WORD>(packet.data(), 20 + 74), 1) << "without text";
    // The first item states a text length of 1, so one byte follows its fixed part and the second
    // item starts at 20 + 76 + 1 = 97.
    const size_t second = 20 + 76 + 1;
    const WORD textLength = ReadField<WORD>(packet.data(), second + 74);
    EXPECT_EQ(packet.size(), second + 76 + textLength) << "nothing past the second item";
}

} // namespace
