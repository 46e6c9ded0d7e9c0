// The strength, interval and hot-block reports as a user runs them in the program, offline over the
// demo market's store: 分析 > 强弱分析报表 and the interval reports open the analysis page, the command
// starts the page's report, and the frame's calculator fills every instrument's values from the
// store's day bars; 热门板块分析 lists the store's blocks.
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "common/messages/registered_messages.h"
#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_block_report.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/settings/option_bits.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/block_sub_type_select.h"
#include "lmr/tools/blocks/dlg_inclued_stock.h"
#include "lmr/tools/settings/dlg_sel_datetime.h"
#include "lmr/tools/settings/phase_sort_item.h"
#include "platform/controls/date_time.h"
#include "platform/controls/property_sheet.h"
#include "platform/window/control_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::testing::WindowCaption;

class HistoryReportsRoadTest : public runners_testing::IndicatorRankingRoadTest {
protected:
    // The analysis grid of the class on the active page frame's analysis page, or null.
    template <class Grid> static Grid* ShownReport() {
        CViewCutPage* page = runners_testing::ShownPage();
        auto* host = page != nullptr ? dynamic_cast<ReportTableHost*>(page->m_pTableWnd) : nullptr;
        return host != nullptr ? dynamic_cast<Grid*>(host->GetContentGrid()) : nullptr;
    }
    // The command's report worked out, the waiting window gone; then the rows that show a value in the
    // column of the caption.
    template <class Grid> int RunAndCountFilledRows(UINT command, const char* caption) {
        Command(command);
        EXPECT_TRUE(frame_testing::RunProgramUntil([] {
            Grid* report = ShownReport<Grid>();
            return report != nullptr && !report->IsRunning() && !CFormulaCalc::IsRunning() &&
                   CalculationProgress() == nullptr && report->GetRowCount() > report->GetFixedRowCount();
        })) << command
            << ": the report is worked out over its ranges and the waiting window closes";
        Grid* report = ShownReport<Grid>();
        const int id = report != nullptr ? report->FindColumnIdByCaption(caption) : -1;
        const int column = id >= 0 ? report->FindColumnIndex(static_cast<WORD>(id)) : -1;
        EXPECT_GE(column, 0) << caption;
        int filled = 0;
        for (int row = report->GetFixedRowCount(); column >= 0 && row < report->GetRowCount(); ++row)
            filled += report->GetItemText(row, column).Trim().IsEmpty() ? 0 : 1;
        return filled;
    }
    // The main window's caption ends with the text (GBK), as the user reads it.
    static ::testing::AssertionResult CaptionEndsWith(const std::string& end) {
        CWnd* main = AfxGetMainWnd();
        const std::string caption = main != nullptr ? WindowCaption(main->m_hWnd) : std::string();
        const bool ends = caption.size() >= end.size() && caption.substr(caption.size() - end.size()) == end;
        if (ends)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the caption is " << caption;
    }
    // The dialogs the user was shown, by template.
    int DialogsShown(UINT templateId) {
        int shown = 0;
        for (const platform::ModalRequest& request : answers.Requests())
            shown += request.kind == platform::ModalKind::Dialog && request.templateId == templateId;
        return shown;
    }
};

TEST_F(HistoryReportsRoadTest, TheStrengthReportFillsTheInstrumentsStrengths) {
    EXPECT_GT(RunAndCountFilledRows<CGridIntensityReport>(kStrengthReportCommand, "5日强度(%)"), 0)
        << "instruments with bars show their five-day strength";
}

TEST_F(HistoryReportsRoadTest, TheIntervalChangeReportFillsTheInstrumentsChanges) {
    EXPECT_GT(RunAndCountFilledRows<CGridPhaseReport>(kIntervalRiseCommand, "涨跌(%)"), 0)
        << "instruments with bars show their change over the interval";
}

// The strength report saved as text from its page is a file of the export folder named by no quote
// table: an analysis report's own title is empty.
TEST_F(HistoryReportsRoadTest, TheStrengthReportSavedAsTextCarriesNoQuoteTableName) {
    // As a fresh start has it: no quote report chose the column group the warning column is found in.
    SetCurrentColGroup(CString());
    ASSERT_GT(RunAndCountFilledRows<CGridIntensityReport>(kStrengthReportCommand, "5日强度(%)"), 0);
    CViewCutPage* page = runners_testing::ShownPage();
    auto* host = dynamic_cast<CTableBaseWnd*>(page->m_pTableWnd);
    ASSERT_NE(host, nullptr);
    CGridIntensityReport* report = ShownReport<CGridIntensityReport>();
    const std::string folder = platform::NativePath(static_cast<LPCSTR>(report->GetExportFolder()));
    std::filesystem::create_directories(folder);
    ASSERT_NE(host->SaveTableText(), 0);
    std::ifstream saved(folder + ".TXT", std::ios::binary);
    std::string header;
    ASSERT_TRUE(std::getline(saved, header)) << "the export folder holds the untitled table";
    EXPECT_EQ(header.rfind("序,雷,代码,名称,", 0), 0u) << header;
    EXPECT_FALSE(
        std::filesystem::exists(platform::NativePath(std::string(report->GetExportFolder()) + "报价表.TXT")));
}

// The grid lines of "报表分析报表:" in the basic parameters (系统设置 > 参数设置) are the analysis
// reports': a report made after the choice draws them, where the quote reports keep their own.
TEST_F(HistoryReportsRoadTest, TheAnalysisReportsDrawTheGridLinesOfTheirOwnSetting) {
    answers.Act(platform::ModalKind::PropertySheet, [](HWND window) {
        auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(window));
        ASSERT_NE(sheet, nullptr);
        CWnd* page = sheet->GetActivePage();
        page->SendDlgItemMessage(CGridReportAnalysisBase::kGridLineSettingId, CB_SELECTSTRING,
                                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("2,纵向表格线"));
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(kParameterSettingsCommand);
    ASSERT_GT(RunAndCountFilledRows<CGridIntensityReport>(kStrengthReportCommand, "5日强度(%)"), 0);
    CGridIntensityReport* report = ShownReport<CGridIntensityReport>();
    EXPECT_EQ(report->GetStyleWord() & kGridLineStyleMask, kGridVertLines) << "纵向表格线";
    CGridTableReport quotes;
    EXPECT_EQ(quotes.GetGridLineStyle(), kGridNoLines) << "the quote reports' setting stays";
}

// A second interval report while the page shows one orders the same report by its own measure:
// nothing is made or worked out again, and the caption names the new measure.
TEST_F(HistoryReportsRoadTest, AnotherIntervalMeasureReordersTheShownReport) {
    ASSERT_GT(RunAndCountFilledRows<CGridPhaseReport>(kIntervalRiseCommand, "换手(%)"), 0);
    CGridPhaseReport* shown = ShownReport<CGridPhaseReport>();
    EXPECT_TRUE(CaptionEndsWith(" - 区间分析-涨跌幅度")) << "the caption names the analysis";
    Command(kIntervalTurnoverCommand);
    frame_testing::RunProgramUntil([] { return true; });
    ASSERT_EQ(ShownReport<CGridPhaseReport>(), shown) << "the report the page showed stays";
    EXPECT_FALSE(shown->IsRunning()) << "nothing is worked out again";
    EXPECT_TRUE(CaptionEndsWith(" - 区间分析-换手率排名")) << "the caption follows the measure";
    const int first = shown->GetFixedColumnCount();
    EXPECT_EQ(std::string(shown->GetItemText(0, first)), "换手(%)") << "the turnover leads the columns";
    std::vector<double> turnovers;
    for (int row = shown->GetFixedRowCount(); row < shown->GetRowCount(); ++row)
        if (const CString text = shown->GetItemText(row, first).Trim(); !text.IsEmpty())
            turnovers.push_back(std::atof(text));
    ASSERT_GT(turnovers.size(), 1u) << "the values were kept";
    EXPECT_TRUE(std::is_sorted(turnovers.rbegin(), turnovers.rend())) << "in descending order";

    // The page opened again from the record it keeps, as a saved page comes back, shows the turnover
    // report.
    CViewCutPage* page = runners_testing::ShownPage();
    const StockLinkParam kept = *page->GetPageRecord();
    page->OpenRecordInPage(&kept, 26024, 1);
    frame_testing::RunProgramUntil([] { return true; });
    CGridPhaseReport* again = ShownReport<CGridPhaseReport>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRowCount(), again->GetFixedRowCount()) << "a report made afresh";
    EXPECT_EQ(again->GetCalcCommand(), static_cast<int>(kIntervalTurnoverCommand));
    EXPECT_TRUE(CaptionEndsWith(" - 区间分析-换手率排名"));
}

// 区间分析报表 over a shown interval report starts the ranking from the instruments the report worked
// on: the block the report was given, not the market the page would suggest.
TEST_F(HistoryReportsRoadTest, TheIntervalRankingStartsFromTheRangesOfTheShownIntervalReport) {
    ASSERT_GT(RunAndCountFilledRows<CGridPhaseReport>(kIntervalRiseCommand, "涨跌(%)"), 0);
    CGridPhaseReport* report = ShownReport<CGridPhaseReport>();
    StockArea block;
    block.name = "自选股";
    block.code = -1;
    CArray<StockArea*, StockArea*> given;
    given.Add(&block);
    report->SendMessage(messages::CompileDataMessage(), 1, reinterpret_cast<LPARAM>(&given));

    // 选择范围 runs the frame's range chooser over the dialog; cancelled, it leaves the ranges.
    std::string shown;
    std::string afterChooser;
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CDlgIncluedStock::kTemplateId);
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            shown = WindowCaption(::GetDlgItem(dialog, CPhaseSortItem::kRangeText));
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CPhaseSortItem::kChooseRange, BN_CLICKED), 0);
            afterChooser = WindowCaption(::GetDlgItem(dialog, CPhaseSortItem::kRangeText));
        },
        IDCANCEL, CPhaseSortItem::kTemplateId);
    Command(kIntervalAnalysisCommand);
    EXPECT_EQ(shown, "自选股");
    EXPECT_EQ(DialogsShown(CDlgIncluedStock::kTemplateId), 1) << "the range chooser comes up";
    EXPECT_EQ(afterChooser, "自选股");
    EXPECT_EQ(report->Ranges().GetSize(), 1) << "the report keeps its own";
}

// The strength report's strip carries 市场 and 日期: a new end date works the report out again over it,
// and a cancelled range chooser changes nothing.
TEST_F(HistoryReportsRoadTest, TheStrengthReportsStripEditsItsDatesAndRanges) {
    ASSERT_GT(RunAndCountFilledRows<CGridIntensityReport>(kStrengthReportCommand, "5日强度(%)"), 0);
    CGridIntensityReport* report = ShownReport<CGridIntensityReport>();
    EXPECT_FALSE(ClickStripButton(CGridTechSortResult::kAddIndicatorItem)) << "no indicator to add";
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CDlgIncluedStock::kTemplateId);
    ASSERT_TRUE(ClickStripButton(CGridReportAnalysisBase::kSelectMarketItem)) << "市场 shows";
    EXPECT_EQ(DialogsShown(CDlgIncluedStock::kTemplateId), 1) << "the range chooser comes up";
    EXPECT_FALSE(report->IsRunning()) << "cancelled, nothing is worked out again";

    const LONG end = static_cast<LONG>(report->Job().endDate);
    ASSERT_GT(end, 19700101);
    const SYSTEMTIME day = AnswerTheDateDialogWithTheDayBefore(end);
    ASSERT_TRUE(ClickStripButton(CGridReportAnalysisBase::kSelectDateItem)) << "日期 shows";
    ASSERT_TRUE(frame_testing::RunProgramUntil([report] {
        return ShownReport<CGridIntensityReport>() == report && !report->IsRunning() &&
               CalculationProgress() == nullptr && report->GetRowCount() > report->GetFixedRowCount();
    })) << "the report is worked out again";
    EXPECT_EQ(static_cast<LONG>(report->Job().endDate), day.wYear * 10000 + day.wMonth * 100 + day.wDay);
    char shown[32] = {};
    std::snprintf(shown, sizeof shown, "%04d年%02d月%02d日", day.wYear, day.wMonth, day.wDay);
    const std::string dates = TitleField(CGridReportAnalysisBase::kDateTextItem);
    EXPECT_NE(dates.find(shown), std::string::npos) << dates;
}

// While the report is worked out its 日期 is refused with the notice: a new job must not take the
// values the calculator still fills.
TEST_F(HistoryReportsRoadTest, WhileTheStrengthReportCalculatesItsDateButtonIsRefused) {
    bool clicked = false;
    whileRunning = [&clicked] { clicked = ClickStripButton(CGridReportAnalysisBase::kSelectDateItem); };
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    ASSERT_GT(RunAndCountFilledRows<CGridIntensityReport>(kStrengthReportCommand, "5日强度(%)"), 0);
    ASSERT_TRUE(clicked);
    int refusals = 0;
    for (const platform::ModalRequest& request : answers.Requests())
        refusals += request.kind == platform::ModalKind::MessageBox &&
                    request.text == "对不起，只有在停止当前运行的计算才可更改设置！";
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(DialogsShown(CDlgSelDatetime::kTemplateId), 0) << "no date dialog comes up";
}

// With the help tool (上下文相关帮助) a click on each analysis report shows the help of its own caption
// from the settings folder's help file, and ends help mode.
TEST_F(HistoryReportsRoadTest, InHelpModeAClickOnEachReportShowsItsOwnHelp) {
    std::vector<std::string> tips;
    services.Fill(GetSettingsHooks().showDataTip,
                  [&tips](int, int, const CString& title, const CString& text, int, int) {
                      tips.push_back(std::string(title) + "|" + std::string(text));
                  });
    const struct {
        UINT command;
        const char* caption;
    } reports[] = {
        {kStrengthReportCommand, "[强弱分析报表]"},
        {kIntervalRiseCommand, "[区间分析报表]"},
        {kHotBlocksCommand, "[热门板块分析报表]"},
        {kIndicatorRankingCommand, "[指标排列分析报表]"},
    };
    // Each report's help names it, without the brackets that start the next caption.
    const auto HelpOf = [](const std::string& caption) {
        return caption.substr(1, caption.size() - 2) + "的说明\r\n";
    };
    std::string help;
    for (const auto& report : reports)
        help += std::string(report.caption) + "\r\n" + HelpOf(report.caption);
    std::ofstream(platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))) + "HelpID.cfg",
                  std::ios::binary)
        << help;
    // The ranking asks for its indicators first; the user closes the chooser.
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, runners_testing::kFormulaChooserTemplate);
    for (const auto& report : reports) {
        Command(report.command);
        CGridReportAnalysisBase* shown = nullptr;
        ASSERT_TRUE(frame_testing::RunProgramUntil([&shown] {
            shown = ShownReport<CGridReportAnalysisBase>();
            return shown != nullptr && !shown->IsRunning() && !CFormulaCalc::IsRunning() &&
                   CalculationProgress() == nullptr;
        })) << report.caption;
        Command(kContextHelpCommand);
        ASSERT_TRUE(GetPublicData()->TestOptionBits(kHelpModeOption, 0)) << "the help tool is on";
        tips.clear();
        CRect client;
        shown->GetClientRect(&client);
        platform::testing::Click(shown->m_hWnd, client.CenterPoint());
        EXPECT_EQ(tips, std::vector<std::string>{std::string(report.caption) + "|" + HelpOf(report.caption)});
        EXPECT_FALSE(GetPublicData()->TestOptionBits(kHelpModeOption, 0)) << "the question ends help mode";
    }
    GetBlockReportCache().ClearBlocks();
    GetBlockReportCache().ClearQuotes();
}

TEST_F(HistoryReportsRoadTest, OfflineTheHotBlocksReportListsItsBlocksAndTheWaitingWindowGoes) {
    Command(kHotBlocksCommand);
    EXPECT_TRUE(frame_testing::RunProgramUntil([] {
        CGridBlockReport* report = ShownReport<CGridBlockReport>();
        return report != nullptr && !report->IsRunning() && CalculationProgress() == nullptr &&
               !GetBlockReportCache().blocks.empty() &&
               report->GetRowCount() - report->GetFixedRowCount() ==
                   static_cast<int>(GetBlockReportCache().blocks.size());
    })) << "a row for every block and no waiting window";
    GetBlockReportCache().ClearBlocks();
    GetBlockReportCache().ClearQuotes();
}

// The hot blocks' strip carries 分类, their choice of the block kind, and no ranges or dates.
TEST_F(HistoryReportsRoadTest, TheHotBlocksStripChoosesTheBlockKind) {
    Command(kHotBlocksCommand);
    ASSERT_TRUE(frame_testing::RunProgramUntil([] {
        CGridBlockReport* report = ShownReport<CGridBlockReport>();
        return report != nullptr && !report->IsRunning() && CalculationProgress() == nullptr;
    }));
    EXPECT_FALSE(ClickStripButton(CGridReportAnalysisBase::kSelectMarketItem));
    EXPECT_FALSE(ClickStripButton(CGridReportAnalysisBase::kSelectDateItem));
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CBlockSubTypeSelect::kTemplateId);
    ASSERT_TRUE(ClickStripButton(CGridReportAnalysisBase::kSelectCategoryItem)) << "分类 shows";
    EXPECT_EQ(DialogsShown(CBlockSubTypeSelect::kTemplateId), 1) << "the block kinds come up";
    GetBlockReportCache().ClearBlocks();
    GetBlockReportCache().ClearQuotes();
}

} // namespace
