/*
 * Drives a selection result grid through OnCompileData as a calculator would: a job arrives under
 * a selection kind, the picks become rows, and code 5 ends the selection. Select plays these steps
 * in order, and most checks look at what is left after the end, such as title texts, block files
 * and the grid's own job record. Title texts are caught by a hook that SetUp fills, and the number
 * of instruments in the ranges comes from a plain field, so rates can be worked out by hand.
 */
#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "lmr/analysis/analysis_grid_test_support.h"
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/grid_sel_stock_result.h"
#include "lmr/analysis/stock_selection.h"
#include "lmr/grid/block_file_test_support.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/schemes.h"
#include "platform/testing/modal_answer.h"

namespace {

// A result grid whose ranges hold a given number of instruments.
class CountedResult : public CGridSelStockResult {
public:
    int CountRangeStocks() override { return rangeStocks; }
    int rangeStocks = 0;
};

class SelStockResultTest : public AnalysisGridTest {
protected:
    void SetUp() override {
        AnalysisGridTest::SetUp();
        // Keeps the last text given to each title item, so a check sees the text as it stands
        // after the whole selection.
        services.Fill(GetAnalysisPageHooks().setTitleText,
                      [this](int item, const CString& text) { titles[item] = text; });
        result = std::make_unique<CountedResult>();
        result->ResetColumnIndexMap("");
        TableUpdateParam update;
        result->ApplyTableUpdate(&update);
    }
    void TearDown() override {
        // The grid goes first, while what the base fixture set up still exists.
        result.reset();
        AnalysisGridTest::TearDown();
    }
    // A selection job handed over, its picks stored and its end sent.
    void Select(int kind, CalcJobParam* job, int picks) {
        // The answer must be the address of the grid's own job record and not of the job passed
        // in; a null job is accepted as well. A failed assertion leaves only this helper, not the
        // test that called it.
        ASSERT_EQ(reinterpret_cast<LRESULT>(&result->Job()),
                  result->OnCompileData(static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(job)));
        // The picks are the first instruments of the fixture's list on every call. A case with 4
        // picks followed by one with 3 can only count 3 if the new job dropped the old rows.
        for (int i = 0; i < picks; ++i)
            result->GetOrAddRowData(&stocks[i]);
        result->OnCompileData(5, 0);
    }

    std::unique_ptr<CountedResult> result;
    std::map<int, CString> titles;
    ServiceSet services;
};

TEST_F(SelStockResultTest, DefaultColumnsAreTheQuoteColumns) {
    std::vector<WORD> ids;
    for (INT_PTR i = 0; i < result->GetColumns().GetSize(); ++i)
        ids.push_back(result->GetColumns()[i]->GetColumnId());
    // A column whose id has no dictionary record is not shown.
    std::vector<WORD> expected;
    // 19 ids are listed in display order; the comparison below checks the order as well as the
    // contents.
    for (WORD id : {10073, 10075, 10058, 10047, 10048, 10049, 10050, 10051, 10052, 10053, 10054, 10055, 10056, 10057,
                    10067, 10122, 10070, 10059, 10060})
        if (HasColProperty(id))
            expected.push_back(id);
    EXPECT_EQ(expected, ids);
    // Guards the comparison above: with an empty dictionary both lists would be empty and equal.
    // Of the 19 ids at most one may lack a record.
    EXPECT_GE(ids.size(), 18u);
}

TEST_F(SelStockResultTest, ANamedColumnSetGivesItsColumnsAndAnyOtherTheDefaultOnes) {
    StandInApp app;
    // The entry with column id 0 must be dropped: four entries are saved and three columns are
    // expected.
    SaveSchemeFromList("我的列", {{0, 10047}, {0, 10049}, {0, 0}, {0, 10057}}, kConfigColumnGroups);
    const auto shown = [this] {
        std::vector<WORD> ids;
        for (INT_PTR i = 0; i < result->GetColumns().GetSize(); ++i)
            ids.push_back(result->GetColumns()[i]->GetColumnId());
        return ids;
    };
    result->ResetColumnIndexMap("");
    // Taken before a named set is applied, so the later cases have the untouched default columns
    // to compare with.
    const std::vector<WORD> defaults = shown();
    const struct {
        const char* set;
        std::vector<WORD> ids;
    } cases[] = {
        {"我的列", {10047, 10049, 10057}},
        {"缺省", defaults},
        {"没有的列", defaults},
    };
    for (const auto& c : cases) {
        result->ResetColumnIndexMap(c.set);
        EXPECT_EQ(c.ids, shown()) << c.set;
        // The name asked for is kept even when no such set exists and the default columns are
        // shown.
        EXPECT_EQ(CString(c.set), result->GetColumnSetName()) << c.set;
    }
}

TEST_F(SelStockResultTest, StatusCountsPicksAndRoundsTheRateDown) {
    // The rate is picks * 100 / total without its fraction: 3 of 7 is 42.86 and shows 42, 4 of
    // 1500 is 0.27 and shows 0. A total of 0 must give 0% and not a division by zero.
    const struct {
        int kind;
        int total;
        int picks;
        const char* text;
    } cases[] = {
        {29864, 1500, 4, "条件选股,共选中 4 个，选中率 0%。 "},
        {29865, 7, 3, "定制选股,共选中 3 个，选中率 42%。 "},
        {29866, 0, 2, "指标选股,共选中 2 个，选中率 0%。 "},
        {29867, 4, 4, "智能选股,共选中 4 个，选中率 100%。 "},
        {29868, 3, 1, "插件选股,共选中 1 个，选中率 33%。 "},
    };
    for (const auto& c : cases) {
        // Set before the selection, because the status text with the rate is already written when
        // Select returns.
        result->rangeStocks = c.total;
        Select(c.kind, nullptr, c.picks);
        EXPECT_EQ(CString(c.text), titles[CGridReportAnalysisBase::kStatusTextItem]) << c.kind;
        EXPECT_FALSE(result->IsRunning());
    }
}

TEST_F(SelStockResultTest, TheJobCarriesItsRangesConditionAndDates) {
    CalcJobParam job{};
    StockArea area{"中小板", 0x1206};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&area);
    SingleSelCondition condition;
    condition.formulaName = "MACD";
    condition.type = 1;
    job.flags = 0x0800;
    job.ranges = &ranges;
    job.condition = &condition;
    job.endDate = 20240105;
    job.beginDate = 20231201;
    Select(29864, &job, 0);
    ASSERT_EQ(1, result->Ranges().GetSize());
    // The grid holds its own copy of the range: the same code at another address.
    EXPECT_NE(&area, result->Ranges()[0]);
    EXPECT_EQ(0x1206, result->Ranges()[0]->code);
    EXPECT_EQ(CString("股票:中小板"), titles[CGridReportAnalysisBase::kRangeTextItem]);
    EXPECT_EQ(CString("MACD"), result->Condition().formulaName);
    const CalcJobParam& own = result->Job();
    // EXPECT_EQ takes its arguments by reference, so the fields are first copied into plain
    // values.
    EXPECT_EQ(0x0800, WORD{own.flags});
    EXPECT_EQ(20231201, LONG{own.beginDate});
    // The job handed back points at the grid's copy of the condition, not at the caller's object.
    EXPECT_EQ(static_cast<void*>(&result->Condition()), static_cast<void*>(own.condition));
    EXPECT_EQ(nullptr, static_cast<void* const*>(own.columnLists));

    // An empty range list keeps the ranges the grid had; a negative job is refused.
    ranges.RemoveAll();
    Select(29865, &job, 0);
    ASSERT_EQ(1, result->Ranges().GetSize());
    EXPECT_EQ(0x1206, result->Ranges()[0]->code);
    // A refused job is answered with 0, where an accepted one gets the address of the job record.
    EXPECT_EQ(0, result->OnCompileData(29864, -1));
}

TEST_F(SelStockResultTest, NamedPicksAreAppendedToTheBlockOnceAtTheEnd) {
    CalcJobParam job{};
    CString name = "选股结果";
    job.blockName = &name;
    Select(29864, &job, 2);
    EXPECT_EQ((std::vector<std::string>{"600000", "600001"}), BlockFileCodes("选股结果"));
    // The name is dropped once the picks are written, so it cannot carry over to a later job.
    EXPECT_TRUE(result->GetBlockName().IsEmpty());

    // The next job names no block: the block stays as it was.
    CalcJobParam unnamed{};
    // Three picks this time: had the old name survived, a third code would show up in the block
    // file.
    Select(29864, &unnamed, 3);
    EXPECT_EQ((std::vector<std::string>{"600000", "600001"}), BlockFileCodes("选股结果"));

    // A name that reaches out of the block folder writes nothing.
    CString outside = "../选股结果2";
    job.blockName = &outside;
    Select(29864, &job, 1);
    std::string bytes;
    // Looks at the place the name would lead to; the check after it makes sure the pick did not
    // land in the earlier block instead.
    EXPECT_FALSE(ReadBlockFileBytes(GetBlockFolder() + "../选股结果2.blk", bytes));
    EXPECT_EQ((std::vector<std::string>{"600000", "600001"}), BlockFileCodes("选股结果"));
}

TEST_F(SelStockResultTest, NeverRunsSoSettingsAndClosingAreFree) {
    platform::testing::ModalAnswers answers;
    CalcJobParam job{};
    // The job is accepted, yet the grid does not count as running, so changing settings and
    // closing are answered with 1 and no question box appears.
    ASSERT_NE(0, result->OnCompileData(29866, reinterpret_cast<LPARAM>(&job)));
    EXPECT_FALSE(result->IsRunning());
    EXPECT_EQ(1, result->EditSettings(29919));
    EXPECT_EQ(1, result->CanClose());
    EXPECT_TRUE(answers.Requests().empty());
}

TEST_F(SelStockResultTest, ASelectionRunsProgressAddsItsPicksAsRows) {
    // A selection without a job record, as in the status cases, is enough to take progress.
    ASSERT_NE(0, result->OnCompileData(29865, 0));
    SelectResult picked;
    picked.stock = &stocks[2];
    picked.value = 1;
    SelectProgress progress;
    progress.total = 4;
    progress.done = 3;
    progress.result = &picked;
    EXPECT_EQ(1, result->OnCompileData(4, reinterpret_cast<LPARAM>(&progress)));
    progress.result = nullptr;
    // Progress with a null result still counts as handled and is answered with 1, but it adds no
    // row.
    progress.done = 4;
    EXPECT_EQ(1, result->OnCompileData(4, reinterpret_cast<LPARAM>(&progress))) << "an instrument not picked";
    EXPECT_NE(nullptr, result->GetRowData(&stocks[2]));
    EXPECT_EQ(nullptr, result->GetRowData(&stocks[3]));
}

} // namespace
