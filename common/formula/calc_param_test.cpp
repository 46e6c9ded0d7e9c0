/*
 * Checks who owns a record's series, what a record inherits from its parent, and the order in
 * which a data source is looked up. The ownership tests run under a counting host whose ledger
 * records series made, freed and still live, so a leak or a needless allocation shows up as a
 * wrong count. The remaining tests cover a process without an allocator and the bounds of the
 * argument list.
 */
#include "common/formula/calc_param.h"
#include "common/formula/expression_base.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/system_fun.h"
#include "common/formula/uo_data_source.h"

#include <gtest/gtest.h>

using formula_testing::CountingHostTest;

namespace {

// A default-constructed value is missing.
const FormulaValue kMissing;

// Passes without checking anything when the record has no series, so the count needs its own
// assertion.
void ExpectAll(const CalcParam& param, double value) {
    for (int i = 0; i < param.count; ++i)
        EXPECT_EQ(param.series[i].value, value) << i;
}

} // namespace

TEST_F(CountingHostTest, SetResultSizesReusesAndFreesTheOwnedSeries) {
    CalcParam param;
    param.SetResult(5, FormulaValue(1.0));
    ASSERT_NE(param.series, nullptr);
    EXPECT_EQ(param.count, 5);
    ExpectAll(param, 1.0);

    FormulaValue* first = param.series;
    // One element is made different, so the next check proves that the whole series was refilled.
    param.series[2].SetDouble(7.0);
    param.SetResult(5, kMissing);
    EXPECT_EQ(param.series, first);
    ExpectAll(param, MissingValue);
    // Still one allocation after two SetResult calls: the same size reuses the owned series.
    EXPECT_EQ(Ledger().made, 1);

    // A new size cannot reuse the series: the old one is freed and one of 3 elements takes its
    // place, leaving one live.
    param.SetResult(3, kMissing);
    EXPECT_EQ(param.count, 3);
    EXPECT_EQ(Ledger().freed, 1);
    EXPECT_EQ(Ledger().LiveOfKind(HostSeries), 1);

    param.SetResult(0, kMissing);
    EXPECT_EQ(param.series, nullptr);
    EXPECT_EQ(param.count, 0);
    EXPECT_EQ(Ledger().LiveOfKind(HostSeries), 0);

    param.SetResult(4, kMissing);
    param.value.Attach(nullptr, TRUE);
    param.Destroy();
    EXPECT_EQ(param.series, nullptr);
    EXPECT_EQ(param.value.attachment, nullptr);
    EXPECT_EQ(Ledger().live.size(), 0u);
}

// A variable's storage or a data source's series lent to a record: whatever the record is asked to do
// next, the lender's numbers stay as they were and the lender alone frees them.
TEST_F(CountingHostTest, BorrowedSeriesIsNeverFreedNorWritten) {
    // This array lives on the stack and is unknown to the host, so the record must not pass it to
    // HostFree.
    FormulaValue storage[4] = {1.0, 2.0, 3.0, 4.0};
    struct Step {
        const char* name;
        void (*act)(CalcParam&);
        bool ownsSeriesAfter;
    } steps[] = {
        {"same count", [](CalcParam& p) { p.SetResult(4, kMissing); }, true},
        {"other count", [](CalcParam& p) { p.SetResult(6, kMissing); }, true},
        {"zero count", [](CalcParam& p) { p.SetResult(0, kMissing); }, false},
        {"free", [](CalcParam& p) { p.FreeResult(); }, false},
        {"destroy", [](CalcParam& p) { p.Destroy(); }, false},
        {"init", [](CalcParam& p) { p.Init(CalcReportErrors); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        {
            // The inner scope ends the record before the storage and the ledger are checked, so
            // its destructor is tested along with each step.
            CalcParam param;
            param.BorrowSeries(storage, 4);
            EXPECT_TRUE(param.TestFlag(CalcBorrowedSeries));
            step.act(param);
            EXPECT_NE(param.series, storage);
            EXPECT_FALSE(param.TestFlag(CalcBorrowedSeries));
            // Only a SetResult with a positive count leaves a series, and it is the record's own,
            // filled with missing values.
            EXPECT_EQ(param.series != nullptr, step.ownsSeriesAfter);
            if (param.series)
                ExpectAll(param, MissingValue);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(storage[i].value, i + 1.0);
        EXPECT_EQ(Ledger().live.size(), 0u);
    }
}

TEST(CalcParamNoHostTest, WithoutAllocatorNoSeriesIsMade) {
    // The test depends on no host being installed, so it does not use the counting fixture.
    ASSERT_EQ(HostAlloc, nullptr);
    CalcParam param;
    param.SetResult(10, kMissing);
    EXPECT_EQ(param.series, nullptr);
    EXPECT_EQ(param.count, 0);

    FormulaValue storage[2];
    param.BorrowSeries(storage, 2);
    // The borrowed series is dropped even though no replacement can be made, and the fill of 5
    // does not reach the lender's storage.
    param.SetResult(2, FormulaValue(5.0));
    EXPECT_EQ(param.series, nullptr);
    EXPECT_TRUE(storage[0].IsMissing());
}

TEST(CalcParamTest, InitFromTakesOnlyDataSourceAndReportContext) {
    CUODataSource source;
    int context = 0;
    CalcParam parent;
    parent.Init(CalcSingleBar | CalcReportErrors);
    parent.index = 17;
    parent.dataSource = &source;
    parent.reportContext = &context;

    CalcParam child;
    // The child starts with an index and a flag of its own, so that the checks below show both
    // were reset rather than left alone.
    child.index = 3;
    child.AddFlag(CalcDrawResult);
    child.InitFrom(&parent);
    EXPECT_EQ(child.flags, 0);
    EXPECT_EQ(child.index, 0);
    EXPECT_EQ(child.dataSource, &source);
    EXPECT_EQ(child.reportContext, &context);
    EXPECT_EQ(child.value.value, 0.0);

    // Without a parent, the data source taken from the earlier one is cleared too.
    child.InitFrom(nullptr);
    EXPECT_EQ(child.dataSource, nullptr);

    child.SetFlags(CalcSingleBar | CalcDrawResult);
    child.ClearFlag(CalcSingleBar);
    // TestFlag returns the masked bits themselves, not 0 or 1: with only the draw flag left, the
    // answer is 0x100.
    EXPECT_EQ(child.TestFlag(CalcSingleBar | CalcDrawResult), CalcDrawResult);
}

namespace {

// Stands in for a formula bound to a given data source, or to none when given null.
class BoundExpression : public CExpressionBase {
public:
    explicit BoundExpression(CUODataSource* source) : m_source(source) {}
    CUODataSource* GetBoundDataSource() override { return m_source; }

private:
    CUODataSource* m_source;
};

} // namespace

TEST(CalcParamTest, DataSourceComesFromRecordThenFormulaThenDefault) {
    CUODataSource own, bound, fallback;
    CUODataSource* before = SwapDefaultDataSource(&fallback);
    BoundExpression withSource(&bound), withoutSource(nullptr);
    CalcParam param;

    // The sources are tried from the last resort upwards; each later case adds one that must win
    // over those before it.
    EXPECT_EQ(CalcParam::GetDataSource(nullptr, nullptr), &fallback);
    EXPECT_EQ(CalcParam::GetDataSource(&param, &withoutSource), &fallback);
    EXPECT_EQ(CalcParam::GetDataSource(&param, &withSource), &bound);
    param.dataSource = &own;
    EXPECT_EQ(CalcParam::GetDataSource(&param, &withSource), &own);

    // The default is shared by the whole process and fallback is a local, so the earlier default
    // has to be put back before this test returns.
    EXPECT_EQ(SetDefaultDataSource(before), GetSystemFun());
    EXPECT_NE(GetSystemFun(), nullptr);
}

TEST(ExpressionNodeListTest, PositionsOutsideTheListGiveNull) {
    ExpressionNodeList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    // Any non-null address will do as a node, because the list stores and returns the pointer
    // without reading through it.
    nodElement* node = reinterpret_cast<nodElement*>(&list);
    list.GetArray().push_back(node);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0), node);
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}
