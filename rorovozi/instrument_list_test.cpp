#include "rorovozi/instrument_list.h"

#include <gtest/gtest.h>

#include "rorovozi/rorovozi_test_support.h"

namespace {

using rorovozi_test::ContextTest;
using rorovozi_test::WriteSettings;

class InstrumentListTest : public ContextTest {
protected:
    InstrumentEntry& Add(const std::string& code, const std::string& value) {
        auto& list = GetTradingContext().Instruments;
        list.push_back(std::make_unique<InstrumentEntry>(ParseInstrumentEntry(code, value)));
        return *list.back();
    }
};

TEST_F(InstrumentListTest, CodeListValuesGiveSymbolNameAndStopLevel) {
    struct Case {
        const char* value;
        const char* symbol;
        const char* name;
        double stopLevel;
    };
    const Case cases[] = {
        {"XAUUSD,Gold,0.5", "XAUUSD", "Gold", 0.5},
        {"XAUUSD", "XAUUSD", "", 0},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJ", "", 0}, // symbol cut to 10
        {"XAUUSD,Gold", "XAUUSD", "", 0},        // no second comma
        {",Gold,0.5", ",Gold,0.5", "", 0},       // a comma first: the value is the symbol
        {"XAU,A name longer than twenty,x", "XAU", "A name longer than t", 0},
        {"XAU,Gold,abc", "XAU", "Gold", 0},
    };
    for (const Case& c : cases) {
        InstrumentEntry entry = ParseInstrumentEntry("600000", c.value);
        EXPECT_EQ(std::string(entry.Code, sizeof entry.Code), "600000") << c.value;
        EXPECT_EQ(entry.SymbolText(), std::string(c.symbol).substr(0, 10)) << c.value;
        EXPECT_EQ(entry.NameText(), c.name) << c.value;
        EXPECT_DOUBLE_EQ(entry.StopLevel, c.stopLevel) << c.value;
        EXPECT_TRUE(entry.Digits.empty());
    }
}

TEST_F(InstrumentListTest, TheListIsLoadedInTheOrderOfTheFile) {
    WriteSettings("[CodeList]\r\n600001=EURUSD,Euro,0.0003\r\n600000=XAUUSD,Gold,0.5\r\n");
    LoadInstrumentList(GetTradingContext());
    ASSERT_EQ(GetTradingContext().Instruments.size(), 2u);
    EXPECT_EQ(FindInstrumentByCode("600000")->SymbolText(), "XAUUSD");
    ASSERT_NE(FindInstrumentByCode("600001"), nullptr);
    EXPECT_EQ(FindInstrumentBySymbol("EURUSD"), FindInstrumentByCode("600001"));
    EXPECT_EQ(FindInstrumentBySymbol("eurusd"), nullptr);
    EXPECT_EQ(FindInstrumentByCode("600009"), nullptr);
}

TEST_F(InstrumentListTest, PriceListLinesSetPricesAndTheDecimalsOnce) {
    InstrumentEntry& gold = Add("600000", "XAUUSD,Gold,0.5");
    InstrumentEntry& euro = Add("600001", "EURUSD,Euro,0.0003");
    ApplyPriceList(GetTradingContext(), "XAUUSD| 1900.55 |1901.05|a|b|c|0.3|0.5|z\n"
                                        "EURUSD|1|1.1|a|b|c|0.0002|0.0001|z\n"
                                        "EURUSD|9|9|a|b|c|9|9\n"     // eight fields
                                        "XXXUSD|5|5|a|b|c|5|5|5\n"); // not in the list
    EXPECT_DOUBLE_EQ(gold.BuyPrice, 1900.55);
    EXPECT_DOUBLE_EQ(gold.SellPrice, 1901.05);
    EXPECT_DOUBLE_EQ(gold.StopLevel, 0.3);
    EXPECT_DOUBLE_EQ(gold.Spread, 0.5);
    EXPECT_EQ(gold.Digits, "2");
    EXPECT_EQ(euro.Digits, "4");
    EXPECT_DOUBLE_EQ(euro.BuyPrice, 1);

    ApplyPriceList(GetTradingContext(), "XAUUSD|1902.125|1903|a|b|c|nan|inf|z");
    EXPECT_EQ(gold.Digits, "2");
    EXPECT_DOUBLE_EQ(gold.BuyPrice, 1902.125);
    EXPECT_DOUBLE_EQ(gold.StopLevel, 0);
    EXPECT_DOUBLE_EQ(gold.Spread, 0);
}

TEST_F(InstrumentListTest, NormalizingRewritesAliasesAndKeepsOtherSymbolsAsTyped) {
    Add("600001", "EURUSD,Euro,0.0003");
    struct Case {
        const char* in;
        const char* out;
        bool known;
    };
    const Case cases[] = {
        {"xau", "XAUUSD", true}, {"XAG", "XAGUSD", true},    {"hgcc", "CHCC", true},
        {"Conc", "OIL", true},   {"eurusd", "eurusd", true}, {"GBPUSD", "GBPUSD", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        std::string symbol = c.in;
        EXPECT_EQ(NormalizeSymbol(symbol), c.known) << c.in;
        EXPECT_EQ(symbol, c.out);
    }
}

} // namespace
