#include "common/config/comm_data_notify.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A frame that only knows how to reconnect, like the main frame's information side.
class ReconnectOnlyFrame : public CCommDataNotify {
public:
    int OnCommConnectFail(int nChannel, int, BOOL bDisconnectAll) override {
        nLastChannel = nChannel;
        bLastDisconnectAll = bDisconnectAll;
        return 1;
    }
    int nLastChannel = 0;
    BOOL bLastDisconnectAll = FALSE;
};

// A page frame stand-in: it takes the market data and accepts every information notification.
class PageFrameStandIn : public ReconnectOnlyFrame {
public:
    int OnMarketNotify(int nCode, CommNotifyRecord* pRecord) override {
        seen.push_back({nCode, pRecord});
        return pRecord != nullptr ? static_cast<int>(pRecord->dwType) : -1;
    }
    int OnInfoNotify(int, CommNotifyRecord*) override { return 1; }

    struct Call {
        int nCode;
        CommNotifyRecord* pRecord;
    };
    std::vector<Call> seen;
};

} // namespace

TEST(CommDataNotifyTest, OperationsAFrameDoesNotTakeAnswerZero) {
    ReconnectOnlyFrame frame;
    CCommDataNotify& notify = frame;
    CommNotifyRecord record{};
    record.dwType = kCommNotifyData;
    EXPECT_EQ(0, notify.OnMarketNotify(7, &record));
    EXPECT_EQ(0, notify.OnInfoNotify(7, &record));
    EXPECT_EQ(1, notify.OnCommConnectFail(3, 0, TRUE));
    EXPECT_EQ(3, frame.nLastChannel);
    EXPECT_TRUE(frame.bLastDisconnectAll);
}

TEST(CommDataNotifyTest, ChannelCodeReachesTheFrameThroughTheInterface) {
    PageFrameStandIn frame;
    CCommDataNotify& notify = frame;
    CommNotifyRecord record{};
    record.dwType = kCommNotifyConnected;
    EXPECT_EQ(static_cast<int>(kCommNotifyConnected), notify.OnMarketNotify(5, &record));
    ASSERT_EQ(1u, frame.seen.size());
    EXPECT_EQ(5, frame.seen[0].nCode);
    EXPECT_EQ(&record, frame.seen[0].pRecord);
    EXPECT_EQ(1, notify.OnInfoNotify(5, &record));
    EXPECT_EQ(1, notify.OnCommConnectFail(2, 0, FALSE));
    EXPECT_FALSE(frame.bLastDisconnectAll);
}
