/*
 * Checks the order rules without a window: the two text checks, the request line of each kind, the
 * refusals and the success text. The decision tests start from inputs that would pass and change a
 * field or two, so the result can be put down to that change. The fixture's one instrument
 * supplies the stop level and spread for the limits; the price comes from the inputs.
 */
#include "rorovozi/order_rules.h"

#include <gtest/gtest.h>

#include "rorovozi/instrument_list.h"
#include "rorovozi/rorovozi_test_support.h"

namespace {

using rorovozi_test::ContextTest;

// "0.00" is well formed as lots; that it is too small is DecideOrder's finding.
TEST(OrderTextTest, LotsAndPriceTexts) {
    for (const char* good : {"0.01", "10", "1", "1.5", "0.00"})
        EXPECT_TRUE(IsValidLots(good)) << good;
    for (const char* bad : {"1.234", ".5", "5.", "1.2.3", "", "1a", "-1", "0.005"})
        EXPECT_FALSE(IsValidLots(bad)) << bad;
    for (const char* good : {"1900", "1900.5", "0"})
        EXPECT_TRUE(IsValidPriceText(good)) << good;
    for (const char* bad : {"", ".5", "5.", "1.2.3"})
        EXPECT_FALSE(IsValidPriceText(bad)) << bad;
}

class OrderDecisionTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        auto gold = std::make_unique<InstrumentEntry>(ParseInstrumentEntry("600000", "XAUUSD,Gold,0.5"));
        gold->BuyPrice = 1900;
        gold->SellPrice = 1901;
        gold->StopLevel = 2;
        gold->Spread = 1;
        GetTradingContext().Instruments.push_back(std::move(gold));
    }
    // The defaults pass the shared checks, and "0.00" counts as a stop that is not set.
    OrderInputs Inputs(const char* kind, const char* lots = "0.10", const char* price = "1900.00") {
        OrderInputs inputs;
        inputs.kindText = kind;
        inputs.symbolText = "XAUUSD, Gold";
        inputs.lotsText = lots;
        inputs.price = price;
        inputs.stopLoss = "0.00";
        inputs.takeProfit = "0.00";
        return inputs;
    }
};

TEST_F(OrderDecisionTest, EachKindBuildsItsRequestLine) {
    OrderTicket ticket;
    ticket.OrderNo = "123";
    ticket.Lots = "0.50";
    OrderInputs open = Inputs(kKindMarketOpenText);
    open.buyChecked = false;
    EXPECT_EQ(DecideOrder(open, ticket, "u", "K").requestLine, "MarketOpen|XAUUSD|0.10|1900.00|1|u|K");
    EXPECT_EQ(ticket.Lots, "0.10");

    // The market order above overwrote the lots with "0.10"; 0.50 is put back as the held size, so
    // this close is a partial one.
    ticket.Lots = "0.50";
    EXPECT_EQ(DecideOrder(Inputs(kKindMarketCloseText), ticket, "u", "K").requestLine,
              "MarketClose|XAUUSD|0.10|1900.00|0|123|u|K");
    OrderInputs limit = Inputs(kKindLimitOpenText);
    limit.pendingType = 1; // sell limit
    // 1904 clears the limit for a sell, 1900 + 2 + 1 = 1903.
    limit.stopLoss = "1904";
    EXPECT_EQ(DecideOrder(limit, ticket, "u", "K").requestLine,
              "LimitOpen|XAUUSD|0.10|1900.00|1|1904|0.00|u|K");
    EXPECT_EQ(DecideOrder(Inputs(kKindLimitCloseText), ticket, "u", "K").requestLine,
              "LimitClose|XAUUSD|0.10|1900.00|0|0.00|0.00|123|u|K");
    EXPECT_EQ(DecideOrder(Inputs(kKindCancelledText), ticket, "u", "K").requestLine,
              "Cancelled|XAUUSD|0.10|1900.00|0|123|u|K");
}

TEST_F(OrderDecisionTest, RefusalsComeInTheirOrderWithTheirMessages) {
    struct Case {
        OrderInputs inputs;
        const char* message;
        bool resetLots;
    };
    OrderInputs unknown = Inputs(kKindMarketOpenText);
    unknown.symbolText = "GBPUSD";
    OrderInputs noPrice = Inputs(kKindMarketOpenText, "0.10", "0.0000");
    OrderInputs badStop = Inputs(kKindMarketOpenText);
    badStop.stopLoss = "1.2.3";
    OrderInputs badTake = Inputs(kKindMarketOpenText);
    badTake.takeProfit = ".5";
    // The other fields are valid, so the checks run through to the kind, the last thing looked at.
    OrderInputs wrongKind = Inputs("其他");
    // Buy limit at 1900 with stop level 2 and spread 1: a stop-loss must stay below 1897.
    OrderInputs buyLimit = Inputs(kKindLimitOpenText);
    buyLimit.pendingType = 0;
    buyLimit.stopLoss = "1898";
    OrderInputs sellLimit = Inputs(kKindLimitOpenText);
    sellLimit.pendingType = 1;
    // The same 1898 is refused for a sell as well, since it is not above 1903.
    sellLimit.stopLoss = "1898";
    const Case cases[] = {
        {unknown, "指定交易品种不符合条件！", false},
        {noPrice, "指定交易价格不符合条件！", false},
        {badStop, "止损价格不符合条件！", false},
        {badTake, "止盈价格不符合条件！", false},
        {Inputs(kKindMarketOpenText, "1.234"), "交易手数必须为数字且最多只能有两位小数！", true},
        // Three decimals fail the form before the size is compared.
        {Inputs(kKindMarketOpenText, "0.005"), "交易手数必须为数字且最多只能有两位小数！", true},
        {Inputs(kKindMarketOpenText, "0.00"), "交易交易手数必须大于等于0.01！", true},
        {Inputs(kKindMarketCloseText, "0.6"), "平仓手数不符合条件！", false},
        {wrongKind, "订单类型有误，请重新输入！", false},
        {buyLimit, "止损价格不符合条件！", false},
        {sellLimit, "止损价格不符合条件！", false},
    };
    // Each case gets a new ticket holding 0.50 lots, the size that 0.6 exceeds; unchanged lots
    // afterwards show that a refusal does not store them.
    for (const Case& c : cases) {
        OrderTicket ticket;
        ticket.Lots = "0.50";
        const OrderDecision decision = DecideOrder(c.inputs, ticket, "u", "K");
        EXPECT_GBK_EQ(c.message, decision.message);
        EXPECT_EQ(decision.resetLots, c.resetLots) << c.message;
        EXPECT_TRUE(decision.requestLine.empty());
        EXPECT_EQ(ticket.Lots, "0.50");
    }
}

TEST_F(OrderDecisionTest, StopsOfAtMostOneMillionthAreNotChecked) {
    // 0.000001 is the edge: a stop counts as set only when it is greater.
    for (const char* unset : {"0", "0.00", "0.000001"}) {
        OrderInputs limit = Inputs(kKindLimitOpenText);
        limit.pendingType = 0;
        limit.stopLoss = unset;
        limit.takeProfit = unset;
        OrderTicket ticket;
        EXPECT_TRUE(DecideOrder(limit, ticket, "u", "K").message.empty()) << unset;
    }
    OrderInputs limit = Inputs(kKindLimitOpenText);
    limit.pendingType = 1;
    // Just above the edge, so it is compared. A sell's take-profit must be below 1900 - 2 + 1 =
    // 1899 and passes; a buy's must be above 1900 + 2 - 1 = 1901 and is refused.
    limit.takeProfit = "0.0000011";
    OrderTicket ticket;
    EXPECT_TRUE(DecideOrder(limit, ticket, "u", "K").message.empty());
    limit.pendingType = 0;
    EXPECT_GBK_EQ("止盈价格不符合条件！", DecideOrder(limit, ticket, "u", "K").message);
}

// The wording follows OrderNo, not the kind: the default "0" means a new order.
TEST(OrderSuccessTextTest, NewOrdersAndExistingOnes) {
    OrderTicket ticket;
    EXPECT_GBK_EQ("新订单 MarketOpen    成功！", OrderSuccessText(ticket));
    ticket.Kind = LimitOpen;
    EXPECT_GBK_EQ("新订单 LimitOpen    成功！", OrderSuccessText(ticket));
    ticket.Kind = MarketClose;
    ticket.OrderNo = "123";
    EXPECT_GBK_EQ("订单123 MarketClose    成功！", OrderSuccessText(ticket));
}

} // namespace
