/*
 * Exercises formula definitions through their whole life: defaults, parameters, copying,
 * importing, nesting, searching, ownership and finally calculation. Most cases start from a shared
 * three-parameter MACD definition, change or copy it, and compare its public fields. Import cases
 * build a small binary record in memory instead. Raw pointers handed to a formula or reference
 * become its property, so the tree and parameter helpers allocate with new and leave deletion to
 * the receiver.
 */
#include "common/formula/expression_node.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/output_line.h"
#include "common/formula/symbol_table.h"
#include "common/formula/tav_express.h"
#include "common/formula/value_kinds.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The returned object has no owner yet. Callers here pass it straight to AddParam, which takes it
// over when both the name and the value are accepted.
CNumericValue* Param(double current, double minimum, double maximum) {
    auto* value = new CNumericValue;
    value->SetCurrent(current);
    value->SetMinimum(minimum);
    value->SetMaximum(maximum);
    return value;
}

// Names come back in definition order. A formula without parameters has a null map, which ends the
// loop at once and yields an empty list.
std::vector<CString> ParamNames(const CExpression& formula) {
    std::vector<CString> names;
    CMapVariabile* params = formula.GetParamMap();
    for (INT_PTR i = 0; params && i < params->GetOrderCount(); ++i)
        names.push_back(params->GetOrderAt(i)->name);
    return names;
}

// MACD-like source formula with three parameters.
std::unique_ptr<CExpression> Macd() {
    auto formula = std::make_unique<CExpression>();
    formula->name = "MACD";
    formula->kind = FormulaKindIndicator;
    formula->flags = 0x1 | FormulaOwnFigure;
    // Both texts are set because different operations read them: CopyFrom is checked against
    // sourceText, BuildFromSource against expressionText.
    formula->sourceText = "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);";
    formula->expressionText = "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);";
    formula->description = "平滑异同平均";
    formula->notes = "用法";
    formula->paramWizard = "精灵";
    formula->password = "secret";
    formula->extraText = "extra";
    formula->disabledPeriods = PeriodTicks;
    formula->defaultPeriod = PeriodWeek;
    formula->AddParam("SHORT", Param(12, 2, 200));
    formula->AddParam("LONG", Param(26, 2, 200));
    // The fraction is deliberate: ParamValuesText prints 9.7 as 9, so the expected "12,26,9" shows
    // that values are cut to integers rather than rounded.
    formula->AddParam("MID", Param(9.7, 2, 200));
    return formula;
}

TEST(FormulaDefinitionTest, NewFormulasHaveTheDefaults) {
    CExpression plain;
    CExpression withPointers(&plain, &plain, &plain);
    // Both constructors must give the same defaults. The pointer arguments must not cause a
    // parameter or variable map to be created.
    for (const CExpression* formula : {&plain, &withPointers}) {
        EXPECT_EQ(formula->flags, 16u);
        EXPECT_EQ(formula->defaultPeriod, 64);
        EXPECT_EQ(formula->disabledPeriods, 0);
        EXPECT_EQ(formula->kind, 0);
        EXPECT_EQ(formula->cursor, 0);
        EXPECT_EQ(formula->GetParamMap(), nullptr);
        EXPECT_EQ(formula->varMap, nullptr);
        EXPECT_EQ(formula->name, "");
    }
    EXPECT_EQ(plain.GetBoundDataSource(), nullptr);
    // A data source link is the address of a pointer, so the formula reads whatever that slot
    // currently holds. The cast only provides a recognisable non-null address to compare.
    CUODataSource* slot = reinterpret_cast<CUODataSource*>(&plain);
    plain.SetDataSourceLink(&slot);
    EXPECT_EQ(plain.GetBoundDataSource(), reinterpret_cast<CUODataSource*>(&plain));
}

TEST(FormulaDefinitionTest, AddParamNormalisesAndRefusesEmptyItems) {
    CExpression formula;
    auto value = std::make_unique<CNumericValue>();
    // An empty name, a null name and a null value are each refused before any map is created. The
    // unique_ptr therefore still owns the value and can offer it again below.
    formula.AddParam("", value.get());
    formula.AddParam(nullptr, value.get());
    formula.AddParam("N", nullptr);
    EXPECT_EQ(formula.paramMap, nullptr) << "the value stays with the caller";

    // An accepted item belongs to the formula, hence release. Blanks are trimmed and full-width
    // capitals and digits become ASCII, so " Ｎ1 " is stored as "N1" and "Ｍ２" as "M2", while the
    // full-width lowercase "ｍ" stays as it is.
    formula.AddParam(" Ｎ1 ", value.release());
    formula.AddParam("ｍ", Param(1, 0, 2));
    formula.AddParam("Ｍ２", Param(1, 0, 2));
    EXPECT_EQ(ParamNames(formula), (std::vector<CString>{"N1", "ｍ", "M2"}));
}

TEST(FormulaDefinitionTest, CopyFromTakesTheDefinitionAndFreshParameters) {
    std::unique_ptr<CExpression> source = Macd();

    CExpression untouched;
    untouched.name = "KEEP";
    CExpression nameless;
    // The kind is set so that a copy from this nameless source would show. It is ignored just like
    // a null source, and the target keeps kind 0 and flags 16.
    nameless.kind = FormulaKindSystem;
    untouched.CopyFrom(&nameless);
    untouched.CopyFrom(nullptr);
    EXPECT_EQ(untouched.kind, 0);
    EXPECT_EQ(untouched.flags, 16u);

    CExpression copy;
    // The target starts with its own expression and a parameter to show the difference: the
    // expression text survives the copy, while OLD is replaced by the source's three parameters.
    copy.expressionText = "own";
    copy.AddParam("OLD", Param(1, 0, 2));
    copy.CopyFrom(source.get());
    EXPECT_EQ(copy.name, "MACD");
    EXPECT_EQ(copy.kind, FormulaKindIndicator);
    EXPECT_EQ(copy.flags, source->flags);
    EXPECT_EQ(copy.password, "secret");
    EXPECT_EQ(copy.extraText, "extra");
    EXPECT_EQ(copy.defaultPeriod, PeriodWeek);
    EXPECT_EQ(copy.disabledPeriods, PeriodTicks);
    EXPECT_EQ(copy.expressionText, "own");
    // The copied source text ends in two additional NUL characters that count towards its length,
    // so comparing it with the plain text would fail.
    EXPECT_EQ(copy.sourceText, source->sourceText + CString('\0', 2));
    EXPECT_EQ(copy.sourceText.GetLength(), source->sourceText.GetLength() + 2);
    EXPECT_EQ(ParamNames(copy), (std::vector<CString>{"SHORT", "LONG", "MID"}));
    // The map must be a separate object, since both formulas free their own when they are
    // destroyed.
    EXPECT_NE(copy.paramMap, source->paramMap);
    EXPECT_EQ(CExpression::ParamValuesText(&copy), "12,26,9");

    // Only an empty name is filled from the source; a target that already has one keeps it.
    untouched.CopyFrom(source.get());
    EXPECT_EQ(untouched.name, "KEEP") << "an own name is kept";

    // Copying a formula onto itself must not discard the parameters before they have been read.
    source->CopyFrom(source.get());
    EXPECT_EQ(CExpression::ParamValuesText(source.get()), "12,26,9");
}

TEST(FormulaDefinitionTest, CompileCopyOfGivesANamelessFormulaATreeOfItsOwn) {
    CExpression source;
    source.AddParam("N", Param(3, 1, 10));
    // Compile returns the number of errors, so 0 means that a tree is available to copy.
    ASSERT_EQ(source.Compile("X:N*2+1;"), 0);

    CExpression copy;
    // A null source and the formula itself are both answered with -1, which is distinct from a
    // successful 0.
    EXPECT_EQ(copy.CompileCopyOf(nullptr), -1);
    EXPECT_EQ(copy.CompileCopyOf(&copy), -1);
    ASSERT_EQ(copy.CompileCopyOf(&source), 0);
    ASSERT_NE(copy.root, nullptr);
    // The source needs no name here, unlike in CopyFrom. Separate trees and maps let either
    // formula be destroyed without affecting the other.
    EXPECT_NE(copy.root, source.root);
    EXPECT_NE(copy.paramMap, source.paramMap);
    EXPECT_EQ(CExpression::ParamValuesText(&copy), "3");
    EXPECT_EQ(CExpression::ParamValuesText(&source), "3") << "the source keeps its parameters";
}

// A foreign record laid out as the import reads it: type at 4, then the counted blocks.
struct ImportFixture {
    std::vector<BYTE> record = std::vector<BYTE>(8);
    std::vector<BYTE> a, b, c, d;
    TavParam params[2]{};
    CPtrArray list;
    TavExpress express;

    // Builds a four-byte length followed by the text without a terminator. "X:CLOSE;" gives a
    // block of 12 bytes whose length field is 8.
    static std::vector<BYTE> Counted(const std::string& text) {
        std::vector<BYTE> block(4 + text.size());
        LONG length = static_cast<LONG>(text.size());
        std::memcpy(block.data(), &length, 4);
        std::memcpy(block.data() + 4, text.data(), text.size());
        return block;
    }

    // The express structure stores raw pointers into this object's vectors and list, so the
    // fixture must stay alive and in place during the import.
    explicit ImportFixture(LONG type) {
        std::memcpy(record.data() + 4, &type, 4);
        a = Counted("描述");
        b = Counted("X:CLOSE;");
        c = Counted("注释");
        std::string wizard = "精灵文本";
        // The wizard block differs from the others: its length stands at offset 9 and its text at
        // offset 13. The length is written with memcpy because offset 9 is not aligned for a LONG.
        d.assign(13 + wizard.size(), 0);
        LONG nine = 9, length = static_cast<LONG>(wizard.size());
        std::memcpy(d.data(), &nine, 4);
        std::memcpy(d.data() + 9, &length, 4);
        std::memcpy(d.data() + 13, wizard.data(), wizard.size());
        // The first three numbers are minimum, maximum and value, as the import test reads them
        // back: 1, 100 and 14.
        params[0] = {1, 100, 14, {}, "N"};
        // An entry with an empty name must be skipped by the import, leaving N as the only
        // parameter.
        params[1] = {0, 5, 2, {}, ""};
        list.Add(&params[0]);
        list.Add(&params[1]);
        express = {record.data(), &list, a.data(), b.data(), c.data(), d.data(), nullptr};
    }
};

TEST(FormulaDefinitionTest, ImportFromMapsRecordTypesToKinds) {
    // Types 3 and 4 share kind 1 and differ only in their flags, 8 and 16. The unlisted type 9
    // falls back to kind 0 without flags.
    struct {
        LONG type;
        BYTE kind;
        DWORD flags;
    } cases[] = {{0, 2, 0}, {1, 4, 0}, {2, 0, 0}, {3, 1, 8}, {4, 1, 16}, {5, 8, 0}, {9, 0, 0}};
    for (const auto& c : cases) {
        ImportFixture fixture(c.type);
        CExpression formula;
        formula.name = "IMP";
        formula.password = "p";
        formula.ImportFrom(&fixture.express);
        EXPECT_EQ(formula.kind, c.kind) << c.type;
        EXPECT_EQ(formula.flags, c.flags) << c.type;
    }

    ImportFixture fixture(4);
    CExpression formula;
    formula.name = "IMP";
    formula.password = "p";
    // Importing keeps the name set beforehand but clears the password. The four blocks arrive as
    // description, source text, notes and wizard text, and the source text gains two trailing NULs
    // as it does in CopyFrom.
    formula.ImportFrom(&fixture.express);
    EXPECT_EQ(formula.name, "IMP");
    EXPECT_EQ(formula.password, "");
    EXPECT_EQ(formula.defaultPeriod, 0);
    EXPECT_GBK_EQ(formula.description, "描述");
    EXPECT_GBK_EQ(formula.notes, "注释");
    EXPECT_GBK_EQ(formula.paramWizard, "精灵文本");
    EXPECT_EQ(formula.sourceText, CString("X:CLOSE;") + CString('\0', 2));
    ASSERT_EQ(ParamNames(formula), std::vector<CString>{"N"});
    auto* n = static_cast<CNumericValue*>(formula.paramMap->GetOrderAt(0));
    EXPECT_EQ(n->GetValue(nullptr), 14);
    EXPECT_EQ(n->GetMinimum(), 1);
    EXPECT_EQ(n->GetMaximum(), 100);

    CExpression empty;
    empty.ImportFrom(nullptr);
    // A default-constructed record is ignored just like null, so the new formula keeps its initial
    // flags of 16.
    TavExpress headless;
    empty.ImportFrom(&headless);
    EXPECT_EQ(empty.flags, 16u);
}

TEST(FormulaDefinitionTest, BuildFromSourceMakesAnInstance) {
    std::unique_ptr<CExpression> referenced = Macd();
    CExpression owner;
    CExpression instance;
    // Without an owner nothing is built, although the referenced formula is valid.
    instance.BuildFromSource(nullptr, referenced.get());
    EXPECT_EQ(instance.kind, 0);

    // The old description must disappear: an instance takes kind, flags, expression and parameters
    // from the referenced formula, but not its description, password or default period.
    instance.description = "gone";
    instance.BuildFromSource(&owner, referenced.get());
    EXPECT_EQ(instance.kind, FormulaKindIndicator);
    EXPECT_EQ(instance.flags, referenced->flags);
    EXPECT_EQ(instance.sourceText, referenced->expressionText + CString('\0', 2));
    EXPECT_EQ(instance.description, "");
    EXPECT_EQ(instance.password, "");
    EXPECT_EQ(instance.defaultPeriod, 0);
    EXPECT_EQ(CExpression::ParamValuesText(&instance), "12,26,9");
}

TEST(FormulaDefinitionTest, BlocksSeeTheirParentsTables) {
    std::unique_ptr<CExpression> top = Macd();
    CUODataSource* slot = nullptr;
    top->SetDataSourceLink(&slot);
    top->AddVariable("dif", new CNumericValue);
    CExpression block(nullptr, nullptr, nullptr);
    // Attaching discards the block's own parameter. Its map becomes null and lookups go to the
    // parent's map, so the count is 3 rather than 1.
    block.AddParam("OWN", Param(1, 0, 2));
    block.AttachToParent(top.get(), nullptr);
    CExpression inner;
    // With two levels of nesting, the root must be the outermost formula and not the direct
    // parent. The outermost formula itself reports null.
    inner.AttachToParent(&block, nullptr);

    EXPECT_EQ(block.paramMap, nullptr);
    EXPECT_EQ(block.GetParamMap(), top->paramMap);
    EXPECT_EQ(block.parentVarMap, top->varMap);
    EXPECT_EQ(block.GetParamCount(), 3);
    EXPECT_EQ(block.kind, FormulaKindIndicator);
    EXPECT_EQ(block.dataSourceLink, &slot);
    EXPECT_EQ(inner.GetRootFormula(), top.get());
    EXPECT_EQ(top->GetRootFormula(), nullptr);
    // AddVariable stores names in capitals, so "dif" is found as "DIF".
    EXPECT_EQ(top->varMap->GetOrderAt(0)->name, "DIF");
}

// A + 2 * B: a small tree whose nodes own name texts.
nodElement* SmallTree() {
    // The product is built first and becomes the right child of the sum. Whoever receives the sum
    // node must free all five nodes.
    auto* product = new nodElement;
    product->op = OpMultiply;
    product->left = new nodElement;
    product->left->SetNumber(2);
    product->right = new nodElement;
    product->right->SetName("B");
    auto* sum = new nodElement;
    sum->op = OpAdd;
    sum->left = new nodElement;
    sum->left->SetName("A");
    sum->right = product;
    return sum;
}

// Run under the leak checker: every tree a formula was given is freed exactly once.
TEST(FormulaDefinitionTest, FormulasFreeTheTreesTheyOwn) {
    std::unique_ptr<CExpression> top = Macd();
    top->root = SmallTree();
    CExpression block;
    block.AttachToParent(top.get(), SmallTree());
    // Attaching the tree the block already holds must not free it. Attaching a different tree
    // afterwards must free the old one.
    block.AttachToParent(top.get(), block.root);
    block.AttachToParent(top.get(), SmallTree());
    EXPECT_EQ(block.root->op, OpAdd);

    CExpression copy;
    copy.root = SmallTree();
    // CopyFrom frees the target's tree and does not clone the source's, so the copy has no tree
    // until it is compiled again.
    copy.CopyFrom(top.get());
    EXPECT_EQ(copy.root, nullptr);

    CExpValue compiled(Macd().release());
    // A tree in root is enough for the reference to treat its formula as compiled.
    compiled.GetExpression()->root = SmallTree();
    EXPECT_EQ(compiled.GetCompiledExpression(), compiled.GetExpression());
    FreeTree(nullptr);
}

TEST(FormulaDefinitionTest, ParameterTexts) {
    EXPECT_EQ(CExpression::ParamValuesText(nullptr), "");
    CExpression none;
    EXPECT_EQ(CExpression::ParamValuesText(&none), "");
    EXPECT_EQ(none.GetCalcParamPrompt().GetSize(), 0);

    CExpression formula;
    formula.AddParam("N", Param(14, 1, 100));
    formula.AddParam("M", Param(1, 0.5, 2.25));
    // The prompt consists of a heading plus one line for each parameter, here 1 + 2 = 3. Parameter
    // numbers start at 1 and limits keep their fractions, as in 0.5-2.25. Without parameters even
    // the heading is left out.
    CStringArray& lines = formula.GetCalcParamPrompt();
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_GBK_EQ(lines[0], " 请设置计算参数：");
    EXPECT_EQ(lines[1], "N:Param#1(1-100)");
    EXPECT_EQ(lines[2], "M:Param#2(0.5-2.25)");

    CExpression holder;
    EXPECT_EQ(holder.GetFirstEntryParamText(), "");
    holder.AddVariable("A", new CNumericValue);
    EXPECT_EQ(holder.GetFirstEntryParamText(), "") << "the first entry holds no formula";
    CExpression withReference;
    // The text comes from the formula held by the first variable, not from the holder's own
    // parameters.
    withReference.AddVariable("REF", new CExpValue(Macd().release()));
    EXPECT_EQ(withReference.GetFirstEntryParamText(), "12,26,9");
}

TEST(FormulaDefinitionTest, KindAndFlagCodes) {
    // Kinds are matched as whole values and not bit by bit: 16 gives 27 and 1 gives 7, but 17
    // gives 9, while the combination 3 gets the same 7 as kind 0.
    struct {
        BYTE kind;
        int code;
    } cases[] = {{0, 7}, {1, 7}, {2, 3}, {4, 4}, {8, 8}, {16, 27}, {17, 9}, {3, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(KindCode(c.kind), c.code) << int(c.kind);
    CExpression formula;
    EXPECT_EQ(formula.FlagCode(), 4);
    // With flags 16 the code is 4. Adding 0x1 makes them 17 and the code 3, so the 0x1 bit takes
    // precedence.
    formula.SetFlag(0x1);
    EXPECT_EQ(formula.FlagCode(), 3);
    EXPECT_EQ(formula.TestFlag(FormulaOwnFigure), FormulaOwnFigure);
    formula.ClearFlag(FormulaOwnFigure);
    EXPECT_EQ(formula.GetFlags(), 0x1u);
}

TEST(FormulaDefinitionTest, FiltersSearchTheChosenTexts) {
    std::unique_ptr<CExpression> formula = Macd();
    formula->notes = "use with kdj";
    // The flags combine a kind with the texts to search. The kind must fit and at least one text
    // must be chosen, which is why the last row misses. Lowercase "kdj" in the notes is found by
    // "KDJ", and exact is set only for the complete name.
    struct {
        const char* search;
        DWORD flags;
        bool hit;
        int exact;
    } cases[] = {
        {"MAC", FormulaKindIndicator | SearchName, true, 0},
        {"MACD", FormulaKindIndicator | SearchName, true, 1},
        {"MACD", FormulaKindSystem | SearchName, false, 0},
        {"KDJ", FormulaKindIndicator | SearchName, false, 0},
        {"KDJ", FormulaKindIndicator | SearchName | SearchNotes, true, 0},
        {"EMA(CLOSE", FormulaKindIndicator | SearchExpression, true, 0},
        {"MACD", FormulaKindIndicator, false, 0},
    };
    for (const auto& c : cases) {
        int exact = 0;
        EXPECT_EQ(formula->MatchFilter({c.search, &exact, c.flags}), c.hit) << c.search << " " << c.flags;
        EXPECT_EQ(exact, c.exact) << c.search << " " << c.flags;
    }

    CString out;
    // Unlike MatchFilter, DescribeMatch finds this indicator even though the system kind is
    // requested. The text it builds covers all the descriptive parts, not just the ones searched.
    EXPECT_TRUE(formula->DescribeMatch({"KDJ", &out, FormulaKindSystem | SearchNotes}));
    EXPECT_FALSE(formula->DescribeMatch({"KDJ", &out, SearchName}));
    EXPECT_GBK_EQ(out, "1MACD公式全名平滑异同平均公式描述use with kdj公式注释精灵参数精灵"
                       "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);公式表达式");

    CExpValue value(Macd().release());
    CString described;
    EXPECT_EQ(value.IsMatch("MACD", described, SearchName), 1);
    // In GBK each Chinese character takes two bytes, so the prefix is 5 + 4 = 9 bytes long.
    EXPECT_GBK_EQ(described.Left(9), "1MACD公式");
}

TEST(FormulaDefinitionTest, TokensAndPassword) {
    // Empty tokens between delimiters are dropped, and the separator follows every token including
    // the last. A null separator simply joins the tokens.
    EXPECT_EQ(CExpression::JoinTokens("a,,b;c", ",;", "|"), "a|b|c|");
    EXPECT_EQ(CExpression::JoinTokens(",a b,", ", ", nullptr), "ab");
    EXPECT_EQ(CExpression::JoinTokens(nullptr, ",", "|"), "");

    CExpression formula;
    formula.password = "密码1";
    EXPECT_EQ(formula.CheckPassword("密码1"), 1);
    // The password must match completely; a correct beginning is not enough.
    EXPECT_EQ(formula.CheckPassword("密码"), 0);
    EXPECT_EQ(formula.CheckPassword(nullptr), 0);
}

TEST(FormulaDefinitionTest, ReferenceValueStates) {
    CExpValue empty;
    EXPECT_EQ(empty.flags, ValueIsExpValue);
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_TRUE(IsMissing(empty.GetValue(nullptr)));
    EXPECT_EQ(empty.GetCompiledExpression(), nullptr);

    std::unique_ptr<CExpression> source = Macd();
    empty.CopyFrom(source.get());
    ASSERT_NE(empty.GetExpression(), nullptr);
    EXPECT_EQ(empty.GetText(), "1MACD");
    EXPECT_TRUE(IsMissing(empty.GetValue(nullptr))) << "not compiled";
    // A cursor of -1 also marks the formula as compiled, even though no tree is present.
    empty.GetExpression()->cursor = -1;
    EXPECT_EQ(empty.GetCompiledExpression(), empty.GetExpression());

    // The additional flag shows that Clear both drops the formula and resets the flags to the
    // single type bit.
    empty.flags |= ExpValueInlineReference;
    empty.Clear();
    EXPECT_EQ(empty.GetExpression(), nullptr);
    EXPECT_EQ(empty.flags, ValueIsExpValue);

    ImportFixture fixture(5);
    empty.ImportFrom(&fixture.express);
    ASSERT_NE(empty.GetExpression(), nullptr);
    EXPECT_EQ(empty.GetExpression()->kind, FormulaKindColorKLine);
}

} // namespace

namespace {

class ReferenceSeriesTest : public formula_testing::CountingHostTest {};

TEST_F(ReferenceSeriesTest, CalcSeriesRecordsTheRangeAndTheLinesSeries) {
    CLineProperty line;
    CExpValue empty;
    EXPECT_EQ(empty.CalcSeries(&line, 0, 3, nullptr, nullptr), 0);

    CExpValue reference(Macd().release());
    // The range is recorded even when the calculation returns 0 because no tree exists.
    EXPECT_EQ(reference.CalcSeries(&line, 1, 3, nullptr, nullptr), 0) << "not compiled";
    EXPECT_EQ(reference.lastResult.firstBar, 1);
    EXPECT_EQ(reference.lastResult.endBar, 3);

    reference.GetExpression()->root = SmallTree();
    // The line gets room for four elements before bars 0 up to, but not including, 4 are computed.
    // The result then refers to the line's own buffer, not to a copy.
    line.SetSeriesSize(4, 0);
    ASSERT_NE(line.series, nullptr);
    EXPECT_EQ(reference.CalcSeries(&line, 0, 4, nullptr, nullptr), 1);
    EXPECT_EQ(reference.lastResult.series, line.series);

    reference.ResetResult();
    EXPECT_EQ(reference.lastResult.series, nullptr);
    EXPECT_EQ(reference.lastResult.endBar, 0);
}

} // namespace
