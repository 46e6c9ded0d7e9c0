/*
 * Checks the listing parser on small malformed texts, then takes the real listing through parser,
 * writer and library loader. The fixture supplies a host window for the trees and formula tables
 * of its own, which the loader fills from the written files. A last test looks only at the parsed
 * listing, for names that have to be present and one exact source.
 */
#include "tools/shipped_formulas/formula_listing.h"
#include "tools/shipped_formulas/shipped_formula_writer.h"

#include <gtest/gtest.h>

#include "formix/tree/formula_file_io.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/scoped_formula_tables.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/base/gbk.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace pt = platform::testing;

// A file that cannot be opened gives empty text, which parses without error into no kinds; the
// count check in the loading test then catches it.
std::string ListingText() {
    std::ifstream in(LMR_SHIPPED_LISTING, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number is that of the line where the fault shows: a formula left open is reported at the
// last line read, here 4, since the final line end starts no further line.
TEST(FormulaListingTest, MalformedListingsNameTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"group G\n", "line 1: a group outside a kind"},
        {"kind T 1\nformula A\n", "line 2: a formula outside a group"},
        {"kind T 1\ngroup G\nformula A\nparam N x 1 2\n", "line 4: param NAME CURRENT MIN MAX"},
        {"kind T 1\ngroup G\nformula A\nA:C;\n", "line 4: the last formula has no end"},
        {"kind T 1\ngroup G\nformula A\nend\n", "line 4: a formula without source"},
        {"kind T\n", "line 1: kind TITLE VALUE"},
        {"what\n", "line 1: kind, group or formula expected"},
    };
    // Fresh kinds for each case, because the parser appends to the vector and does not clear it on
    // failure.
    for (const auto& c : cases) {
        std::vector<ListedKind> kinds;
        std::string error;
        EXPECT_FALSE(ParseFormulaListing(c.text, kinds, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// The shipped files as the formula library reads them back: each kind's tree loaded from its files,
// every formula found in the shared map and compiled there.
class ShippedFormulasTest : public pt::WindowTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the host
    // window.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    }
    void TearDown() override {
        parent.DestroyWindow();
    }

    // Separate from the tables the writer makes for itself, so a formula found here was put in by
    // LoadKind. Declared before the window, they are also destroyed after it.
    ScopedFormulaTables tables;
    CWnd parent;
};

TEST_F(ShippedFormulasTest, EveryKindLoadsBackAndEveryFormulaCompiles) {
    std::vector<ListedKind> kinds;
    std::string error;
    ASSERT_TRUE(ParseFormulaListing(ListingText(), kinds, error)) << error;
    ASSERT_EQ(kinds.size(), 4u);
    ASSERT_TRUE(WriteShippedFormulas(kinds, error)) << error;
    // The writer's maps are gone: what follows comes from the files alone.
    int formulas = 0;
    for (const ListedKind& kind : kinds) {
        CTreeCtrlFormula tree(kind.title.c_str());
        ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 300, 300), &parent, 1000));
        // Fills both the tree and the table: the checks below look each formula up in the table by
        // name and kind, and in the tree by group and name.
        tree.LoadKind(tables[kFormulaTable], kind.title.c_str(), static_cast<BYTE>(kind.kind));
        EXPECT_TRUE(FormulaFileExists(FormulaUserFilePath(kind.title.c_str()))) << "the empty user group's file";
        EXPECT_NE(tree.FindGroup("自定义", tree.FindRoot(kind.title.c_str())), nullptr);
        for (const ListedGroup& group : kind.groups) {
            for (const ListedFormula& listed : group.formulas) {
                ++formulas;
                CValue* value = nullptr;
                ASSERT_TRUE(LookupFormula(tables[kFormulaTable], listed.name.c_str(), static_cast<BYTE>(kind.kind),
                                          value))
                    << listed.name;
                // The cast relies on the formula table's entries being CExpValue, the type the
                // writer adds.
                CExpression* formula = static_cast<CExpValue*>(value)->GetExpression();
                EXPECT_EQ(formula->GetParamCount(), static_cast<int>(listed.params.size())) << listed.name;
                EXPECT_EQ(formula->description, listed.description.c_str());
                // Compiles a copy from the source text read back, so the check does not run
                // Compile on the table's own formula; 0 means success, as in the writer.
                CExpression compiled;
                compiled.CopyFrom(formula);
                EXPECT_EQ(compiled.Compile(formula->sourceText), 0) << listed.name;
                EXPECT_NE(tree.FindFormulaItem(listed.name.c_str(), tree.FindGroup(group.name.c_str(), nullptr)),
                          nullptr)
                    << listed.name;
            }
        }
        tree.DestroyWindow();
    }
    // Guards against a listing with kinds but few or no formulas, for which the loops above would
    // pass while checking little.
    EXPECT_GT(formulas, 20);
}

TEST_F(ShippedFormulasTest, TheNamesTheChartsLookUpAreShipped) {
    std::vector<ListedKind> kinds;
    std::string error;
    ASSERT_TRUE(ParseFormulaListing(ListingText(), kinds, error)) << error;
    std::vector<std::string> indicators;
    // Only the first kind is searched, so the listing has to keep the charts' indicators in its
    // first kind.
    for (const ListedGroup& group : kinds[0].groups)
        for (const ListedFormula& formula : group.formulas)
            indicators.push_back(formula.name);
    for (const char* name : {"MA", "VOL", "MACD", "KDJ", "RSI", "OPI", "TLFX"})
        EXPECT_NE(std::find(indicators.begin(), indicators.end(), name), indicators.end()) << name;
    // The arbitrage formula's shape: a name, ":", then a quoted code and its series after "$".
    for (const ListedGroup& group : kinds[0].groups) {
        // A missing TLFX would pass this loop unnoticed; the name check above reports that case.
        for (const ListedFormula& formula : group.formulas) {
            if (formula.name == "TLFX") {
                // The parsed source is GBK, so the literal has to be GBK bytes too for the two to
                // match.
                EXPECT_EQ(formula.source, "浦发银行:\"600000$CLOSE\";");
            }
        }
    }
}

} // namespace
