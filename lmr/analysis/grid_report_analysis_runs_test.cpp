/*
 * Drives an analysis grid through the messages of a calculation run and checks the ranges, stored
 * values, row order and title texts that result. The fixture fills the title and progress hooks
 * with lambdas that record what they are given, so most tests can call OnCompileData directly and
 * compare the records. Results are built on the stack and sent as progress records, then read back
 * from the row data. The last test creates real windows, because it needs the commands to pass
 * through WindowProc.
 */
#include "common/messages/registered_messages.h"
#include "common/stock/market_kind.h"
#include "lmr/analysis/analysis_grid_test_support.h"
#include "lmr/analysis/analysis_page_hooks.h"
#include "platform/testing/modal_answer.h"

#include <map>

namespace {

class AnalysisRunTest : public AnalysisGridTest {
protected:
    // The base fixture comes first, and the hooks are filled after it. They write into this
    // object's fields, so titles holds the last text for each item and has no entry for an item
    // that was never set.
    void SetUp() override {
        AnalysisGridTest::SetUp();
        services.Fill(GetAnalysisPageHooks().setTitleText,
                      [this](int item, const CString& text) { titles[item] = text; });
        services.Fill(GetAnalysisPageHooks().showProgress, [this](const CString& text, float fraction) {
            progressText = text;
            progressFraction = fraction;
        });
        services.Fill(GetAnalysisPageHooks().closeProgress, [this] { ++progressClosed; });
    }
    // Calls the handler directly, without a window or a message queue, so its effects are complete
    // on return.
    LRESULT Send(WPARAM code, const void* data) {
        return grid->OnCompileData(code, reinterpret_cast<LPARAM>(data));
    }
    // One instrument's numbers by column id, sent as progress.
    void SendResult(StockUserInfo* stock, const std::map<int, double>& numbers, int current, int total) {
        std::vector<double> values;
        // The value sets keep pointers to the elements. Without room reserved up front, a later
        // push_back could move the vector's storage and leave the earlier pointers dangling.
        values.reserve(numbers.size());
        std::vector<CalcValueSet> sets(1);
        for (const auto& [id, value] : numbers) {
            values.push_back(value);
            sets[0].numbers[id] = &values.back();
        }
        // Result, sets and values live only for this call, which is enough because the grid turns
        // them into row items before Send returns.
        CalcStockResult result{stock, &sets};
        CalcProgressRecord progress;
        progress.total = total;
        progress.current = current;
        progress.result = &result;
        EXPECT_EQ(1, Send(4, &progress));
    }
    // Gives "(none)" both for an instrument without a row and for a row without that column, which
    // keeps a missing cell apart from an empty text.
    CString Shown(StockUserInfo* stock, int id) {
        const ZovOneRowData* data = grid->GetRowData(stock);
        const ZovDataItem* item = data != nullptr ? data->GetItem(id) : nullptr;
        return item != nullptr ? item->GetDisplayText() : CString("(none)");
    }

    std::map<int, CString> titles;
    CString progressText;
    // Starts at -1, a fraction the grid never reports for non-negative counts, so a hook that was
    // not called can be told from one called with 0.
    float progressFraction = -1;
    int progressClosed = 0;
    // Declared last and therefore destroyed first, before the fields that the hooks write to.
    ServiceSet services;
};

// The dates cover a Monday, Sunday, Tuesday and Saturday, a step back over a leap day and one over
// a year end. The last three have a year, month or day out of range and must give -1.
TEST_F(AnalysisRunTest, DefaultEndDateIsTheWeekdayBeforeTheTradingDate) {
    const struct {
        LONG tradeDate;
        LONG endDate;
    } cases[] = {{20240108, 20240105}, {20240107, 20240105}, {20240109, 20240108},
                 {20240106, 20240105}, {20240301, 20240229}, {20240101, 20231229},
                 {18991231, -1},       {20241301, -1},       {20240100, -1}};
    for (const auto& c : cases) {
        shanghai->tradeDate = c.tradeDate;
        // Constructing a grid already applies its default values. Even an end date of -1 does not
        // stop the list, so both default ranges are expected each time.
        CGridReportAnalysisBase fresh;
        EXPECT_EQ(c.endDate, LONG{fresh.Job().endDate}) << c.tradeDate;
        EXPECT_EQ(2, fresh.Ranges().GetSize()) << c.tradeDate;
    }
    // Without a trading date the list stops: end date and ranges stay as they were.
    shanghai->tradeDate = 0;
    // The begin date changes because it is stored before the trading date is needed; the range
    // 0x1301 behind it is never reached.
    grid->SetDefaultJob({20230101, -1, 0x1301, 2147483647});
    EXPECT_EQ(20230101, LONG{grid->Job().beginDate});
    EXPECT_EQ(20240105, LONG{grid->Job().endDate});
    EXPECT_EQ(2, grid->Ranges().GetSize());
    // The explicit end date needs no market. 0x1301 joins the two existing ranges as the third,
    // and 0x1302 is cut off by the end mark.
    grid->SetDefaultJob({0, 20220630, 0x1301, 2147483647, 0x1302});
    EXPECT_EQ(20220630, LONG{grid->Job().endDate});
    ASSERT_EQ(3, grid->Ranges().GetSize());
    EXPECT_EQ(0x1301, grid->Ranges()[2]->code);
}

TEST_F(AnalysisRunTest, ChosenMarketsAndBlocksBecomeTheRanges) {
    StockLinkParam link{};
    link.Init();
    link.type = 0x100;
    // Bit 0x40 asks for both exchanges, and the low digit 1 gives 0x1101 and 0x1201.
    link.code.market = 0x1141;
    EXPECT_EQ(1, Send(reinterpret_cast<WPARAM>(grid.get()), &link));
    ASSERT_EQ(2, grid->Ranges().GetSize());
    EXPECT_EQ(0x1101, grid->Ranges()[0]->code);
    EXPECT_EQ(0x1201, grid->Ranges()[1]->code);
    EXPECT_EQ(1, titles.count(CGridReportAnalysisBase::kRangeTextItem));

    // Without bit 0x40 the code is taken as it is, and it replaces the two ranges instead of
    // joining them.
    link.code.market = 0x1102;
    EXPECT_EQ(1, Send(reinterpret_cast<WPARAM>(grid.get()), &link));
    ASSERT_EQ(1, grid->Ranges().GetSize());
    EXPECT_EQ(0x1102, grid->Ranges()[0]->code);

    link.type = 0x200;
    // An empty block name is refused before anything is freed, so the market chosen above must
    // still be there.
    link.SetName("");
    EXPECT_EQ(0, Send(reinterpret_cast<WPARAM>(grid.get()), &link));
    EXPECT_EQ(0x1102, grid->Ranges()[0]->code);
    link.type = 0x300;
    link.SetName("我的板块");
    EXPECT_EQ(1, Send(reinterpret_cast<WPARAM>(grid.get()), &link));
    ASSERT_EQ(1, grid->Ranges().GetSize());
    // A block is stored under its name with the code -1.
    EXPECT_EQ(-1, grid->Ranges()[0]->code);
    EXPECT_EQ(CString("股票:我的板块"), titles[CGridReportAnalysisBase::kRangeTextItem]);
    EXPECT_EQ(0, Send(reinterpret_cast<WPARAM>(grid.get()), nullptr));
}

TEST_F(AnalysisRunTest, TheRangeDialogReadsAndWritesTheRangeList) {
    auto* list = reinterpret_cast<CArray<StockArea*, StockArea*>*>(Send(3, nullptr));
    // The same address, not an equal copy: the dialog sees the grid's live list.
    ASSERT_EQ(&grid->Ranges(), list);
    StockArea block{"自选股", -1};
    StockArea market{"深证B股", 0x1202};
    CArray<StockArea*, StockArea*> chosen;
    chosen.Add(&block);
    chosen.Add(&market);
    EXPECT_EQ(1, Send(1, &chosen));
    ASSERT_EQ(2, grid->Ranges().GetSize());
    // The entries must be copies, since the chosen ones are local variables of this test.
    EXPECT_NE(&block, grid->Ranges()[0]);
    EXPECT_EQ(CString("自选股"), grid->Ranges()[0]->name);
    EXPECT_EQ(0x1202, grid->Ranges()[1]->code);
    // Handing back the grid's own list keeps it.
    EXPECT_EQ(1, Send(1, list));
    EXPECT_EQ(2, grid->Ranges().GetSize());
    EXPECT_EQ(CString("深证B股"), grid->Ranges()[1]->name);
    // A null list is refused, and so is a code the grid does not know.
    EXPECT_EQ(0, Send(1, nullptr));
    EXPECT_EQ(0, Send(99, nullptr));
}

TEST_F(AnalysisRunTest, ProgressShowsCountsAndStoresResultsByKind) {
    MakeGrid({"收盘价", "KDJ.J", "成交额", "3日强度"});
    grid->ConditionNames().push_back("KDJ");
    grid->InitPriceColumns();
    StockUserInfo& stock = stocks[0];
    // In thousandths, so it stands for 10.000.
    stock.prevClose = 10000;

    // Carries no result, so the text has counts but no name, and no row may appear.
    CalcProgressRecord bare;
    bare.total = 10;
    bare.current = 3;
    EXPECT_EQ(1, Send(4, &bare));
    EXPECT_EQ(CString("进行中: 3 / 10"), progressText);
    EXPECT_FLOAT_EQ(0.3f, progressFraction);
    EXPECT_EQ(nullptr, grid->GetRowData(&stock));

    SendResult(&stock,
               {{kFirstExtraId, 10.5},
                {kFirstExtraId + 1, -12.345},
                {kFirstExtraId + 2, 12345.0},
                {kFirstExtraId + 3, 1234.5}},
               4, 10);
    EXPECT_EQ(CString("进行中: 4 / 10 ") + stock.name, progressText);
    // A price above the previous close of 10.000 reads as a rise.
    const ZovDataItem* close = grid->GetRowData(&stock)->GetItem(kFirstExtraId);
    // 10.5 becomes 1050 hundredths against a reference of 10000 / 10 = 1000. It is below 1000 in
    // size, so there is no unit.
    ASSERT_NE(nullptr, close);
    EXPECT_DOUBLE_EQ(10.5, close->GetNumber());
    EXPECT_EQ(CString(""), close->unit);
    EXPECT_NE(-1, close->text.Find("10.50"));
    // -12.345 is cut toward zero at two decimals, not rounded: -1234.5 hundredths become -1234.
    EXPECT_DOUBLE_EQ(-12.34, grid->GetRowData(&stock)->GetItem(kFirstExtraId + 1)->GetNumber());
    // The amount is in price units of the market: 1.2345万 times the unit.
    const int unit = std::max(1, GetPriceUnit(stock.code.market));
    ZovDataItem expected;
    // The amount column takes the unformatted path, so the expected text comes from an item given
    // the same multiplied number.
    expected.SetValue(12345.0 * unit);
    EXPECT_EQ(expected.GetDisplayText(), Shown(&stock, kFirstExtraId + 2));
    // 1234.5 / 1000 is 1.2345, which is 123 whole hundredths.
    EXPECT_EQ(CString("1.23千"), Shown(&stock, kFirstExtraId + 3));

    // The missing value leaves what the column showed.
    SendResult(&stock, {{kFirstExtraId + 3, 2147483647.0}, {kFirstExtraId + 1, 5}}, 5, 10);
    EXPECT_EQ(CString("1.23千"), Shown(&stock, kFirstExtraId + 3));
    EXPECT_DOUBLE_EQ(5, grid->GetRowData(&stock)->GetItem(kFirstExtraId + 1)->GetNumber());
}

TEST_F(AnalysisRunTest, TextResultsAreStoredAsPlainTexts) {
    MakeGrid({"名字"});
    CString name = "平安银行";
    std::vector<CalcValueSet> sets(1);
    sets[0].texts[kFirstExtraId] = &name;
    // A null text must not create an item, which the last line of the test checks.
    sets[0].texts[kFirstExtraId + 1] = nullptr;
    CalcStockResult result{&stocks[1], &sets};
    CalcProgressRecord progress;
    progress.total = 1;
    progress.current = 1;
    progress.result = &result;
    Send(4, &progress);
    const ZovDataItem* item = grid->GetRowData(&stocks[1])->GetItem(kFirstExtraId);
    ASSERT_NE(nullptr, item);
    EXPECT_FALSE(item->IsNumeric());
    EXPECT_EQ(name, item->GetDisplayText());
    EXPECT_EQ(nullptr, grid->GetRowData(&stocks[1])->GetItem(kFirstExtraId + 1));
}

TEST_F(AnalysisRunTest, TheEndOrdersByTheLastColumnAndClearsRunning) {
    MakeGrid({"5日涨跌", "当日换手"});
    grid->SetCalcRunning();
    titles[CGridReportAnalysisBase::kStatusTextItem] = "old";
    // The first column rises 0, 1, 2 while the turnover peaks in the middle. Falling order by
    // turnover is 3.25, 1.5, 0.5, or instruments 1, 0, 2; by the first column it would be 2, 1, 0,
    // so the test shows which column was used.
    const double turnover[] = {1.5, 3.25, 0.5};
    for (int i = 0; i < 3; ++i)
        SendResult(&stocks[i], {{kFirstExtraId, i * 1.0}, {kFirstExtraId + 1, turnover[i]}}, i + 1, 3);
    EXPECT_EQ(1, Send(5, nullptr));
    EXPECT_FALSE(grid->IsRunning());
    EXPECT_EQ(1, progressClosed);
    EXPECT_EQ(CString(), titles[CGridReportAnalysisBase::kStatusTextItem]);
    EXPECT_FALSE(grid->IsSortAscending());
    std::vector<StockUserInfo*> expected{&stocks[1], &stocks[0], &stocks[2]};
    EXPECT_EQ(expected, RowOrder());
    // Three results and the fixed heading row.
    EXPECT_EQ(4, grid->GetRowCount());

    // A new run starts from nothing.
    EXPECT_EQ(1, Send(12, nullptr));
    EXPECT_EQ(nullptr, grid->GetRowData(&stocks[0]));
    EXPECT_TRUE(RowOrder().empty());
}

TEST_F(AnalysisRunTest, ColumnListsArriveWithTheirFirstRecord) {
    MakeGrid({});
    AnalysisExtraColumn strength{11530, "3日强度", nullptr, {}, nullptr};
    AnalysisExtraColumn unnamed{11531, "", nullptr, {}, nullptr};
    std::vector<AnalysisExtraColumn*> columns{&strength, &unnamed};
    // The ninth word must hold the address of a pointer to the vector, not the address of the
    // vector itself.
    std::vector<AnalysisExtraColumn*>* holder = &columns;
    void* record[9] = {};
    record[8] = &holder;
    EXPECT_EQ(1, Send(30, record));
    EXPECT_EQ(5, grid->GetColumnCount());
    EXPECT_EQ(11530, grid->FindColumnIdByCaption("3日强度"));
    // The column with an empty caption is not taken into the grid.
    EXPECT_EQ(-1, grid->GetColumnIndexById(11531));
}

TEST_F(AnalysisRunTest, DateTextNamesTheRange) {
    grid->Job().beginDate = 0;
    grid->Job().endDate = 20240105;
    grid->UpdateDateText();
    EXPECT_EQ(CString("时间：2024年01月05日"), titles[CGridReportAnalysisBase::kDateTextItem]);
    grid->Job().beginDate = 20231102;
    // The begin date is written without leading zeros and the end date with them, hence 2日 but
    // 05日.
    grid->UpdateDateText();
    EXPECT_EQ(CString("时间：从2023年11月2日 到 2024年01月05日"),
              titles[CGridReportAnalysisBase::kDateTextItem]);
    // Cleared so that a text written for the end date 0 would show up; none may be written.
    titles.clear();
    grid->Job().endDate = 0;
    grid->UpdateDateText();
    EXPECT_TRUE(titles.empty());
}

TEST_F(AnalysisRunTest, SettingsAndClosingWhileRunning) {
    // Answers the warning box so the test does not wait on it, and records each one.
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(1, grid->EditSettings(29919));
    EXPECT_EQ(1, grid->CanClose());
    grid->SetCalcRunning();
    EXPECT_EQ(-1, grid->EditSettings(29919));
    // Just the refused change asked; the first call to EditSettings and CanClose showed no box.
    ASSERT_EQ(1u, answers.Requests().size());
    // Without a page frame nothing can stop the run, as at shutdown: the window may go.
    EXPECT_EQ(1, grid->CanClose());
}

TEST_F(AnalysisRunTest, TheMarketAndDateButtonsEditTheJobAndCalculateAgainOnlyAfterAChange) {
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "分析", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    // The grid needs a real window here, because both the title commands and the chooser reach it
    // by SendMessage.
    ASSERT_NE(0, grid->Create(RECT{0, 0, 400, 300}, &page, 100));
    grid->FreeRanges();
    grid->AddRange("上证A股", 0x1101);
    grid->Job().endDate = 20240105;
    grid->Job().beginDate = 0;
    bool change = false;
    int asked = 0;
    const ServiceHandle editJobDates = GetAnalysisPageHooks().editJobDates.Fill(
        [&](CalcJobParam& job, CArray<StockArea*, StockArea*>& ranges) {
            ++asked;
            // The dialog works on the grid's own job and ranges, so an edit takes effect without
            // being copied back.
            EXPECT_EQ(&grid->Job(), &job);
            EXPECT_EQ(&grid->Ranges(), &ranges);
            if (change)
                job.endDate = 20240112;
            return change;
        });
    const auto press = [&](WPARAM item) {
        // Goes through WindowProc to OnReportCommand, as a press in the title bar does.
        return grid->SendMessage(CGridReportAnalysisBase::kTitleCommandMessage, item, 0);
    };
    EXPECT_EQ(0, press(CGridReportAnalysisBase::kSelectDateItem)) << "the title bar's own handling runs too";
    EXPECT_EQ(1, asked);
    EXPECT_TRUE(titles.empty()) << "a cancelled dialog changes nothing";
    change = true;
    press(CGridReportAnalysisBase::kSelectDateItem);
    EXPECT_EQ(CString("时间：2024年01月12日"), titles[CGridReportAnalysisBase::kDateTextItem]);
    EXPECT_EQ(CString("股票:上证A股"), titles[CGridReportAnalysisBase::kRangeTextItem]);
    titles.clear();
    EXPECT_EQ(0, press(10229)) << "the benchmark does nothing";
    // Still two: the unrelated command must not open the date dialog again.
    EXPECT_EQ(2, asked);
    EXPECT_TRUE(titles.empty());

    // "市场": the chooser replaces the ranges through the grid's own messages.
    bool chosen = false;
    const ServiceHandle chooseRanges = GetAnalysisPageHooks().chooseRanges.Fill([&](CWnd* owner) {
        EXPECT_EQ(static_cast<CWnd*>(grid.get()), owner);
        if (!chosen)
            return false;
        // Local to the hook, which is enough because the grid copies the entries before
        // SendMessage returns.
        StockArea market{"深证A股", 0x1201};
        CArray<StockArea*, StockArea*> ranges;
        ranges.Add(&market);
        owner->SendMessage(messages::CompileDataMessage(), 1, reinterpret_cast<LPARAM>(&ranges));
        return true;
    });
    press(CGridReportAnalysisBase::kSelectMarketItem);
    EXPECT_TRUE(titles.empty()) << "a cancelled chooser changes nothing";
    chosen = true;
    press(CGridReportAnalysisBase::kSelectMarketItem);
    EXPECT_EQ(CString("股票:深证A股"), titles[CGridReportAnalysisBase::kRangeTextItem]);
    // The child window goes before its parent page.
    grid->DestroyWindow();
    page.DestroyWindow();
}

} // namespace
