/*
 * Checks the path of requests from SendAskBatch to the main frame, and the packet helpers it
 * shares with the answer side. A frame that records its containers stands in for the connection,
 * and a fake clock with hand-dispatched messages lets the coalescing delay pass without real
 * waiting. The dispatch tests unpack the recorded containers into slots and compare types, codes
 * and channels. The record tests build answers byte by byte and cut them short to reach the bounds
 * checks. Serials, the timing switch and the waiting batch are process-wide, so the fixture resets
 * what its tests depend on.
 */
#include "lmr/chart/framework/ask_container_test_support.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/framework/uo_base.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/thread_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// One call of SendPacket as the frame received it.
struct SentAskContainer {
    std::vector<BYTE> bytes;
    DWORD flags;
    int channel;
};

class RecordingAskFrame : public CUOBaseMainFrame {
public:
    void SendPacket(const BYTE* packet, int length, DWORD flags, int channel) override {
        // The bytes are copied, because the container is a local of the sending function and is
        // gone once the call returns.
        sent.push_back({std::vector<BYTE>(packet, packet + length), flags, channel});
    }
    std::vector<SentAskContainer> sent;
};

namespace {

// A request of a Shanghai instrument: it goes to the quotes channel unless it names another.
AskPacket MakeAsk(WORD type, BYTE serial, DWORD requester, int length, BYTE channel = 0) {
    // A length below 20 cuts the head short; the shorter packets stand for answers and for
    // requests whose channel cannot be told.
    AskPacket packet(static_cast<size_t>(length), 0);
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    head.channel = channel;
    head.key = requester;
    head.code.market = 0x1101;
    std::memcpy(packet.data(), &head, std::min<size_t>(sizeof(head), packet.size()));
    return packet;
}

} // namespace

class AskDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch belongs to the process; left on by another test, it would put wrappers in
        // front of the packets and shift the slots' contents.
        SetAskTimingWrapper(false);
        // The market word 0x1101 in little-endian order, then the code. The literal is split
        // because a hex escape takes in all the hex digits that follow, so \x11 would swallow the
        // 6.
        std::memcpy(&stock.code,
                    "\x01\x11"
                    "600000",
                    8);
    }
    // The connection manager, which the program makes once and keeps, goes with the test that made it.
    void TearDown() override { platform::BringStatesToRest(); }
    // Moving the clock only makes the timer due; the callback that sends the batch runs when the
    // message is dispatched.
    void ExpireWaiting() {
        clock.Advance(kAskCoalesceMillis);
        DispatchQueuedMessages();
    }
    // Declared before the frame, so it is destroyed after it and is still there when the frame's
    // end kills a waiting timer.
    platform::testing::FakeClock clock;
    RecordingAskFrame frame;
    StockUserInfo stock;
};

namespace {

// The container that holds only the empty pair of subscription requests.
bool IsEmptySubscriptionPair(const SentAskContainer& sent) {
    // The size is the 18-byte container head, two length words and two requests of 28 bytes, each
    // a 20-byte head with 8 closing bytes and no codes between. The container flag is 0 and the
    // channel is the default one.
    const std::vector<AskPacket> slots = pane_testing::ContainerPackets(sent.bytes);
    return sent.bytes.size() == 18 + 4 + 28 + 28 && slots.size() == 2 &&
           ReadField<WORD>(slots[0].data(), 0) == 0x0A01 && ReadField<WORD>(slots[1].data(), 0) == 0x0A0A &&
           sent.bytes[3] == 0 && sent.channel == 1;
}

} // namespace

// A low-bit value of 3 is read as -1 and travels as 0xFF in both the packet and the container; 2
// is read as -2 and becomes 0xFE. kAskContainerFlagOne changes the container's byte but not the
// packet's.
TEST_F(AskDispatchTest, AtOncePassesTheSignedBitsToTheContainer) {
    struct Case {
        DWORD flags;
        BYTE byte3;
        BYTE sentByte3;
        BYTE containerFlag;
    } cases[] = {{kAskSendAtOnce, 3, 0xFF, 0xFF},
                 {kAskSendAtOnce | kAskContainerFlagOne, 3, 0xFF, 1},
                 {kAskSendAtOnce, 2, 0xFE, 0xFE},
                 {kAskSendAtOnce, 1, 1, 1}};
    for (const Case& c : cases) {
        frame.sent.clear();
        std::vector<AskPacket> packets{MakeAsk(0x0201, 7, 0, 28, c.byte3)};
        // The same stock twice, to show that the subscription request removes duplicates.
        std::vector<StockUserInfo*> stocks{&stock, &stock};
        EXPECT_EQ(1, SendAskBatch(7, packets, stocks, c.flags));
        EXPECT_TRUE(packets[0].empty());
        // The empty subscription pair goes first, then the container with the data.
        ASSERT_EQ(2u, frame.sent.size());
        EXPECT_TRUE(IsEmptySubscriptionPair(frame.sent[0]));
        const SentAskContainer& data = frame.sent[1];
        EXPECT_EQ(c.containerFlag, data.bytes[3]);
        EXPECT_EQ(c.flags, data.flags);
        const std::vector<AskPacket> slots = pane_testing::ContainerPackets(data.bytes);
        // The request itself, followed by the quote and the foreign subscription.
        ASSERT_EQ(3u, slots.size());
        EXPECT_EQ(c.sentByte3, slots[0][3]);
        // The stock appears once in the quote subscription, with the batch serial and channel 1.
        EXPECT_EQ(36u, slots[1].size());
        // Twenty bytes of head, one 8-byte code and 8 closing bytes make the 36; the serial is at
        // byte 2 and the channel sits above the two low bits of byte 3.
        EXPECT_EQ(7, slots[1][2]);
        EXPECT_EQ(1 << 2, slots[1][3]);
        EXPECT_EQ(0, std::memcmp(slots[1].data() + 20, &stock.code, 8));
        // A Shanghai stock is in neither foreign market group, so this request carries no code.
        EXPECT_EQ(28u, slots[2].size());
    }
}

TEST_F(AskDispatchTest, StockListAloneAndNoSubscriptions) {
    std::vector<AskPacket> none;
    std::vector<StockUserInfo*> stocks{&stock};
    // Without packets and with subscriptions switched off there is nothing to send, not even the
    // empty pair.
    SendAskBatch(3, none, stocks, kAskNoSubscriptions);
    EXPECT_TRUE(frame.sent.empty());
    SendAskBatch(3, none, stocks, 0);
    // A stock list alone takes the early way out: one container at once, with no empty pair before
    // it and no timer to wait for.
    ASSERT_EQ(1u, frame.sent.size());
    const std::vector<AskPacket> slots = pane_testing::ContainerPackets(frame.sent[0].bytes);
    ASSERT_EQ(2u, slots.size());
    EXPECT_EQ(0x0A01, ReadField<WORD>(slots[0].data(), 0));
    EXPECT_EQ(1, ReadField<WORD>(slots[0].data(), 16));
    EXPECT_EQ(1, frame.sent[0].channel);
}

// Both batches name requester 42, so the second replaces the first while that one still waits.
TEST_F(AskDispatchTest, OneWindowTwiceSendsOnlyItsSecondBatch) {
    std::vector<StockUserInfo*> stocks;
    std::vector<AskPacket> first{MakeAsk(0x0201, 1, 42, 28)};
    SendAskBatch(1, first, stocks, 0);
    std::vector<AskPacket> second{MakeAsk(0x0202, 2, 42, 40)};
    SendAskBatch(2, second, stocks, 0);
    // Each call has sent its empty pair at once; the data requests are still waiting.
    ASSERT_EQ(2u, frame.sent.size());
    EXPECT_TRUE(IsEmptySubscriptionPair(frame.sent[0]));
    EXPECT_TRUE(IsEmptySubscriptionPair(frame.sent[1]));
    ExpireWaiting();
    ASSERT_EQ(3u, frame.sent.size());
    const std::vector<AskPacket> slots = pane_testing::ContainerPackets(frame.sent[2].bytes);
    // The second request and its two subscription requests; the first request is gone.
    ASSERT_EQ(3u, slots.size());
    EXPECT_EQ(0x0202, ReadField<WORD>(slots[0].data(), 0));
}

TEST_F(AskDispatchTest, TwoWindowsInsideTheDelayBothGetTheirAnswers) {
    std::vector<StockUserInfo*> stocks;
    // Each window draws its own serial, so the process-wide serial is already window B's when A's
    // answer comes.
    const BYTE serialA = NextAskSerial(1);
    std::vector<AskPacket> a{MakeAsk(0x0201, serialA, 100, 28)};
    SendAskBatch(serialA, a, stocks, 0);
    const BYTE serialB = NextAskSerial(1);
    std::vector<AskPacket> b{MakeAsk(0x0202, serialB, 200, 28)};
    SendAskBatch(serialB, b, stocks, 0);
    ExpireWaiting();
    // Two empty pairs, and then one container for both windows, since both requests belong to
    // channel 1.
    ASSERT_EQ(3u, frame.sent.size());
    const std::vector<AskPacket> slots = pane_testing::ContainerPackets(frame.sent[2].bytes);
    // Two requests and two subscriptions. The older window's request is put in front of the newer
    // one's.
    ASSERT_EQ(4u, slots.size());
    EXPECT_EQ(0x0201, ReadField<WORD>(slots[0].data(), 0));
    EXPECT_EQ(0x0202, ReadField<WORD>(slots[1].data(), 0));
    const AskPacket answerA = MakeAsk(0x0201, serialA, 100, 20);
    const AskPacket answerB = MakeAsk(0x0202, serialB, 200, 20);
    // The serials were noted per requester on sending, so A's answer counts as current although a
    // later serial has been drawn since.
    EXPECT_TRUE(IsCurrentAskSerial(answerA.data(), 20));
    EXPECT_TRUE(IsCurrentAskSerial(answerB.data(), 20));
    const AskPacket stale = MakeAsk(0x0201, static_cast<BYTE>(serialA - 1), 100, 20);
    EXPECT_FALSE(IsCurrentAskSerial(stale.data(), 20));
    const AskPacket pushed = MakeAsk(0x0A05, static_cast<BYTE>(serialA - 1), 100, 20);
    EXPECT_TRUE(IsCurrentAskSerial(pushed.data(), 20)) << "pushed data is current whatever its serial";
}

// With kAskKeepWaitingSameSerial the second batch of serial 9 is let go and the first one stays.
// Both calls still send their empty pair, which makes three containers in all.
TEST_F(AskDispatchTest, SameSerialKeepsTheWaitingBatch) {
    std::vector<StockUserInfo*> stocks;
    std::vector<AskPacket> first{MakeAsk(0x0201, 9, 1, 28)};
    SendAskBatch(9, first, stocks, 0);
    std::vector<AskPacket> second{MakeAsk(0x0202, 9, 1, 28)};
    SendAskBatch(9, second, stocks, kAskKeepWaitingSameSerial);
    ExpireWaiting();
    ASSERT_EQ(3u, frame.sent.size());
    EXPECT_EQ(0x0201, ReadField<WORD>(pane_testing::ContainerPackets(frame.sent[2].bytes)[0].data(), 0));
}

TEST_F(AskDispatchTest, SeveralServersSortByChannelAndDropUnknown) {
    std::vector<StockUserInfo*> stocks;
    // The first packet names no channel and at 20 bytes is below the 28 needed to go by its
    // market, so it is dropped. The second names channel 3 itself.
    std::vector<AskPacket> packets{MakeAsk(0x0201, 4, 0, 20), MakeAsk(0x0203, 4, 0, 28, 3 << 2)};
    SendAskBatch(4, packets, stocks, kAskSendAtOnce | kAskNoSubscriptions);
    EXPECT_TRUE(packets[0].empty());
    // kAskNoSubscriptions leaves out the empty pair too, so the data container is the only one.
    ASSERT_EQ(1u, frame.sent.size());
    EXPECT_EQ(3, frame.sent[0].channel);
    const std::vector<AskPacket> slots = pane_testing::ContainerPackets(frame.sent[0].bytes);
    ASSERT_EQ(1u, slots.size());
    // The channel bits 0x0C are gone from the packet; the channel now travels as an argument of
    // SendPacket.
    EXPECT_EQ(0, slots[0][3]);
}

TEST(AskRecordsTest, WrappedContainerOfTwoPackets) {
    const std::vector<AskPacket> packets{AskPacket(28, 0xAA), AskPacket(40, 0xBB)};
    const AskPacket container = PackAskContainer(packets, 0xFF, true, 0x12345678);
    // The 18-byte head and two length words make 22; the packets with their 16-byte wrappers add
    // 44 and 56.
    ASSERT_EQ(122u, container.size());
    EXPECT_EQ(0x8FFE, ReadField<WORD>(container.data(), 0));
    // With the wrapper on, byte 3 stays 0 whatever flag was passed, here 0xFF.
    EXPECT_EQ(0, container[3]);
    EXPECT_EQ(44, ReadField<WORD>(container.data(), 18));
    EXPECT_EQ(56, ReadField<WORD>(container.data(), 20));
    // The first wrapper begins at 22, right after the length words. Its tick count is 8 bytes in,
    // at 30, and the packet's own bytes start at 38.
    EXPECT_EQ(0x0904, ReadField<WORD>(container.data(), 22));
    DWORD tick = 0;
    std::memcpy(&tick, container.data() + 30, 4);
    EXPECT_EQ(0x12345678u, tick);
    EXPECT_EQ(0xAA, container[38]);
    // No packets make no container, which the dispatcher takes as nothing to send.
    EXPECT_TRUE(PackAskContainer({}, 0, false, 0).empty());
}

TEST(AskRecordsTest, SerialWrapsAndPushedDataIsAlwaysCurrent) {
    const BYTE start = CurrentAskSerial();
    // The serial is one byte, so 256 steps lead back to where it began.
    for (int i = 0; i < 256; ++i)
        NextAskSerial(1);
    EXPECT_EQ(start, CurrentAskSerial());
    // The serial differs from the current one on purpose; the high byte 0x0A of the type is what
    // makes the packet pass.
    const AskPacket push = MakeAsk(0x0A05, static_cast<BYTE>(start + 1), 0, 16);
    EXPECT_TRUE(IsCurrentAskSerial(push.data(), 16));
    EXPECT_TRUE(IsPushType(push.data(), 16));
    // One byte short of a head: neither the type nor the serial is read.
    EXPECT_FALSE(IsCurrentAskSerial(push.data(), 15));
    EXPECT_FALSE(IsCurrentAskSerial(nullptr, 0));
    const AskPacket quote = MakeAsk(0x0A01, 0, 0, 16);
    // Type 0 asks for the quotes type, 0x0A01.
    EXPECT_TRUE(IsAnswerType(quote.data(), 16, 0));
    EXPECT_FALSE(IsAnswerType(quote.data(), 15, 0));
}

TEST(AskRecordsTest, CodeListAnswerFindsTheThirdEntryAndRejectsOverruns) {
    // Three entries with 1, 0 and 2 eight-byte records.
    const int counts[] = {1, 0, 2};
    // The answer's head, with the number of entries at byte 16; the entries are appended from byte
    // 20 on.
    std::vector<BYTE> answer(20, 0);
    int entries = 3;
    std::memcpy(answer.data() + 16, &entries, 4);
    CodeInfo code{};
    std::memcpy(&code,
                "\x01\x11"
                "600036",
                8);
    size_t third = 0;
    for (int i = 0; i < 3; ++i) {
        // Each entry has a 20-byte head with its record count at byte 16, so the three entries are
        // 28, 20 and 36 bytes long.
        std::vector<BYTE> entry(20 + 8u * counts[i], 0);
        if (i == 2) {
            std::memcpy(entry.data(), &code, 8);
            // The search answers with an offset from the first entry, not from the packet's start:
            // 28 + 20 = 48.
            third = answer.size() - 20;
        }
        std::memcpy(entry.data() + 16, &counts[i], 4);
        answer.insert(answer.end(), entry.begin(), entry.end());
    }
    const int length = static_cast<int>(answer.size());
    EXPECT_EQ(static_cast<int>(third), FindStockInCodeListAnswer(answer.data(), length, code));
    // The code of the third entry is complete, but its last record lacks a byte, so the entry is
    // refused as a whole.
    EXPECT_EQ(-1, FindStockInCodeListAnswer(answer.data(), length - 1, code));
    // Times 8 bytes this count does not fit in an int. It stands in the first entry, so the walk
    // ends before it reaches the wanted code.
    int huge = 0x7FFFFFFF;
    std::memcpy(answer.data() + 20 + 16, &huge, 4);
    EXPECT_EQ(-1, FindStockInCodeListAnswer(answer.data(), length, code));
    // One byte less than the 20 that come before the first entry.
    EXPECT_EQ(-1, FindStockInItemAnswer(answer.data(), 19, code));
}

TEST_F(AskDispatchTest, ForeignSubscriptionsFollowTheChannelsMarketSwitch) {
    // The switch file is named once by the program's connection manager; its folder may belong to
    // an earlier test of the same process.
    GetCommDataManager();
    // Without its folder the switch file could not be written.
    CreateDirectoriesForFile(GetMarketSwitchPath(), TRUE);
    StockUserInfo futures;
    StockUserInfo outer;
    // Both codes belong to the foreign groups, 0x4900 and 0x5900, but only the first one's market
    // is served by channel 2.
    futures.code = CodeInfo{0x4901, {'X', 'A', 'U', '0', '0', '1'}};
    outer.code = CodeInfo{0x5901, {'C', 'L', '0', '0', '0', '1'}};
    const std::vector<StockUserInfo*> stocks{&stock, &futures, &outer};
    // The foreign codes of the futures channel's request, after the switch is set.
    const auto foreignCodesOnChannelTwo = [&](int futuresSwitch) {
        WriteIniInt("通讯设置-市场分类开关", "期货", futuresSwitch, GetMarketSwitchPath());
        // Each run starts with an empty record, so a container of the run before is not counted.
        frame.sent.clear();
        // The request names channel 2 itself, so its container is the futures channel's.
        std::vector<AskPacket> packets{MakeAsk(0x0201, 5, 0, 28, 2 << 2)};
        SendAskBatch(5, packets, stocks, kAskSendAtOnce);
        for (const SentAskContainer& sent : frame.sent)
            if (sent.channel == 2)
                for (const AskPacket& slot : pane_testing::ContainerPackets(sent.bytes))
                    if (ReadField<WORD>(slot.data(), 0) == kAskSubscribeForeign)
                        return static_cast<int>(ReadField<WORD>(slot.data(), 16));
        // Tells a missing foreign subscription from one that carries no codes.
        return -1;
    };
    // With the switch on, the request takes the foreign codes of the whole stock list. With it
    // off, the list is first narrowed to the channel's own stocks and one code is left.
    EXPECT_EQ(2, foreignCodesOnChannelTwo(1));
    EXPECT_EQ(1, foreignCodesOnChannelTwo(0));
    // The file outlasts this test, so the switch is put back on for the tests that follow.
    WriteIniInt("通讯设置-市场分类开关", "期货", 1, GetMarketSwitchPath());
    EXPECT_TRUE(IsChannelMarketEnabled(1));
    EXPECT_FALSE(IsChannelMarketEnabled(3));
}

TEST(AskRecordsTest, RecordAnswerStepsByEachCodesRecordSize) {
    // Foreign-exchange entries: a 32-byte head and a 24-byte real-time record.
    const CodeInfo euro{0x8101, {'E', 'U', 'R', 'U', 'S', 'D'}};
    const CodeInfo yen{0x8101, {'U', 'S', 'D', 'J', 'P', 'Y'}};
    std::vector<BYTE> answer(20, 0);
    const int count = 3;
    std::memcpy(answer.data() + 16, &count, 4);
    // Entries of 56 bytes start at 20, 76 and 132, and the answer ends at 188. Only the code of
    // each is filled in.
    for (const CodeInfo& code : {euro, yen, euro}) {
        const size_t at = answer.size();
        answer.resize(at + 56, 0);
        std::memcpy(answer.data() + at, &code, sizeof(code));
    }
    const int length = static_cast<int>(answer.size());
    const BYTE* entry = nullptr;
    // This search returns the entry's index, not an offset, and hands out the address through the
    // pointer.
    EXPECT_EQ(1, FindCodeInRecordAnswer(answer.data(), length, &entry, yen));
    EXPECT_EQ(answer.data() + 76, entry);
    std::vector<const BYTE*> records;
    EXPECT_EQ(2, FindAllCodesInRecordAnswer(answer.data(), length, euro, &records));
    EXPECT_EQ(answer.data() + 132, records[1]);
    // A record cut off by the packet's end is not read.
    records.clear();
    EXPECT_EQ(1, FindAllCodesInRecordAnswer(answer.data(), length - 1, euro, &records));
    // Nine records are announced and three are present; the walk has to stop at the packet's end
    // without finding the code.
    const int overrun = 9;
    std::memcpy(answer.data() + 16, &overrun, 4);
    EXPECT_EQ(-1, FindCodeInRecordAnswer(answer.data(), length, &entry, CodeInfo{0x8101, {'G', 'B', 'P'}}));
    // An object's own stock stands in for a missing one.
    CUOBase object;
    EXPECT_EQ(-1, object.FindStockInRecordAnswer(answer.data(), length, &entry, nullptr, nullptr, 0));
}

// The instrument tables are read again when a market is initialised anew after a login; a batch
// still waiting for its timer then sends the codes it was given, not what its old pointers show.
TEST_F(AskDispatchTest, AWaitingBatchOutlivesTheInstrumentsItWasGiven) {
    // A copy on the heap, so that it can be destroyed while the batch waits.
    auto table = std::make_unique<StockUserInfo>(stock);
    std::vector<AskPacket> packets{MakeAsk(0x0201, 5, 77, 28)};
    SendAskBatch(5, packets, {table.get()}, 0);
    // From here on the pointer handed to SendAskBatch is dead; only the code copied into the batch
    // can still be sent.
    table.reset();
    ExpireWaiting();
    ASSERT_EQ(2u, frame.sent.size());
    const std::vector<AskPacket> slots = pane_testing::ContainerPackets(frame.sent[1].bytes);
    ASSERT_EQ(3u, slots.size());
    EXPECT_EQ(0x0A01, ReadField<WORD>(slots[1].data(), 0));
    // One code in the quote subscription, equal to the destroyed instrument's.
    EXPECT_EQ(1, ReadField<WORD>(slots[1].data(), 16));
    EXPECT_EQ(0, std::memcmp(slots[1].data() + 20, &stock.code, 8));
}

// The waiting requests are the closing frame's: they never reach a frame opened after it, and no timer
// of theirs outlives it.
TEST_F(AskDispatchTest, AClosingFrameTakesTheWaitingBatchAndItsTimerAlong) {
    // A second frame beside the fixture's, so that it can be closed in the middle of the test.
    auto closing = std::make_unique<RecordingAskFrame>();
    std::vector<AskPacket> packets{MakeAsk(0x0201, 6, 88, 28)};
    SendAskBatch(6, packets, {&stock}, 0);
    // Shows that a batch really waits; otherwise the checks after the close would pass without
    // proving anything.
    ASSERT_FALSE(platform::StatesAwayFromRest().empty());
    closing.reset();
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());
    // No timer message may be left behind to call back after the frame is gone.
    EXPECT_TRUE(platform::CurrentQueue().Pending().empty());
    RecordingAskFrame next;
    // The delay passes with a new frame open, which is when a batch left over would have reached
    // it.
    ExpireWaiting();
    EXPECT_TRUE(next.sent.empty());
}
