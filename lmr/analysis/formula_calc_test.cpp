/*
 * Checks how CFormulaCalc turns the results of built-in functions into cell values. Interval
 * functions read the bars bound to the calculator's own expression, so the first test loads three
 * days before it asks for values. Block functions take a member list that the call empties, so the
 * second test refills it before using it again. Both tests also expect the kind Nothing where a
 * function has no usable result.
 */
#include "lmr/analysis/formula_calc.h"

#include "common/formula/block_member_quote.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/uo_data_source.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FormulaCalcTest : public formula_testing::CountingHostTest {};

TEST_F(FormulaCalcTest, IntervalValuesShowDatesAsWholeNumbers) {
    CFormulaCalc calc;
    // The data source is made on demand: there is none until GetBoundDataSource is called.
    EXPECT_EQ(calc.Expression().ExistingDataSource(), nullptr);
    StockDay days[3] = {};
    // The days run from 20260302 to 20260304 and the prices from 10 to 12. The begin date below is
    // therefore the first bar's, and the close of 12 the last bar's.
    for (int i = 0; i < 3; ++i) {
        days[i].date = 20260302 + static_cast<DWORD>(i);
        days[i].close = days[i].open = days[i].high = days[i].low = 10 + i;
    }
    CUODataSource* source = calc.Expression().GetBoundDataSource();
    ASSERT_NE(source, nullptr);
    source->RequestSeries(days, 3, 1, 1, 0, 1, 0, FALSE);

    ExpressionNodeList none;
    const CalcCellValue date = calc.IntervalValue(BuiltinBetweenBeginDate, &none);
    EXPECT_EQ(date.kind, CalcCellValue::Text);
    EXPECT_STREQ(date.text, "20260302");
    const CalcCellValue close = calc.IntervalValue(BuiltinBetweenClose, &none);
    EXPECT_EQ(close.kind, CalcCellValue::Number) << "ok stays at its preset 1";
    EXPECT_EQ(close.number, 12);
    EXPECT_EQ(calc.IntervalValue(BuiltinCenterPrice, &none).kind, CalcCellValue::Nothing);

    CFormulaCalc other;
    EXPECT_NE(other.Expression().GetBoundDataSource(), source) << "every run has its own bars";
}

TEST_F(FormulaCalcTest, BlockValuesShowFiguresCountsAndMembers) {
    std::vector<BlockMemberQuote> quotes(3);
    const char* codes[] = {"600000", "600001", "600002"};
    const LONG last[] = {110, 90, 0};
    for (int i = 0; i < 3; ++i) {
        std::memcpy(quotes[i].code.code, codes[i], 6);
        quotes[i].preClose = 100;
        quotes[i].lastPrice = last[i];
        quotes[i].volume = 100;
        quotes[i].volumeUnitFlag = 1;
    }
    BlockMemberList list;
    // Leaving out the riser drops the first quote, the only one above its previous close (110
    // against 100). The null entry at the end is part of every filled list.
    auto fill = [&](bool withRiser) {
        for (int i = withRiser ? 0 : 1; i < 3; ++i)
            list.members.Add(&quotes[i]);
        list.members.Add(nullptr);
    };
    CFormulaCalc calc;
    fill(true);
    // Three quotes and the null entry make 4, so the count is one of entries.
    EXPECT_EQ(calc.BlockValue(BuiltinBkNum, list).number, 4);
    EXPECT_EQ(list.members.GetSize(), 0) << "the list is emptied after each call";
    fill(true);
    const CalcCellValue volume = calc.BlockValue(BuiltinBkVol, list);
    EXPECT_EQ(volume.kind, CalcCellValue::Number);
    // Three volumes of 100 go in and 200 is expected, so the figure is no plain sum over the list.
    EXPECT_EQ(volume.number, 200);
    fill(true);
    const CalcCellValue riser = calc.BlockValue(BuiltinBkLingZhang, list);
    EXPECT_EQ(riser.kind, CalcCellValue::Member);
    // The member is a position in the list, so 0 is a valid answer and cannot stand for failure.
    EXPECT_EQ(riser.member, 0);
    EXPECT_STREQ(riser.text, "600000");
    fill(false);
    EXPECT_EQ(calc.BlockValue(BuiltinBkLingZhang, list).kind, CalcCellValue::Nothing) << "no member rose: -1";
    BlockMemberList empty;
    EXPECT_EQ(calc.BlockValue(BuiltinBkLingDie, empty).kind, CalcCellValue::Nothing)
        << "a failure never reads as a member position";
}

} // namespace
