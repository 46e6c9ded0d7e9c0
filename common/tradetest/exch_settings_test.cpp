#include "common/tradetest/exch_settings.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/tradetest/tradetest_test_support.h"

#include <cstring>

namespace {

using tradetest_testing::ArchiveBytes;
using tradetest_testing::LoadArchive;

class ExchSettingsTest : public tradetest_testing::EngineValuesTest {};

TEST_F(ExchSettingsTest, SellStreamIsEightWordsAndFourShortsWithoutKindAndRoundTrips) {
    TExchSell sell;
    sell.takeProfitEnabled = 1;
    sell.closeAfterPeriods = 7.5f;
    sell.sidewaysPeriods = 33;
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { sell.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 8u * 4u + 4u * 2u);
    EXPECT_EQ(bytes[0], 1); // closeAfterEnabled, not the kind byte 4
    TExchSell loaded;
    loaded.closeAfterEnabled = 0;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.closeAfterEnabled, 1);
    EXPECT_EQ(loaded.takeProfitEnabled, 1);
    EXPECT_FLOAT_EQ(loaded.closeAfterPeriods, 7.5f);
    EXPECT_EQ(loaded.sidewaysPeriods, 33);
    EXPECT_EQ(ArchiveBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
}

StockUserInfo g_settingsStocks[2];

StockUserInfo* FindSettingsStock(const CodeInfo* code) {
    for (StockUserInfo& stock : g_settingsStocks) {
        if (std::memcmp(stock.code.code, code->code, 6) == 0 && stock.code.market == code->market)
            return &stock;
    }
    return nullptr;
}

TEST_F(ExchSettingsTest, ModelStreamKeepsStocksByCodeAndTheFeeRate) {
    g_settingsStocks[0].code = {0x1101, {'6', '0', '0', '0', '0', '0'}};
    g_settingsStocks[1].code = {0x1201, {'0', '0', '0', '0', '0', '1'}};
    TExchModel model;
    model.perStockModel = 0;
    model.maxHeldStocks = 3;
    model.initialCapital = 50000;
    model.condition.formulaName = "MACD";
    model.stocks.Add(&g_settingsStocks[0]);
    model.stocks.Add(nullptr);
    model.stocks.Add(&g_settingsStocks[1]);
    ExchValues().commissionRate = 0.002;
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { model.Serialize(ar); });
    ExchValues().commissionRate = 0.0035;

    TExchModel withoutLookup;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { withoutLookup.Serialize(ar); }));
    ASSERT_EQ(withoutLookup.stocks.GetSize(), 2); // the null entry is not stored
    EXPECT_EQ(withoutLookup.stocks[0], nullptr);
    EXPECT_EQ(withoutLookup.stocks[1], nullptr);
    EXPECT_DOUBLE_EQ(ExchValues().commissionRate, 0.002);

    TExchModel resolved;
    resolved.findStock = FindSettingsStock;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { resolved.Serialize(ar); }));
    ASSERT_EQ(resolved.stocks.GetSize(), 2);
    EXPECT_EQ(resolved.stocks[0], &g_settingsStocks[0]);
    EXPECT_EQ(resolved.stocks[1], &g_settingsStocks[1]);
    EXPECT_EQ(resolved.perStockModel, 0);
    EXPECT_EQ(resolved.maxHeldStocks, 3);
    EXPECT_DOUBLE_EQ(resolved.initialCapital, 50000);
    EXPECT_EQ(resolved.condition.formulaName, "MACD");
}

TEST_F(ExchSettingsTest, ModelStreamWithACountBeyondItsBytesFailsWithoutAllocating) {
    TExchModel model;
    std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { model.Serialize(ar); });
    // The stock count stands 12 bytes before the end: count, then the fee rate.
    const int huge = 0x7FFFFFFF;
    std::memcpy(&bytes[bytes.size() - 12], &huge, sizeof(huge));
    TExchModel loaded;
    EXPECT_FALSE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST_F(ExchSettingsTest, BuyStreamCarriesTheTestDates) {
    TExchBuy buy;
    buy.barCount = 365;
    buy.lineName = "ENTERLONG";
    buy.compare.kind = kBuyCrossAbove;
    buy.compare.operand1 = "MA5";
    buy.amountMode = 3;
    buy.amount = 800;
    buy.ignorePeriods = 4;
    ExchValues().testStartDate = 20200101;
    ExchValues().testEndDate = 20201231;
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { buy.Serialize(ar); });
    ExchValues().testStartDate = ExchValues().testEndDate = 0;
    TExchBuy loaded;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(ExchValues().testStartDate, 20200101);
    EXPECT_EQ(ExchValues().testEndDate, 20201231);
    EXPECT_EQ(loaded.barCount, 365);
    EXPECT_EQ(loaded.lineName, "ENTERLONG");
    EXPECT_EQ(loaded.compare.kind, kBuyCrossAbove);
    EXPECT_EQ(loaded.compare.operand1, "MA5");
    EXPECT_EQ(loaded.compare.operand2, "5");
    EXPECT_EQ(loaded.amountMode, 3);
    EXPECT_FLOAT_EQ(loaded.amount, 800);
    EXPECT_EQ(loaded.ignorePeriods, 4);
}

TEST_F(ExchSettingsTest, FormulaIsStoredByNameAndKindAndFoundAgainInTheTable) {
    CMapVariabile table;
    auto* system = new CExpression;
    system->SetName("CROSSMA");
    system->kind = FormulaKindSystem;
    AddFormula(&table, "CROSSMA", new CExpValue(system));

    TExchExp exp;
    exp.formula = system;
    exp.period = 2;
    exp.readOption = 0;
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { exp.StoreFormula(ar); });
    TExchExp loaded;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { loaded.LoadFormula(ar, &table); }));
    EXPECT_EQ(loaded.formula, system);
    EXPECT_EQ(loaded.period, 2);
    EXPECT_EQ(loaded.readOption, 0);
    EXPECT_EQ(loaded.KindName(), "交易系统");

    TExchExp none;
    const std::vector<BYTE> empty = ArchiveBytes([&](CArchive& ar) { none.StoreFormula(ar); });
    ASSERT_EQ(empty.size(), 1u + 1u + 4u + 4u); // empty name, kind 0, two ints
    TExchExp loadedNone;
    loadedNone.formula = system;
    ASSERT_TRUE(LoadArchive(empty, [&](CArchive& ar) { loadedNone.LoadFormula(ar, &table); }));
    EXPECT_EQ(loadedNone.formula, nullptr);
    EXPECT_EQ(loadedNone.KindName(), "");
    FreeSymbolTable(&table, false);
}

TEST_F(ExchSettingsTest, ParameterTextDropsTrailingZeros) {
    CExpression formula;
    formula.AddParam("N1", tradetest_testing::FormulaParameter(5, 1, 100, 1));
    formula.AddParam("N2", tradetest_testing::FormulaParameter(2.5, 1, 10, 0.5));
    formula.AddParam("N3", tradetest_testing::FormulaParameter(10, 1, 100, 1));
    TExchExp exp;
    EXPECT_EQ(exp.ParameterText(), "");
    exp.formula = &formula;
    EXPECT_EQ(exp.ParameterText(), "(5,2.5,10)");

    const struct {
        double value;
        const char* text;
    } cases[] = {{5, "5"}, {0.5, "0.5"}, {2.55, "2.55"}, {100, "100"}, {10.1, "10.1"}, {-3, "-3"}};
    for (const auto& c : cases)
        EXPECT_EQ(TrimmedNumberText(c.value), c.text) << c.value;
}

TEST_F(ExchSettingsTest, LongTextsTakeTheWidePrefix) {
    const CString text(std::string(300, 'A').c_str());
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { ar << text; });
    ASSERT_EQ(bytes.size(), 303u);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1] | bytes[2] << 8, 300);
}

} // namespace
