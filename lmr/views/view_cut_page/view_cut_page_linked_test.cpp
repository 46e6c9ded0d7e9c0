/*
 * Checks who gets a page's clicks, keys, printing, export and title while a report window is
 * attached to it, and who gets them without one. The fixture attaches a report with a grid to a
 * page that also has a pane, and grid, report and pane each write down what reaches them. A test
 * can therefore tell both who had an event and that the other side did not. Detaching the report,
 * or taking its grid away, gives the page back its own behaviour within the same test. The report
 * must be detached before its window is destroyed.
 */
#include "lmr/views/views_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_report.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/print_info.h"

#include <string>
#include <vector>

using namespace platform::testing;
using namespace views_testing;

namespace {

// The report's grid: it writes down the clicks and keys it gets.
class ClickNotingGrid : public CWnd {
public:
    // Clicks are noted as "x,y" exactly as they arrive in lParam, and every message still goes on
    // to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDOWN)
            clicks.push_back(std::to_string(GET_X_LPARAM(lParam)) + "," +
                             std::to_string(GET_Y_LPARAM(lParam)));
        else if (message == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> clicks;
    std::vector<UINT> keys;
};

// A report window in a corner of the page: with a grid it prints, exports and names the page.
class LinkedReport : public QuietTableHost<CPageLinkedWnd> {
public:
    // Clearing hasGrid hides the grid from the page while its window lives on, and GetTableWindow
    // follows along.
    CWnd* GetContentGrid() override { return hasGrid ? &grid : nullptr; }
    CWnd* GetTableWindow() override { return GetContentGrid(); }
    CString GetHostTitle() override { return GetTitle(); }
    int OnBeginPrinting(CDC*, CPrintInfo*) override { return Note("begin"); }
    int OnPrint(CDC*, CPrintInfo*) override { return Note("print"); }
    int OnEndPrinting(CDC*, CPrintInfo*) override { return Note("end"); }
    // Writes no file, only a note such as "export1:" and the path. The 1 comes back as the result
    // of the page's ExportData.
    int ExportGrid(const CString& path, int kind, CWnd*) override {
        calls.push_back("export" + std::to_string(kind) + ":" + std::string(path));
        return 1;
    }
    CString GetTitle() override { return "沪深A股"; }
    // Notes the call even without a grid. The returned 1 claims the print step; 0 makes the page
    // run its base view's step instead.
    int Note(const std::string& what) {
        calls.push_back(what);
        return hasGrid ? 1 : 0;
    }
    ClickNotingGrid grid;
    bool hasGrid = true;
    std::vector<std::string> calls;
};

// A pane that writes down its clicks and exports by writing down the kind it was asked for.
class ExportingPane : public StubPane {
public:
    using StubPane::StubPane;
    BOOL OnLButtonDown(UINT, int, int, CUOView*) override {
        trace->push_back(name + ":down");
        return TRUE;
    }
    // Reached only for data kinds, since the page handles kind 2, the picture, itself.
    int Export(const char* path, int type, HWND) override {
        exports.push_back(std::to_string(type) + ":" + path);
        return 1;
    }
    std::vector<std::string> exports;
};

class LinkedPageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = MakeView<CViewCutPage>();
        page->SetCurrentCut(&pane);
        frame->currentPage = page;
        // The report covers only a 60 by 40 corner of the page, so a click at 200,150 lands on the
        // page itself.
        ASSERT_TRUE(report.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), page, 1));
        ASSERT_TRUE(
            report.grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &report, 2));
        // Attached only once its grid has a window, because the page passes clicks and keys on to
        // that grid.
        page->AttachLinkedWindow(&report);
        RunUntilIdle();
    }
    void TearDown() override {
        // Some tests have detached the report already, so detaching has to bear a second call.
        page->DetachLinkedWindow();
        report.DestroyWindow();
        PageFrameTest::TearDown();
    }
    // Answers the page's file question with this path and kind. Both are captured by value because
    // the answer is given later, inside ExportData, and it stays in place for further exports
    // until it is replaced.
    void ChooseOutput(const CString& path, int type) {
        // Lets go of the previous answer before the new one is filled in; the assignment alone
        // would release it only afterwards.
        output.Reset();
        output = DataOutputChooser.Fill([path, type](CWnd*, int kinds, CString* chosen, int* kind) {
            EXPECT_EQ(kinds, kExportEveryKind) << "a page offers text, spreadsheet and picture files";
            *chosen = path;
            *kind = type;
            return true;
        });
    }

    CViewCutPage* page = nullptr;
    Trace trace;
    ExportingPane pane{CRect(0, 0, 400, 300), "pane", &trace};
    LinkedReport report;
    ServiceHandle output;
};

TEST_F(LinkedPageTest, AClickOnALinkedPageGoesToTheReportsGridNotThePane) {
    Click(page->m_hWnd, {200, 150});
    // The point arrives unchanged, although it lies outside the grid's own 60 by 40 area.
    EXPECT_EQ(report.grid.clicks, std::vector<std::string>{"200,150"});
    EXPECT_TRUE(trace.empty());

    // Without the report the pane has the click (the first click of a page only arms the cursor).
    page->DetachLinkedWindow();
    Click(page->m_hWnd, {200, 150});
    Click(page->m_hWnd, {200, 150});
    EXPECT_EQ(trace, Trace{"pane:down"});
    EXPECT_EQ(report.grid.clicks.size(), 1u);
}

// The report is attached in every case, so it is the view type and the repeat count that decide
// between grid and pane. VK_DOWN is 40, hence "pane:key40".
TEST_F(LinkedPageTest, AReportPageGivesItsKeysToTheReportsGrid) {
    struct Case {
        const char* what;
        int viewType;
        UINT repeat;
        std::vector<UINT> gridKeys;
        Trace paneKeys;
    } cases[] = {
        {"a quote table", CUOView::kViewTypeTable, 1, {VK_DOWN}, {}},
        {"a ranking table", CUOView::kViewTypeRanking, 1, {VK_DOWN}, {}},
        {"the keyboard wizard's own key stays with the page",
         CUOView::kViewTypeTable,
         0x1000,
         {},
         {"pane:key40"}},
        {"a chart page", CUOView::kViewTypeKLine, 1, {}, {"pane:key40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->SetViewType(c.viewType);
        report.grid.keys.clear();
        trace.clear();
        // A key given to the grid takes the focus there, so each case puts it back on the page
        // first.
        page->SetFocus();
        // The repeat count is the low word of lParam, so 0x1000 arrives there as the mark of the
        // wizard's key.
        page->SendMessage(WM_KEYDOWN, VK_DOWN, static_cast<LPARAM>(c.repeat));
        EXPECT_EQ(report.grid.keys, c.gridKeys);
        EXPECT_EQ(trace, c.paneKeys);
        if (!c.gridKeys.empty()) {
            EXPECT_EQ(::GetFocus(), report.grid.m_hWnd);
        }
    }
}

TEST_F(LinkedPageTest, TheReportPrintsALinkedPageWhileItHasAGrid) {
    ChartCanvas paper(800, 500);
    CPrintInfo info;
    page->OnBeginPrinting(&paper.dc, &info);
    page->OnPrint(&paper.dc, &info);
    page->OnEndPrinting(&paper.dc, &info);
    EXPECT_EQ(report.calls, (std::vector<std::string>{"begin", "print", "end"}));
    EXPECT_TRUE(paper.InkBox().IsRectEmpty()) << "the page itself printed nothing";

    // A report without a grid leaves the printing to the page's own picture.
    report.hasGrid = false;
    page->OnBeginPrinting(&paper.dc, &info);
    page->OnPrint(&paper.dc, &info);
    EXPECT_FALSE(paper.InkBox().IsRectEmpty());
}

TEST_F(LinkedPageTest, ExportingAsksForThePathAndConfirmsItFirst) {
    const CString folder = GetUserPath(kUserPathSettings, 0);
    ::CreateDirectory(folder, nullptr);
    const CString fresh = folder + "new.txt";
    const CString existing = folder + "old.txt";
    // A real file on disk is what turns the question into the one about overwriting.
    CFile kept(existing, CFile::modeCreate | CFile::modeWrite);
    kept.Write("kept", 4);
    kept.Close();

    // Nothing is written without a chosen path.
    EXPECT_EQ(page->ExportData(), 0);

    ModalAnswers answers;
    // The answer must be waiting before ExportData runs, as the message box is modal and opens
    // within that call. IDNO ends the export with 0 before the report hears of it.
    answers.Return(platform::ModalKind::MessageBox, IDNO);
    ChooseOutput(existing, 1);
    EXPECT_EQ(page->ExportData(), 0);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].caption, "确认提示");
    EXPECT_EQ(answers.Requests()[0].text, "文件：" + std::string(existing) + "已存在，确定要覆盖吗？");
    EXPECT_TRUE(report.calls.empty());

    answers.Return(platform::ModalKind::MessageBox, IDYES);
    ChooseOutput(fresh, 1);
    EXPECT_EQ(page->ExportData(), 1);
    // The requests pile up over the test: 0 is the refused overwrite, 1 is this one.
    EXPECT_EQ(answers.Requests()[1].text, "确定输出文件到：" + std::string(fresh) + "吗？");
    EXPECT_EQ(report.calls, std::vector<std::string>{"export1:" + std::string(fresh)});

    // Without the report the pane exports its data; a picture is the view's.
    page->DetachLinkedWindow();
    // The chooser still gives the "new.txt" path with kind 1, so only the message box needs a new
    // answer.
    answers.Return(platform::ModalKind::MessageBox, IDYES);
    EXPECT_EQ(page->ExportData(), 1);
    EXPECT_EQ(pane.exports, std::vector<std::string>{"1:" + std::string(fresh)});
    const CString picture = folder + "page.bmp";
    answers.Return(platform::ModalKind::MessageBox, IDYES);
    ChooseOutput(picture, 2);
    EXPECT_EQ(page->ExportData(), 1);
    // The count is still 1 from the text export, so the picture did not go through the pane. The
    // file itself must exist, as the view really writes it.
    EXPECT_EQ(pane.exports.size(), 1u);
    EXPECT_NE(::GetFileAttributes(picture), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LinkedPageTest, TheTitleIsTheReportsElseTheInstrumentsName) {
    EXPECT_EQ(page->GetTitle(), "沪深A股");
    page->DetachLinkedWindow();
    // With the report gone the title comes from the name field of the page's instrument; the code
    // "600000" takes no part in it.
    const StockUserInfo stock = views_testing::Stock(0x1101, "600000", "浦发银行");
    page->SetCurrentStock(&stock);
    EXPECT_EQ(page->GetTitle(), "浦发银行");
}

} // namespace
