/*
 * Checks lookups by id, key and name on the settings object, then what the formula events do to
 * the global variables and the indicator list, how block files are updated and searched, and how
 * the tool pictures are cut. Formulas come from makeFormulaValue and expected block files from
 * lookupBlockBytes, so the results can be compared by pointer and byte for byte. The fixture tests
 * share the settings object the fixture provides, while the picture test builds one of its own.
 */
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/host_context.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "platform/gdi/image_list.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The value wraps a new formula, which the tests reach again through GetExpression. Name and kind
// are both set because a lookup has to match the two together.
CExpValue* makeFormulaValue(LPCSTR name, BYTE kind) {
    auto* formula = new CExpression;
    formula->name = name;
    formula->kind = kind;
    return new CExpValue(formula);
}

// Lays out a block file as the tests expect it: a four-byte header holding 888, then the codes as
// raw records in the given order. Two codes of 8 bytes give 20 bytes.
std::string lookupBlockBytes(const std::vector<CodeInfo>& codes) {
    const int32_t header = 888;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(codes.data()), codes.size() * sizeof(CodeInfo));
    return bytes;
}

} // namespace

class LookupsTest : public ProgramSettingsTest {};

TEST_F(LookupsTest, ColoursFontsAndOptionsById) {
    CPublicData& data = *GetPublicData();
    ColorProperty colours[6];
    // Five ids equal their positions and the sixth, 44, sits at position 5, so both the direct hit
    // and the search in GetColorProperty are run.
    for (int i = 0; i < 6; ++i)
        SetColorEntry(colours[i], static_cast<WORD>(i == 5 ? 44 : i), 0, "c", &data.m_colorList);
    EXPECT_EQ(&colours[4], data.GetColorProperty(4));
    EXPECT_EQ(&colours[5], data.GetColorProperty(44));
    EXPECT_EQ(nullptr, data.GetColorProperty(45));
    auto* line = new ColorProperty(0, 0xFF, 1, 0, "指标线1");
    data.m_indicatorLineColors.Add(line);
    EXPECT_EQ(line, data.GetColorPropertyAt(0));
    // The list has one entry, so -1 and 1 are the nearest indexes outside it on either side.
    EXPECT_EQ(nullptr, data.GetColorPropertyAt(-1));
    EXPECT_EQ(nullptr, data.GetColorPropertyAt(1));

    FontProperty font;
    SetFontEntry(font, 2002, nullptr, "f", &data.m_fontList);
    EXPECT_EQ(&font, data.FindFontProperty(2002));
    EXPECT_EQ(nullptr, data.FindFontProperty(2003));

    // The results of new are not kept because the constructor enters the option in the list and
    // the map passed to it. The first number is the id for FindOptionById and the third argument
    // the key for FindSettingProperty.
    new ZovSettingProperty(4010, "值", 1234, 0, &data.m_optionList, 2, "2*2", &data.m_optionMap);
    new ZovSettingProperty(4011, "负", 1235, 0, &data.m_optionList, 2, " -7x", &data.m_optionMap);
    EXPECT_EQ(2, data.GetOptionInt(1234));
    EXPECT_EQ(-7, data.GetOptionInt(1235));
    EXPECT_EQ(0, data.GetOptionInt(999));
    EXPECT_EQ(CString("负"), data.FindOptionById(4011)->m_name);
    EXPECT_EQ(nullptr, data.FindOptionById(4099));
    EXPECT_EQ(data.FindOptionById(4010), data.FindSettingProperty(1234));
}

TEST_F(LookupsTest, FormulasFoldOnlyAsciiLetters) {
    CPublicData& data = *GetPublicData();
    EXPECT_EQ(nullptr, data.FindFormula("KDJ", FormulaKindIndicator));
    EXPECT_EQ(7, data.BuildHostContext());
    int marker = 0;
    // The extra pointer in the second call leaves the answer at 7.
    EXPECT_EQ(7, data.BuildHostContext({&marker}));
    void** context = data.GetHostContext();
    EXPECT_EQ(data.m_formulaTable, context[kHostFormulaTable]);
    EXPECT_EQ(&data.m_indicatorLineColors, context[kHostIndicatorLineColors]);
    EXPECT_EQ(static_cast<void*>(data.m_dataSource.get()), context[kHostDataSource]);
    EXPECT_NE(nullptr, context[kHostDataSource]);
    // The answer is a second way to the context and must lead to the same formula table as the
    // direct one.
    const CPtrArray* answered = HostContextOfAnswer(data.GetHostContextAnswer());
    ASSERT_NE(nullptr, answered);
    EXPECT_EQ(data.m_formulaTable, answered->GetAt(kHostFormulaTable));
    EXPECT_EQ(reinterpret_cast<void*>(static_cast<FormulaEventCallback>(&FormulaEventHandler)),
              context[kHostEventHandler]);

    CExpValue* kdj = makeFormulaValue("KDJ", FormulaKindIndicator);
    AddFormula(data.m_formulaTable, "KDJ", kdj);
    // The second byte of this GBK character is a lower-case letter: it must not be folded.
    CExpValue* gbk = makeFormulaValue("\xB0\x61X", FormulaKindIndicator);
    AddFormula(data.m_formulaTable, "\xB0\x61X", gbk);
    EXPECT_EQ(kdj->GetExpression(), data.FindFormula("kdj", FormulaKindIndicator));
    // The last letter differs in case and still matches, while the byte 0x61 inside the two-byte
    // character has to be found unchanged.
    EXPECT_EQ(gbk->GetExpression(), data.FindFormula("\xB0\x61x", FormulaKindIndicator));
    // The name exists, but under another kind, so it is not found.
    EXPECT_EQ(nullptr, data.FindFormula("kdj", 2));
    EXPECT_EQ(kdj->GetExpression()->GetParamMap(), data.GetFormulaParams("Kdj", FormulaKindIndicator));
}

TEST_F(LookupsTest, FormulaEventsKeepTheGlobalVariables) {
    CPublicData& data = *GetPublicData();
    // The test owns these values until it ends, so the events may list and unlist them but must
    // not free them.
    std::unique_ptr<CExpValue> macd(makeFormulaValue("MACD", FormulaKindIndicator));
    std::unique_ptr<CExpValue> rsi(makeFormulaValue("RSI", FormulaKindIndicator));
    std::unique_ptr<CExpValue> system(makeFormulaValue("SYS", 2));
    EXPECT_EQ(0, FormulaEventHandler(macd.get(), nullptr, nullptr, 'e'));
    EXPECT_EQ(1, FormulaEventHandler(macd.get(), nullptr, nullptr, '+'));
    EXPECT_EQ(1, FormulaEventHandler(macd.get(), nullptr, nullptr, '+'));
    // A repeated formula and one of kind 2 are both answered with 1, yet the count below stays at
    // one.
    EXPECT_EQ(1, FormulaEventHandler(system.get(), nullptr, nullptr, '+'));
    CMapVariabile* globals = data.GetGlobalVariables();
    EXPECT_EQ(1, globals->GetOrderCount());
    CString name;
    // With a single entry the neighbour in both directions is the entry itself, and the name is
    // matched without regard to case.
    EXPECT_EQ(CString("MACD"), data.GetAdjacentGlobalFormulaName(name, "macd", TRUE));
    EXPECT_EQ(CString("MACD"), data.GetAdjacentGlobalFormulaName(name, "macd", FALSE));
    FormulaEventHandler(rsi.get(), nullptr, nullptr, '+');
    EXPECT_EQ(CString("RSI"), data.GetAdjacentGlobalFormulaName(name, "MACD", TRUE));
    // RSI is the last of the two, so the step forward wraps round to MACD.
    EXPECT_EQ(CString("MACD"), data.GetAdjacentGlobalFormulaName(name, "RSI", TRUE));
    // A name that is not listed is answered with RSI, the entry at index 1, and not with an empty
    // text.
    EXPECT_EQ(CString("RSI"), data.GetAdjacentGlobalFormulaName(name, "none", TRUE));
    EXPECT_EQ(CString("RSI"), data.GetGlobalFormulaName(name, 1));
    EXPECT_EQ(CString(), data.GetGlobalFormulaName(name, 2));

    EXPECT_EQ(1, FormulaEventHandler(macd.get(), nullptr, nullptr, '-'));
    EXPECT_EQ(1, globals->GetOrderCount());
    // This event needs no formula and empties the whole order, from one entry to none.
    EXPECT_EQ(1, FormulaEventHandler(nullptr, nullptr, nullptr, 'd'));
    EXPECT_EQ(0, globals->GetOrderCount());
    // This event is given the formula itself and not the CExpValue around it. An indicator is
    // answered with 1, a formula of kind 2 or a null with 0.
    EXPECT_EQ(1, FormulaEventHandler(rsi->GetExpression(), nullptr, nullptr, '&'));
    EXPECT_EQ(0, FormulaEventHandler(system->GetExpression(), nullptr, nullptr, '&'));
    EXPECT_EQ(0, FormulaEventHandler(nullptr, nullptr, nullptr, '&'));
}

class BottomIndicatorListTest : public SettingsFolderTest {};

TEST_F(BottomIndicatorListTest, ASavedIndicatorGoesLastOnce) {
    StandInApp app;
    std::unique_ptr<CExpValue> rsi(makeFormulaValue("RSI", FormulaKindIndicator));
    std::unique_ptr<CExpValue> system(makeFormulaValue("SYS", 2));
    EXPECT_EQ(1, FormulaEventHandler(rsi->GetExpression(), nullptr, nullptr, '&'));
    EXPECT_EQ(CString("底部技术指标列表;RSI;"), app.GetProfileString("日线分析", "底部技术指标列表", ""))
        << "a missing list starts from the key's own text";
    // The stored "rsi" matches despite its case and is dropped, the empty item between the two
    // semicolons disappears, and RSI is added at the end.
    app.WriteProfileString("日线分析", "底部技术指标列表", "MACD;rsi;;KDJ");
    EXPECT_EQ(1, FormulaEventHandler(rsi->GetExpression(), nullptr, nullptr, '&'));
    EXPECT_EQ(CString("MACD;KDJ;RSI;"), app.GetProfileString("日线分析", "底部技术指标列表", ""));
    // A formula of kind 2 is refused and the stored list stays as it was.
    EXPECT_EQ(0, FormulaEventHandler(system->GetExpression(), nullptr, nullptr, '&'));
    EXPECT_EQ(CString("MACD;KDJ;RSI;"), app.GetProfileString("日线分析", "底部技术指标列表", ""));
}

class BlockConvenienceTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        // The demo markets come after the settings folder is set up, and are freed before it is
        // taken down.
        RegisterDemoMarkets();
    }
    void TearDown() override {
        FreeAllBourseInfo();
        SettingsFolderTest::TearDown();
    }
    StockUserInfo* stock(WORD market, const char* code) {
        const CodeInfo key = MakeCode(market, code);
        return GetStockUserInfo(&key, FALSE);
    }
};

TEST_F(BlockConvenienceTest, UpdatingKeepsRecordsOfMarketsNotLoaded) {
    const CodeInfo pufa = MakeCode(0x1101, "600000");
    const CodeInfo wanke = MakeCode(0x1201, "000002");
    // The market of this code stands for one that is not loaded, so the update has to carry its
    // record over as it is.
    const CodeInfo elsewhere = MakeCode(0x5101, "999999");
    platform::testing::WriteTestFile("Block\\自选商品.blk", lookupBlockBytes({elsewhere, pufa}));
    StockInfoArray given;
    given.Add(stock(0x1201, "000002"));
    given.Add(stock(0x1101, "600000"));
    // The file already holds two codes. The given 600000 is among them and keeps its place, 000002
    // is appended, and the answer is the resulting three records.
    EXPECT_EQ(3, data().UpdateBlockStocks("", &given, TRUE));
    EXPECT_EQ(lookupBlockBytes({elsewhere, pufa, wanke}), ReadSettingsTestFile(GetBlockFilePath("自选商品")));
    StockInfoArray gone;
    gone.Add(stock(0x1101, "600000"));
    // FALSE removes the given stock, leaving two records in their former order.
    EXPECT_EQ(2, data().UpdateBlockStocks("", &gone, FALSE));
    EXPECT_EQ(lookupBlockBytes({elsewhere, wanke}), ReadSettingsTestFile(GetBlockFilePath("自选商品")));
    EXPECT_EQ(0, data().UpdateBlockStocks("", &*std::make_unique<StockInfoArray>(), TRUE));

    WriteIniString("行业", "自选商品", "", GetBlockFolder() + "block.def");
    platform::testing::WriteTestFile("Block\\UsrDefblock.def", "[行业]\r\n其他=\r\n");
    CStringArray found;
    const CString group = "行业";
    // Both definition files have this group, but one listed block holds the stock, so the answer
    // is 1 with the group and also with no group.
    EXPECT_EQ(1, data().FindBlocksWithStock(stock(0x1201, "000002"), &found, &group));
    CStringArray everywhere;
    EXPECT_EQ(1, data().FindBlocksWithStock(stock(0x1201, "000002"), &everywhere, nullptr));
    EXPECT_EQ(CString("自选商品"), everywhere[0]);
}

TEST_F(BlockConvenienceTest, AppendingManyReadsTheBlockOnce) {
    std::vector<CodeInfo> many;
    // The codes run from 100000 to 104999 with no duplicates.
    for (int i = 0; i < 5000; ++i)
        many.push_back(MakeCode(0x5101, std::to_string(100000 + i)));
    platform::testing::WriteTestFile("Block\\大.blk", lookupBlockBytes(many));
    StockInfoArray given;
    for (int i = 0; i < 2000; ++i)
        given.Add(stock(0x1101, "600000"));
    // The 2000 given pointers all name one stock, so the file grows by a single record, to 5001
    // records or 40012 bytes.
    EXPECT_EQ(2000, data().UpdateBlockStocks("大", &given, TRUE));
    EXPECT_EQ(4u + 5001u * 8u, ReadSettingsTestFile(GetBlockFilePath("大")).size());
}

TEST(HostContextToolImagesTest, TheShippedStripBecomesSixteenPixelPictures) {
    std::ifstream shipped(LMR_RUNTIME_DIR "/res/28601.bmp", std::ios::binary);
    ASSERT_TRUE(shipped.good());
    const std::string strip((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // The strip has to be in the test folder before BuildHostContext runs, since that call makes
    // the pictures.
    platform::testing::WriteTestFile("res/28601.bmp", strip);
    LONG stripWidth = 0;
    // A BMP starts with a 14-byte file header and the 4-byte size of the next header, which puts
    // the width at byte 18. memcpy reads it without needing alignment.
    std::memcpy(&stripWidth, strip.data() + 18, sizeof stripWidth);

    auto data = std::make_unique<CPublicData>();
    data->BuildHostContext();
    auto* images = static_cast<CImageList*>(data->GetHostContext()[kHostToolImages]);
    ASSERT_NE(nullptr, images);
    // Each picture takes 16 pixels of the strip, so a strip 320 pixels wide would give 20.
    EXPECT_EQ(stripWidth / 16, images->GetImageCount());
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy);
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);
}
