/*
 * Fills one table row from hand-built quote bodies and checks the text that each column then
 * shows. A test writes a Body at the byte offsets of one layout, and Fill hands it to
 * FillRowRealTime with a market word, price unit, decimals and previous close, then returns the
 * cell texts by column id. The market word decides how the bytes are read, so a test must pair its
 * offsets with a market of that layout. Successive fills in a test share the same table and the
 * same stock record.
 */
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/store/market_info_texts.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/settings/value_format.h"
#include "platform/base/byte_fields.h"

#include <map>

namespace {

// Drives the set-up, the read-back in Fill and the check that no column is missing, so an id added
// here is shown and returned without further code.
const WORD kFillIds[] = {10076, 10049, 10055, 10056, 10160, 10161, 10057, 10050, 10053, 10054, 10048, 10180,
                         10059, 10173, 10171, 10172, 10182, 10052, 10175, 10077, 10070, 10058, 10047};

// A body of any class, written field by field at the offsets of its layout.
struct Body {
    // Starts at zero, so a field that a test does not set reads as 0. The furthest field used
    // here, the hand at 104, ends at byte 108.
    BYTE bytes[112] = {};
    // The offset counts bytes, not fields, and a LONG takes four of them, so 108 is the last
    // offset that fits.
    void Set(int offset, LONG value) { WriteField(bytes, offset, value); }
};

class RealTimeFillTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // The futures columns are records of the futures reports' own column sets.
        for (WORD id : kFillIds)
            if (GetColProperty(id) == nullptr)
                FindColGroupMap("股票行情字段")
                    ->AddColProperty(id, new CZovTableColProperty(id, -1, 0x27, -1, -1, -1, 8), "股票行情字段");
        for (WORD id : kFillIds)
            table->AddColumn(id);
        TableUpdateParam update;
        // Gives the grid a row 1, the row that Fill writes and reads.
        update.rowCount = 3;
        table->ApplyTableUpdate(&update);
        // Taken from the running settings instead of being spelled out, so the expectations hold
        // whatever text stands for zero.
        zero = GetZeroValueText();
    }
    // Fills row 1 and returns the texts of the shown columns by id.
    std::map<WORD, CString> Fill(WORD market, int unit, short decimals, int previousClose, const Body& body,
                                 DWORD lastVolume = 0) {
        // The fixture's own record is changed in place; market and previous close are set anew on
        // each call, so nothing of them carries over from an earlier fill.
        StockUserInfo& stock = stocks[0];
        stock.code.market = market;
        stock.prevClose = previousClose;
        TradeTally tally{};
        tally.lastVolume = lastVolume;
        // Without this, a column that the fill leaves alone would still show the text of the fill
        // before, and a test that fills twice could pass on it.
        for (int col = 0; col < table->GetColumnCount(); ++col)
            table->SetItemText(1, col, "");
        table->FillRowRealTime(1, &stock, unit, decimals, previousClose, body.bytes, &tally, nullptr, 24);
        std::map<WORD, CString> texts;
        // A column the table lacks is left out of the map: reading it with [] gives an empty
        // string, with at() an exception.
        for (WORD id : kFillIds)
            if (const int col = table->FindColumnIndex(id); col >= 0)
                texts[id] = table->GetItemText(1, col);
        return texts;
    }
    CString zero;
};

// Guards the silent skip in Fill: a missing column fails here under its id instead of turning up
// elsewhere as an odd empty text.
TEST_F(RealTimeFillTest, EveryColumnOfTheFillIsShownWhenAsked) {
    for (WORD id : kFillIds)
        EXPECT_GE(table->FindColumnIndex(id), 0) << id;
}

TEST_F(RealTimeFillTest, StockRows) {
    Body body; // stock layout: prices, volume at 16, first bid at 24, first ask at 64, hand at 104
    body.Set(0, 1000);
    body.Set(4, 1100);
    body.Set(8, 990);
    body.Set(12, 1050);
    body.Set(16, 99999);
    body.Set(24, 1049);
    body.Set(28, 300);
    body.Set(64, 1051);
    body.Set(68, 700);
    body.Set(104, 100);
    // Raw prices are divided by the unit: 1050 / 100 gives 10.50. The 500 is the tally's last
    // volume, which 10052 shows in hands.
    auto t = Fill(0x1101, 100, 2, 1000, body, 500);
    EXPECT_EQ(CString("+"), t[10076]);
    EXPECT_EQ(CString("+10.50"), t[10049]);
    EXPECT_EQ(CString("+10.49"), t[10055]);
    EXPECT_EQ(CString("+10.51"), t[10056]);
    // Order sizes are shown in hands: 300 / 100 gives 3 and 700 / 100 gives 7.
    EXPECT_EQ(CString("+3"), t[10160]);
    EXPECT_EQ(CString("+7"), t[10161]);
    // The change is 1050 - 1000 = 50, shown as 0.50 in price units and as 50 / 1000 = 5.00
    // percent.
    EXPECT_EQ(CString("+5.00"), t[10057]);
    EXPECT_EQ(CString("+0.50"), t[10050]);
    EXPECT_EQ(CString("+11.00"), t[10053]);
    // The leading character tells how a price stands to the previous close, not its own sign: 990
    // lies below 1000 and gets a minus, 1100 gets a plus, and the open at exactly 1000 gets a
    // space.
    EXPECT_EQ(CString("-9.90"), t[10054]);
    EXPECT_EQ(CString(" 10.00"), t[10048]);
    EXPECT_EQ(zero, t[10180]);
    EXPECT_EQ(CString(" 10.00"), t[10059]);
    EXPECT_EQ(zero, t[10173]);
    // The largest volume still written out in full; one more, 100000, is already shortened in the
    // loop below.
    EXPECT_EQ(CString("99999"), t[10171]);
    EXPECT_EQ(CString("+5"), t[10052]);
    EXPECT_EQ(CString(" 11.00"), t[10070]);
    EXPECT_EQ(CString("600000"), t[10058]);
    EXPECT_EQ(CString("股票0"), t[10047]);

    // Large volumes in 万 and 亿; an untraded stock shows the zero text in its prices and changes.
    const std::pair<LONG, const char*> volumes[] = {{100000, "10.00万"}, {100000000, "1.00亿"}};
    for (const auto& [volume, text] : volumes) {
        body.Set(16, volume);
        EXPECT_EQ(CString(text), Fill(0x1101, 100, 2, 1000, body)[10171]);
    }
    Body untraded;
    t = Fill(0x1101, 100, 2, 1000, untraded);
    EXPECT_EQ(zero, t[10049]);
    EXPECT_EQ(zero, t[10057]);
    EXPECT_EQ(zero, t[10050]);
    EXPECT_EQ(zero, t[10171]);
    // A last price of 0 still compares as below the close of 1000, so the direction mark is a
    // minus although the price itself shows the zero text.
    EXPECT_EQ(CString("-"), t[10076]);

    // Level with the previous close: the level texts, with the price's decimals.
    body.Set(12, 1000);
    t = Fill(0x1101, 100, 2, 1000, body);
    EXPECT_EQ(CString("0.00"), t[10057]);
    EXPECT_EQ(CString("0.00"), t[10050]);
    EXPECT_EQ(CString("0.000"), Fill(0x1101, 1000, 3, 1000, body)[10050]);
}

TEST_F(RealTimeFillTest, IndexRowsReadTheIndexLayout) {
    // The offsets below mean something only if this market is read as an index, so the test stops
    // here if it is not.
    ASSERT_TRUE(IsIndexMarket(0x1100));
    Body body; // index layout: volume at 16, no order book, hand at 76
    body.Set(12, 3050);
    body.Set(16, 200000000);
    // Lies where the stock layout keeps its first bid. An index fill must not pick it up, which
    // the empty 10055 proves.
    body.Set(24, 777);
    body.Set(76, 100);
    const auto t = Fill(0x1100, 100, 2, 3000, body, 12345);
    EXPECT_EQ(CString("+30.50"), t.at(10049));
    // 50 / 3000 is 1.666 percent, rounded to two decimals.
    EXPECT_EQ(CString("+1.67"), t.at(10057));
    EXPECT_EQ(CString("2.00亿"), t.at(10171));
    EXPECT_EQ(zero, t.at(10055)) << "an index has no bid";
    // 12345 / 100 drops the remainder. The hand comes from offset 76 here, not from 104 as for
    // stocks.
    EXPECT_EQ(CString("+123"), t.at(10052));
}

// The reference price is the field at 40 when it is set, otherwise the previous close passed in.
// It governs the change, the percentage, the sign before the price and the text of 10180 together.
TEST_F(RealTimeFillTest, FuturesSettleAgainstThePreviousSettlement) {
    Body body; // futures layout
    body.Set(12, 5100);
    body.Set(16, 20);
    body.Set(20, 900);
    body.Set(68, 1);
    body.Set(72, 1000);
    // No previous settlement: the previous close is the reference.
    auto t = Fill(0x4101, 1, 0, 5000, body);
    EXPECT_EQ(CString("+5100"), t[10049]);
    EXPECT_EQ(CString("+100"), t[10050]);
    EXPECT_EQ(CString("+2.00"), t[10057]);
    EXPECT_EQ(CString("+900"), t[10172]);
    // 10182 is the difference of two body fields, 900 at 20 less 1000 at 72.
    EXPECT_EQ(CString("-100"), t[10182]);
    EXPECT_EQ(CString(" 5000"), t[10180]);
    body.Set(40, 5200);
    t = Fill(0x4101, 1, 0, 5000, body);
    // The same price of 5100 changes its mark, as it now lies below the reference of 5200: -100 /
    // 5200 gives -1.92 percent.
    EXPECT_EQ(CString("-5100"), t[10049]);
    EXPECT_EQ(CString("-100"), t[10050]);
    EXPECT_EQ(CString("-1.92"), t[10057]);
    EXPECT_EQ(CString(" 5200"), t[10180]);
}

TEST_F(RealTimeFillTest, ForeignExchangeAndOtherMarkets) {
    Body fx; // bid and ask rates at 16 and 20; no settlement, volumes or hand
    fx.Set(12, 65000);
    fx.Set(16, 64990);
    fx.Set(20, 65010);
    auto t = Fill(0x8100, 10000, 4, 64000, fx);
    EXPECT_EQ(CString("+6.4990"), t[10055]);
    EXPECT_EQ(CString("+6.5010"), t[10056]);
    // Bytes 16 and 20 hold rates here, but volume and the value of 10172 in the futures layout.
    // These columns must stay at zero instead of showing a rate as a quantity.
    for (WORD id : {10180, 10171, 10172, 10182, 10052, 10175, 10160, 10161})
        EXPECT_EQ(zero, t[id]) << id;
    EXPECT_EQ(CString("-0.1538"), t[10077]);
    fx.Set(12, 50);
    EXPECT_EQ(CString("+200.00"), Fill(0x8100, 10000, 4, 40, fx)[10077]);

    Body bare;
    bare.Set(12, 1000);
    // 999 stands where the stock and futures layouts have a bid; this market must show no order
    // book at all.
    bare.Set(24, 999);
    t = Fill(0x5100, 100, 2, 1000, bare);
    for (WORD id : {10055, 10056, 10160, 10161})
        EXPECT_EQ(zero, t[id]) << id;
}

TEST_F(RealTimeFillTest, MarketsWithoutSessionPricesShowThemBlankAndLeaveTheRecordAsItCame) {
    // Open, high, low, bid and ask of the futures layout; other windows read the record afterwards.
    Body body;
    // The first pair names its type so that the bare braces after it can convert to it.
    for (const auto& [offset, value] : {std::pair<int, LONG>{0, 990}, {4, 1010}, {8, 980}, {12, 1005}, {24, 1004},
                                        {32, 1006}, {68, 1}})
        body.Set(offset, value);
    // 0x5211 is the control: it gets the same body and must show all five prices, so a fill that
    // blanked them for every market would fail.
    for (WORD market : {0x5221, 0x5651, 0x5661, 0x5211}) {
        const Body before = body;
        const auto t = Fill(market, 100, 2, 1000, body);
        EXPECT_EQ(0, std::memcmp(before.bytes, body.bytes, sizeof(body.bytes))) << std::hex << market;
        const bool blank = market != 0x5211;
        for (WORD id : {10048, 10053, 10054, 10055, 10056})
            EXPECT_EQ(blank, t.at(id) == zero) << std::hex << market << " " << std::dec << id;
        EXPECT_EQ(CString("+10.05"), t.at(10049)) << std::hex << market;
    }
}

TEST_F(RealTimeFillTest, NegativeQuoteMarketsMeasureAgainstTheAbsoluteClose) {
    // The setting lists market words in decimal and has to be written before the fill that depends
    // on it.
    WriteIniString("板块", "负数行情板块", "4352;20753", GetUserPath(kUserPathSettings, 0) + "InfoTree.ini");
    Body body; // 0x5111 = 20753, outer futures layout, no settlement
    body.Set(12, -400);
    body.Set(68, 1);
    auto t = Fill(0x5111, 100, 2, -500, body);
    EXPECT_EQ(CString("+1.00"), t[10050]);
    // The change is -400 - (-500) = 100, and 100 / |-500| gives +20.00. Dividing by the signed
    // close would turn a rise into -20.00.
    EXPECT_EQ(CString("+20.00"), t[10057]);
}

TEST_F(RealTimeFillTest, MarketTextsReplaceValuesButNeverCodeOrName) {
    const CString folder = GetUserPath(kUserPathSettings, 0);
    WriteIniString("SHOWVALUE", "1100", "", folder + "NegativeIndex.ini");
    // The literal is cut after each \x02 because a hex escape takes in all hex digits that follow;
    // joined up, it would swallow the column id.
    WriteIniString("INFO", "600000", "10049=停牌\x02" "10058=XX\x02" "10047=YY", folder + "1100.ini");
    // Comes after both writes, so that the load finds the files complete.
    LoadNegativeIndexSettings();
    Body body;
    body.Set(0, 1000);
    body.Set(12, 1050);
    body.Set(104, 100);
    // The fill reads the body from a copy: a market without session prices leaves the packet whole.
    const Body before = body;
    auto t = Fill(0x1101, 100, 2, 1000, body);
    // The text takes the place of the computed +10.50, while the percentage beside it is still
    // computed from the body.
    EXPECT_EQ(CString("停牌"), t[10049]);
    EXPECT_EQ(CString("+5.00"), t[10057]);
    EXPECT_EQ(CString("600000"), t[10058]);
    EXPECT_EQ(CString("股票0"), t[10047]);
    t = Fill(0x5221, 100, 2, 1000, body);
    EXPECT_EQ(zero, t[10048]);
    EXPECT_EQ(0, std::memcmp(before.bytes, body.bytes, sizeof(body.bytes)));
    LoadNegativeIndexSettings();
}

} // namespace
