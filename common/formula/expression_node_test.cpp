/*
 * Tests the formula tree helpers, payload ownership, EvaluateInto, the error list and the
 * character classifiers. Many cases sit in small tables whose loops name the failing entry through
 * SCOPED_TRACE or a streamed value. The EvaluateInto tests share a fixture holding a tree, a
 * formula and a line: each sets a root, gives the line a size or leaves it empty, evaluates over a
 * range and compares the line's elements.
 */
#include "common/formula/expression_node.h"

#include "common/formula/char_class.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_tree_fixture.h"
#include "common/formula/output_line.h"
#include "platform/window/wnd.h"

using namespace formula_testing;

namespace {

// Copies the list's entries into a vector, so that a case can compare node pointers and their
// order in one expectation.
std::vector<nodElement*> Collect(nodElement* node) {
    ExpressionNodeList list;
    CollectArguments(node, &list);
    std::vector<nodElement*> nodes;
    for (int i = 0; i < list.GetCount(); ++i)
        nodes.push_back(list.GetAt(i));
    return nodes;
}

TEST(ExpressionTreeTest, CollectArgumentsListsTheArgumentsOfOneCall) {
    Tree t;
    nodElement* a = t.Name("A");
    nodElement* b = t.Name("B");
    nodElement* c = t.Name("C");
    nodElement* d = t.Name("D");
    nodElement* sum = t.Op(OpAdd, a, b);
    // Both inner nodes have a separator of their own below them, so a walk that entered them would
    // add their arguments to the outer list.
    nodElement* innerCall = t.Op(OpCall, t.Op(OpSeparator, b, c));
    nodElement* innerRef = t.Op(OpFormulaRef, t.Op(OpSeparator, c, d));
    struct Case {
        const char* what;
        nodElement* arguments;
        std::vector<nodElement*> expected;
    };
    const Case cases[] = {
        {"three arguments", t.Op(OpSeparator, t.Op(OpSeparator, a, b), c), {a, b, c}},
        {"four arguments", t.Op(OpSeparator, t.Op(OpSeparator, t.Op(OpSeparator, a, b), c), d), {a, b, c, d}},
        {"one plain argument", a, {a}},
        {"one expression argument", sum, {sum}},
        {"nested call is one argument", t.Op(OpSeparator, a, innerCall), {a, innerCall}},
        {"nested reference is one argument", t.Op(OpSeparator, innerRef, d), {innerRef, d}},
        {"nested call alone", innerCall, {innerCall}},
        {"none", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Collect(c.arguments), c.expected);
    }
}

TEST(ExpressionTreeTest, ContainsOpSearchesTheWholeSubtree) {
    Tree t;
    // The assignment sits two levels below the root on the right, so checking only the root or its
    // direct children would miss it.
    nodElement* deep =
        t.Op(OpAdd, t.Num(1), t.Op(OpMultiply, t.Num(2), t.Op(OpAssign, t.Name("X"), t.Num(3))));
    RegisterAssignmentOps();
    ASSERT_GE(GetAssignmentOpCount(), 2);
    EXPECT_TRUE(ContainsOp(deep, GetAssignmentOps(), GetAssignmentOpCount()));
    // The order matters: with n = 1 only OpDefineLine is looked for, which the tree lacks, and
    // with n = 2 OpAssign is found. With n = 0 there is nothing to match.
    const BYTE only169[] = {OpDefineLine, OpAssign};
    EXPECT_FALSE(ContainsOp(deep, only169, 1));
    EXPECT_TRUE(ContainsOp(deep, only169, 2));
    EXPECT_FALSE(ContainsOp(deep, only169, 0));
    EXPECT_FALSE(ContainsOp(nullptr, only169, 2));
}

// Counts its destructions so a test can see which payloads a node frees.
struct CountedPayload : NodePayload {
    static inline int destroyed = 0;
    ~CountedPayload() override { ++destroyed; }
};

TEST(ExpressionTreeTest, ANodeFreesOnlyThePayloadItsFlagsClaim) {
    struct Case {
        BYTE op;
        BYTE flags;
        bool freed;
    };
    // The first three cases pair an op with its own flag. The last three use another kind's flag,
    // no flag, or an op that has no payload flag, and the node must leave the payload alone.
    const Case cases[] = {
        {OpCall, NodeOwnsFunctionParam, true},
        {OpFormulaRef, NodeOwnsFormulaRef, true},
        {OpOtherData, NodeOwnsDataSourceHolder, true},
        {OpCall, NodeOwnsFormulaRef, false},
        {OpFormulaRef, 0, false},
        {OpName, NodeOwnsFunctionParam, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.op) << " flags " << int(c.flags));
        // The reset is needed in each round because kept's own destructor raised the counter at
        // the end of the round before.
        CountedPayload::destroyed = 0;
        CountedPayload kept;
        {
            // The inner scope destroys the node before the counter is read, while kept is still
            // alive; a count of 1 can therefore come only from the node.
            auto node = std::make_unique<nodElement>();
            node->op = c.op;
            node->nodeFlags = c.flags;
            node->callData = c.freed ? new CountedPayload : &kept;
            // Adds NodeOwnsName to the flags, so name and payload ownership are tried side by
            // side.
            node->SetName("F");
        }
        EXPECT_EQ(CountedPayload::destroyed, c.freed ? 1 : 0);
    }
    nodElement fresh;
    EXPECT_EQ(fresh.op, 0);
    EXPECT_EQ(fresh.leaf.number, 0.0);
    EXPECT_EQ(fresh.GetName(), nullptr);
}

class EvaluateIntoTest : public CountingHostTest {
protected:
    void TearDown() override {
        // Releases the series the line gained in the test before the base fixture tears down its
        // own state.
        line.FreeSeries();
        CountingHostTest::TearDown();
    }
    void SetRoot(nodElement* root) { formula.root = root; }
    Tree tree;
    TreeFormula formula;
    CLineProperty line;
};

TEST_F(EvaluateIntoTest, ScalarIsWrittenOverTheRangeWhereTheMaskAllows) {
    SetRoot(tree.Num(5));
    line.SetSeriesSize(6, 0);
    ASSERT_EQ(formula.EvaluateInto(&line, 1, 4, nullptr, nullptr), 1);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{M, 5, 5, 5, M, M}));

    // Positions 0 and 1 are set, 2 is zero and 3 is missing, so only the first two receive the 7.
    // The vector is declared before the mask that borrows it and so outlives it.
    std::vector<FormulaValue> maskValues = MakeSeries({1, 1, 0, M, 1});
    CalcParam mask;
    mask.BorrowSeries(maskValues.data(), 4); // position 4 lies beyond the mask
    // The resize must also clear the 5s of the first evaluation, or positions 2 and 3 would still
    // show them.
    line.SetSeriesSize(6, 6);
    SetRoot(tree.Num(7));
    ASSERT_EQ(formula.EvaluateInto(&line, 0, 6, &mask, nullptr), 1);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{7, 7, M, M, M, M}));
}

TEST_F(EvaluateIntoTest, MissingScalarWritesNothingButALargeNumberIsWritten) {
    line.SetSeriesSize(3, 0);
    SetRoot(tree.Num(M));
    ASSERT_EQ(formula.EvaluateInto(&line, 0, 3, nullptr, nullptr), 1);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{M, M, M}));
    // Only the missing marker itself is missing, not every value that truncates to it.
    SetRoot(tree.Num(2147483647.5));
    ASSERT_EQ(formula.EvaluateInto(&line, 0, 3, nullptr, nullptr), 1);
    EXPECT_EQ(line.series[2].value, 2147483647.5);
    SetRoot(tree.Num(1e12));
    // The range 2 to 3 covers position 2 alone, where the new number replaces the earlier one.
    ASSERT_EQ(formula.EvaluateInto(&line, 2, 3, nullptr, nullptr), 1);
    EXPECT_EQ(line.series[2].value, 1e12);
}

TEST_F(EvaluateIntoTest, SeriesIsCopiedWithinTheRangeAndPassesTheColouredKLineCode) {
    formula.series["C"] = MakeSeries({1, M, 3, 4, 5});
    formula.indexMark = -10000;
    SetRoot(tree.Name("C"));
    line.SetSeriesSize(5, 0);
    // Position 1 is missing in the result, so this 99 shows whether a missing element leaves the
    // line's value in place.
    line.series[1] = FormulaValue(99);
    // Positions 2 and 3 are copied, 0 and 4 lie outside the range, and the end of 4 differs from
    // the result's count of 5, so int1 stays 0.
    ASSERT_EQ(formula.EvaluateInto(&line, 1, 4, nullptr, nullptr), 1);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{M, 99, 3, 4, M}));
    EXPECT_EQ(line.int1, 0) << "the code passes only over the whole result";

    // Now the end equals the count and the mark reaches int1, while the 99 survives a run over the
    // whole range too.
    ASSERT_EQ(formula.EvaluateInto(&line, 0, 5, nullptr, nullptr), 1);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{1, 99, 3, 4, 5}));
    EXPECT_EQ(line.int1, -10000);
}

TEST_F(EvaluateIntoTest, EmptyLineOverEmptyRangeTakesTheWholeResult) {
    // The 0 at position 2 is a present value and must come through as such, unlike the missing one
    // at position 1.
    formula.series["C"] = MakeSeries({1, M, 0, 4});
    SetRoot(tree.Name("C"));
    CalcParam mask;
    int subResult = 0;
    // With nothing to write into and an empty range, the line is sized to the result. The mask
    // comes in without a series and returns holding the same values.
    ASSERT_EQ(formula.EvaluateInto(&line, 0, 0, &mask, &subResult), 1);
    EXPECT_EQ(subResult, 4);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{1, M, 0, 4}));
    EXPECT_EQ(Values(mask.series, mask.count), (std::vector<double>{1, M, 0, 4}));
}

TEST_F(EvaluateIntoTest, ALineWithoutSeriesOrTooShortIsNeverOverrun) {
    SetRoot(tree.Num(3));
    // The line has no elements yet, so a number answer has to give it four, up to the end of the
    // range.
    ASSERT_EQ(formula.EvaluateInto(&line, 0, 4, nullptr, nullptr), 1);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{3, 3, 3, 3}));

    formula.series["C"] = MakeSeries({1, 2, 3, 4, 5, 6});
    SetRoot(tree.Name("C"));
    line.SetSeriesSize(2, 0);
    // Six results and an end of 6 meet a line of two elements: the write stops at the line's size
    // and the line does not grow.
    ASSERT_EQ(formula.EvaluateInto(&line, 0, 6, nullptr, nullptr), 1);
    EXPECT_EQ(Values(line.series, line.count), (std::vector<double>{1, 2}));
}

TEST_F(EvaluateIntoTest, FailsWithoutLineTreeOrWithNegativeStart) {
    SetRoot(tree.Num(1));
    EXPECT_EQ(formula.EvaluateInto(nullptr, 0, 1, nullptr, nullptr), 0);
    EXPECT_EQ(formula.EvaluateInto(&line, -1, 1, nullptr, nullptr), 0);
    SetRoot(nullptr);
    EXPECT_EQ(formula.EvaluateInto(&line, 0, 1, nullptr, nullptr), 0);
    double out = 0;
    // A null param is acceptable here because CalcRoot returns before it reaches CalcNode when
    // there is no root.
    EXPECT_EQ(formula.CalcRoot(&out, nullptr), -1);
    CExpressionBase base;
    EXPECT_EQ(base.CalcRoot(&out, nullptr), -1);
}

// Records what it receives and how many records the list held at that moment.
class ErrorWindow : public CWnd {
public:
    std::vector<std::pair<int, int>> seen; // code, list size
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_FORMULA_ERROR) {
            const nodErrorInfo* record = reinterpret_cast<const nodErrorInfo*>(lParam);
            // The count is read inside the handler, so it shows the list's size while the record
            // is being announced. A null record is noted as code 0.
            seen.push_back({record ? record->code : 0, ErrorCount()});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ErrorListTest, TheErrorWindowSeesEachRecordBeforeTheListKeepsIt) {
    ErrorWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "errors", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    SetErrorWindow(&window);
    ReportError(new nodErrorInfo(-1001, 3, 5, "文本", ""));
    ReportError(new nodErrorInfo(-1003, -1, -1, "", ""));
    ReportError(nullptr);
    // The sizes 0, 1 and 2 show that each record is announced before it is added. The null record
    // takes a place as well, which makes the count 3.
    EXPECT_EQ(window.seen, (std::vector<std::pair<int, int>>{{-1001, 0}, {-1003, 1}, {0, 2}}));
    ASSERT_EQ(ErrorCount(), 3);
    EXPECT_EQ(GetErrorAt(0)->GetText1(), "文本");
    // An empty text is kept as a null pointer, and the getter turns it back into an empty text.
    EXPECT_EQ(GetErrorAt(0)->text2, nullptr);
    EXPECT_EQ(GetErrorAt(0)->GetText2(), "");
    EXPECT_EQ(GetErrorAt(1)->text1, nullptr);
    EXPECT_EQ(GetErrorAt(2), nullptr);

    // A window that is gone is skipped; the record is still kept.
    window.DestroyWindow();
    ReportError(new nodErrorInfo(-1011, -1, -1, "", ""));
    // The window still has its three entries while the list grows to four, so announcing and
    // keeping do not depend on each other.
    EXPECT_EQ(window.seen.size(), 3u);
    EXPECT_EQ(ErrorCount(), 4);
    EXPECT_TRUE(HasErrors());
    // The window is a local object, so its registration is withdrawn before it goes out of scope.
    SetErrorWindow(nullptr);
    ClearErrors();
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_FALSE(HasErrors());
    EXPECT_EQ(GetErrorAt(0), nullptr);
}

TEST(CharClassTest, LettersAndDigitsAreSingleByteOnly) {
    // Where char is signed these bytes turn into negative ints, so the classifiers must take
    // negative arguments as well as values above a byte, such as 300.
    const char* chinese = "中";
    struct Case {
        int c;
        bool letter;
        bool digit;
    };
    const Case cases[] = {
        {'a', true, false},   {'Z', true, false},         {'5', false, true},
        {'_', false, false},  {chinese[0], false, false}, {chinese[1], false, false},
        {0xD6, false, false}, {300, false, false},        {-1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLetter(c.c), c.letter) << c.c;
        EXPECT_EQ(IsDigit(c.c), c.digit) << c.c;
    }
    EXPECT_TRUE(IsUnderscore('_'));
    EXPECT_FALSE(IsUnderscore('-'));
    EXPECT_EQ(BraceKind('{'), 1);
    EXPECT_EQ(BraceKind('}'), 2);
    EXPECT_EQ(BraceKind('('), 0);
}

} // namespace
