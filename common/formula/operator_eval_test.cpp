/*
 * Checks operator evaluation end to end: small trees are built by hand, evaluated through a test
 * formula's CalcNode, and compared by value, series and reported error. Names in a tree resolve to
 * series or numbers that the test puts into the formula beforehand. The tests cover numbers,
 * series, mixtures of both, unary operators, special nodes and the ops that dispatch must decline.
 * Reported errors accumulate outside the formula, so they are cleared between cases wherever their
 * count matters.
 */
#include "common/formula/operator_eval.h"

#include "common/formula/formula_errors.h"
#include "common/formula/formula_tree_fixture.h"

using namespace formula_testing;

namespace {

// Distinct from the missing marker M, which compares equal to itself and can therefore be checked
// with EXPECT_EQ.
const double NaN = std::nan("");

class OperatorTest : public CountingHostTest {
protected:
    // Errors outlive the evaluation that reported them and would otherwise be counted by the next
    // test.
    void TearDown() override {
        ClearErrors();
        CountingHostTest::TearDown();
    }
    // Evaluates the root with a record that asks for error reports.
    double Eval(nodElement* root, CalcParam& param) {
        // Init selects error reporting; with flags 0 the same errors go unreported. Earlier errors
        // are not cleared here.
        param.Init(CalcReportErrors);
        return formula.CalcNode(root, &param);
    }
    Tree tree;
    // Its maps say what a name yields: series lends a series, numbers gives a number, and liars
    // makes a name that lends a series return a plain number.
    TreeFormula formula;
};

// One row of the table: two numbers, the exact result and the error code expected with it.
struct ScalarCase {
    BYTE op;
    double left;
    double right;
    double expected;
    int errorCode; // 0: none
};

// A missing operand is settled before the operator's own checks: 1 / 0 gives missing and error
// -1001, while missing / 0 gives missing and no error.
TEST_F(OperatorTest, ScalarOperandsFollowTheOperatorTable) {
    const ScalarCase cases[] = {
        {OpAdd, 2, 3, 5, 0},
        {OpSubtract, 2, 3, -1, 0},
        {OpMultiply, 2, 3, 6, 0},
        {OpDivide, 6, 3, 2, 0},
        {OpPower, 2, 10, 1024, 0},
        {OpDivide, 1, 0, M, -1001},
        {OpDivide, M, 0, M, 0},
        {OpAdd, M, 1, M, 0},
        {OpPower, 2, M, M, 0},
        {OpGreater, 3, 2, 1, 0},
        {OpLess, 3, 2, 0, 0},
        {OpEqual, 2, 2, 1, 0},
        {OpGreaterEqual, 2, 2, 1, 0},
        {OpLessEqual, 3, 2, 0, 0},
        {OpNotEqual, 2, 2, 0, 0},
        {OpOr, 0, 2, 1, 0},
        {OpOr, 0, 0, 0, 0},
        {OpAnd, 1, 2, 1, 0},
        {OpAnd, 0, 2, 0, 0},
        // A missing operand makes comparisons and logic 0, not missing.
        {OpLess, M, 1, 0, 0},
        {OpEqual, M, M, 0, 0},
        {OpNotEqual, 1, M, 0, 0},
        {OpOr, M, 1, 0, 0},
        // Doubles compare exactly, beyond the range of a 32-bit integer too.
        {OpEqual, 3e9, 3e9 + 1, 0, 0},
        {OpLess, -3e9, 3e9, 1, 0},
        // A value that is not a number is neither less, greater nor equal, and counts as nonzero.
        {OpLess, NaN, 1, 0, 0},
        {OpEqual, NaN, NaN, 0, 0},
        {OpGreaterEqual, NaN, 1, 0, 0},
        {OpNotEqual, NaN, 1, 1, 0},
        {OpOr, NaN, 0, 1, 0},
        {OpAnd, NaN, 1, 1, 0},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " " << c.left << " " << c.right);
        ClearErrors();
        CalcParam param;
        const double result = Eval(tree.Op(c.op, tree.Num(c.left), tree.Num(c.right)), param);
        // Exact equality works because the expected results are exactly representable. NaN appears
        // only as an operand, since an expected NaN would never compare equal.
        EXPECT_EQ(result, c.expected);
        // Two numbers must not leave a series behind, as callers use the record's series to tell
        // the two kinds of result apart.
        EXPECT_EQ(param.series, nullptr);
        // Asserted, not just expected, because GetErrorAt(0) below needs an entry to exist.
        ASSERT_EQ(ErrorCount(), c.errorCode ? 1 : 0);
        if (c.errorCode) {
            EXPECT_EQ(GetErrorAt(0)->code, c.errorCode);
        }
    }
}

// Bar 1 goes from 11 to 12, while bars 0 and 57 must come out as the exact missing marker, not as
// the marker plus 1.
TEST_F(OperatorTest, ClosePlusOneOverHundredBarsKeepsMissingBars) {
    std::vector<double> close(100);
    for (int i = 0; i < 100; ++i)
        close[i] = 10 + i;
    close[0] = M;
    close[57] = M;
    formula.series["C"] = MakeSeries(close);
    CalcParam param;
    ASSERT_EQ(Eval(tree.Op(OpAdd, tree.Name("C"), tree.Num(1)), param), SeriesResult);
    // The loop below indexes the series up to 100, so a wrong length has to stop the test here.
    ASSERT_EQ(param.count, 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(param.series[i].value, IsMissing(close[i]) ? M : close[i] + 1) << i;
    EXPECT_EQ(ErrorCount(), 0);
}

// Lets one table mix series and scalars on either side; S builds a series operand and K a scalar
// one.
struct Operand {
    bool isSeries;
    std::vector<double> values; // one value for a scalar
};
Operand S(std::vector<double> v) {
    return {true, std::move(v)};
}
Operand K(double v) {
    return {false, {v}};
}

struct SeriesCase {
    const char* what;
    BYTE op;
    Operand left;
    Operand right;
    std::vector<double> expected;
};

// Series follow other rules than numbers. A zero divisor makes its bar missing without an error,
// so {6, 4, M, 9} / {3, 0, 1, 0} is {2, M, M, M}. A missing operand makes even a comparison
// missing, where two numbers would give 0.
TEST_F(OperatorTest, SeriesOperandsCombineBarByBar) {
    const SeriesCase cases[] = {
        {"series / series with zeros", OpDivide, S({6, 4, M, 9}), S({3, 0, 1, 0}), {2, M, M, M}},
        {"series compared with series", OpGreater, S({1, 5, M, 3}), S({2, 4, 1, M}), {0, 1, M, M}},
        {"series and missing scalar", OpAdd, S({1, 2, 3}), K(M), {M, M, M}},
        {"missing scalar and series", OpLess, K(M), S({1, 2, 3}), {M, M, M}},
        {"series / scalar zero", OpDivide, S({1, 2, 3}), K(0), {M, M, M}},
        {"scalar on the left keeps its place", OpSubtract, K(10), S({1, M, 3}), {9, M, 7}},
        {"scalar on the right", OpSubtract, S({1, M, 3}), K(10), {-9, M, -7}},
        {"scalar / series with zero", OpDivide, K(6), S({2, 0, 3}), {3, M, 2}},
        {"power", OpPower, S({2, 3}), K(2), {4, 9}},
        {"logic with series", OpAnd, S({0, 1, 2, M}), S({1, 1, 0, 1}), {0, 1, 0, M}},
        {"shorter right operand", OpAdd, S({1, 2, 3, 4}), S({10, 20}), {11, 22, M, M}},
        {"shorter left operand", OpMultiply, S({2}), S({3, 4, 5}), {6, M, M}},
    };
    for (const SeriesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh formula per case keeps the series of one case out of the next.
        TreeFormula f;
        nodElement* operands[2];
        const Operand* sides[2] = {&c.left, &c.right};
        for (int side = 0; side < 2; ++side) {
            if (sides[side]->isSeries) {
                // Each side has its own name, so two series operands can exist in the formula
                // together.
                const char* name = side == 0 ? "L" : "R";
                f.series[name] = MakeSeries(sides[side]->values);
                operands[side] = tree.Name(name);
            } else {
                operands[side] = tree.Num(sides[side]->values[0]);
            }
        }
        CalcParam param;
        param.Init(CalcReportErrors);
        ASSERT_EQ(f.CalcNode(tree.Op(c.op, operands[0], operands[1]), &param), SeriesResult);
        EXPECT_EQ(Values(param.series, param.count), c.expected);
        // Includes the rows that divide by zero, since series division reports nothing.
        EXPECT_EQ(ErrorCount(), 0);
    }
}

TEST_F(OperatorTest, OperandRolesFollowTheRecordThatHoldsTheSeries) {
    // The right child lends a series but returns a plain number.
    formula.series["X"] = MakeSeries({1, 2, M});
    // X now returns 7 while its record still holds the series. Trusting the returned number would
    // give 10 - 7 = 3; following the record gives 10 - 1 = 9 and 10 - 2 = 8.
    formula.liars["X"] = 7;
    CalcParam param;
    ASSERT_EQ(Eval(tree.Op(OpSubtract, tree.Num(10), tree.Name("X")), param), SeriesResult);
    EXPECT_EQ(Values(param.series, param.count), (std::vector<double>{9, 8, M}));
}

// Without a record the answer is missing rather than the series marker, which would promise a
// series the caller cannot read. The operands still get records of their own, so the children
// evaluate normally.
TEST_F(OperatorTest, ASeriesResultNeedsARecordToLandIn) {
    formula.series["C"] = MakeSeries({1, 2});
    EXPECT_EQ(formula.CalcNode(tree.Op(OpAdd, tree.Name("C"), tree.Num(1)), nullptr), M);
    EXPECT_EQ(formula.CalcNode(tree.Op(OpAbsolute, tree.Name("C")), nullptr), M);
}

// NOT of a missing number is 0, but a missing bar in a series stays missing. NaN counts as
// nonzero, so its negation is 0.
TEST_F(OperatorTest, UnaryOperatorsOnScalarsAndSeries) {
    struct Case {
        BYTE op;
        double operand;
        double expected;
    };
    const Case scalars[] = {
        {OpAbsolute, -3, 3}, {OpAbsolute, 2.5, 2.5}, {OpAbsolute, M, M}, {OpNot, 0, 1},
        {OpNot, 5, 0},       {OpNot, M, 0},          {OpNot, NaN, 0},
    };
    for (const Case& c : scalars) {
        SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " " << c.operand);
        // "!" reads its operand on the right, the absolute value on the left.
        nodElement* node = c.op == OpNot ? tree.Op(OpNot, nullptr, tree.Num(c.operand))
                                         : tree.Op(OpAbsolute, tree.Num(c.operand));
        CalcParam param;
        EXPECT_EQ(Eval(node, param), c.expected);
    }
    formula.series["C"] = MakeSeries({-2, 0, M, 4});
    CalcParam absolute;
    ASSERT_EQ(Eval(tree.Op(OpAbsolute, tree.Name("C")), absolute), SeriesResult);
    EXPECT_EQ(Values(absolute.series, absolute.count), (std::vector<double>{2, 0, M, 4}));
    CalcParam negation;
    ASSERT_EQ(Eval(tree.Op(OpNot, nullptr, tree.Name("C")), negation), SeriesResult);
    EXPECT_EQ(Values(negation.series, negation.count), (std::vector<double>{0, 1, M, 0}));
}

// Error reporting is tried three ways: with a record that asks for it, with a quiet record, and
// with no record at all, which reports as well. The answer is the same in each; only the error
// count changes.
TEST_F(OperatorTest, SpecialNodesAndTheirErrors) {
    struct Case {
        const char* what;
        nodElement* node;
        LONG flags;
        bool noRecord;
        double expected;
        int errorCode;
    };
    nodElement* number = tree.Num(42.5);
    const Case cases[] = {
        {"number constant", number, CalcReportErrors, false, 42.5, 0},
        {"statement sequence", tree.Op(OpSequence, number, number), CalcReportErrors, false, 0, 0},
        {"reserved", tree.Op(OpReserved, nullptr), CalcReportErrors, false, M, 0},
        {"lone not, reported", tree.Op(OpLoneNot, nullptr), CalcReportErrors, false, 0, -1011},
        {"lone not, quiet", tree.Op(OpLoneNot, nullptr), 0, false, 0, 0},
        {"lone not, no record", tree.Op(OpLoneNot, nullptr), 0, true, 0, -1011},
        {"no operator, reported", tree.Op(OpNone, nullptr), CalcReportErrors, false, M, -1000},
        {"no operator, quiet", tree.Op(OpNone, nullptr), 0, false, M, 0},
        {"no operator, no record", tree.Op(OpNone, nullptr), 0, true, M, -1000},
        {"null node", nullptr, CalcReportErrors, false, M, -1000},
        {"quiet division by zero", tree.Op(OpDivide, number, tree.Num(0)), 0, false, M, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearErrors();
        CalcParam param;
        param.Init(c.flags);
        EXPECT_EQ(formula.CalcNode(c.node, c.noRecord ? nullptr : &param), c.expected);
        ASSERT_EQ(ErrorCount(), c.errorCode ? 1 : 0);
        if (c.errorCode) {
            EXPECT_EQ(GetErrorAt(0)->code, c.errorCode);
            // These errors carry no source position and no text: begin is -1 and text1 is null.
            EXPECT_EQ(GetErrorAt(0)->begin, -1);
            EXPECT_EQ(GetErrorAt(0)->text1, nullptr);
        }
    }
}

// False tells the caller to evaluate the node itself, so each of these ops must keep an empty
// entry in the handler table.
TEST_F(OperatorTest, OpsWithoutHandlerGoToNameEvaluation) {
    double value = 0;
    for (BYTE op : {OpName, OpSeparator, OpAssign, OpDefineLine, OpCall, OpCompileMarker}) {
        CalcParam param;
        EXPECT_FALSE(DispatchOperatorNode(&formula, tree.Op(op, nullptr), &param, &value)) << int(op);
    }
    nodElement* name = tree.Name("N");
    // A null record is fine here, because the lookup fails before the record is used.
    EXPECT_FALSE(DispatchOperatorNode(&formula, name, nullptr, &value));
    formula.numbers["N"] = 4;
    CalcParam param;
    // The multiplication is dispatched while both of its children are declined and evaluated as
    // names: 4 * 4 = 16.
    EXPECT_EQ(Eval(tree.Op(OpMultiply, name, name), param), 16);
}

} // namespace
