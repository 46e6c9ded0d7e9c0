/*
 * Drives the preview through real frame windows and judges it by the page numbers the view
 * recorded while printing, the pixels of the preview window and the message text sent to the
 * frame. SetUp builds the same frame, menu, bar and view for each PrintPreviewTest, and
 * expectFrameAsBefore states what must be restored after a preview closes or fails. Pages are
 * drawn at paint time, so the tests call RunUntilIdle before they read pixels or the record. The
 * MDI test builds its own frames, because there the preview replaces the client window instead of
 * a view.
 */
#include "platform/controls/preview_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_template.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr UINT kPreviewTestBarTemplate = 30751, kPreviewTestBarId = 0xE820;
// An ordinary bar that the preview has to hide and bring back. Its 18 units come to 27 pixels, the
// view's top that SetUp asserts.
const DialogResource previewTestBar(DialogTemplate{
    kPreviewTestBarTemplate, "", WS_CHILD, 0, 0, 0, 200, 18, "宋体", 9, {}});

// Two printed pages, each a black square from (100, 100) to (400, 400) printer pixels; records the
// pages it drew. Page 2 has a second square lower down so the pages differ.
class SquarePagesView : public CView {
    DECLARE_DYNCREATE(SquarePagesView)
public:
    // Gains one digit per printed page, so "12" means page 1, then page 2. Tests clear it to watch
    // a single action.
    std::string printed;
    // Makes OnPreparePrinting fail, which in turn makes SetPrintView return FALSE.
    BOOL refusePrinting = FALSE;
    // Green appears nowhere in the printed pages, so a preview that used OnDraw instead of OnPrint
    // would fail the black and white pixel checks.
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(0, 0, 2000, 2000, kGreen); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        if (refusePrinting)
            return FALSE;
        // Two pages are enough to reach both ends of the paging and to fill a two-page display.
        pInfo->SetMaxPage(2);
        return DoPreparePrinting(pInfo);
    }
    // The extra square on page 2 spans 1000 to 1300 downwards; tests probe its centre, (250,
    // 1150), to tell page 2 from page 1.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        printed += std::to_string(pInfo->m_nCurPage);
        pDC->FillSolidRect(100, 100, 300, 300, RGB(0, 0, 0));
        if (pInfo->m_nCurPage == 2)
            pDC->FillSolidRect(100, 1000, 300, 300, RGB(0, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};
// The map ties both commands to the handlers in CView, so a command sent to the frame can end at
// this view.
IMPLEMENT_DYNCREATE(SquarePagesView, CView)
BEGIN_MESSAGE_MAP(SquarePagesView, CView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// A plain window, not a preview view.
class NotAPreview : public CView {
    DECLARE_DYNCREATE(NotAPreview)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(NotAPreview, CView)

// Keeps the last message the preview showed for its pages.
class PreviewTestFrame : public CFrameWnd {
public:
    std::string message;

protected:
    LRESULT OnSetMessageString(WPARAM, LPARAM lParam) {
        // Copies the text, because the sender's string lives only as long as the message is being
        // handled.
        message = reinterpret_cast<LPCSTR>(lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PreviewTestFrame, CFrameWnd)
ON_MESSAGE(WM_SETMESSAGESTRING, &PreviewTestFrame::OnSetMessageString)
END_MESSAGE_MAP()

class PrintPreviewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Not deleted by the fixture: a CFrameWnd frees itself when its window is destroyed, which
        // TearDown does.
        frame = new PreviewTestFrame;
        ASSERT_TRUE(frame->Create(nullptr, "预览", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500)));
        menu.CreateMenu();
        menu.AppendMenu(MF_STRING, ID_FILE_PRINT, "打印");
        frame->SetMenu(&menu);
        ASSERT_TRUE(bar.Create(frame, kPreviewTestBarTemplate, WS_VISIBLE | CBRS_TOP, kPreviewTestBarId));
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(SquarePagesView);
        view = dynamic_cast<SquarePagesView*>(frame->CreateView(&context));
        ASSERT_NE(view, nullptr);
        frame->SetActiveView(view);
        frame->RecalcLayout();
        RunUntilIdle();
        // Recorded once the layout has settled, so expectFrameAsBefore can tell whether the view
        // returned to the very same place.
        viewPlace = RectInParent(*view);
        ASSERT_EQ(viewPlace.top, 27);
    }
    void TearDown() override {
        frame->DestroyWindow();
        menu.DestroyMenu();
        WindowTest::TearDown();
    }
    // Gives null while the pane holds an ordinary view. The pane itself must exist, since its
    // handle is read without a check.
    CPreviewView* preview() const {
        return dynamic_cast<CPreviewView*>(
            CWnd::FromHandlePermanent(frame->GetDlgItem(AFX_IDW_PANE_FIRST)->m_hWnd));
    }
    HWND previewBar() const { return ::GetDlgItem(frame->m_hWnd, AFX_IDW_PREVIEW_BAR); }
    // Presses a button of the preview bar as the user does, then updates the bar as idle time does.
    void press(UINT command) {
        HWND button = ::GetDlgItem(previewBar(), static_cast<int>(command));
        ASSERT_NE(button, nullptr);
        Click(button, {5, 5});
        RunUntilIdle();
        // Looked up again because the command may have closed the preview and its bar.
        if (HWND bar = previewBar())
            ::SendMessage(bar, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    // Holds equally after a preview that was closed and after one that never opened.
    void expectFrameAsBefore() {
        EXPECT_EQ(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST), view->m_hWnd);
        EXPECT_TRUE(view->IsWindowVisible());
        EXPECT_TRUE(bar.IsWindowVisible());
        EXPECT_EQ(previewBar(), nullptr);
        EXPECT_EQ(::GetMenu(frame->m_hWnd), menu.m_hMenu);
        EXPECT_EQ(frame->GetActiveView(), view);
        const CRect place = RectInParent(*view);
        EXPECT_EQ(place, viewPlace) << static_cast<const RECT&>(place);
    }
    // The screen point of a printer pixel on page i of those shown.
    CPoint onPage(UINT index, int x, int y) const {
        // Scales by the page's size on screen over the printer's: x = 250 on a printer page 1200
        // wide shown 300 wide lies 250 * 300 / 1200 = 62 pixels in. Multiplying first keeps the
        // integer division from losing the fraction too early.
        CRect page = preview()->PageRect(index);
        return CPoint(
            page.left + x * page.Width() / GetDeviceCaps(preview()->m_dcPrint.GetSafeHdc(), HORZRES),
            page.top + y * page.Height() / GetDeviceCaps(preview()->m_dcPrint.GetSafeHdc(), VERTRES));
    }
    PreviewTestFrame* frame = nullptr;
    CMenu menu;
    CDialogBar bar;
    SquarePagesView* view = nullptr;
    // Where the view sits below the frame's bar before any preview.
    CRect viewPlace;
};

TEST_F(PrintPreviewTest, ThePreviewTakesThePaneAndShowsThePrintedPage) {
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    RunUntilIdle();
    CPreviewView* shown = preview();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(frame->GetActiveView(), shown);
    // The view is not destroyed but kept hidden under another pane id, from which closing brings
    // it back.
    EXPECT_EQ(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_SAVE), view->m_hWnd);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    ASSERT_NE(previewBar(), nullptr);
    EXPECT_EQ(shown->m_pToolBar->m_hWnd, previewBar());
    // The preview bar (16 dialog units, 24 pixels) on top, the preview below it.
    EXPECT_EQ(RectInParent(previewBar()), CRect(0, 0, 600, 24));
    EXPECT_EQ(RectInParent(*shown).top, 24);

    // One page fitted to the window: the square black, paper white around it, the workspace outside.
    EXPECT_EQ(view->printed, "1");
    // (250, 250) is the centre of the square from 100 to 400, and x = 600 below is clear of it but
    // still on the paper.
    EXPECT_EQ(WindowPixel(shown->m_hWnd, onPage(0, 250, 250)), RGB(0, 0, 0));
    EXPECT_EQ(WindowPixel(shown->m_hWnd, onPage(0, 600, 250)), RGB(255, 255, 255));
    // Two pixels in from the corner lies within the 8-pixel gap around the page.
    EXPECT_EQ(WindowPixel(shown->m_hWnd, {2, 2}), ::GetSysColor(COLOR_APPWORKSPACE));
    std::string png = InProgramFolder("preview.png");
    ASSERT_TRUE(WriteWindowPng(frame->m_hWnd, png.c_str()));
    // A PNG file starts with one non-text byte, followed by these three letters.
    EXPECT_EQ(ReadTestFile(png).substr(1, 3), "PNG");
}

TEST_F(PrintPreviewTest, TheBarPagesZoomsAndClosesThePreview) {
    view->OnFilePrintPreview();
    RunUntilIdle();
    HWND bar = previewBar();
    ASSERT_NE(bar, nullptr);
    // On the first page, zoomed out, there is nothing before it and no smaller zoom, so both
    // buttons must be disabled.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_PREV)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_ZOOMOUT)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_NUMPAGE)));

    EXPECT_EQ(frame->message, "第 1 页");
    press(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview()->GetCurrentPage(), 2u);
    EXPECT_EQ(frame->message, "第 2 页");
    // Only page 2 is black here, so this shows that the picture changed along with the page
    // number.
    EXPECT_EQ(WindowPixel(preview()->m_hWnd, onPage(0, 250, 1150)), RGB(0, 0, 0));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_NEXT)));
    press(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview()->GetCurrentPage(), 1u);

    // Two pages side by side, the button now offering one page.
    view->printed.clear();
    press(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview()->GetPagesShown(), 2u);
    // Both pages are rendered in one paint, starting at page 1, which remains the current page.
    EXPECT_EQ(view->printed, "12");
    EXPECT_EQ(frame->message, "第 1-2 页");
    EXPECT_LT(preview()->PageRect(0).right, preview()->PageRect(1).left);
    // The second place must hold page 2, not a repeat of page 1.
    EXPECT_EQ(WindowPixel(preview()->m_hWnd, onPage(1, 250, 1150)), RGB(0, 0, 0));
    char text[32] = "";
    ::GetWindowText(::GetDlgItem(bar, AFX_ID_PREVIEW_NUMPAGE), text, sizeof text);
    EXPECT_STREQ(text, "一页(&O)");

    // Zoomed in twice the page is shown at its printed size (150 to 96 dots an inch) and scrolls.
    press(AFX_ID_PREVIEW_ZOOMIN);
    press(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview()->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_IN));
    EXPECT_EQ(preview()->PageRect(0).Width(),
              GetDeviceCaps(preview()->m_dcPrint.GetSafeHdc(), HORZRES) * 96 / 150);
    EXPECT_TRUE(preview()->GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_ZOOMIN)));
    // The number of pages can be switched only while zoomed out.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_NUMPAGE)));

    press(AFX_ID_PREVIEW_CLOSE);
    expectFrameAsBefore();
}

TEST_F(PrintPreviewTest, TheApplicationChoosesHowManyPagesThePreviewShows) {
    CWinApp app;
    // Stands for the application's setting; both pages must appear without a press on the bar.
    app.m_nNumPreviewPages = 2;
    view->OnFilePrintPreview();
    RunUntilIdle();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->GetPagesShown(), 2u);
    EXPECT_EQ(view->printed, "12");
    press(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PrintPreviewTest, PrintFromThePreviewClosesItAndPrintsEveryPage) {
    view->OnFilePrintPreview();
    RunUntilIdle();
    std::string pdf = InProgramFolder("preview.pdf");
    ModalAnswers answers;
    // Prepared before the press, because choosePdf looks for a waiting answer before it would open
    // the file dialog.
    answers.Choose(ModalKind::Print, {pdf});
    // Drops the page drawn for the preview, so "12" below counts the real print run alone.
    view->printed.clear();
    press(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(view->printed, "12");
    EXPECT_EQ(ReadTestFile(pdf).substr(0, 4), "%PDF");
    expectFrameAsBefore();
}

TEST_F(PrintPreviewTest, AViewThatRefusesToPrintLeavesTheFrameAsItWas) {
    // The refusal comes from the view's preparation, and DoPrintPreview is still expected to
    // return TRUE.
    view->refusePrinting = TRUE;
    auto* state = new CPrintPreviewState;
    // The preview took the state and freed it as it closed.
    EXPECT_TRUE(view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(CPreviewView), state));
    RunUntilIdle();
    expectFrameAsBefore();
}

TEST_F(PrintPreviewTest, APreviewClassOrBarThatCannotBeMadeFailsCleanly) {
    // May live on the stack because a call that returns FALSE leaves the state with its caller; a
    // preview that took it would delete it.
    CPrintPreviewState state;
    EXPECT_FALSE(view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(NotAPreview), &state));
    expectFrameAsBefore();
    // No dialog template is registered here under id 1, so this time the bar is what cannot be
    // made.
    EXPECT_FALSE(view->DoPrintPreview(1, view, RUNTIME_CLASS(CPreviewView), &state));
    RunUntilIdle();
    expectFrameAsBefore();
    EXPECT_EQ(view->printed, "");
}

class MdiPrintPreviewTest : public WindowTest {};

TEST_F(MdiPrintPreviewTest, TheMainFramesPreviewTakesTheClientsPlaceAndGivesItBack) {
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "主窗口", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500)));
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "一", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, main));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(SquarePagesView);
    auto* view = dynamic_cast<SquarePagesView*>(child->CreateView(&context));
    ASSERT_NE(view, nullptr);
    child->SetActiveView(view);
    // Kept from before the preview, so the later checks can show that the same window left the
    // pane and came back.
    HWND client = main->m_hWndMDIClient;

    // The child routes the command to its view; the preview takes the main frame's client pane.
    main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    RunUntilIdle();
    EXPECT_FALSE(::IsWindowVisible(client));
    EXPECT_EQ(::GetDlgItem(main->m_hWnd, AFX_IDW_PANE_SAVE), client);
    auto* preview = dynamic_cast<CPreviewView*>(main->GetActiveView());
    ASSERT_NE(preview, nullptr);
    // The preview belongs to the main frame although the printed view sits in the child.
    EXPECT_EQ(preview->GetParent(), main);
    EXPECT_EQ(view->printed, "1");

    // The bar's commands reach the preview through the main frame's route.
    main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT, 0);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    RunUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(client));
    EXPECT_EQ(::GetDlgItem(main->m_hWnd, AFX_IDW_PANE_FIRST), client);
    EXPECT_EQ(::GetDlgItem(main->m_hWnd, AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(main->MDIGetActive(), child);
    main->DestroyWindow();
}

} // namespace
