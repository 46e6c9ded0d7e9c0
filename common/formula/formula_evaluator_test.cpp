/*
 * Runs formulas from text to finished lines over five fixed bars and compares the value of every
 * bar. Most tests hand a text to Calc with the shared source, check that no error was counted, and
 * read a line by its name; the others compile a formula directly to look at its tree, entries or
 * errors. Formulas that refer to others need those put into the formula table first, through
 * AddIndicator. Error checks read the calling thread's list, so they must follow the compile they
 * are about.
 */
#include "common/formula/formula_engine_fixture.h"
#include "common/formula/formula_keys.h"
#include "common/formula/lexer.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <thread>

using namespace formula_testing;

namespace {

class EvaluatorTest : public FormulaEngineTest {
protected:
    void SetUp() override {
        FormulaEngineTest::SetUp();
        source = FiveBars();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the source goes before the base fixture is torn down.
        source.reset();
        FormulaEngineTest::TearDown();
    }
    // An indicator of the formula table, compiled on demand from text.
    CExpression* AddIndicator(const char* name, const char* text) {
        // Name and kind are set before AddFormula, which takes the key from the value's text and
        // returns null for a key already in the table. The returned pointer lets a test add
        // parameters; the tests do not delete it.
        auto* formula = new CExpression;
        formula->SetName(name);
        formula->kind = FormulaKindIndicator;
        formula->expressionText = text;
        formula->sourceText = FormulaScanner::PadSource(text);
        EXPECT_NE(AddFormula(m_tables[0], name, new CExpValue(formula)), nullptr);
        return formula;
    }
    std::unique_ptr<CUODataSource> source;
};

// Up bars of the five bars: 0 and 3.
const std::vector<double> kClose = {11, 11, 10, 12, 12};
// Bar by bar C-O is 1, -1, 0, 3, -1, so bar 2 is neither up nor down and shows up a mix-up of >
// with >=.
const std::vector<double> kOpen = {10, 12, 10, 9, 13};

TEST_F(EvaluatorTest, OutputsAndVariables) {
    // A plain number such as -5 is spread over the five bars. In X:=C;X:=O;Y:X; the later
    // assignment counts, so Y is the open.
    struct {
        const char* text;
        const char* line;
        std::vector<double> values;
    } cases[] = {
        {"X: -5", "X", {-5, -5, -5, -5, -5}},
        {"X:-C", "X", {-11, -11, -10, -12, -12}},
        {"X:+C", "X", {11, 11, 10, 12, 12}},
        {"X:=C;Y:X*2;", "Y", {22, 22, 20, 24, 24}},
        {"X:=C;X:=O;Y:X;", "Y", kOpen},
        {"X:C>O;", "X", {1, 0, 0, 1, 0}},
        {"X:(C+O)/2", "X", {10.5, 11.5, 10, 10.5, 12.5}},
        {"收盘价", "DEFAULTDRAWLINE", kClose},
        {"X:C,COLORRED", "X", kClose},
        {"X:CLOSE-C", "X", {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto run = Calc(c.text, source.get());
        ASSERT_EQ(run->errors, 0) << c.text;
        EXPECT_EQ(run->Line(c.line), c.values) << c.text;
    }
}

TEST_F(EvaluatorTest, UnnamedStatementsAreNumberedInOrder) {
    auto run = Calc("C;O;X:=1;H;", source.get());
    ASSERT_EQ(run->errors, 0);
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < run->formula.varMap->GetOrderCount(); ++i) {
        CValue* entry = run->formula.varMap->GetOrderAt(i);
        names.push_back(entry->name.GetString());
        EXPECT_EQ(entry->flags & EntryUnnamed, entry->name == "X" ? 0u : EntryUnnamed)
            << entry->name.GetString();
    }
    // The named X between them uses up no number, so the third unnamed statement gets (1) plus
    // one, not (3).
    EXPECT_EQ(names,
              (std::vector<std::string>{"DEFAULTDRAWLINE", "DEFAULTDRAWLINE(1)", "X", "DEFAULTDRAWLINE(2)"}));
    EXPECT_EQ(run->Line("DEFAULTDRAWLINE(1)"), kOpen);
}

TEST_F(EvaluatorTest, DuplicateOutputNames) {
    CExpression output;
    EXPECT_EQ(output.Compile("X:C;X:O"), 1);
    EXPECT_EQ(FirstError(), ErrNameExists);
    // X:C; fills offsets 0 to 3, so the second statement starts at 4.
    EXPECT_EQ(GetErrorAt(0)->begin, 4) << "the start of the statement";

    CExpression variable;
    EXPECT_EQ(variable.Compile("X:=C;X:=O"), 0);
    EXPECT_EQ(variable.varMap->GetOrderCount(), 2) << "both definitions are computed in order";
}

TEST_F(EvaluatorTest, CommaAttributes) {
    // In the second text A comes first and must stay without attributes, as they go to the newest
    // entry, X.
    for (const char* text : {"X:C,COLORRED,LINETHICK2;", "A:O;X:C,COLORRED,LINETHICK2"}) {
        CExpression formula;
        ASSERT_EQ(formula.Compile(text), 0);
        CValue* x = nullptr;
        ASSERT_TRUE(formula.varMap->Lookup("X", x));
        ASSERT_EQ(x->items.GetSize(), 2) << text;
        // From the last element back to the second.
        CExpression* first = x->items[0]->GetExpression();
        ASSERT_NE(first, nullptr);
        EXPECT_GBK_EQ("LINETHICK2", *first->root->GetName());
        CalcParam param;
        // COLORRED evaluates to 255, red in the low byte, and marks the record's index so that a
        // colour can be told from an ordinary number.
        EXPECT_DOUBLE_EQ(x->items[1]->GetValue(&param), 255);
        EXPECT_EQ(param.index, ColourMark);
    }
    CExpression unnamed;
    ASSERT_EQ(unnamed.Compile("C,DASH;"), 0);
    // Just DASH is attached; C is the value of the statement and no attribute.
    EXPECT_EQ(unnamed.varMap->GetOrderAt(0)->items.GetSize(), 1);

    struct {
        const char* text;
        double value;
    } scalars[] = {{"1,2", 1}, {"(1/0),2", 2}};
    for (const auto& c : scalars) {
        CExpression formula;
        ASSERT_EQ(formula.Compile(c.text), 0);
        CalcParam param;
        // Inside a statement's own sub-formula the comma computes: its first operand unless missing.
        CExpression* statement = formula.varMap->GetOrderAt(0)->GetExpression();
        EXPECT_DOUBLE_EQ(statement->CalcNode(statement->root, &param), c.value) << c.text;
    }
}

TEST_F(EvaluatorTest, QuoteSeries) {
    struct {
        const char* text;
        std::vector<double> values;
    } cases[] = {
        {"C", kClose},
        {"CLOSE", kClose},
        {"O", kOpen},
        {"H", {12, 13, 11, 13, 14}},
        {"LOW", {9, 10, 9, 8, 11}},
        {"V", {100, 100, 100, 100, 100}},
        {"OPI", {110, 110, 100, 120, 120}},
        {"AMOUNT", {110, 110, 100, 120, 120}},
    };
    for (const auto& c : cases) {
        auto run = Calc(c.text, source.get());
        ASSERT_EQ(run->errors, 0) << c.text;
        EXPECT_EQ(run->Line("DEFAULTDRAWLINE"), c.values) << c.text;
    }
    CExpression formula;
    ASSERT_EQ(formula.Compile("C"), 0);
    CalcParam param;
    param.dataSource = source.get();
    // The returned number is a marker; the bars themselves are in param.series.
    EXPECT_DOUBLE_EQ(formula.CalcNode(formula.root, &param), SeriesResult);
    EXPECT_EQ(param.series, source->GetSeries(SeriesClose)) << "lent, not copied";
    EXPECT_TRUE(param.TestFlag(CalcBorrowedSeries));
    CalcParam single;
    single.Init(CalcSingleBar);
    single.dataSource = source.get();
    single.index = 3;
    EXPECT_DOUBLE_EQ(formula.CalcNode(formula.root, &single), 12);
    // Five bars have the indexes 0 to 4, so 5 is the first one past the end.
    single.index = 5;
    EXPECT_DOUBLE_EQ(formula.CalcNode(formula.root, &single), MissingValue);
    CalcParam none;
    EXPECT_DOUBLE_EQ(formula.CalcNode(formula.root, &none), MissingValue) << "no data source anywhere";
    // The same record is used again: it still has no source of its own, so the series can come
    // just from the default.
    SetDefaultDataSource(source.get());
    EXPECT_DOUBLE_EQ(formula.CalcNode(formula.root, &none), SeriesResult) << "the default data source";
}

TEST_F(EvaluatorTest, ReferencesToOtherFormulas) {
    AddIndicator("A", "X:C+1;Y:X*2;");

    // On bar 0, X is 11+1=12 and Y is 24, so Z is 24. W names no line, takes the last one, Y, and
    // adds 1 to give 25.
    auto run = Calc("Z:\"A.Y\";W:\"A\"+1;", source.get());
    ASSERT_EQ(run->errors, 0) << (GetErrorAt(0) ? GetErrorAt(0)->code : 0);
    EXPECT_EQ(run->Line("Z"), (std::vector<double>{24, 24, 22, 26, 26}));
    EXPECT_EQ(run->Line("W"), (std::vector<double>{25, 25, 23, 27, 27})) << "no line name: the last line";

    CExpression missing;
    EXPECT_GT(missing.Compile("\"A.Z\""), 0);
    EXPECT_EQ(FirstError(), ErrReference);
    EXPECT_GBK_EQ("公式\" A \"里无\" Z \"变量! ", GetErrorAt(0)->GetText1());

    // A was stored under the indicator kind, and the kind is part of the key, so a search among
    // the systems cannot find it.
    CExpression unknown;
    EXPECT_GT(unknown.Compile("\"SYSTEM.A.Y\""), 0) << "A is no trading system";
    EXPECT_EQ(FirstError(), ErrUnknownName);
}

TEST_F(EvaluatorTest, ReferenceWithArguments) {
    CExpression* referenced = AddIndicator("B", "Y:C+N;");
    auto* n = new CNumericValue;
    n->SetCurrent(1);
    n->SetMinimum(0);
    n->SetMaximum(100);
    // The parameter has to be in place before Calc below, since B is compiled when the first
    // reference needs it.
    referenced->AddParam("N", n);

    // The argument 10 holds for its own reference: bar 0 of P is 11+10=21, while Q, written after
    // it, is back at the current value 1 and gives 12.
    auto run = Calc("P:\"B.Y\"(10);Q:\"B.Y\";", source.get());
    ASSERT_EQ(run->errors, 0);
    EXPECT_EQ(run->Line("P"), (std::vector<double>{21, 21, 20, 22, 22}));
    EXPECT_EQ(run->Line("Q"), (std::vector<double>{12, 12, 11, 13, 13}));
}

TEST_F(EvaluatorTest, IfAndElseBlocks) {
    // The condition picks the branch for each bar separately. With ELSE IF(C<O), bar 2 has C equal
    // to O, enters neither branch and keeps 0. In the nested case bars 3 and 4 pass C>=12, but
    // just bar 3 has an open below 10, hence 100 and 12.
    struct {
        const char* text;
        std::vector<double> y;
    } cases[] = {
        {"X:=0;IF(C>O){X:=1;}Y:X;", {1, 0, 0, 1, 0}},
        {"X:=0;IF(C>O){X:=1;};Y:X;", {1, 0, 0, 1, 0}},
        {"X:=0;IF(C>O){X:=1;}ELSE{X:=2;}Y:X;", {1, 2, 2, 1, 2}},
        {"X:=0;IF(C>O){X:=1;}ELSE IF(C<O){X:=2;}Y:X;", {1, 2, 0, 1, 2}},
        {"X:=0;IF(C>O){X:=1;}ELSE IF(C<O){X:=2;}ELSE{X:=3;};Y:X;", {1, 2, 3, 1, 2}},
        {"X:=0;IF(C>=12){X:=C;IF(O<10){X:=100;}}Y:X;", {0, 0, 0, 100, 12}},
        {"X:=0;IF(C>O){X:=X+C;X:=X*2;}Y:X;", {22, 0, 0, 24, 0}},
    };
    for (const auto& c : cases) {
        auto run = Calc(c.text, source.get());
        ASSERT_EQ(run->errors, 0) << c.text << " " << FirstError();
        EXPECT_EQ(run->Line("Y"), c.y) << c.text;
    }
}

TEST_F(EvaluatorTest, WhileLoops) {
    // CONTINUE at I=3 leaves 3 out of the sum: 1+2+4+5=12. A condition that stays true on the bars
    // is cut off after 3000 rounds, while the constant condition 1>0 is expected to leave X at 0.
    struct {
        const char* text;
        double y;
    } cases[] = {
        {"I:=0;WHILE(I<5){I:=I+1;}Y:I;", 5},
        {"I:=0;WHILE(I<10){I:=I+1;IF(I=4){BREAK;}}Y:I;", 4},
        {"I:=0;S:=0;WHILE(I<5){I:=I+1;IF(I=3){CONTINUE;}S:=S+I;}Y:S;", 12},
        {"I:=0;S:=0;WHILE(I<5){I:=I+1;IF(I=3){CONTINUE;}ELSE{S:=S+I;}}Y:S;", 12},
        {"X:=0;WHILE(C>0){X:=X+1;}Y:X;", 3000},
        {"X:=0;WHILE(1>0){X:=X+1;}Y:X;", 0},
        {"X:=0;WHILE(C>100){X:=X+1;}Y:X;", 0},
    };
    for (const auto& c : cases) {
        auto run = Calc(c.text, source.get());
        ASSERT_EQ(run->errors, 0) << c.text << " " << FirstError();
        EXPECT_EQ(run->Line("Y"), std::vector<double>(5, c.y)) << c.text;
    }
    // The loop acts bar by bar: bars stop at their own count.
    auto run = Calc("I:=0;WHILE(I<C-8){I:=I+1;}Y:I;", source.get());
    ASSERT_EQ(run->errors, 0);
    // The limits C-8 are 3, 3, 2, 4 and 4, and a bar that has reached its own limit must not be
    // changed by the rounds the others still need.
    EXPECT_EQ(run->Line("Y"), (std::vector<double>{3, 3, 2, 4, 4}));
}

TEST_F(EvaluatorTest, TheDriverSizesLinesToTheBars) {
    CExpression formula;
    ASSERT_EQ(formula.Compile("A:C;B:=1;"), 0);
    CLinePropertyArray lines;
    // B is no output but still gets a line, and its single number is stretched to the five bars.
    EXPECT_EQ(CalcFormulaLines(&formula, source.get(), lines), 2);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[1]->count, 5);
    EXPECT_GBK_EQ("B", lines[1]->name);
    // The same array is passed again with two bars, so lines left at the earlier length of five
    // would show here.
    auto shorter = MakeSource({{1, 2}, {3, 4}});
    EXPECT_EQ(CalcFormulaLines(&formula, shorter.get(), lines), 2) << "lines are reused";
    EXPECT_EQ(Values(lines[0]->series, lines[0]->count), (std::vector<double>{2, 4}));
    FreeFormulaLines(lines);
    CExpression empty;
    EXPECT_EQ(CalcFormulaLines(&empty, source.get(), lines), 0);
    EXPECT_EQ(CalcFormulaLines(nullptr, source.get(), lines), 0);
}

} // namespace

namespace {

TEST_F(EvaluatorTest, SelfReferencesFailInsteadOfRecursing) {
    CExpression* looping = AddIndicator("LOOP", "X:\"LOOP\"+1;");

    // The loop is entered in two ways, by compiling LOOP itself and through a reference from
    // another formula. Both must end in a counted error, as each compile would otherwise start the
    // next.
    EXPECT_GT(looping->Compile(), 0);
    EXPECT_EQ(FirstError(), ErrReference);
    CExpression user;
    EXPECT_GT(user.Compile("\"LOOP\""), 0);
    EXPECT_EQ(FirstError(), ErrReference);
}

TEST_F(EvaluatorTest, OtherInstrumentAndPeriodForms) {
    AddIndicator("A", "Y:C;");

    CExpression weekly;
    // The period becomes an other-data node under the reference, named by the text after #. For an
    // instrument the other-data node is the root and has the call on its right, the shape that
    // StatementHandlers::OtherData reads.
    ASSERT_EQ(weekly.Compile("\"A.Y#WEEK\""), 0);
    ASSERT_EQ(weekly.root->op, OpFormulaRef);
    ASSERT_NE(weekly.root->right, nullptr);
    EXPECT_EQ(weekly.root->right->op, OpOtherData);
    EXPECT_GBK_EQ("WEEK", *weekly.root->right->GetName());

    CExpression other;
    ASSERT_EQ(other.Compile("\"600000$CLOSE\""), 0);
    ASSERT_EQ(other.root->op, OpOtherData);
    EXPECT_GBK_EQ("600000", *other.root->GetName());
    ASSERT_NE(other.root->right, nullptr);
    EXPECT_EQ(other.root->right->op, OpCall);

    CExpression keyword;
    ASSERT_EQ(keyword.Compile("\"TECH.A.Y\""), 0);
    EXPECT_EQ(keyword.root->op, OpFormulaRef);
    EXPECT_EQ(keyword.root->right, nullptr);
}

TEST_F(EvaluatorTest, ErrorListsArePerThread) {
    CExpression broken;
    EXPECT_GT(broken.Compile("FOO"), 0);
    // Starting at -1 shows whether the worker ran at all. It adds the errors found on a new thread
    // to those of a correct formula, so 0 means that FOO's error was not visible there.
    int otherCount = -1;
    std::thread worker([&] {
        CExpression formula;
        otherCount = ErrorCount() + formula.Compile("C+1");
    });
    worker.join();
    EXPECT_EQ(otherCount, 0);
    EXPECT_EQ(FirstError(), ErrUnknownName) << "the worker's compile left this thread's list alone";
}

} // namespace

namespace {

TEST_F(EvaluatorTest, DrawParametersOfTheOutputs) {
    CExpression formula;
    auto* n = new CNumericValue;
    // The fraction checks the parameter text, which is cut to 12 and not rounded to 13.
    n->SetCurrent(12.7);
    n->SetMaximum(100);
    formula.AddParam("N", n);
    ASSERT_EQ(formula.Compile("X:C*N,STICK;V:=O;C,COLORRED,DOT;"), 0);
    CString paramText;
    CFormulaDrawParamArray list;
    EXPECT_EQ(FormulaDrawParamBuilder(&formula, paramText, list), 2) << "V is no output";
    EXPECT_GBK_EQ("12", paramText);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_GBK_EQ("X", list[0]->name);
    EXPECT_EQ(list[0]->flags, 0x200000u | 1u);
    EXPECT_GBK_EQ("", list[1]->name) << "an unnamed output";
    EXPECT_EQ(list[1]->flags, 0x200000u | 2u) << "DOT, the last attribute, comes first";
    EXPECT_EQ(list[1]->values[0], 255);
    // The records in the list belong to the caller, who has to delete them.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list[i];
    CExpression empty;
    EXPECT_EQ(FormulaDrawParamBuilder(&empty, paramText, list), 0);
}

} // namespace
