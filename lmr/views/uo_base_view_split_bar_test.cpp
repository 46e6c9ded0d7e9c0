/*
 * Exercises the split bar that a page view can carry along its top, first on a lone page and then
 * inside a frame that answers that it is split. The fixture makes a 300 by 200 page; the tests
 * give it a bar with CreateSplitBar, whose argument decides whether the bar shows, and compare
 * rectangles, pixels and the page's pointer to the bar. Two further tests use the bar class
 * without a window, for its unit number and its archived buttons. Option bit 0x1000 is shared
 * program state, so the fixture clears it after each test.
 */
#include "lmr/views/dialog_split.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/uo_splitter_wnd.h"
#include "lmr/views/views_test_support.h"

#include "lmr/settings/public_data.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/win_app.h"

using namespace views_testing;
using namespace platform;
using namespace platform::testing;

namespace {

// Tests compare window pixels with this exact value, so a bar or border drawn in the same colour
// would make them fail.
constexpr COLORREF kContent = RGB(0, 160, 0);

// A page filled with one colour.
class FilledPage : public CViewCutPage {
    DECLARE_DYNCREATE(FilledPage)
public:
    void DrawViewContent(CDC* dc) override {
        CRect area;
        // Only the draw rectangle is filled, not the client area, so content never paints the
        // strip that GetDrawRect leaves to a bar.
        GetDrawRect(&area);
        dc->FillSolidRect(&area, kContent);
    }
};
IMPLEMENT_DYNCREATE(FilledPage, CViewCutPage)

// A frame whose units are page windows of their own, logging the page it is told to make current.
class SplitFrame : public RecordingFrame {
public:
    BOOL IsSplitFrame() override { return split; }
    void ActivatePage(CViewCutPage* page) override {
        // Logged before the base call, so the entry is there whatever the base then does with the
        // page.
        trace.push_back(page == bar ? "activate bar page" : "activate other");
        RecordingFrame::ActivatePage(page);
    }
    BOOL split = TRUE;
    CViewCutPage* bar = nullptr;
};

class SplitBarTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = MakeView<FilledPage>(CRect(0, 0, 300, 200));
    }
    void TearDown() override {
        // The border test ends with this bit set, and TearDown runs even after a failed ASSERT, so
        // later tests start without it.
        GetPublicData()->ClearOptionBits(0x1000, 0);
        PageFrameTest::TearDown();
    }
    // Needs an existing bar. A hidden bar works too, because GetWindowRect gives the size whether
    // or not the window is visible.
    int BarHeight() {
        CRect bar;
        page->GetSplitBar()->GetWindowRect(&bar);
        return bar.Height();
    }
    FilledPage* page = nullptr;
};

TEST_F(SplitBarTest, AShownBarSitsAcrossTheTopAndTheDrawingStartsBelowIt) {
    CRect before;
    page->GetDrawRect(&before);
    page->CreateSplitBar(1);
    ASSERT_NE(page->GetSplitBar(), nullptr);
    EXPECT_EQ(page->GetSplitBarWindow(), page->GetSplitBar()->m_hWnd);
    page->RecalcBarsLayout();
    CRect bar;
    page->GetSplitBar()->GetWindowRect(&bar);
    // GetWindowRect answers in screen coordinates; the expected rectangle is in the page's client
    // coordinates.
    page->ScreenToClient(&bar);
    EXPECT_EQ(bar, CRect(0, 0, 300, BarHeight()));
    EXPECT_GT(BarHeight(), 0);
    CRect after;
    page->GetDrawRect(&after);
    EXPECT_EQ(after.top, before.top + BarHeight());
    page->Invalidate(FALSE);
    RunUntilIdle();
    EXPECT_EQ(WindowPixel(page->m_hWnd, {150, BarHeight() + 5}), kContent);
    EXPECT_NE(WindowPixel(page->m_hWnd, {150, BarHeight() / 2}), kContent) << "the bar covers the top";
}

TEST_F(SplitBarTest, AHiddenBarTakesNoRoomAndANewBarReplacesTheOld) {
    page->CreateSplitBar(1);
    // The handle is kept rather than the CWnd pointer, since IsWindow can still be asked about a
    // handle whose window is gone.
    const HWND first = page->GetSplitBarWindow();
    CRect before;
    page->GetDrawRect(&before);
    page->CreateSplitBar(0);
    EXPECT_FALSE(::IsWindow(first));
    ASSERT_NE(page->GetSplitBar(), nullptr);
    EXPECT_FALSE(page->GetSplitBar()->IsWindowVisible());
    EXPECT_EQ(page->m_bSplitBarShown, 0);
    CRect after;
    page->GetDrawRect(&after);
    // The first rectangle was taken under a shown bar, so hiding must give back exactly one bar
    // height. This relies on the old and new bars being equally high.
    EXPECT_EQ(after.top, before.top - BarHeight());
}

TEST_F(SplitBarTest, EnterAndEscapeLeaveTheBarOpenAndItsEndClearsTheViewsPointer) {
    page->CreateSplitBar(1);
    CWnd* bar = page->GetSplitBar();
    bar->SetFocus();
    TapKey(VK_RETURN);
    TapKey(VK_ESCAPE);
    // A standard dialog closes on these two commands, so they are sent directly as well as through
    // the keys.
    bar->SendMessage(WM_COMMAND, IDOK, 0);
    bar->SendMessage(WM_COMMAND, IDCANCEL, 0);
    RunUntilIdle();
    ASSERT_TRUE(::IsWindow(page->GetSplitBarWindow()));
    // Destroying the bar behind the page's back must null the page's pointer, or the page would go
    // on using a dead window.
    bar->DestroyWindow();
    EXPECT_EQ(page->GetSplitBar(), nullptr);
    page->CreateSplitBar(1);
    const HWND second = page->GetSplitBarWindow();
    page->FreeCreatedObjects();
    EXPECT_FALSE(::IsWindow(second));
    EXPECT_EQ(page->GetSplitBar(), nullptr);
}

TEST(DialogSplitTest, TheUnitNumberIsTheRecordsSixteenBits) {
    CDialogSplit* slot = nullptr;
    CDialogSplit bar(&slot);
    EXPECT_EQ(bar.GetUnitNumber(), 0);
    // Only the low 16 bits stay: 0x12345 becomes 0x2345.
    bar.SetUnitNumber(0x12345);
    EXPECT_EQ(bar.GetUnitNumber(), 0x2345);
    EXPECT_TRUE(bar.IsUnitNumber(0x2345));
    EXPECT_FALSE(bar.IsUnitNumber(0x12345 + 1));
    EXPECT_EQ(bar.value2, 255u) << "a fresh page-base record";
}

TEST(DialogSplitTest, TheDrawnButtonsGoIntoAnArchiveAsACountAndRawRecords) {
    CDialogSplit* slot = nullptr;
    CDialogSplit bar(&slot);
    bar.m_buttons = {{7, {1, 2, 30, 40}, 1}, {8, {50, 2, 80, 40}, 0}};
    CMemFile file;
    {
        // The inner scope ends the archive, whose destructor flushes its buffer, before the file
        // length is read.
        CArchive ar(&file, CArchive::store);
        bar.SerializeButtons(ar);
    }
    // A two-byte count, then 24 bytes a button (value, four coordinates, flag): 2 + 48 = 50.
    ASSERT_EQ(file.GetLength(), 2u + 2 * 24u);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[2], 7) << "the first button's value follows the count";

    // Read back in full, then from a stream cut inside the second button.
    for (const size_t length : {bytes.size(), bytes.size() - 5}) {
        CMemFile in(bytes.data(), static_cast<UINT>(length));
        CArchive ar(&in, CArchive::load);
        CDialogSplit loaded(&slot);
        loaded.SerializeButtons(ar);
        // The cut stream has 45 bytes: the count, one whole record and 19 bytes of the next. The
        // count still says 2, but the partial record must be dropped.
        const size_t expected = length == bytes.size() ? 2 : 1;
        ASSERT_EQ(loaded.m_buttons.size(), expected) << length;
        EXPECT_EQ(std::memcmp(loaded.m_buttons.data(), bar.m_buttons.data(), expected * 24), 0);
    }
}

TEST_F(SplitBarTest, ABorderedSplitPageFramesTheViewInTheBarsColour) {
    page->Invalidate(FALSE);
    RunUntilIdle();
    const COLORREF border = CUOSplitterWnd::FrameBorderColour();
    struct Case {
        const char* what;
        BOOL bar;
        BOOL bordered;
        BOOL framed;
    } cases[] = {
        {"no option", TRUE, FALSE, FALSE},
        {"no bar", FALSE, TRUE, FALSE},
        {"both", TRUE, TRUE, TRUE},
    };
    // The framed case stands last: the loop asks for no content repaint, so an earlier border
    // could linger in the pixels of an unframed case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's bar, so that "no bar" really starts without one.
        page->FreeCreatedObjects();
        if (c.bar)
            page->CreateSplitBar(0);
        if (c.bordered)
            GetPublicData()->SetOptionBits(0x1000, 0);
        else
            GetPublicData()->ClearOptionBits(0x1000, 0);
        // Region value 1 stands for the whole window, and sending the message draws the border at
        // once.
        page->SendMessage(WM_NCPAINT, 1, 0);
        // The point at side - 1 checks that the left border is a full SM_CXFRAME thick, not just
        // one pixel.
        const int side = ::GetSystemMetrics(SM_CXFRAME);
        for (POINT at :
             {POINT{150, 0}, POINT{150, 199}, POINT{0, 100}, POINT{299, 100}, POINT{side - 1, 100}})
            EXPECT_EQ(WindowPixel(page->m_hWnd, at) == border, c.framed) << at.x << "," << at.y;
        EXPECT_EQ(WindowPixel(page->m_hWnd, {150, 100}), kContent);
    }
}

TEST_F(SplitBarTest, ASplitFrameTakesTheBarsPageAsItsCurrentOne) {
    auto* split = new SplitFrame;
    ASSERT_TRUE(split->Create(nullptr, "拆分", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    auto* mine = MakeView<FilledPage>(CRect(0, 0, 200, 100), split);
    auto* other = MakeView<FilledPage>(CRect(200, 0, 400, 100), split, 0xE901);
    split->bar = mine;
    struct Case {
        const char* what;
        BOOL splitFrame;
        BOOL state;
        BOOL bar;
        CViewCutPage* current;
        std::vector<std::string> trace;
    } cases[] = {
        {"another page is current", TRUE, TRUE, TRUE, other, {"activate bar page"}},
        {"the page is already current", TRUE, TRUE, TRUE, mine, {}},
        {"not a split frame", FALSE, TRUE, TRUE, other, {}},
        {"not in a split frame's state", TRUE, FALSE, TRUE, other, {}},
        {"no bar", TRUE, TRUE, FALSE, other, {}},
    };
    // Each later row changes one condition of the first, so its empty trace shows that this
    // condition matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mine->FreeCreatedObjects();
        if (c.bar)
            mine->CreateSplitBar(1);
        if (c.state)
            mine->AddState(CUOBaseView::kStateSplitFrame, FALSE);
        else
            mine->RemoveState(CUOBaseView::kStateSplitFrame, FALSE);
        split->split = c.splitFrame;
        split->currentPage = c.current;
        // Cleared last, so that entries made while setting up the case do not count.
        split->trace.clear();
        mine->SyncSplitBar();
        EXPECT_EQ(split->trace, c.trace);
        if (!c.trace.empty()) {
            EXPECT_EQ(split->GetActiveView(), mine);
        }
    }
}

TEST_F(SplitBarTest, TheFocusGoesBackToTheTopLevelMainWindow) {
    CWinApp app{"测试"};
    app.m_pMainWnd = main;
    page->SetFocus();
    ReturnFocusToMainWindow(page);
    // The main window has the focus back from the page (an MDI frame hands it on to its client).
    const HWND focus = ::GetFocus();
    EXPECT_NE(focus, page->m_hWnd);
    EXPECT_TRUE(focus == main->m_hWnd || ::IsChild(main->m_hWnd, focus));
    EXPECT_EQ(GetTopLevelMainWnd(), main);
    // The window belongs to the fixture, so the app lets go of it before going out of scope.
    app.m_pMainWnd = nullptr;
}

} // namespace
