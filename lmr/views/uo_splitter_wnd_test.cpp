/*
 * Drives a splitter with window messages on a test frame and checks how it shares out width, drags
 * its bars, moves the focus between panes, passes keys on, paints and swaps a pane. The fixture
 * resets the shared settings, Split makes a splitter of a given style, and Fill puts views into
 * its cells under the child ids by which the splitter finds them. The probe subclass opens the
 * column records and the small view classes log what reaches them, so results are read from sizes,
 * logs, pixels, the cursor and the frame's active pane. Splitter objects live until the fixture
 * goes, even where a test destroys their windows earlier.
 */
#include "lmr/views/uo_splitter_wnd.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"

#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;
using namespace views_testing;

namespace {

// A splitter whose row and column records the test can read.
class ProbeSplitter : public CUOSplitterWnd {
public:
    // The ideal size is what SetColumnInfo or a drag asks for, and the current size is what the
    // last layout gave. They differ when the bar's gap or a lack of room cuts a column. The index
    // is not checked and must be below the column count.
    int IdealColumn(int col) const { return m_pColInfo[col].nIdealSize; }
    int CurrentColumn(int col) const { return m_pColInfo[col].nCurSize; }
};

// A view that logs the keys and characters it is handed, with their lParam.
template <typename View> class KeyLog : public View {
public:
    // The entry is written before the base class sees the message, so a key is logged whatever its
    // handling does. The lParam is printed unsigned, so 0xFFFF0000 reads 4294901760 and not a
    // negative number.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_CHAR)
            log.push_back((message == WM_KEYDOWN ? "key" : "char") + std::to_string(wParam) + "/" +
                          std::to_string(static_cast<unsigned>(lParam)));
        return View::WindowProc(message, wParam, lParam);
    }
    Trace log;
};
using KeyLogPage = KeyLog<CViewCutPage>;
// Stands for a view that is neither a page nor a focus taker. OnDraw is overridden because CView
// leaves it pure virtual.
class PlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// A pane that is no page; it can play a grid that takes the focus for up and down.
class GridPane : public CView, public CPaneFocusTaker {
public:
    void OnDraw(CDC*) override {}
    // The key is logged before the answer is given, so a refused offer leaves an entry too.
    BOOL TakeFocusFrom(CWnd*, UINT key) override {
        taken.push_back(key);
        return acceptsFocus;
    }
    std::vector<UINT> taken;
    BOOL acceptsFocus = TRUE;
};

// A split unit showing a page of the given kind (3: intraday).
class KindUnit : public CUOSplitViewBase {
public:
    int GetPageKind() override { return kind; }
    int kind = 0;
};

class SplitterTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The settings are shared through GetPublicData and a test here changes an option bit, so
        // the defaults are restored before a test reads bits or colours.
        GetPublicData()->InitDefaults();
    }
    // The style and colour source are set before the window is created, so the first messages
    // already meet the right style. A null parent stands for the frame. The fixture keeps the
    // object, and the caller gets a pointer to borrow.
    ProbeSplitter* Split(int rows, int cols, int style, CWnd* parent = nullptr,
                         const COLORREF* colour = nullptr) {
        // The pointer stays valid when the vector grows, because the vector moves the unique_ptr
        // and not the splitter it owns.
        auto* splitter = splitters.emplace_back(std::make_unique<ProbeSplitter>()).get();
        splitter->SetSplitStyle(style, colour, 0);
        EXPECT_TRUE(splitter->CreateStatic(parent != nullptr ? parent : frame, rows, cols));
        return splitter;
    }
    // A splitter looks a pane up by its child id, so the view must be created with the id of its
    // cell. The 10 by 10 rectangle is a start value that a later layout replaces.
    template <typename Pane> Pane* Fill(ProbeSplitter* splitter, int row, int col) {
        return MakeView<Pane>(CRect(0, 0, 10, 10), splitter,
                              static_cast<UINT>(splitter->IdFromRowCol(row, col)));
    }
    // Presses the left button on the splitter at x, moves to x + dx and lets go.
    void DragColumnBar(ProbeSplitter* splitter, int x, int dx) {
        // The messages are sent, not posted, so press, move and release are handled in this order
        // before the function returns. The given x must lie on the bar: a first column of 100
        // pixels fills 0 to 99, so its bar starts at 100.
        splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 20));
        splitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, 20));
        splitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + dx, 20));
    }
    LRESULT SendParentKey(ProbeSplitter* splitter, CWnd* sender, UINT vk) {
        // The MSG may live on the stack because SendMessage returns after the handler has finished
        // with it. The result is the handler's answer: the tests expect 1 when the focus moved and
        // 0 when it stayed.
        MSG key{sender->m_hWnd, WM_KEYDOWN, vk, 0, 0, {}};
        return splitter->SendMessage(messages::ParentMessage(), reinterpret_cast<WPARAM>(sender->m_hWnd),
                                     reinterpret_cast<LPARAM>(&key));
    }
    // The windows go with the frame; the objects stay the test's.
    std::vector<std::unique_ptr<ProbeSplitter>> splitters;
    // The layout is run by hand because the proportional style does none on a size change, and the
    // tests need the same steps for the other styles.
    void SizeTo(ProbeSplitter* splitter, int width) {
        splitter->MoveWindow(0, 0, width, 100);
        splitter->RecalcLayout();
    }
};

// The share is the first column's size over the width of the last layout: 100 of 300 becomes 100 *
// 600 / 300 = 200, and the second column gets the other 400. After the drag 150 of 300 becomes
// 300. A first column of 400 is no usable share of 300, so both columns get 600 / 2 = 300.
TEST_F(SplitterTest, TheProportionalStyleKeepsTheFirstColumnsShareWhenTheSplitterGrows) {
    struct Case {
        const char* what;
        int firstColumn;
        int dragBy;
        int idealFirst, idealSecond;
    } cases[] = {
        {"a third of 300 becomes a third of 600", 100, 0, 200, 400},
        {"a first column at the full width or more: both halves", 400, 0, 300, 300},
        {"a drag keeps its size, then that share grows", 100, 50, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeSplitter* splitter = Split(1, 2, CUOSplitterWnd::kStyleProportional);
        Fill<GridPane>(splitter, 0, 0);
        Fill<GridPane>(splitter, 0, 1);
        splitter->SetColumnInfo(0, c.firstColumn, 0);
        SizeTo(splitter, 300);
        if (c.dragBy != 0) {
            // The bar lies right of the first column; the layout of the drag takes the new size as it is.
            DragColumnBar(splitter, splitter->CurrentColumn(0), c.dragBy);
            EXPECT_EQ(splitter->CurrentColumn(0), c.firstColumn + c.dragBy);
        }
        // No layout of its own on a size change: the sizes wait for the owner's layout.
        splitter->MoveWindow(0, 0, 600, 100);
        // These are still the numbers of the layout at 300: with a first column of 100 the second
        // has 300 - 100 - 2 = 198. The lower bound of 0 serves the case whose first column of 400
        // leaves nothing.
        EXPECT_EQ(splitter->CurrentColumn(1), std::max(0, 300 - splitter->CurrentColumn(0) - 2));
        splitter->RecalcLayout();
        EXPECT_EQ(splitter->IdealColumn(0), c.idealFirst);
        EXPECT_EQ(splitter->IdealColumn(1), c.idealSecond);
        // The two-pixel gap comes off the second column.
        EXPECT_EQ(splitter->CurrentColumn(1), 600 - c.idealFirst - 2);
        splitter->DestroyWindow();
    }
}

TEST_F(SplitterTest, BarsMoveOnlyInStylesThatAllowItAndWhileThePageAllowsResizing) {
    struct Case {
        int style;
        int fixedPaneSizes;
        bool moves;
    } cases[] = {
        {CUOSplitterWnd::kStyleDefault, 0, true},        {CUOSplitterWnd::kStyleMainFrame, 0, true},
        {CUOSplitterWnd::kStyleComprehensive, 0, false}, {CUOSplitterWnd::kStyleQuotePage, 0, false},
        {CUOSplitterWnd::kStyleDefault, 1, false},
    };
    for (const Case& c : cases) {
        // Joins both inputs into one label for a failure: style 2 with fixed panes reads 21, and
        // without them 20.
        SCOPED_TRACE(c.style * 10 + c.fixedPaneSizes);
        // The last case sets this to 1 under a style whose bars move otherwise, so it is the page
        // and not the style that stops the drag.
        frame->GetPageDefinition().fixedPaneSizes = c.fixedPaneSizes;
        ProbeSplitter* splitter = Split(1, 2, c.style);
        splitter->SetColumnInfo(0, 100, 0);
        SizeTo(splitter, 300);
        // Over the bar the cursor turns into the sizing arrows only where the bar moves.
        ::SetCursor(nullptr);
        ::SetCursorPos(0, 0);
        // The cursor was cleared and the pointer put in the corner just before, so a sizing cursor
        // found afterwards comes from this move and not from an earlier case.
        MoveMouse(splitter->m_hWnd, {100, 20});
        EXPECT_EQ(::GetCursor() == ::LoadCursor(nullptr, IDC_SIZEWE), c.moves);
        DragColumnBar(splitter, 100, 40);
        EXPECT_EQ(splitter->CurrentColumn(0), c.moves ? 140 : 100);
        // Holds for bars that moved and bars that did not: a capture left behind would send later
        // mouse messages to this splitter.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        splitter->DestroyWindow();
    }
}

TEST_F(SplitterTest, TheMainFramesSplitterRecordsWhetherItsSecondColumnShows) {
    ProbeSplitter* splitter = Split(1, 2, CUOSplitterWnd::kStyleMainFrame);
    splitter->SetColumnInfo(0, 100, 0);
    SizeTo(splitter, 300);
    // The bit is set first, so finding it clear after the drag proves that the drag cleared it.
    GetPublicData()->SetOptionBits(CUOSplitterWnd::kSecondColumnOption, 0);
    // Dragged to the far edge the second column has nothing left.
    DragColumnBar(splitter, 100, 250);
    EXPECT_EQ(splitter->CurrentColumn(1), 0);
    EXPECT_FALSE(GetPublicData()->TestOptionBits(CUOSplitterWnd::kSecondColumnOption, 0));
    // Starts from the first column's present size because the bar has moved from 100 to wherever
    // the first drag left it.
    DragColumnBar(splitter, splitter->CurrentColumn(0), -100);
    EXPECT_GT(splitter->CurrentColumn(1), 0);
    EXPECT_TRUE(GetPublicData()->TestOptionBits(CUOSplitterWnd::kSecondColumnOption, 0));
}

TEST_F(SplitterTest, ArrowsAndTabMoveTheFocusToTheNeighbouringPane) {
    struct Case {
        const char* what;
        int rows, cols;
        int fromRow, fromCol;
        UINT vk;
        bool shift;
        int toRow, toCol;
    } cases[] = {
        {"Tab in the last pane wraps to the first", 2, 2, 1, 1, VK_TAB, false, 0, 0},
        {"Shift+Tab in the first pane wraps to the last", 2, 2, 0, 0, VK_TAB, true, 1, 1},
        {"Left in the left pane wraps to the right one", 1, 2, 0, 0, VK_LEFT, false, 0, 1},
        {"Down walks the column", 2, 2, 0, 1, VK_DOWN, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeSplitter* splitter = Split(c.rows, c.cols, CUOSplitterWnd::kStyleDefault);
        std::vector<std::vector<GridPane*>> panes(c.rows, std::vector<GridPane*>(c.cols));
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col)
                panes[r][col] = Fill<GridPane>(splitter, r, col);
        GridPane* from = panes[c.fromRow][c.fromCol];
        frame->SetActiveView(from, FALSE);
        // Shift is pressed as key state, since the MSG carries no modifier. It has to be released
        // after the send, or the cases that follow would run as Shift+Tab too.
        if (c.shift)
            KeyDown(VK_SHIFT);
        EXPECT_EQ(SendParentKey(splitter, from, c.vk), 1);
        if (c.shift)
            KeyUp(VK_SHIFT);
        EXPECT_EQ(frame->GetActivePane(), panes[c.toRow][c.toCol]);
        // The list must hold exactly one key, so a pane that was offered the focus twice would
        // fail here as well.
        EXPECT_EQ(panes[c.toRow][c.toCol]->taken, std::vector<UINT>{c.vk}) << "the grid is told the key";
        splitter->DestroyWindow();
    }
}

TEST_F(SplitterTest, UpAndDownEnterOnlyAGridThatTakesTheFocusAndPagesKeepTheirPlainArrows) {
    // The window a splitter passes unused keys to.
    auto owned = std::make_unique<MessageCountingWindow<CWnd>>(messages::ParentMessage());
    MessageCountingWindow<CWnd>* parent = owned.get();
    ASSERT_TRUE(parent->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 7));
    ProbeSplitter* splitter = Split(2, 1, CUOSplitterWnd::kStyleDefault, parent);
    GridPane* top = Fill<GridPane>(splitter, 0, 0);
    GridPane* bottom = Fill<GridPane>(splitter, 1, 0);
    frame->SetActiveView(top, FALSE);
    // The bottom pane now turns the focus down, so Down has nowhere to go: the answer is 0 and the
    // top pane stays active.
    bottom->acceptsFocus = FALSE;
    EXPECT_EQ(SendParentKey(splitter, top, VK_DOWN), 0);
    EXPECT_EQ(frame->GetActivePane(), top);

    // A page moving its cursor with a plain arrow: the splitter's parent hears of it instead.
    auto* page = new KeyLogPage;
    ASSERT_TRUE(
        page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, 9, nullptr));
    EXPECT_EQ(SendParentKey(splitter, page, VK_LEFT), 0);
    // The counter has run since the window was made, so 1 covers both sends: the refused Down and
    // the page's Left reached the parent once between them.
    EXPECT_EQ(parent->count, 1);
    // Tab from a page activates the neighbour as the frame's page.
    ProbeSplitter* pages = Split(1, 2, CUOSplitterWnd::kStyleDefault);
    auto* left = Fill<KeyLogPage>(pages, 0, 0);
    auto* right = Fill<KeyLogPage>(pages, 0, 1);
    frame->SetActiveView(left, FALSE);
    EXPECT_EQ(SendParentKey(pages, left, VK_TAB), 1);
    EXPECT_EQ(frame->GetActivePage(), right);
    EXPECT_EQ(frame->GetActivePane(), right);
    // Takes the first splitter and the page down with it while the counting object, owned by this
    // function, still exists.
    parent->DestroyWindow();
}

// 'R' and 'L' run through the cells row by row: (0,0), (0,1), (1,0), (1,1). 'B' and 'T' run column
// by column: (0,0), (1,0), (0,1), (1,1). So from (1,0) 'L' gives (0,1) but 'T' gives (0,0). A
// start that is no pane gives the first cell going forwards and the last going backwards.
TEST_F(SplitterTest, FindNeighbourPaneWalksRowsOrColumnsAndWraps) {
    ProbeSplitter* splitter = Split(2, 2, CUOSplitterWnd::kStyleDefault);
    GridPane* cells[2][2];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            cells[r][c] = Fill<GridPane>(splitter, r, c);
    struct Case {
        CWnd* from;
        char direction;
        CWnd* to;
    } cases[] = {
        {cells[0][0], 'R', cells[0][1]}, {cells[0][1], 'R', cells[1][0]}, {cells[0][0], 'B', cells[1][0]},
        {cells[1][0], 'B', cells[0][1]}, {cells[0][0], 'L', cells[1][1]}, {cells[1][0], 'L', cells[0][1]},
        {cells[1][0], 'T', cells[0][0]}, {cells[0][0], 'T', cells[1][1]}, {nullptr, 'R', cells[0][0]},
        {frame, 'L', cells[1][1]},       {cells[0][0], 'X', nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitter->FindNeighbourPane(c.from, c.direction), c.to) << c.direction;
}

TEST_F(SplitterTest, KeysTypedOnTheSplitterGoToThePageOrTheFrame) {
    auto* page = MakeView<KeyLogPage>();
    auto* view = MakeView<KeyLog<PlainView>>();
    frame->SetActiveView(view, FALSE);
    // The frame-following styles hand keys and characters to the current page, marked as passed.
    ProbeSplitter* mainSplit = Split(1, 2, CUOSplitterWnd::kStyleMainFrame);
    // The current page differs from the active view here, so the log shows which of the two the
    // splitter picks. It stays set for the second half, where the page must receive nothing.
    frame->currentPage = page;
    mainSplit->SendMessage(WM_KEYDOWN, VK_F5, 0);
    mainSplit->SendMessage(WM_CHAR, '6', 0);
    // F5 is key 116 and '6' is character 54. The mark is an lParam of 0xFFFF0000, printed as
    // 4294901760, although the messages were sent with 0.
    EXPECT_EQ(page->log, (Trace{"key116/4294901760", "char54/4294901760"}));
    EXPECT_EQ(frame->GetActiveView(), page);

    // Other styles: Esc goes to the frame, letters and digits open the active view's code entry.
    frame->SetActiveView(view, FALSE);
    ProbeSplitter* plain = Split(1, 2, CUOSplitterWnd::kStyleDefault);
    page->log.clear();
    frame->trace.clear();
    plain->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    plain->SendMessage(WM_KEYDOWN, 'A', 0);
    plain->SendMessage(WM_KEYDOWN, '7', 0);
    EXPECT_EQ(frame->trace, Trace{"keydown27"});
    // The keys arrive with the lParam of 0 they were sent with, without the mark used for the
    // current page.
    EXPECT_EQ(view->log, (Trace{"key65/0", "key55/0"}));
    EXPECT_TRUE(page->log.empty());
}

TEST_F(SplitterTest, EnterPutsThePointerInTheCornerAndActivatesTheLastVisiblePane) {
    ProbeSplitter* splitter = Split(2, 2, CUOSplitterWnd::kStyleDefault);
    GridPane* cells[2][2];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            cells[r][c] = Fill<GridPane>(splitter, r, c);
    splitter->MoveWindow(0, 0, 300, 200);
    splitter->SetColumnInfo(0, 100, 0);
    splitter->SetRowInfo(0, 50, 0);
    // The sizes take effect with this layout. A first column of 100 and a first row of 50 leave
    // room in 300 by 200 for the other cells, so the last visible pane is the one in the bottom
    // right cell.
    splitter->RecalcLayout();
    frame->SetActiveView(cells[0][0], FALSE);
    ::SetCursorPos(120, 80);
    splitter->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    POINT at{};
    ::GetCursorPos(&at);
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(frame->GetActiveView(), cells[1][1]);
}

// The own colour is handed to each splitter, but just the proportional style paints with it. The
// splitter keeps a pointer to it, so the variable has to outlive the painting.
TEST_F(SplitterTest, BarsArePaintedInTheColourOfTheirStyle) {
    const COLORREF ownColour = RGB(10, 200, 30);
    const COLORREF border = GetPublicData()->GetColorProperty(21)->colour;
    struct Case {
        int style;
        int barWidth;
        COLORREF colour;
    } cases[] = {
        {CUOSplitterWnd::kStyleDefault, 1, border},
        {CUOSplitterWnd::kStyleQuotePage, 1, border},
        {CUOSplitterWnd::kStyleProportional, 2, ownColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ProbeSplitter* splitter = Split(2, 2, c.style, nullptr, &ownColour);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col)
                Fill<GridPane>(splitter, r, col);
        splitter->SetColumnInfo(0, 100, 0);
        splitter->SetRowInfo(0, 60, 0);
        SizeTo(splitter, 300);
        // Paints at once, since the pixels are read straight from the window below. The fourth
        // point is the far corner of the crossing: a bar two pixels wide gives (101, 61), and one
        // pixel wide gives (100, 60) again.
        splitter->UpdateWindow();
        // The column bar, the row bar and where they cross.
        for (POINT p :
             {POINT{100, 20}, POINT{200, 60}, POINT{100, 60}, POINT{99 + c.barWidth, 60 + c.barWidth - 1}})
            EXPECT_EQ(platform::WindowPixel(splitter->m_hWnd, p), c.colour) << p.x << "," << p.y;
        splitter->DestroyWindow();
    }
}

TEST_F(SplitterTest, ReplacePaneGivesTheNewWindowTheOldCell) {
    ProbeSplitter* splitter = Split(1, 2, CUOSplitterWnd::kStyleDefault);
    GridPane* old = Fill<GridPane>(splitter, 0, 1);
    auto* fresh = MakeView<GridPane>();
    // The frame holds no cell of the splitter, so nothing is replaced and the new window is still
    // free for the next call.
    EXPECT_EQ(splitter->ReplacePane(frame, fresh), 0);
    EXPECT_EQ(splitter->ReplacePane(old, fresh), 1);
    // The old pane is destroyed after the swap to show that the cell now belongs to the new window
    // and does not go with the old one.
    old->DestroyWindow();
    EXPECT_EQ(splitter->GetPaneWnd(0, 1), fresh);
    EXPECT_EQ(fresh->GetParent(), splitter);
    EXPECT_EQ(splitter->GetPaneWnd(0, 0), nullptr);
    EXPECT_FLOAT_EQ(*splitter->GetSplitRatio(), 0.5f);
}

} // namespace

TEST_F(SplitterTest, ARightPressOnTheBarsLeavesTheArrowWhileAnIntradayUnitShowsOverAPage) {
    struct Case {
        const char* what;
        int style;
        int unitKind;
        bool pageActive;
        bool arrow;
    } cases[] = {
        {"main frame, intraday unit, a page active", CUOSplitterWnd::kStyleMainFrame, 3, true, true},
        {"history frame style too", CUOSplitterWnd::kStyleHistoryFrame, 3, true, true},
        {"a K-line unit is not looked for", CUOSplitterWnd::kStyleMainFrame, 4, true, false},
        {"the active pane is no page", CUOSplitterWnd::kStyleMainFrame, 3, false, false},
        {"a style that does not follow the frame", CUOSplitterWnd::kStyleDefault, 3, true, false},
    };
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR drag = ::LoadCursor(nullptr, IDC_SIZEWE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* unit = MakeView<KindUnit>();
        unit->kind = c.unitKind;
        frame->GetViewList()->push_back(unit);
        auto* page = MakeView<CViewCutPage>();
        auto* plain = MakeView<PlainView>();
        frame->SetActiveView(c.pageActive ? static_cast<CView*>(page) : plain, FALSE);
        ProbeSplitter* splitter = Split(1, 2, c.style);
        ::SetCursor(drag);
        splitter->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(platform::testing::Headless()->Cursor(), c.arrow ? arrow : drag);
        // The list and the frame hold plain pointers to these views, so both let go before the
        // windows are destroyed and the next case adds its own.
        frame->GetViewList()->clear();
        frame->SetActiveView(nullptr, FALSE);
        for (CWnd* window : {static_cast<CWnd*>(unit), static_cast<CWnd*>(page), static_cast<CWnd*>(plain)})
            window->DestroyWindow();
    }
}
