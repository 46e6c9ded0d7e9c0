/*
 * Checks the path from a raw quote answer to the texts of the status bar tickers. The fixture sets
 * up a small index table with placeholder texts; its tests feed built answers or rotate the column
 * and then compare the joined texts of a ticker. One test stands apart and registers its own
 * market, because it needs a different price unit. Since table and texts are process-wide, each
 * test depends on a fresh setup.
 */
#include "lmr/ui/status_bar_test_support.h"

namespace {

using stock_testing::Code;

// Ticker 0 has an index in columns 0 and 1, ticker 1 in column 0 alone. That is enough to test
// hidden columns and a neighbour that must stay unchanged.
class StatusTickersTest : public StatusBarTest {
protected:
    void SetUp() override {
        StatusBarTest::SetUp();
        g_statusIndexTable = new StatusIndexTable;
        Configure(0, 0, 0x1100, "1A0001");
        Configure(1, 0, 0x1200, "2A01  ");
        Configure(0, 1, 0x1100, "1A0002");
        // Comes after the slots are configured, since the placeholder names are read from them.
        InitTickerTexts(0);
    }
    static IndexTickerQuote Quote(int latest, int prevClose, float amount = 0, int prevCloseAgain = 0) {
        IndexTickerQuote quote{};
        quote.latest = latest;
        quote.prevClose = prevClose;
        quote.amount = amount;
        quote.prevCloseAgain = prevCloseAgain;
        return quote;
    }
    // Ends each of the five texts with a bar, so one comparison covers the whole ticker, blanks
    // and sign characters included.
    static std::string Texts(int ticker) {
        std::string out;
        for (int j = 0; j < kTickerTexts; ++j)
            out += std::string(Text(ticker * kTickerTexts + j)) + "|";
        return out;
    }
};

TEST_F(StatusTickersTest, AnAnswersQuotesBecomeSignedTextsOfTheTickerShowingTheIndex) {
    struct Case {
        IndexTickerQuote quote;
        const char* texts;
    };
    // The cases run in turn on the same ticker, so each must also replace all that the one before
    // it left. In the first, 3100000 - 3000000 = 100000, which at a divisor of 1000 reads 100.00.
    const Case cases[] = {
        {Quote(3100000, 3000000, 12345678000.0f), " 上证指数|+3100.00|+100.00|+3.33%| 12345.68亿|"},
        // A fall keeps its own minus behind the sign character, so it shows as "-100.00↓".
        {Quote(2900000, 3000000), " 上证指数|-2900.00|--100.00|-3.33%| 0.00亿|"},
        // No previous close of the first choice: the second one counts.
        {Quote(3000000, 0, 0, 2000000), " 上证指数|+3000.00|+1000.00|+50.00%| 0.00亿|"},
        // No trade yet.
        {Quote(0, 3000000), " 上证指数|=－|=    —|=   —%| 0.00亿|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(1, Feed(Answer(1, {{Code(0x1100, "1A0001"), c.quote}})));
        EXPECT_EQ(c.texts, Texts(0));
    }
    EXPECT_EQ(" 深证成指|     —|    —|   —%|    —|", Texts(1)) << "the other ticker keeps its placeholders";
}

TEST_F(StatusTickersTest, EntriesAreReadOnlyWithinTheAnswersLength) {
    const AnswerEntry first{Code(0x1100, "1A0001"), Quote(3100000, 3000000)};
    const AnswerEntry second{Code(0x1200, "2A01  "), Quote(9000000, 10000000)};
    EXPECT_EQ(2, Feed(Answer(2, {first, second})));
    EXPECT_EQ(1, Feed(Answer(60000, {first}))) << "a count beyond the bytes";
    // The head claims one entry but no bytes follow it, so nothing is visited.
    EXPECT_EQ(0, Feed(Answer(1, {})));
    std::string cut = Answer(2, {first, second});
    // One byte less leaves the second entry incomplete; the first is still taken.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(1, Feed(cut)) << "an entry cut short is left out";
    std::string other = Answer(1, {first});
    // Changes the low byte of the type, which comes first in the answer.
    other[0] = 0x01;
    EXPECT_EQ(0, Feed(other)) << "another answer type";
    // One byte short of the 20-byte head.
    EXPECT_EQ(0, Feed(std::string(19, '\0')));
    // The second ticker still shows the result of the first feed, because the later ones brought
    // it no complete entry: 9000000 - 10000000 is -1000.00, or -10%.
    EXPECT_EQ(" 深证成指|-9000.00|--1000.00|-10.00%| 0.00亿|", Texts(1));
}

TEST_F(StatusTickersTest, AQuoteOfAHiddenColumnIsKeptAndShownWhenTheRotationReachesIt) {
    // The index sits in column 1 while column 0 is on show, so the quote goes into the slot and
    // the texts stay.
    Feed(Answer(1, {{Code(0x1100, "1A0002"), Quote(1500000, 1000000)}}));
    EXPECT_EQ(" 上证指数|     —|    —|   —%|    —|", Texts(0));
    g_statusIndexTable->SetColumn(-1);
    EXPECT_EQ(" A股指数|+1500.00|+500.00|+50.00%| 0.00亿|", Texts(0));
    // Column 1 is the last one used, so this step wraps to column 0. Its stored quote is still all
    // zeros, which gives '=' signs and an amount of 0.00 in place of the placeholders.
    g_statusIndexTable->SetColumn(-1);
    EXPECT_EQ(" 上证指数|=－|=    —|=   —%| 0.00亿|", Texts(0)) << "column 0 had no quote yet";
}

TEST_F(StatusTickersTest, CodesOutsideTheTablesOrTheSlotsChangeNothing) {
    const std::string before = Texts(0) + Texts(1);
    // The first two codes match no configured slot; the market of 0 and the empty code are stopped
    // by UpdateTicker's first check.
    for (const CodeInfo& code :
         {Code(0x1100, "9Z9999"), Code(0x1201, "000001"), Code(0, "1A0001"), Code(0x1100, "")})
        Feed(Answer(1, {{code, Quote(100, 50)}}));
    EXPECT_EQ(before, Texts(0) + Texts(1));
}

TEST_F(StatusTickersTest, DecimalsFollowTheCodeAndTheMarket) {
    struct Case {
        WORD market;
        const char* code;
        int decimals;
    };
    // AG1, AG15 and AGT+D lie outside the 0x8000 group and XAGUSD inside it, which shows that
    // these codes are decided before the market is looked at.
    const Case cases[] = {{0x1100, "1A0001", 2}, {0x8000, "USD", 4},    {0x8000, "USDJPY", 3},
                          {0x8000, "BTCUSD", 2}, {0x8000, "EURUSD", 4}, {0x4000, "AG1", 0},
                          {0x4000, "AG15", 0},   {0x4000, "AGT+D", 0},  {0x8000, "XAGUSD", 0}};
    for (const Case& c : cases) {
        const CodeInfo code = Code(c.market, c.code);
        EXPECT_EQ(c.decimals, GetTickerDecimals(&code)) << c.code;
    }
}

// Runs without the fixture, so it creates and frees the table, texts and market data itself.
TEST(StatusTickerDivisorTest, APriceUnitOfTwoDividesByAHundred) {
    UseTestProgramFolder();
    DemoKind kind{0x1500, "测试指数", {{"9A0001", "测试指数", "CSZS"}}, {}, 2, 2};
    ASSERT_TRUE(RegisterBourseInfo(BuildDemoMarket(0x1500, "测试市场", {kind})));
    g_statusIndexTable = new StatusIndexTable;
    const CodeInfo code = [] {
        CodeInfo c{};
        c.market = 0x1500;
        std::memcpy(c.code, "9A0001", 6);
        return c;
    }();
    // Needs the market registered above, since the stock is looked up there. The slot is filled
    // before InitTickerTexts so that the name is on show and UpdateTicker accepts the quote.
    g_statusIndexTable->slots[0][0].stock.CopyFrom(GetStockUserInfo(&code, FALSE));
    InitTickerTexts(0);
    IndexTickerQuote quote{};
    quote.latest = 12345;
    quote.prevClose = 12000;
    UpdateTicker(&code, &quote, 0);
    // 12345 / 100 is 123.45, and the difference of 345 becomes 3.45.
    EXPECT_EQ(CString("+123.45"), GetDrawIndexArray()->GetAt(1)->text);
    EXPECT_EQ(CString("+3.45"), GetDrawIndexArray()->GetAt(2)->text);
    delete g_statusIndexTable;
    // Code elsewhere tests this pointer for null, so it must not keep the deleted address.
    g_statusIndexTable = nullptr;
    DestroyDrawIndexArray();
    FreeAllBourseInfo();
}

} // namespace
