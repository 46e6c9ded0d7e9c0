// What the demo server pushes after a login.
#include "tools/demo_market/demo_notices.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"
#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoNoticesTest, TheLastNoticeIsThreeAnnouncementsThatTheIntradayReaderTakes) {
    const std::vector<DemoNotice> notices = DemoLoginNotices(SharedDemoModel());
    ASSERT_FALSE(notices.empty());
    const std::string& packet = notices.back().packet;
    ASSERT_GE(packet.size(), 420u);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 0), 0x0502);
    EXPECT_EQ(ReadField<DWORD>(packet.data(), 4), 0x0502u) << "the key repeats the type";
    CommNotifyRecord record{};
    record.dwDataKind = kCommDataWholePacket;
    record.dwDataLength = static_cast<DWORD>(packet.size());
    record.pData = packet.data();
    InfoIndexArray entries;
    ASSERT_EQ(ParseInfoIndexAnswer(kInfoPageIntraday, &record, &entries, nullptr, FALSE), 1);
    ASSERT_EQ(entries.GetSize(), 3);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        EXPECT_NE(entries[i]->szTitle[0], 0);
        EXPECT_EQ(entries[i]->lGroupKey, SharedDemoModel().TradeDate());
    }
    DeleteInfoRecords(entries);
    for (size_t i = 1; i < notices.size(); ++i)
        EXPECT_LE(notices[i - 1].after, notices[i].after) << "in the order they are due";
}

} // namespace
