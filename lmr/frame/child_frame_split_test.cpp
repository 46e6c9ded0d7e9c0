// The split pages' frames as the program opens them: from their templates, inside the main window,
// with the generated menus of the split stock-pool pages sent to the active page frame as the main
// window relays them.
#include "lmr/frame/child_frame_split.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_new_split.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

// The pool's page, counted, so that the test sees who deletes it and how often.
class CountedPoolPage : public CViewSuperStock {
    DECLARE_DYNCREATE(CountedPoolPage)
public:
    CountedPoolPage() { ++Alive(); }
    ~CountedPoolPage() override { --Alive(); }
    // The counter is shared by the tests of the whole process, which is why SetUp sets it back to
    // 0.
    static int& Alive() {
        static int alive = 0;
        return alive;
    }
};
// The template creates the page from its runtime class, so the macro is needed. No table row names
// CountedPoolPage, but its base CViewSuperStock has one, so the frame still gets the pool's page
// id.
IMPLEMENT_DYNCREATE(CountedPoolPage, CViewSuperStock)

class SplitFrameTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        CUOChildFrame::ResetOncePerProcess();
        CountedPoolPage::Alive() = 0;
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        // Code that asks for the application's main window must find this one, so it is set before
        // a page is opened.
        app.m_pMainWnd = main;
        if (RegistersPool())
            AddTemplate(kStockPoolPageId, RUNTIME_CLASS(CChildFrameSuperStock),
                        RUNTIME_CLASS(CountedPoolPage));
        AddTemplate(kNewSplitFramePageId, RUNTIME_CLASS(CChildFrameSplit), RUNTIME_CLASS(CViewNewSplit));
        // An ordinary page frame is made active so that the first menu message has a page frame to
        // go to.
        caller = new CUOChildFrame;
        ASSERT_TRUE(caller->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 600, 400), main));
        main->MDIActivate(caller);
    }
    void TearDown() override {
        // Not the application's main window any more, so that its end posts no quit to later tests.
        app.m_pMainWnd = nullptr;
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        // The base fixture is torn down last, after the main window and the pages in it are gone.
        WindowTest::TearDown();
    }
    // SetUp reads this, and gtest calls SetUp on the finished object, so a derived fixture's
    // override counts; from a constructor it would not.
    virtual bool RegistersPool() const { return true; }
    // The template is entered twice: in the application's list of templates and under its page id,
    // by which the document manager finds it.
    void AddTemplate(int pageId, CRuntimeClass* frameClass, CRuntimeClass* viewClass) {
        auto* pageTemplate = new CUOMultiDocTemplate(0, RUNTIME_CLASS(CMarvaneDoc), frameClass, viewClass);
        app.AddDocTemplate(pageTemplate);
        app.GetUODocManager()->RegisterTemplate(pageId, pageTemplate);
    }
    // The page id must have a registered template, since the result of FindTemplate is used
    // without a check; the test without a pool therefore counts only the other page type.
    int Documents(int pageId) {
        int count = 0;
        CUOMultiDocTemplate* pageTemplate = app.GetUODocManager()->FindTemplate(pageId);
        for (POSITION pos = pageTemplate->GetFirstDocPosition(); pos != nullptr;
             pageTemplate->GetNextDoc(pos))
            ++count;
        return count;
    }
    // The record lives on this stack frame, which is enough because SendMessage returns after the
    // handling; a posted message would outlive it. The receiver is whichever page is active, so
    // once the pool is open it gets the next command itself.
    LRESULT SendPoolMenu(WPARAM command, const char* name = "股票池一") {
        AllMenuRecord record;
        record.text = name;
        return main->MDIGetActive()->SendMessage(messages::AllMenuMessage(), command,
                                                 reinterpret_cast<LPARAM>(&record));
    }
    // Null while the active page is an ordinary frame such as caller.
    CChildFrameSplit* ActiveSplitFrame() { return dynamic_cast<CChildFrameSplit*>(main->MDIGetActive()); }
    CChildFrameSplit* OpenSplitFrame(int pageId) {
        return dynamic_cast<CChildFrameSplit*>(app.GetUODocManager()->OpenPageFrame(pageId, 1));
    }

    CUOControlApp app;
    CMDIFrameWnd* main = nullptr;
    CUOChildFrame* caller = nullptr;
};

TEST_F(SplitFrameTest, TheStockPoolMenusOpenOnePoolFrameAndStartItsPageAfresh) {
    // 40624 and 40646 lie one below and one above the commands that are answered, 40625 to 40645,
    // and the third case has a good command but no name. The last three cases must share one pool
    // frame, so the count stays at 1.
    const struct {
        WPARAM command;
        const char* name;
        LRESULT answer;
        int poolFrames;
    } cases[] = {
        {40624, "股票池一", 0, 0}, {40646, "股票池一", 0, 0}, {40625, "", 0, 0},
        {40625, "股票池一", 1, 1}, {40645, "股票池二", 1, 1}, {40630, "股票池三", 1, 1},
    };
    views_testing::StubPane pane(CRect(0, 0, 10, 10), "main figure");
    for (const auto& c : cases) {
        // Gives an already open pool a main figure before the command, so that the check at the
        // end of the loop can see it dropped. In the first four rounds no pool is open yet and
        // nothing is set.
        if (CChildFrameSplit* pool = ActiveSplitFrame())
            pool->GetCurrentPage()->SetCurrentCut(&pane);
        EXPECT_EQ(SendPoolMenu(c.command, c.name), c.answer) << c.command << " " << c.name;
        EXPECT_EQ(Documents(kStockPoolPageId), c.poolFrames) << c.command;
        // A refused command opens no frame, so there is no pool to look at.
        if (c.answer == 0)
            continue;
        CChildFrameSplit* pool = ActiveSplitFrame();
        ASSERT_NE(pool, nullptr) << "the pool frame comes to the front";
        EXPECT_TRUE(pool->IsKindOf(RUNTIME_CLASS(CChildFrameSuperStock)));
        EXPECT_EQ(pool->GetMode(), CChildFrameSplit::kMenuPoolMode);
        ASSERT_NE(pool->GetCurrentPage(), nullptr);
        // For the first accepted command the page is new and had no figure; the second and third
        // show that a figure in place is let go.
        EXPECT_EQ(pool->GetCurrentPage()->GetCurrentCut(), nullptr) << "the page let its main figure go";
    }
    EXPECT_EQ(Documents(kNewSplitFramePageId), 0) << "the other split page type stays closed";
}

class SplitFrameWithoutPoolTest : public SplitFrameTest {
protected:
    // SetUp then leaves the pool's template out, while the other split page can still be opened.
    bool RegistersPool() const override { return false; }
};

TEST_F(SplitFrameWithoutPoolTest, NoOtherFrameStandsInForThePool) {
    EXPECT_EQ(SendPoolMenu(40625), 0);
    // The page that received the command is still in front, so no other frame was activated in its
    // stead.
    EXPECT_EQ(main->MDIGetActive(), caller);
    EXPECT_EQ(Documents(kNewSplitFramePageId), 0);
}

TEST_F(SplitFrameTest, ResizingTheFrameLeavesItsPageWhereItWas) {
    for (int pageId : {kNewSplitFramePageId, kStockPoolPageId}) {
        CChildFrameSplit* frame = OpenSplitFrame(pageId);
        ASSERT_NE(frame, nullptr) << pageId;
        CViewCutPage* page = frame->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        // Wherever the page is put, the frame's sizes leave it there.
        page->MoveWindow(10, 20, 210, 120);
        // The rectangle is in screen coordinates, and SWP_NOMOVE below keeps the frame's corner in
        // place, so an unmoved page gives equal values.
        CRect placed;
        page->GetWindowRect(&placed);
        for (const CSize size : {CSize(300, 200), CSize(700, 500)}) {
            frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
            RunUntilIdle();
            CRect frameRect, now;
            frame->GetWindowRect(&frameRect);
            page->GetWindowRect(&now);
            // Shows that the frame really took the new size; without it the next check would also
            // pass if no resize had happened.
            EXPECT_EQ(frameRect.Size(), size) << pageId;
            EXPECT_EQ(now, placed) << pageId;
        }
    }
}

TEST_F(SplitFrameTest, TheFramesAnswersTheirOwnMessages) {
    CChildFrameSplit* split = OpenSplitFrame(kNewSplitFramePageId);
    CChildFrameSplit* pool = OpenSplitFrame(kStockPoolPageId);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(pool, nullptr);
    // The pool frame's own map entry answers the erase message with FALSE in place of the
    // inherited TRUE. It has no entry for the period message, so both frames answer that one with
    // the split frame's 0.
    const struct {
        const char* label;
        UINT message;
        LRESULT split, pool;
    } cases[] = {
        {"erase", WM_ERASEBKGND, TRUE, FALSE},
        {"the period message of other pages", CUOChildFrame::kShowTechPeriodMessage, 0, 0},
    };
    for (const auto& c : cases) {
        // The split frames' handlers ignore wParam, so its value has no effect on the answers.
        EXPECT_EQ(split->SendMessage(c.message, 29849, 0), c.split) << c.label;
        EXPECT_EQ(pool->SendMessage(c.message, 29849, 0), c.pool) << c.label;
    }
    for (CChildFrameSplit* frame : {split, pool}) {
        EXPECT_TRUE(frame->IsSplitFrame());
        std::vector<StockUserInfo*> stocks;
        EXPECT_EQ(frame->CollectFrameStocks(&stocks, 1, nullptr), 0);
        // Starts away from 0 so that the check below proves MakePageRequest wrote the length.
        int length = 99;
        EXPECT_EQ(frame->MakePageRequest(nullptr, 1, &length, 0, nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(length, 0);
    }
}

TEST_F(SplitFrameTest, AnUnregisteredSplitPagePaintsItselfRed) {
    CChildFrameSplit* frame = OpenSplitFrame(kNewSplitFramePageId);
    ASSERT_NE(frame, nullptr);
    CViewCutPage* page = frame->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    // The page is given a known place and size, so that the pixel read at (5, 5) lies inside it.
    page->MoveWindow(0, 0, 200, 100);
    page->Invalidate();
    RunUntilIdle();
    EXPECT_EQ(platform::WindowPixel(page->m_hWnd, {5, 5}), CViewNewSplit::kBackground);
}

TEST_F(SplitFrameTest, ARegisteredPageHidesAndGoesWithItsFrame) {
    CChildFrameSplit* pool = OpenSplitFrame(kStockPoolPageId);
    ASSERT_NE(pool, nullptr);
    auto* page = dynamic_cast<CountedPoolPage*>(pool->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // Opening the frame must have made exactly one page; the later counts build on this.
    ASSERT_EQ(CountedPoolPage::Alive(), 1);
    EXPECT_EQ(page->RegisterWithFrame(0, kStockPoolPageId, nullptr), 0);
    EXPECT_EQ(pool->GetSplitPage(), page);
    EXPECT_FALSE(page->IsWindowVisible());

    // A second page of the same frame is not the frame's: it goes with its own window.
    auto* other = new CountedPoolPage;
    ASSERT_TRUE(
        other->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pool, 0xE901, nullptr));
    // The frame already holds the first page, so AdoptSplitPage refuses this one and its pointer
    // stays as it was.
    other->RegisterWithFrame(0, kStockPoolPageId, nullptr);
    EXPECT_EQ(pool->GetSplitPage(), page);
    EXPECT_FALSE(other->IsOwnedByFrame());
    // The object goes with its window, taking the count from 2 back to 1; other must not be used
    // after this.
    other->DestroyWindow();
    EXPECT_EQ(CountedPoolPage::Alive(), 1);

    CUOMultiDocTemplate* pageTemplate = app.GetUODocManager()->FindTemplate(kStockPoolPageId);
    POSITION pos = pageTemplate->GetFirstDocPosition();
    // Closing the document takes its frame along, and the frame's destructor deletes the
    // registered page: the count goes from 1 to 0. A page deleted twice would show as -1.
    pageTemplate->GetNextDoc(pos)->OnCloseDocument();
    EXPECT_EQ(CountedPoolPage::Alive(), 0) << "the frame deleted its page";
    EXPECT_EQ(Documents(kStockPoolPageId), 0);
    // The template stays registered after its last document closes, so the same command builds a
    // new frame with a new page.
    EXPECT_EQ(SendPoolMenu(40625), 1) << "the menu opens the pool again";
    EXPECT_EQ(CountedPoolPage::Alive(), 1);
}

TEST(SplitFrameHeader, TheFrameKeepsALayoutHeaderOfTheTemplateFilesForm) {
    // The frame has no window here: the constructor alone fills the header, and the destructor
    // deletes a null page, which does nothing.
    CChildFrameSplit frame;
    const PageTemplateHeader& header = frame.GetTemplateHeader();
    EXPECT_EQ(header.version, kPageTemplateVersion);
    EXPECT_EQ(header.recordSize, sizeof(PageTemplateRecord));
    EXPECT_EQ(frame.GetMode(), 0u);
    EXPECT_EQ(frame.GetSplitPage(), nullptr);
}

} // namespace
