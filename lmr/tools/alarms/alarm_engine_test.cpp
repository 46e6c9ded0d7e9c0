/*
 * Builds packets byte by byte and runs them through the engine. The fixture registers demo markets
 * and sets a previous close, because the change text depends on a stock lookup. Its Evaluate
 * helper packs the items, passes a fixed time and gathers messages and save calls in members,
 * which add up over the calls of one test. The hand-size test calls GetItemHands directly on an
 * item's bytes.
 */
#include "lmr/tools/alarms/alarm_engine.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const CodeInfo kPufa{0x1101, {'6', '0', '0', '0', '0', '0'}};
// Differs from kPufa in the last character alone, so a comparison of part of the code would
// confuse them.
const CodeInfo kOther{0x1101, {'6', '0', '0', '0', '0', '4'}};

// One pushed item: prices in thousandths, as the market's unit of 1000 has them without a main frame.
struct Item {
    CodeInfo code = kPufa;
    // Equal to the fixture's previous close, so an unchanged item has a change of 0.
    LONG price = 10000;
    // Not 0, so the item counts as traded.
    DWORD tradeVolume = 500;
    LONG totalVolume = 123456;
    LONG hand = 0;
};

std::string Packet(const std::vector<Item>& items) {
    // The 20-byte packet head starts zeroed; the type goes to offset 0 and the item count to 16,
    // where the engine reads it.
    std::string bytes(20, '\0');
    WriteField<WORD>(bytes.data(), 0, kAlarmQuotesType);
    WriteField<DWORD>(bytes.data(), 16, static_cast<DWORD>(items.size()));
    for (const Item& item : items) {
        // The entry's length follows from its market, the size the walk has to step by to reach
        // the next item.
        std::string entry(kQuoteEntryHeadSize + static_cast<size_t>(GetRealTimeRecordSize(&item.code, 0)),
                          '\0');
        WriteField(entry.data(), 0, item.code);
        // The other trade words stay zero, so this field alone decides whether the item has
        // traded.
        WriteField(entry.data(), 12, item.tradeVolume);
        // A market's quote holds only the fields that fit its length.
        const auto quoteField = [&entry](size_t offset, LONG value) {
            if (kQuoteEntryHeadSize + offset + sizeof value <= entry.size())
                WriteField(entry.data(), kQuoteEntryHeadSize + offset, value);
        };
        quoteField(12, item.price);
        quoteField(16, item.totalVolume);
        quoteField(68, item.hand);
        bytes += entry;
    }
    return bytes;
}

class AlarmEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDemoMarkets();
        // A previous close of 10.00.
        GetStockUserInfo(&kPufa, FALSE)->prevClose = 10000;
    }
    // The registered markets are global and would otherwise reach into the next test.
    void TearDown() override { FreeAllBourseInfo(); }

    // Makes an armed record for kPufa; an argument of 0 leaves that threshold off.
    CHQAlarmSysCon Condition(double upBreak, double downBreak, double rise, double fall) {
        CHQAlarmSysCon condition;
        condition.stock = std::make_unique<HqAlarmStockPriData>();
        condition.stock->code = kPufa;
        condition.stock->firstLimit = upBreak;
        condition.stock->secondLimit = downBreak;
        condition.stock->riseRate = rise;
        condition.stock->fallRate = fall;
        condition.stock->active = 1;
        return condition;
    }
    int Evaluate(CHQAlarmSysCon& condition, const std::vector<Item>& items) {
        const std::string packet = Packet(items);
        return EvaluateAlarmPacket(condition, reinterpret_cast<const BYTE*>(packet.data()),
                                   static_cast<int>(packet.size()), 1700000000, messages,
                                   [this] { ++saves; });
    }
    AlarmMessageList messages;
    int saves = 0;
};

// Every threshold is strict: equal does not fire, one step beyond does.
TEST_F(AlarmEngineTest, EachThresholdFiresOnlyBeyondItsValue) {
    // Break prices are in currency units and item prices in thousandths. 10500 / 1000 is exactly
    // 10.5 and 9500 / 1000 exactly 9.5, so the equal cases do not hang on rounding. Against the
    // close of 10000, 10501 is +5.01% and 9680 is -3.20%. A price of 9000 is a fall of 10%, which
    // the rise rate of 5 does not test.
    const struct {
        const char* name;
        double up, down, rise, fall;
        LONG price;
        const char* reason;
    } cases[] = {
        {"at the up-break", 10.5, 0, 0, 0, 10500, nullptr},
        {"above the up-break", 10.5, 0, 0, 0, 10510, "冲破上破价预警"},
        {"below the down-break", 0, 9.5, 0, 0, 9490, "冲破下破价预警"},
        {"at the down-break", 0, 9.5, 0, 0, 9500, nullptr},
        {"a rise of 5.00%", 0, 0, 5, 0, 10500, nullptr},
        {"a rise of 5.01%", 0, 0, 5, 0, 10501, "涨幅预警"},
        {"a fall of 3.20%", 0, 0, 0, 3, 9680, "跌幅预警"},
        {"a fall without a fall rate", 0, 0, 5, 0, 9000, nullptr},
        {"nothing set", 0, 0, 0, 0, 20000, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages gather in the fixture, so the size check below needs an empty list for each
        // case.
        messages.clear();
        CHQAlarmSysCon condition = Condition(c.up, c.down, c.rise, c.fall);
        Item item;
        item.price = c.price;
        EXPECT_EQ(Evaluate(condition, {item}), c.reason != nullptr ? 1 : 0);
        ASSERT_EQ(messages.size(), c.reason != nullptr ? 1u : 0u);
        // The unary plus passes a promoted copy, so the macro holds no reference to the record's
        // own field.
        EXPECT_EQ(+condition.stock->active, c.reason != nullptr ? 0 : 1);
        EXPECT_EQ(+condition.stock->firstSpare, 123456) << "the last volume follows every quote";
        if (c.reason != nullptr) {
            EXPECT_STREQ(messages[0]->reason, c.reason);
            EXPECT_DOUBLE_EQ(messages[0]->price, c.price / 1000.0);
            EXPECT_EQ(messages[0]->time, 1700000000);
        }
    }
}

TEST_F(AlarmEngineTest, TheChangeTextIsSignedWithTwoDecimals) {
    CHQAlarmSysCon condition = Condition(0, 0, 0, 0);
    Item item;
    item.price = 10123;
    // No threshold is set, yet the text changes: it is refreshed before the thresholds are tested.
    Evaluate(condition, {item});
    EXPECT_STREQ(condition.changeText, "+1.23%");
    item.price = 9680;
    Evaluate(condition, {item});
    EXPECT_STREQ(condition.changeText, "-3.20%");
}

TEST_F(AlarmEngineTest, AnItemWithoutATradeNeverFires) {
    CHQAlarmSysCon condition = Condition(0, 9.5, 0, 0);
    Item item;
    // 9.0 lies below the break price of 9.5, so the zero trade volume is what stops the alarm.
    item.price = 9000;
    item.tradeVolume = 0;
    EXPECT_EQ(Evaluate(condition, {item}), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(AlarmEngineTest, TwoItemsOfOneInstrumentFireTwiceAndOtherCodesChangeNothing) {
    CHQAlarmSysCon condition = Condition(10.5, 0, 0, 0);
    Item other;
    other.code = kOther;
    // At 99.0 this item would cross the limit of 10.5 if its code matched.
    other.price = 99000;
    Item first;
    first.price = 10600;
    Item second;
    second.price = 10700;
    // The result is 1 although two items fire; the messages and saves show the count.
    EXPECT_EQ(Evaluate(condition, {other, first, second}), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(saves, 2);
    EXPECT_DOUBLE_EQ(messages[1]->price, 10.7);
}

TEST_F(AlarmEngineTest, HandsDivideTheTradeByTheQuotesLot) {
    // A hand of 0 or -5 falls back to 100, and 1250 / 100 drops its remainder to give 12; with 200
    // it is 6. Market 0x8100 belongs to the foreign exchange class, which uses 100 whatever the
    // quote says.
    const struct {
        CodeInfo code;
        LONG hand;
        DWORD trade;
        int hands;
    } cases[] = {
        {kPufa, 0, 1250, 12},
        {kPufa, 200, 1250, 6},
        {kPufa, -5, 1250, 12},
        {CodeInfo{0x8100, {'U', 'S', 'D', 'J', 'P', 'Y'}}, 0, 1250, 12},
    };
    for (const auto& c : cases) {
        Item item;
        item.code = c.code;
        item.hand = c.hand;
        item.tradeVolume = c.trade;
        const std::string packet = Packet({item});
        // Skips the 20-byte packet head to reach the first item.
        const BYTE* entry = reinterpret_cast<const BYTE*>(packet.data()) + 20;
        const int body = GetRealTimeRecordSize(&c.code, 0);
        EXPECT_EQ(GetItemHands(entry, body), c.hands) << c.hand;
    }
}

// Counts are walked inside the packet: an item that runs past its end is not read.
TEST_F(AlarmEngineTest, AnItemCountBeyondThePacketStopsAtItsEnd) {
    CHQAlarmSysCon condition = Condition(10.5, 0, 0, 0);
    Item item;
    item.price = 10600;
    std::string packet = Packet({item});
    // The head now claims 1000 items while the packet holds one.
    WriteField<DWORD>(packet.data(), 16, 1000);
    // One byte short, the single item no longer fits and nothing fires; at full length it fires
    // once and the walk ends there. The null callback also shows that saving is optional.
    EXPECT_EQ(EvaluateAlarmPacket(condition, reinterpret_cast<const BYTE*>(packet.data()),
                                  static_cast<int>(packet.size()) - 1, 0, messages, nullptr),
              0);
    EXPECT_EQ(EvaluateAlarmPacket(condition, reinterpret_cast<const BYTE*>(packet.data()),
                                  static_cast<int>(packet.size()), 0, messages, nullptr),
              1);
}

TEST_F(AlarmEngineTest, TheArmedFlagsGoBackToTheStockList) {
    AlarmStockList stocks;
    stocks.push_back(std::make_unique<HqAlarmStockPriData>());
    stocks[0]->active = 1;
    AlarmConditionList conditions;
    RebuildConditions(conditions, stocks);
    ASSERT_EQ(conditions.size(), 1u);
    // Disarms the copy as a hit would, without needing a packet.
    conditions[0]->stock->active = 0;
    EXPECT_EQ(+stocks[0]->active, 1) << "the copy is the engine's own";
    SyncArmedFlags(conditions, stocks);
    EXPECT_EQ(+stocks[0]->active, 0);
}

} // namespace
