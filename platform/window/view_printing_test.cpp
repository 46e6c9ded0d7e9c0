/*
 * Prints a two-page view into PDF files and compares the pages the view was asked for with the
 * pages found in the file. The fixture builds the view inside a frame. Tests enter either through
 * OnFilePrint, with the dialog's answer set beforehand, or through OnPreparePrinting and
 * PrintPages with a CPrintInfo of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless_testing.h"
#include "platform/controls/print_dialog.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/print_info.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Two pages, each with a square; records the pages it was asked to print.
class PagedView : public CView {
    DECLARE_DYNCREATE(PagedView)
public:
    // Page numbers are appended as digits, so "12" means page 1 and then page 2.
    std::string printed;
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(100, 100, 300, 300, RGB(0, 0, 0)); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        printed += std::to_string(pInfo->m_nCurPage);
        CView::OnPrint(pDC, pInfo);
    }
};
IMPLEMENT_DYNCREATE(PagedView, CView)

class ViewPrinting : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(CreateFramedView("打印", RUNTIME_CLASS(PagedView), frame, view));
    }
    void TearDown() override {
        // The view's window goes with the frame and the view deletes itself then, so it is not
        // deleted here.
        frame->DestroyWindow();
        WindowTest::TearDown();
    }
    // "/Type /Page" is also the start of "/Type /Pages", the page tree's node, so twelve
    // characters are compared at each hit and tree nodes add nothing. Two pages and one tree node
    // give three hits and a count of 2.
    static int pageCount(const std::string& pdf) {
        int pages = 0;
        for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
             at = pdf.find("/Type /Page", at + 1))
            pages += pdf.compare(at, 12, "/Type /Pages") != 0;
        return pages;
    }
    CFrameWnd* frame = nullptr;
    PagedView* view = nullptr;
};

TEST_F(ViewPrinting, PrintWritesEveryPageIntoTheChosenPdf) {
    std::string pdf = InProgramFolder("page.pdf");
    ModalAnswers answers;
    answers.Choose(ModalKind::Print, {pdf});
    view->OnFilePrint();
    EXPECT_EQ(view->printed, "12");
    std::string bytes = ReadTestFile(pdf);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    EXPECT_EQ(pageCount(bytes), 2);
}

TEST_F(ViewPrinting, ACancelledDialogPrintsNothing) {
    ModalAnswers answers;
    // The empty list stands for a cancelled dialog, so OnPrint is never reached.
    answers.Choose(ModalKind::Print, {});
    view->OnFilePrint();
    EXPECT_EQ(view->printed, "");
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(ViewPrinting, TheChosenRangeLimitsThePages) {
    CPrintInfo info;
    info.m_bDirect = TRUE;
    ASSERT_TRUE(view->OnPreparePrinting(&info));
    // The range asks for pages 2 to 5 but the view set a maximum of 2, so just page 2 is printed.
    info.m_pPD->m_pd.Flags |= PD_PAGENUMS;
    info.m_pPD->m_pd.nFromPage = 2;
    info.m_pPD->m_pd.nToPage = 5;
    ASSERT_TRUE(view->PrintPages(&info));
    EXPECT_EQ(view->printed, "2");
    EXPECT_EQ(pageCount(ReadTestFile(InProgramFolder("Print.pdf"))), 1);
}

} // namespace
