/*
 * Drives the intensity report through a fixture that adds a fresh report to the grid set up by the
 * base fixture. The tests cover the columns built from the five day counts, the display settings
 * looked up by caption, the job record given to the calculation, the day-count editor and sorting
 * by header clicks. InitOtherColData turns the day counts into columns, so a test that changes a
 * count calls it again, or goes through EditSettings, before reading captions.
 */
#include "lmr/analysis/analysis_grid_test_support.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/tables/command_ids.h"
#include "platform/testing/modal_answer.h"

namespace {

class IntensityReportTest : public AnalysisGridTest {
protected:
    void SetUp() override {
        AnalysisGridTest::SetUp();
        report = std::make_unique<CGridIntensityReport>();
    }
    void TearDown() override {
        // The report goes before the base fixture is torn down, in the reverse order of SetUp, so
        // it never outlives what the base fixture prepared.
        report.reset();
        AnalysisGridTest::TearDown();
    }
    // Reads the captions from the live columns at each call, so a call after InitOtherColData or
    // EditSettings sees the rebuilt set.
    std::vector<CString> Captions() {
        std::vector<CString> captions;
        for (const auto& column : report->ExtraColumns())
            captions.push_back(column->caption);
        return captions;
    }

    std::unique_ptr<CGridIntensityReport> report;
};

TEST_F(IntensityReportTest, ColumnsFollowTheDayCounts) {
    report->InitOtherColData();
    // Five strengths come first, then the day's change and turnover, then a change and turnover
    // pair for each of the five day counts: 5 + 2 + 10 = 17 columns.
    const std::vector<CString> expected{
        "3日强度(%)",  "5日强度(%)",  "10日强度(%)", "20日强度(%)", "60日强度(%)", "当日涨跌(%)",
        "当日换手(%)", "3日涨跌(%)",  "3日换手(%)",  "5日涨跌(%)",  "5日换手(%)",  "10日涨跌(%)",
        "10日换手(%)", "20日涨跌(%)", "20日换手(%)", "60日涨跌(%)", "60日换手(%)"};
    EXPECT_EQ(expected, Captions());
    EXPECT_EQ(std::vector<double>{3}, report->ExtraColumns()[0]->parameters);
    // Position 6 is the day's turnover, whose parameter is 1 day; position 16 is the turnover of
    // the last day count, 60.
    EXPECT_EQ(std::vector<double>{1}, report->ExtraColumns()[6]->parameters);
    EXPECT_EQ(std::vector<double>{60}, report->ExtraColumns()[16]->parameters);

    // A count below 1 stands for its position's default.
    const struct {
        int position;
        int dayCount;
    } defaults[] = {{0, 3}, {1, 5}, {2, 10}, {3, 20}, {4, 60}};
    for (const auto& d : defaults) {
        report->DayCounts()[d.position] = 0;
        EXPECT_EQ(d.dayCount, report->DayCount(d.position)) << d.position;
    }
    // A negative count takes the default too: -4 at position 2 reads as 10, so the rebuilt third
    // caption is unchanged.
    report->DayCounts()[2] = -4;
    report->InitOtherColData();
    EXPECT_EQ(CString("10日强度(%)"), Captions()[2]);
}

TEST_F(IntensityReportTest, CaptionsBorrowChangeAndTurnoverSettings) {
    const CZovTableColProperty* change = GetColProperty(10057);
    ASSERT_NE(nullptr, change);
    for (const char* caption : {"3日强度(%)", "当日涨跌(%)", "60日涨跌(%)"}) {
        EXPECT_EQ(static_cast<DWORD>(change->dataMask), report->GetCaptionMask(caption)) << caption;
        EXPECT_EQ(change->dataFormat, report->GetCaptionFormat(caption)) << caption;
    }
    // The turnover rate column has no record in this dictionary: the defaults of turnover columns.
    ASSERT_EQ(nullptr, GetColProperty(10122));
    // Without a record, a turnover caption gets the default mask with 0x10100 added, and a format
    // of -1.
    EXPECT_EQ(static_cast<DWORD>(kColDefaultDataMask) | 0x10100, report->GetCaptionMask("5日换手(%)"));
    EXPECT_EQ(-1, report->GetCaptionFormat("当日换手(%)"));
    EXPECT_EQ(grid->GetCaptionMask("收盘价"), report->GetCaptionMask("收盘价"));
    EXPECT_EQ(CGridReportAnalysisBase::kPercentage, report->GetValueKind(12345));
}

TEST_F(IntensityReportTest, TheJobIsHandedOutWithItsColumnsAndRanges) {
    report->InitOtherColData();
    // Handing out the job rewrites its flags: 0x1020 comes back as 0x0420, so 0x1000 is cleared,
    // 0x0400 is set and 0x0020 survives.
    report->Job().flags = 0x0020 | 0x1000;
    auto* job = reinterpret_cast<CalcJobParam*>(report->OnCompileData(kStrengthReportCommand, 0));
    ASSERT_EQ(&report->Job(), job);
    // The record is packed: its fields are read into locals.
    const WORD flags = job->flags;
    CArray<StockArea*, StockArea*>* const ranges = job->ranges;
    void** const lists = job->columnLists;
    EXPECT_EQ(0x0420, flags);
    EXPECT_TRUE(report->IsRunning());
    EXPECT_EQ(&report->Ranges(), ranges);
    ASSERT_NE(nullptr, lists);
    // The first entry points to the vector of columns itself and the second is null, so the
    // untyped cast here must match the vector's exact type.
    auto* columns = static_cast<std::vector<AnalysisExtraColumn*>*>(lists[0]);
    ASSERT_EQ(17u, columns->size());
    EXPECT_EQ(CString("3日强度(%)"), (*columns)[0]->caption);
    EXPECT_EQ(nullptr, lists[1]);

    // 0x0800 is cleared as well, which leaves just the 0x0400 that the call sets.
    report->Job().flags = 0x0800;
    report->OnCompileData(kStrengthReportCommand, 0);
    const WORD cleared = report->Job().flags;
    EXPECT_EQ(0x0400, cleared);
    EXPECT_EQ(1, report->OnCompileData(kStrengthReportCommand, -2));
    // The base codes still answer.
    EXPECT_EQ(reinterpret_cast<LRESULT>(&report->Ranges()), report->OnCompileData(3, 0));
}

TEST_F(IntensityReportTest, DayCountsChangeOnlyThroughAConfirmedDialog) {
    int asked = 0;
    bool changes = false;
    const ServiceHandle dayCountEditor =
        CGridIntensityReport::DayCountEditor.Fill([&](CArray<int, int>& counts) {
            // The count of calls shows whether the editor was reached, apart from what it
            // answered.
            ++asked;
            if (changes)
                counts[0] = 7;
            return changes;
        });
    report->InitOtherColData();
    // An editor that answers false still gives 1, but the columns keep their captions.
    EXPECT_EQ(1, report->EditSettings(kReportChoiceCommand));
    EXPECT_EQ(CString("3日强度(%)"), Captions()[0]);
    changes = true;
    EXPECT_EQ(1, report->EditSettings(kReportChoiceCommand));
    EXPECT_EQ(CString("7日强度(%)"), Captions()[0]);
    EXPECT_EQ(2, asked);

    platform::testing::ModalAnswers answers;
    report->SetCalcRunning();
    // During a calculation the answer is -1 and one modal request appears; the editor is not
    // reached, so the count stays at 2.
    EXPECT_EQ(-1, report->EditSettings(kReportChoiceCommand));
    EXPECT_EQ(2, asked);
    EXPECT_EQ(1u, answers.Requests().size());
}

TEST_F(IntensityReportTest, HeaderClicksSortTheTextsBothWaysWithoutSwappingEqualOnes) {
    report->ResetColumnIndexMap("");
    TableUpdateParam update;
    report->ApplyTableUpdate(&update);
    // One hand-made column replaces the built ones, so its id is known and texts can be stored
    // under it directly.
    report->ExtraColumns().clear();
    auto column = std::make_unique<AnalysisExtraColumn>();
    column->caption = "5日涨跌(%)";
    column->columnId = kFirstExtraId;
    report->ExtraColumns().push_back(std::move(column));
    report->UpdateColumnFormats(nullptr);
    const char* change[] = {"+2.50", "-1.00", "+2.50", "+7.25"};
    for (int i = 0; i < 4; ++i)
        report->GetOrAddRowData(&stocks[i])->SetItem(kFirstExtraId, change[i], "", ZovDataItem::kNumericText);
    // This row gets no item at first, so it sorts as 0: after -1.00 and before +2.50.
    StockUserInfo extra{};
    report->GetOrAddRowData(&extra);
    auto order = [&] {
        std::vector<StockUserInfo*> rows;
        // Position 0 is the header's place in the code list, so instruments are read from 1.
        for (INT_PTR i = 1; i < report->GetCodeList().GetSize(); ++i)
            rows.push_back(report->GetCodeList()[i]);
        return rows;
    };
    const int col = report->GetColumnIndexById(kFirstExtraId);
    StockUserInfo* s = stocks;
    // Numbers compare as numbers; the instrument without a value reads "0".
    report->OnFixedRowClick(CCellID(0, col), -1);
    EXPECT_TRUE(report->IsSortAscending());
    std::vector<StockUserInfo*> rising = order();
    EXPECT_EQ(&s[1], rising[0]);
    EXPECT_EQ(&extra, rising[1]);
    EXPECT_EQ(&s[3], rising[4]);
    report->OnFixedRowClick(CCellID(0, col), -1);
    EXPECT_FALSE(report->IsSortAscending());
    std::vector<StockUserInfo*> falling = order();
    EXPECT_EQ(&s[3], falling[0]);
    EXPECT_EQ(&extra, falling[3]);
    EXPECT_EQ(&s[1], falling[4]);

    // Equal texts keep their places.
    StockUserInfo* before[] = {report->GetCodeList()[1], report->GetCodeList()[2]};
    for (int i = 0; i < 4; ++i)
        report->GetOrAddRowData(&stocks[i])->SetItem(kFirstExtraId, "+1.00", "", ZovDataItem::kNumericText);
    report->GetRowData(&extra)->SetItem(kFirstExtraId, "+1.00", "", ZovDataItem::kNumericText);
    // Rows 1 and 2 now hold the same text, so sorting just that range must leave both instruments
    // where they were.
    report->SortTextItems(col, TRUE, 1, 2);
    EXPECT_EQ(before[0], report->GetCodeList()[1]);
    EXPECT_EQ(before[1], report->GetCodeList()[2]);
    EXPECT_FALSE(report->SortTextItems(col + 5, TRUE, 1, -1));
}

} // namespace
