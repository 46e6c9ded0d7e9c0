/*
 * Runs the grid's printing against a printer context that writes PDF files, with the print dialog
 * answered in advance. Two tests call OnBeginPrinting directly and check the page range or the row
 * split it leaves behind. The others go through PrintGrid, once to compare the pages in the
 * finished file with the layout and once with the dialog cancelled.
 */
#include "common/config/config_test_support.h"
#include "common/controls/zov_print_settings.h"
#include "lmr/grid/grid_test_support.h"
#include "lmr/settings/public_data.h"
#include "platform/controls/print_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/print_info.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

int pdfPageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string pdf = text.str();
    // The character after "Page" must not be an s, so the "/Type /Pages" tree node is not counted
    // as a page. A file that cannot be read yields 0.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class GridPrintTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGridOnBuiltInSettings(400, 300);
    }
    std::string Pdf(const char* name) { return platform::testing::TestProgramFolder() + name; }
    // A printer context writing a PDF, as the print dialog hands one over.
    HDC PrinterDC(const std::string& pdf) {
        platform::testing::ModalAnswers answers;
        answers.Choose(platform::ModalKind::Print, {pdf});
        CPrintDialog dialog(FALSE, PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS);
        dialog.DoModal();
        return dialog.GetPrinterDC();
    }
};

TEST_F(GridPrintTest, AGridWithOnlyItsHeaderLaysOutNoPages) {
    FillRows(1);
    CDC dc;
    dc.Attach(PrinterDC(Pdf("empty.pdf")));
    CPrintInfo info;
    // A marker value: it survives because the layout returns before SetMaxPage when there is no
    // data row.
    info.SetMaxPage(7);
    grid->OnBeginPrinting(&dc, &info);
    EXPECT_EQ(7u, info.GetMaxPage());
    DeleteDC(dc.Detach());
}

TEST_F(GridPrintTest, RowsFillPagesAndATallRowGetsAPageOfItsOwn) {
    FillRows(6, 5);
    CDC dc;
    dc.Attach(PrinterDC(Pdf("layout.pdf")));
    CPrintInfo info;
    grid->OnBeginPrinting(&dc, &info);
    const auto& metrics = CUOGridCtrl::CurrentPrintMetrics();
    ASSERT_GT(metrics.pageHeight, 40);
    EXPECT_EQ(1u, info.GetMaxPage());
    // The height is taken from the first layout, so row 3 is certain to exceed it, and the layout
    // must then run again to pick up the change.
    grid->SetRowHeight(3, metrics.pageHeight + 50);
    grid->OnBeginPrinting(&dc, &info);
    EXPECT_EQ(3u, info.GetMaxPage());
    EXPECT_EQ((std::vector<int>{1, 3, 4}), CUOGridCtrl::CurrentPrintMetrics().pageFirstRows);
    DeleteDC(dc.Detach());
}

TEST_F(GridPrintTest, APrintJobWritesOnePdfPagePerLaidOutPage) {
    FillRows(60, 5);
    GetPrintSettings().title = "我的报表";
    const std::string pdf = Pdf("report.pdf");
    {
        platform::testing::ModalAnswers answers;
        answers.Choose(platform::ModalKind::Print, {pdf});
        grid->PrintGrid();
    }
    // The print settings outlive this test, so the title is cleared for those that follow.
    GetPrintSettings().title.Empty();
    const int expected = static_cast<int>(CUOGridCtrl::CurrentPrintMetrics().pageFirstRows.size());
    // More than one page is required, so that the comparison below also covers page breaks.
    EXPECT_GT(expected, 1);
    EXPECT_EQ(expected, pdfPageCount(pdf));
}

TEST_F(GridPrintTest, ACancelledPrintDialogPrintsNothing) {
    FillRows(3);
    platform::testing::ModalAnswers answers;
    answers.Choose(platform::ModalKind::Print, {});
    grid->PrintGrid();
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
