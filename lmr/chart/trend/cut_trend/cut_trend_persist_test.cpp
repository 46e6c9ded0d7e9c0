// The trend pane in a page file: shown lines and the main figures' formulas come back; an older
// page file has no formulas; ids outside the line table are dropped and short records refused.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/formula/formula_definition.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

class TrendPageFileTest : public TrendPaneTest {
protected:
    // The page-file version is shared by every pane, and the tests lower it to 2, so it is set
    // back to 7 before the base tears down.
    void TearDown() override {
        SetPageFileVersion(7);
        TrendPaneTest::TearDown();
    }
    // The version has to be set before storing, because Serialize asks for it to decide whether
    // formulas are written.
    static std::vector<BYTE> Store(CCutStockTrend& pane, WORD version) {
        SetPageFileVersion(version);
        return StoredBytes(pane);
    }
    // Loads the bytes into the pane; false when the archive refused them.
    static bool Load(CCutStockTrend& pane, const std::vector<BYTE>& bytes, WORD version) {
        SetPageFileVersion(version);
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Writing leaves the position at the end, so the file is rewound before the archive reads
        // it.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        return !RaisesArchiveException([&] { pane.Serialize(ar); });
    }
    static std::vector<WORD> Ids(const CCutStockTrend& pane) { return pane.lineMap.AllIds(); }
};

} // namespace

TEST_F(TrendPageFileTest, TheFiveFiguresKeepTheirFormulasFromVersionThreeOn) {
    kline_testing::FormulaEngine engine;
    auto pane = MakePane();
    const std::vector<CDrawTechKLine*> figures = pane->StoredFigures();
    ASSERT_EQ(5u, figures.size());
    std::vector<CExpression*> formulas;
    for (size_t i = 0; i < figures.size(); ++i) {
        // Names TF0 to TF4 give each figure a formula of its own, so a formula restored to the
        // wrong figure fails the comparison below.
        const CString name = CString("TF") + static_cast<char>('0' + i);
        CExpression* formula = engine.Register(name, "X:C;");
        ASSERT_NE(nullptr, formula) << engine.lastError;
        formulas.push_back(formula);
        figures[i]->SetIndicatorByName("", formula);
        ASSERT_EQ(formula, CCutStockTrend::GetFigureFormula(figures[i]));
    }
    pane->lineMap.AddLines({5, 26});
    const std::vector<BYTE> bytes = Store(*pane, 7);

    // The new pane has to find the formulas by name and kind, and they must be the very objects
    // registered with the engine.
    auto loaded = MakePane();
    ASSERT_TRUE(Load(*loaded, bytes, 7));
    EXPECT_EQ(Ids(*pane), Ids(*loaded));
    const std::vector<CDrawTechKLine*> back = loaded->StoredFigures();
    for (size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(formulas[i], CCutStockTrend::GetFigureFormula(back[i])) << i;

    // Stored and loaded as version 2, the record ends after the line ids, so it is shorter and
    // leaves the new pane's figures without formulas.
    const std::vector<BYTE> old = Store(*pane, 2);
    EXPECT_LT(old.size(), bytes.size());
    auto plain = MakePane();
    ASSERT_TRUE(Load(*plain, old, 2));
    EXPECT_EQ(Ids(*pane), Ids(*plain));
    for (CDrawTechKLine* figure : plain->StoredFigures())
        EXPECT_EQ(nullptr, CCutStockTrend::GetFigureFormula(figure));
}

TEST_F(TrendPageFileTest, ForeignIdsAreDroppedAndOverrunsRefused) {
    auto pane = MakePane();
    const std::vector<BYTE> stored = Store(*pane, 2);
    // A version 2 record ends with the id count in 4 bytes and then 2 bytes an id. With two ids
    // the count starts 8 bytes before the end.
    const size_t idsAt = stored.size() - 4 - 2 * Ids(*pane).size();
    // Keeps the base's bytes and replaces the id list. The count is written apart from the ids, so
    // it can disagree with them.
    const auto withIds = [&](int count, std::vector<WORD> ids) {
        std::vector<BYTE> bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(idsAt));
        bytes.resize(idsAt + 4 + 2 * ids.size());
        WriteField<int>(bytes.data(), idsAt, count);
        for (size_t i = 0; i < ids.size(); ++i)
            WriteField<WORD>(bytes.data(), idsAt + 4 + 2 * i, ids[i]);
        return bytes;
    };
    struct Case {
        const char* what;
        int count;
        std::vector<WORD> ids;
        bool loads;
        std::vector<WORD> kept;
    };
    // Loading adds to the lines a new pane already shows, which is why 0 and 26 are expected
    // beside 3 and 28. Id 28 is kept and 29 dropped, so the table ends at 28.
    const Case cases[] = {
        {"ids beyond the table", 4, {3, 29, 40000, 28}, true, {0, 3, 26, 28}},
        {"count beyond the record", 9, {3, 4}, false, {}},
        {"negative count", -1, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = MakePane();
        EXPECT_EQ(c.loads, Load(*loaded, withIds(c.count, c.ids), 2));
        // A refused load is not compared: with a count of 9, ids 3 and 4 are already added when
        // the third read fails.
        if (c.loads) {
            EXPECT_EQ(c.kept, Ids(*loaded));
        }
    }
}

} // namespace trend_testing
