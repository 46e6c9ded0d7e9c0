/*
 * Drives the interval report through its command entry point and checks the resulting job, column
 * layout and row order. The fixture builds a fresh report for each test, and most tests first show
 * its columns, because values are stored under ids found by caption. Row order is compared as
 * lists of pointers into the fixture's stocks, so expected results name instruments rather than
 * cell texts.
 */
#include "lmr/analysis/analysis_grid_test_support.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/tables/command_ids.h"

namespace {

// Derived from the shared grid fixture, which supplies the stocks and the plain grid used for
// comparison.
class PhaseReportTest : public AnalysisGridTest {
protected:
    void SetUp() override {
        AnalysisGridTest::SetUp();
        report = std::make_unique<CGridPhaseReport>();
    }
    void TearDown() override {
        // The report goes first, since its rows refer to the base fixture's stocks.
        report.reset();
        AnalysisGridTest::TearDown();
    }
    // The report's own columns shown, as the window's creation and the first run's list give them.
    void ShowColumns() {
        // The extra columns must be registered before the price column step, which assigns value
        // kinds by caption, and before any call to IdOf.
        report->ResetColumnIndexMap("");
        TableUpdateParam update;
        report->ApplyTableUpdate(&update);
        report->InitOtherColData();
        report->UpdateColumnFormats(nullptr);
        report->InitPriceColumns();
    }
    int IdOf(const char* caption) { return report->FindColumnIdByCaption(caption); }
    // One run of kind: every instrument's turnover, then the end.
    void Run(int kind, const std::vector<double>& turnover) {
        // The -2 stage sets the kind and puts its column in front. The values are filled in
        // between codes 12 and 5, so that the closing call finds them when it orders the rows.
        report->OnCompileData(static_cast<WPARAM>(kind), -2);
        report->OnCompileData(12, 0);
        for (size_t i = 0; i < turnover.size(); ++i)
            report->GetOrAddRowData(&stocks[i])->SetValue(IdOf("换手(%)"), turnover[i]);
        report->OnCompileData(5, 0);
    }
    std::vector<StockUserInfo*> Rows() { return GridRowInstruments(*report); }

    std::unique_ptr<CGridPhaseReport> report;
};

// Going back 30 days from 5 January takes 5 days to reach 31 December and 25 more to reach 6
// December.
TEST_F(PhaseReportTest, TheIntervalEndsOnTheWeekdayBeforeAndStartsThirtyDaysEarlier) {
    EXPECT_EQ(20240105, LONG{report->Job().endDate});
    EXPECT_EQ(20231206, LONG{report->Job().beginDate});
}

TEST_F(PhaseReportTest, ColumnsKindsAndDisplayRules) {
    ShowColumns();
    std::vector<CString> captions;
    for (const auto& column : report->ExtraColumns()) {
        captions.push_back(column->caption);
        // The closing price is the one column without a parameter; the others carry a single 1.
        EXPECT_EQ(column->caption == "收盘价" ? std::vector<double>{} : std::vector<double>{1}, column->parameters)
            << column->caption;
    }
    EXPECT_EQ((std::vector<CString>{"开盘价", "收盘价", "最低价", "最高价", "成交量", "成交额", "涨跌(%)", "换手(%)",
                                    "震荡幅度(%)", "市场比例(%)", "相对强度(%)", "量比幅度", "开始日期", "结束日期"}),
              captions);
    const struct {
        const char* caption;
        int kind;
    } kinds[] = {{"开盘价", 1}, {"最高价", 1},   {"成交量", 0},   {"涨跌(%)", 2},  {"量比幅度", 2},
                 {"开始日期", 2}, {"市场比例(%)", 0}, {"震荡幅度(%)", 2}, {"成交额", 0}};
    // Kind 2 shows up for captions that InitPriceColumns passes as percentages, the start date
    // among them, while 市场比例(%) is not in that list and stays at 0.
    for (const auto& k : kinds)
        EXPECT_EQ(k.kind, report->GetValueKind(static_cast<WORD>(IdOf(k.caption)))) << k.caption;

    // The change column borrows both mask and format from standard column 10057, so the
    // expectations are read from that record instead of being written out.
    const CZovTableColProperty* change = GetColProperty(10057);
    ASSERT_NE(nullptr, change);
    EXPECT_EQ(static_cast<DWORD>(change->dataMask), report->GetCaptionMask("涨跌(%)"));
    EXPECT_EQ(change->dataFormat, report->GetCaptionFormat("涨跌(%)"));
    const DWORD plain = static_cast<DWORD>(kColDefaultDataMask);
    EXPECT_EQ(plain | 0x60100, report->GetCaptionMask("市场比例(%)"));
    EXPECT_EQ(plain | 0x10100, report->GetCaptionMask("结束日期"));
    // No format column is assigned to the end date, so the base class answer of -1 comes through.
    EXPECT_EQ(-1, report->GetCaptionFormat("结束日期"));
    ASSERT_NE(nullptr, GetColProperty(10051));
    EXPECT_EQ(GetColProperty(10051)->dataFormat, report->GetCaptionFormat("成交量"));
    // Volume borrows a format but has no mask rule, so its mask has to equal that of a plain grid.
    EXPECT_EQ(grid->GetCaptionMask("成交量"), report->GetCaptionMask("成交量"));
}

TEST_F(PhaseReportTest, TurnoverKindLeadsWithTurnoverAndKeepsTheUsersDirection) {
    ShowColumns();
    // Descending at first: 4.0, 1.5, 0.25 puts the stocks in the order 1, 0, 2.
    Run(29914, {1.5, 4.0, 0.25});
    const int first = report->GetFixedColumnCount();
    EXPECT_EQ(IdOf("换手(%)"), report->GetColumns()[first]->GetColumnId());
    EXPECT_EQ(CString("换手(%)"), report->GetItemText(0, first));
    // The opening price is first in the extra list, so it comes right after the measure moved to
    // the front.
    EXPECT_EQ(CString("开盘价"), report->GetItemText(0, first + 1));
    StockUserInfo* s = stocks;
    EXPECT_EQ((std::vector<StockUserInfo*>{&s[1], &s[0], &s[2]}), Rows());

    // Clicking the header of the leading column reverses the order to ascending.
    report->OnFixedRowClick(CCellID(0, first), -1);
    EXPECT_EQ((std::vector<StockUserInfo*>{&s[2], &s[0], &s[1]}), Rows());
    // A second run must keep the direction chosen by the click: 1.0, 2.0, 3.0 gives stocks 1, 2,
    // 0.
    Run(29914, {3.0, 1.0, 2.0});
    EXPECT_EQ((std::vector<StockUserInfo*>{&s[1], &s[2], &s[0]}), Rows());
    EXPECT_EQ(IdOf("换手(%)"), report->GetColumns()[first]->GetColumnId());
}

TEST_F(PhaseReportTest, DatesSortAsTextsAndMissingResultsAsZero) {
    ShowColumns();
    const WORD begin = static_cast<WORD>(IdOf("开始日期"));
    const WORD change = static_cast<WORD>(IdOf("涨跌(%)"));
    // "9" and "10" tell the two orders apart: as numbers 9 comes first, as texts "10" does.
    report->GetOrAddRowData(&stocks[0])->SetItem(begin, "9", "", ZovDataItem::kNumericText);
    report->GetOrAddRowData(&stocks[1])->SetItem(begin, "10", "", ZovDataItem::kNumericText);
    report->GetOrAddRowData(&stocks[2])->SetValue(change, -3);
    // This stock is listed without any row data, so sorting has to create an empty row for it.
    report->AddToCodeList(&stocks[3]);
    report->SetSortColumn(report->GetColumnIndexById(begin), TRUE);
    report->SortByColumnId(begin);
    StockUserInfo* s = stocks;
    // Empty texts first, then "10" before "9".
    EXPECT_EQ((std::vector<StockUserInfo*>{&s[2], &s[3], &s[1], &s[0]}), Rows());
    // Descending numbers: the instruments without a change count as 0, above the fall.
    report->SetSortColumn(report->GetColumnIndexById(change), FALSE);
    report->SortByColumnId(change);
    // The three zeros tie and keep the order left by the previous sort, 3, 1, 0; only the -3 of
    // stock 2 falls below them.
    EXPECT_EQ((std::vector<StockUserInfo*>{&s[3], &s[1], &s[0], &s[2]}), Rows());
    ASSERT_NE(nullptr, report->GetRowData(&s[3]));
    EXPECT_TRUE(report->GetRowData(&s[3])->IsEmpty());
}

TEST_F(PhaseReportTest, AConditionKindWithoutOutputOrdersByTheLastColumn) {
    ShowColumns();
    // No condition has been added, so GetKindColumnId returns -1 and the base class ordering takes
    // over: last column, descending, 5 before 1.
    report->OnCompileData(kIntervalByConditionCommand, -2);
    report->OnCompileData(12, 0);
    const WORD last = static_cast<WORD>(IdOf("结束日期"));
    report->GetOrAddRowData(&stocks[0])->SetValue(last, 1);
    report->GetOrAddRowData(&stocks[1])->SetValue(last, 5);
    report->OnCompileData(5, 0);
    EXPECT_EQ((std::vector<StockUserInfo*>{&stocks[1], &stocks[0]}), Rows());
    EXPECT_FALSE(report->IsSortAscending());
    EXPECT_EQ(report->GetColumnCount() - 1, report->GetSortColumn());
}

TEST_F(PhaseReportTest, RequestsSetKindDatesRangesAndExRights) {
    EXPECT_EQ(-1, report->ApplyRequest(nullptr));
    StockArea market{"深证A股", 0x1201};
    CArray<StockArea*, StockArea*> ranges;
    ranges.Add(&market);
    // The end date comes before the begin date in this structure.
    PhaseSortRequest request{20240131, 20240102, 29913, 1, &ranges, nullptr};
    // The address passes through the data argument, so this also covers the branch of
    // OnCompileData that hands over to ApplyRequest and returns its 1.
    EXPECT_EQ(1, report->OnCompileData(29913, reinterpret_cast<LPARAM>(&request)));
    EXPECT_EQ(29913, report->GetCalcCommand());
    EXPECT_EQ(20240131, LONG{report->Job().endDate});
    EXPECT_EQ(20240102, LONG{report->Job().beginDate});
    ASSERT_EQ(1, report->Ranges().GetSize());
    EXPECT_EQ(0x1201, report->Ranges()[0]->code);
    EXPECT_NE(0, report->Job().flags & 0x20);

    request.exactExRights = 0;
    // Null ranges mean keep the current ones, so the single area from the first request must still
    // be there afterwards.
    request.ranges = nullptr;
    report->ApplyRequest(&request);
    EXPECT_EQ(0, report->Job().flags & 0x20);
    EXPECT_EQ(1, report->Ranges().GetSize());

    // A data value of 0 asks for the job, and the result must be the report's own job object, with
    // the 0x20 bit still clear after the second request.
    auto* job = reinterpret_cast<CalcJobParam*>(report->OnCompileData(29914, 0));
    ASSERT_EQ(&report->Job(), job);
    const WORD flags = job->flags;
    EXPECT_EQ(0x0480, flags);
    EXPECT_TRUE(report->IsRunning());
}

} // namespace
