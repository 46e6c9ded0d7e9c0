/*
 * Drives mouse clicks and moves at a page's window and checks what arrives at the pane inside it.
 * The pane writes every call as text such as "down@120,60" into a trace owned by the fixture, and
 * the tests compare that trace and the page's state afterwards. Set-up can leave entries too, so a
 * test that compares after preparatory steps clears the trace first.
 */
#include "lmr/settings/public_data.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"

#include <fstream>
#include <memory>
#include <string>

using namespace platform::testing;
using namespace views_testing;

namespace {

// A pane that writes down the mouse it is given.
class MousePane : public StubPane {
public:
    explicit MousePane(Trace* trace) : StubPane(CRect(0, 0, 400, 300), "pane", trace) {}
    BOOL OnLButtonDown(UINT, int x, int y, CUOView*) override { return note("down", x, y); }
    BOOL OnLButtonUp(UINT, int x, int y, CUOView*) override { return note("up", x, y); }
    BOOL OnLButtonDblClk(UINT, int x, int y, CUOView*) override { return note("double", x, y); }
    BOOL OnMouseMove(UINT, int x, int y, CUOView*) override { return note("move", x, y); }
    BOOL OnRButtonDown(UINT, int x, int y, CUOView*, int*) override { return note("right", x, y); }
    BOOL OnContextMenu(UINT, int x, int y, CUOView*, int*) override { return note("menu", x, y); }
    // The left half is the chart, the right half its quote table.
    CString GetHelpTextAt(int x, int y) override {
        note("help", x, y);
        // The split falls at 200: x 199 gives the chart's caption and x 200 the table's. The help
        // test's HelpID.cfg uses these same captions as its section names.
        return x < 200 ? "[分时走势]" : "[报价表]";
    }

private:
    // The TRUE matters to the page: OnViewRButtonUp opens its own chart menu when OnContextMenu
    // answers FALSE.
    BOOL note(const char* what, int x, int y) {
        trace->push_back(std::string(what) + "@" + std::to_string(x) + "," + std::to_string(y));
        return TRUE;
    }
};

class PageMouseTest : public PageFrameTest {
protected:
    // The help bit sits in the shared public data, not in the page, so a test that stops halfway
    // would leave later clicks swallowed by help mode.
    void TearDown() override {
        GetPublicData()->ClearOptionBits(0x10000000, 0);
        PageFrameTest::TearDown();
    }
    template <typename Page = CViewCutPage> Page* PageWithPane(LONG type = 105) {
        auto* page = MakeView<Page>(CRect(0, 0, 400, 300));
        StockLinkParam record{};
        record.type = type;
        page->SetPageRecord(&record);
        pane = std::make_unique<MousePane>(&trace);
        page->SetCurrentCut(pane.get());
        RunUntilIdle();
        return page;
    }
    // Declared before the pane, which keeps a pointer to it, so that the pane is destroyed first.
    Trace trace;
    std::unique_ptr<MousePane> pane;
};

TEST_F(PageMouseTest, AnUnarmedClickOnlyArmsTheToolCursorAgain) {
    CViewCutPage* page = PageWithPane();
    page->m_bToolCursorArmed = 0;
    Click(page->m_hWnd, {50, 60});
    EXPECT_EQ(page->m_bToolCursorArmed, 1);
    // Only the presses are counted, because the release is not held back by the arming flag and
    // may still be recorded.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "down@50,60"), 0);
    trace.clear();
    Click(page->m_hWnd, {120, 60});
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "down@120,60"), 1);
    EXPECT_EQ(frame->GetActivePage(), page);
    EXPECT_EQ(CViewCutPage::GetLastClickedPage(), page);
}

TEST_F(PageMouseTest, AMoveToTheSamePointChangesNothing) {
    CViewCutPage* page = PageWithPane();
    MoveMouse(page->m_hWnd, {30, 40});
    MoveMouse(page->m_hWnd, {30, 40});
    MoveMouse(page->m_hWnd, {31, 40});
    EXPECT_EQ(trace, (Trace{"move@30,40", "move@31,40"}));
}

TEST_F(PageMouseTest, ADoubleClickOnAKLinePageReachesThePane) {
    CViewQuote* page = PageWithPane<CViewQuote>(105);
    DoubleClick(page->m_hWnd, {70, 80});
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "double@70,80"), 1);
}

TEST_F(PageMouseTest, ARightClickInPanModeWithBothStylesEndsIt) {
    struct Case {
        DWORD styles;
        // The pan bits still set after the click. With both, the release removes them and 0 is
        // left; with 0x8000 alone it stays set and the release stops there without a menu; with
        // neither, the release goes on to the pane's OnContextMenu.
        DWORD left;
        Trace reached;
    } cases[] = {
        {0x8000 | 0x20000, 0, {"right@90,90"}},
        {0x8000, 0x8000, {"right@90,90"}},
        {0, 0, {"right@90,90", "menu@90,90"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.styles);
        CViewCutPage* page = PageWithPane();
        page->AddCutStyle(c.styles, TRUE);
        // With the pointer already at 90,90, a further move there is dropped as a repeat and
        // cannot add to the trace.
        MoveMouse(page->m_hWnd, {90, 90});
        trace.clear();
        Click(page->m_hWnd, {90, 90}, WM_RBUTTONDOWN);
        EXPECT_EQ(page->TestCutStyle(0x8000 | 0x20000), c.left);
        EXPECT_EQ(trace, c.reached);
        // The next round's PageWithPane frees the pane this page was given, so the page's window
        // goes first.
        page->DestroyWindow();
    }
}

TEST_F(PageMouseTest, InContextHelpModeTheReleaseShowsTheHelpOfWhatLiesThereAndEndsTheMode) {
    UseTestProgramFolder();
    const std::string file =
        platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))) + "HelpID.cfg";
    std::ofstream(file, std::ios::binary) << "[报价表]\r\n买卖五档\r\n[分时走势]\r\n当日每分钟的价格\r\n";
    std::vector<std::string> tips;
    ServiceSet services;
    services.Fill(GetSettingsHooks().showDataTip,
                  [&](int, int, const CString& title, const CString& text, int, int) {
                      tips.push_back(std::string(title) + "|" + std::string(text));
                  });
    CViewCutPage* page = PageWithPane();
    for (const POINT at : {POINT{250, 40}, POINT{30, 40}}) {
        // Set again for each point, since the release that shows the help clears the bit.
        GetPublicData()->SetOptionBits(0x10000000, 0);
        trace.clear();
        Click(page->m_hWnd, at);
        EXPECT_EQ(trace, Trace{"help@" + std::to_string(at.x) + ",40"}) << "no click reaches the pane";
        EXPECT_FALSE(CViewCutPage::InContextHelpMode());
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"[报价表]|买卖五档\r\n", "[分时走势]|当日每分钟的价格\r\n"}));
}

} // namespace
