// The frame of the page templates as the user and outside programs meet it: the title bar's double
// click stretching it over the page area and back, the main window's caption told to outside
// programs when the title changes, the main menu taken afresh by the page that becomes active, and
// the search page's two panes.
#include "lmr/frame/child_frame.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/settings/quote_client_registration.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_request_switch.h"
#include "lmr/views/uo_splitter_wnd.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/registry.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/create_context.h"
#include "platform/window/frame_ids.h"
#include "platform/window/menu.h"
#include "platform/window/view.h"
#include "platform/window/win_app.h"
#include "platform/window/window_placement.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <string>
#include <vector>

// The search page's panes as the web views' folder would install them.
class SearchIndexPane : public CView {
    // The runtime class made here is what the test hands to the frame, so the frame can create the
    // pane without knowing its type.
    DECLARE_DYNCREATE(SearchIndexPane)
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(SearchIndexPane, CView)
class SearchContentPane : public CView {
    DECLARE_DYNCREATE(SearchContentPane)
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(SearchContentPane, CView)

namespace {

// The dash stands for a missing key or an unreadable value, which keeps "nothing was told" apart
// from an empty title. A value longer than the buffer also reads as a dash, because the query then
// fails.
std::string RegisteredTitle() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kQuoteClientKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "-";
    char data[256] = {};
    DWORD size = sizeof data;
    const LONG read = RegQueryValueEx(key, "Title", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    // A registry string need not end in a zero byte, so the stored size bounds the search for its
    // end.
    return read == ERROR_SUCCESS ? std::string(data, strnlen(data, size)) : "-";
}

class PageTemplateFrameTest : public frame_testing::AppMainPageFrameTest<CMainFrame, CChildFrame> {
protected:
    // The frame's rectangle in the page area's coordinates.
    CRect PlaceOfFrame() {
        // The window rectangle comes in screen coordinates. Converted to the MDI client's, it can
        // be compared with the area's client rectangle and with an earlier place.
        CRect place;
        frame->GetWindowRect(&place);
        CWnd::FromHandle(main->m_hWndMDIClient)->ScreenToClient(&place);
        return place;
    }

    // A second page frame in the main window, made active.
    CChildFrame* OpenSecondFrame() {
        auto* second = new CChildFrame;
        // An ASSERT cannot stand here because the function returns a value; a failed creation is
        // recorded and the helper goes on.
        EXPECT_TRUE(second->Create(nullptr, "页面二", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 600, 400), main));
        main->MDIActivate(second);
        return second;
    }
    // The main menu's custom pop-up, which a fresh menu shows with its placeholder.
    CMenu* CustomPopup() {
        // The bar is looked up on each call because activating a page may replace the menu; a
        // CMenu pointer kept across an activation could name the old one.
        CMenu* bar = CMenu::FromHandle(::GetMenu(main->m_hWnd));
        return bar != nullptr ? bar->GetSubMenu(main_frame_testing::kCustomPopup) : nullptr;
    }
    bool ShowsAFreshMainMenu() {
        CMenu* custom = CustomPopup();
        return custom != nullptr && custom->GetMenuItemID(0) == kCustomMenuPlaceholder;
    }
    // What opening the custom pop-up would do to it.
    void SpendThePlaceholder() {
        // A failure ends only this helper, not the calling test, and keeps the next line from
        // using a null pop-up.
        ASSERT_TRUE(ShowsAFreshMainMenu());
        // Without its first item the menu no longer counts as fresh, so a later fresh answer
        // proves that the menu was loaded again in between.
        CustomPopup()->DeleteMenu(0, MF_BYPOSITION);
    }
    // The frame's block of a page file as stored: its 32-bit values.
    std::vector<LONG> StoredBlock() {
        CMemFile file;
        {
            // The archive buffers its output, so it is closed and gone before the file's length
            // and bytes are read.
            CArchive ar(&file, CArchive::store);
            frame->SerializeFrame(ar);
            ar.Close();
        }
        // The division drops an incomplete last value: 44 bytes give 11 values, and 43 would give
        // 10.
        std::vector<LONG> values(static_cast<size_t>(file.GetLength()) / sizeof(LONG));
        file.SeekToBegin();
        file.Read(values.data(), static_cast<UINT>(values.size() * sizeof(LONG)));
        return values;
    }
    // The frame reads a block of the values, cut to bytes.
    void LoadBlock(const std::vector<LONG>& values, size_t bytes) {
        CMemFile file;
        // The byte count must not exceed the values' own size. Eleven values cut to 43 bytes leave
        // the last one a byte short, and a count of 0 leaves the file empty.
        file.Write(values.data(), static_cast<UINT>(bytes));
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        frame->SerializeFrame(ar);
    }
    CRect NormalPlace() {
        WINDOWPLACEMENT placement{};
        // The call requires the structure's length to be filled in beforehand.
        placement.length = sizeof placement;
        frame->GetWindowPlacement(&placement);
        return CRect(placement.rcNormalPosition);
    }
};

TEST_F(PageTemplateFrameTest, APageThatBecomesActiveTakesTheMainMenuAfresh) {
    CChildFrame* second = OpenSecondFrame();
    EXPECT_TRUE(ShowsAFreshMainMenu());
    SpendThePlaceholder();
    // The first frame was in the background since the second was opened, so this is a real change
    // of the active page.
    main->MDIActivate(frame);
    EXPECT_TRUE(ShowsAFreshMainMenu()) << "the page that became active loaded the menu again";

    // The placeholder has to go once more, or the reload just checked would satisfy the last
    // expectation as well. The second page is in the background by now, so its closing is tested
    // apart from a change of activation.
    SpendThePlaceholder();
    second->DestroyWindow();
    EXPECT_TRUE(ShowsAFreshMainMenu()) << "closing a page hands the menu to the page that stays";
}

TEST_F(PageTemplateFrameTest, APageBroughtBackToTheFrontGivesTheKeysToItsPage) {
    auto* page = AddPage<CViewCutPage>();
    CChildFrame* second = OpenSecondFrame();
    // If the page already had the focus, the check after the activation would prove nothing.
    EXPECT_NE(CWnd::GetFocus(), page);
    main->MDIActivate(frame);
    EXPECT_EQ(CWnd::GetFocus(), page);
    EXPECT_EQ(frame->GetActiveView(), page);
    second->DestroyWindow();
}

TEST_F(PageTemplateFrameTest, TheLastPageThatGoesTakesItsNameOutOfTheMainWindowsCaption) {
    // The page's name is joined to the caption only while the main window has this style, so it is
    // set before the title is updated.
    main->ModifyStyle(0, FWS_ADDTOTITLE);
    main->MDIActivate(frame);
    frame->SetSubTitle("自选股");
    main->OnUpdateFrameTitle(TRUE);
    const std::string title = main->GetTitle().GetString();
    // The caption is read anew at each call, once with the page open and once after it has gone.
    const auto caption = [this] { return platform::testing::WindowCaption(main->m_hWnd); };
    EXPECT_EQ(caption(), title + " - 自选股");
    frame->DestroyWindow();
    // The fixture's pointer would otherwise still name the destroyed frame when the test is torn
    // down.
    frame = nullptr;
    EXPECT_EQ(caption(), title);
    EXPECT_NE(main->GetStyle() & FWS_ADDTOTITLE, 0u) << "the main window goes on adding to its title";
}

TEST_F(PageTemplateFrameTest, WhileTheProgramShutsDownThePagesLeaveTheMenuAlone) {
    CChildFrame* second = OpenSecondFrame();
    SpendThePlaceholder();
    // The steps that follow are those after which the menu is expected fresh in the test of
    // activation; only this flag differs. It lives outside the fixture and would carry over into
    // later tests.
    SetProgramClosing(TRUE);
    main->MDIActivate(frame);
    const bool freshAfterActivation = ShowsAFreshMainMenu();
    second->DestroyWindow();
    const bool freshAfterClosing = ShowsAFreshMainMenu();
    // Both answers are held in variables so that the flag is back to normal before any of them is
    // judged.
    SetProgramClosing(FALSE);
    EXPECT_FALSE(freshAfterActivation);
    EXPECT_FALSE(freshAfterClosing);
}

class SearchPageFrameTest : public PageTemplateFrameTest {
protected:
    void TearDown() override {
        // The pane classes are kept outside the fixture. Left in place, they would let the search
        // page be made in the test that expects it to fail without them.
        SetSearchPagePaneClasses(nullptr, nullptr);
        PageTemplateFrameTest::TearDown();
    }
    // A frame of the search page's template; null when it cannot be made.
    CChildFrame* OpenSearchPage() {
        CCreateContext context;
        // The frame learns from this class alone that a search page is wanted; no page id is
        // passed.
        context.m_pNewViewClass = &searchPage;
        auto* search = new CChildFrame;
        if (!search->Create(nullptr, "搜索", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CRect(0, 0, 600, 400), main, &context))
            return nullptr;
        return search;
    }
    // The search page's view class itself is only named here: the frame makes its two panes.
    CRuntimeClass searchPage{"CViewSearch", sizeof(CView), 0xFFFF, nullptr, RUNTIME_CLASS(CView)};
};

TEST_F(SearchPageFrameTest, TheSearchPageShowsItsIndexAboveItsContent) {
    // The classes must be known before the frame is created, because its panes are made during the
    // creation.
    SetSearchPagePaneClasses(RUNTIME_CLASS(SearchIndexPane), RUNTIME_CLASS(SearchContentPane));
    CChildFrame* search = OpenSearchPage();
    ASSERT_NE(search, nullptr);
    main->MDIActivate(search);
    // Pending messages are worked off first, so that the sizes measured below are the settled
    // ones.
    platform::testing::RunUntilIdle();
    // The test never sets this id; the frame takes it on while the search page is made.
    EXPECT_EQ(search->GetPageId(), 26041);
    auto* splitter = dynamic_cast<CUOSplitterWnd*>(search->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetSplitStyle(), CUOSplitterWnd::kStyleMainFrame);
    // The row and column counts end the test on failure, since the second pane asked for below
    // exists only with two rows.
    ASSERT_EQ(splitter->GetRowCount(), 2);
    ASSERT_EQ(splitter->GetColumnCount(), 1);
    CWnd* index = splitter->GetPane(0, 0);
    CWnd* content = splitter->GetPane(1, 0);
    EXPECT_NE(dynamic_cast<SearchIndexPane*>(index), nullptr);
    EXPECT_NE(dynamic_cast<SearchContentPane*>(content), nullptr);
    EXPECT_EQ(splitter->GetActivePane(), index);

    // The index keeps its first height; the content takes the rest of the page.
    CRect page, upper, lower;
    splitter->GetClientRect(&page);
    index->GetWindowRect(&upper);
    content->GetWindowRect(&lower);
    // Pane rectangles arrive in screen coordinates and have to share the splitter's own before
    // they are compared with its client area.
    splitter->ScreenToClient(&upper);
    splitter->ScreenToClient(&lower);
    EXPECT_EQ(upper.Height(), 100);
    // The content may start exactly where the index ends or further down, which leaves room for a
    // splitter bar: with an index ending at 100, a top of 100 passes and 99 fails.
    EXPECT_GT(lower.top, upper.bottom - 1);
    EXPECT_EQ(lower.bottom, page.bottom);
    EXPECT_EQ(lower.Width(), page.Width());
}

TEST_F(SearchPageFrameTest, WithoutItsPanesTheSearchPageCannotBeMade) {
    // No pane classes are set here, so the creation itself has to fail, which the helper reports
    // as null.
    EXPECT_EQ(OpenSearchPage(), nullptr);
}

TEST_F(PageTemplateFrameTest, TheTitleBarsDoubleClickStretchesTheFrameAndPutsItBack) {
    // The frame has to be in its normal state first, or the rectangle set next would not be the
    // one to come back to.
    main->MDIRestore(frame);
    frame->MoveWindow(30, 20, 200, 150, TRUE);
    const CRect before = PlaceOfFrame();
    CRect area;
    CWnd::FromHandle(main->m_hWndMDIClient)->GetClientRect(&area);
    frame->ToggleMaximize();
    const CRect stretched = PlaceOfFrame();
    // The comparisons allow an overhang, since a maximised child window's borders may lie outside
    // the area.
    EXPECT_LE(stretched.left, area.left);
    EXPECT_LE(stretched.top, area.top);
    EXPECT_GE(stretched.right, area.right);
    EXPECT_GE(stretched.bottom, area.bottom);
    frame->ToggleMaximize();
    EXPECT_EQ(PlaceOfFrame(), before);
}

TEST_F(PageTemplateFrameTest, ATitleChangeTellsOutsideProgramsTheMainWindowsCaption) {
    // A title left in the registry by an earlier run would hide whether this test's calls write
    // one.
    RegDeleteKey(HKEY_CURRENT_USER, kQuoteClientKey);
    frame->SetWindowText("页面");
    // Both conditions are tried separately, the style missing here and the argument FALSE further
    // down, before the call that meets both.
    frame->ModifyStyle(FWS_ADDTOTITLE, 0);
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(RegisteredTitle(), "-") << "a frame that does not add to the title tells nothing";

    frame->ModifyStyle(0, FWS_ADDTOTITLE);
    main->SetWindowText("Lumora 沪深行情");
    frame->OnUpdateFrameTitle(FALSE);
    EXPECT_EQ(RegisteredTitle(), "-") << "nor when the caller does not add";
    frame->OnUpdateFrameTitle(TRUE);
    CString caption;
    // The caption is read after the update, so the registered title is compared with what the main
    // window shows now and not with the text set above.
    main->GetWindowText(caption);
    EXPECT_EQ(RegisteredTitle(), std::string(caption.GetString()));
    CString own;
    frame->GetWindowText(own);
    EXPECT_EQ(own, CString("页面")) << "the frame's own text stays";
}

TEST_F(PageTemplateFrameTest, APageFileKeepsTheFramesPlacementAsElevenValues) {
    main->MDIRestore(frame);
    frame->MoveWindow(30, 20, 200, 150, TRUE);
    const std::vector<LONG> block = StoredBlock();
    // The block is one WINDOWPLACEMENT: length, flags, show command, two points of two values and
    // a rectangle of four, 3 + 4 + 4 = 11.
    ASSERT_EQ(block.size(), 11u);
    EXPECT_EQ(block[0], static_cast<LONG>(sizeof(WINDOWPLACEMENT))) << "length";
    EXPECT_EQ(block[2], SW_SHOWNORMAL) << "show command";
    // The rectangle stores edges, not sizes: left 30 plus width 200 gives right 230, and top 20
    // plus height 150 gives bottom 170.
    EXPECT_EQ(std::vector<LONG>(block.begin() + 7, block.end()), (std::vector<LONG>{30, 20, 230, 170}))
        << "the normal rectangle, left, top, right, bottom";
}

TEST_F(PageTemplateFrameTest, ALoadedPlacementCoversTheScreenForASystemPageOnly) {
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const CRect before(30, 20, 230, 170);
    // Stored by a frame that stood off every screen.
    const std::vector<LONG> offScreen = {
        sizeof(WINDOWPLACEMENT), 0, SW_SHOWNORMAL, -1, -1, -1, -1, -5000, -4000, -4800, -3900};
    // The bytes column cuts the same block to size: 44 is all of it, 43 ends inside the last value
    // and 0 leaves nothing. Only the whole block together with a system page's id changes the
    // frame's place.
    const struct {
        const char* what;
        int pageId;
        size_t bytes;
        CRect place;
    } cases[] = {
        {"a system page", 26201, 44, screen},
        {"a page without an id", -1, 44, before},
        {"a page file that ends inside the block", 26201, 43, before},
        {"a page file without the block", 26201, 0, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same normal place, so one that covered the screen cannot
        // influence the next.
        main->MDIRestore(frame);
        frame->MoveWindow(&before, TRUE);
        // The id is set before the block is read, because the frame's treatment of the placement
        // depends on it.
        frame->SetPageId(c.pageId);
        LoadBlock(offScreen, c.bytes);
        EXPECT_EQ(NormalPlace(), c.place);
    }
}

} // namespace
