// The main window's rows of button groups as the user meets them: the row along the top and the
// column down the left, each strip where its group belongs.
#include "lmr/ui/dlg_tool_bar_main_strips.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_tool_bars.h"
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/title_strip_kit.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using platform::testing::RectInParent;

// A strip that goes with its window.
class FakeStrip : public CWnd {
public:
    // Lets the kit's callbacks and the tests tell which group a strip was made for.
    int group = 0;

protected:
    // DestroyStrips only destroys the window and drops the pointer, so the strip has to delete
    // itself here.
    void PostNcDestroy() override { delete this; }
};

// Creates a real main frame whose two bars hold fake strips with widths and heights set by the
// maps below, so that positions can be worked out by hand.
class MainToolBarStripsTest : public main_frame_testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The maker must be in place before the main window is created, since that is when the
        // bars are wanted.
        services.Fill(MainToolBarsMaker, [this](CFrameWnd* frame) {
            top = CDlgToolBarMainEx::CreateOnMainFrame(frame, Kit());
            left = CDlgToolBarMainLeft::CreateOnMainFrame(frame, Kit());
        });
        ASSERT_NO_FATAL_FAILURE(CreateMainWindow(new CMainFrame, 900));
        // The expected right edge of the top row's last strip rests on these 800 pixels.
        GiveMainClientWidth(800);
    }
    // Gives a kit whose callbacks record their arguments in the fixture. Its reload callback is
    // left unset, so UpdateSelectedButton does nothing with these strips.
    ButtonStripKit Kit() {
        ButtonStripKit kit;
        kit.make = [this](CWnd* parent, const ButtonStripSpec& spec, UINT templateId, UINT style,
                          UINT id) -> CWnd* {
            made.emplace_back(spec.group, templateId, style, id);
            EXPECT_STREQ(spec.source, "TopTitleButton.cfg");
            auto* strip = new FakeStrip;
            strip->group = spec.group;
            strip->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
            return strip;
        };
        kit.preferredRect = [this](CWnd* strip) {
            const int group = static_cast<FakeStrip*>(strip)->group;
            // A group missing from a map counts as 0. The top row's groups have no height here,
            // which does no harm because that layout reads only the width.
            return CRect(0, 0, widths[group], heights[group]);
        };
        kit.updateLinkedGroup = [this](CWnd* strip, int number, UINT command, CWnd* owner) {
            linked.emplace_back(static_cast<FakeStrip*>(strip)->group, number, command, owner);
            // Takes the number as the new width of group 14, so that a test can see whether the
            // row was laid out again.
            widths[14] = number;
        };
        return kit;
    }
    void GiveMainClientWidth(int width) {
        CRect window, client;
        main->GetWindowRect(&window);
        main->GetClientRect(&client);
        // MoveWindow takes the outer size, so the width of the borders is added: if they take 16
        // pixels, a client width of 800 needs a window of 816.
        main->MoveWindow(0, 0, width + window.Width() - client.Width(), window.Height());
        platform::testing::RunUntilIdle();
    }

    CDlgToolBarMainEx* top = nullptr;
    CDlgToolBarMainLeft* left = nullptr;
    std::map<int, int> widths{{11, 40}, {12, 60}, {14, 30}, {13, 30},  {22, 50}, {15, 20},
                              {16, 20}, {18, 20}, {20, 5},  {100, 56}, {101, 56}};
    std::map<int, int> heights{{100, 120}, {101, 300}};
    std::vector<std::tuple<int, UINT, UINT, UINT>> made;
    std::vector<std::tuple<int, int, UINT, CWnd*>> linked;
    ServiceSet services;
};

TEST_F(MainToolBarStripsTest, TheTopRowPlacesTheGroupsInTheirOrderAndTheLastTakesTheRest) {
    ASSERT_NE(top, nullptr);
    CRect bar;
    top->GetClientRect(&bar);
    EXPECT_EQ(bar.Width(), 800);
    EXPECT_EQ(bar.Height(), 27) << "the top bar is 27 pixels high";
    // Running sums of the preferred widths in kGroups order: 40, then 40 + 60 = 100, then 100 + 30
    // = 130, up to 270 for the ninth strip.
    const int lefts[] = {0, 40, 100, 130, 160, 210, 230, 250, 270};
    for (size_t i = 0; i < CDlgToolBarMainEx::kGroups.size(); ++i) {
        CWnd* strip = top->GetStrip(static_cast<int>(i));
        ASSERT_NE(strip, nullptr) << i;
        EXPECT_EQ(static_cast<FakeStrip*>(strip)->group, CDlgToolBarMainEx::kGroups[i]);
        EXPECT_EQ(RectInParent(*strip).left, lefts[i]) << i;
    }
    // Group 20 prefers 5 pixels but is stretched from 270 to the bar's right edge.
    EXPECT_EQ(RectInParent(*top->GetStrip(8)), CRect(270, 0, 800, 27));
    // The top bar is made first, so the first record is its leftmost strip. The bar's template id
    // also serves as the strip's own id.
    EXPECT_EQ(made.front(), std::make_tuple(11, 30883u, 0x2830u, 30883u));

    GiveMainClientWidth(700);
    EXPECT_EQ(RectInParent(*top->GetStrip(8)), CRect(270, 0, 700, 27))
        << "only the last strip follows the width";
    EXPECT_EQ(RectInParent(*top->GetStrip(7)), CRect(250, 0, 270, 27));
}

TEST_F(MainToolBarStripsTest, AnEntryOfTheLinkedListRelaysTheRow) {
    // Widens group 14 from 30 to 70 pixels. It keeps its left edge at 100 and the six strips after
    // it move right by 40, the last one from 270 to 310.
    top->UpdateLinkedStrip(70, 29900);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0], std::make_tuple(14, 70, 29900u, static_cast<CWnd*>(top)));
    EXPECT_EQ(RectInParent(*top->GetStrip(2)), CRect(100, 0, 170, 27));
    EXPECT_EQ(RectInParent(*top->GetStrip(8)).left, 310);
}

TEST_F(MainToolBarStripsTest, TheLeftColumnSplitsAtTheUpperStripsHeight) {
    ASSERT_NE(left, nullptr);
    CRect column;
    left->GetClientRect(&column);
    EXPECT_EQ(column.Width(), 56);
    EXPECT_EQ(RectInParent(*left->GetStrip(0)), CRect(0, 0, 56, 120));
    // The lower strip's preferred height of 300 plays no part; it runs from the split to the
    // bottom of the column.
    EXPECT_EQ(RectInParent(*left->GetStrip(1)), CRect(0, 120, 56, column.bottom));
    EXPECT_EQ(static_cast<FakeStrip*>(left->GetStrip(1))->group, 101);
    // The left bar is made second, so the last record belongs to its lower strip.
    EXPECT_EQ(std::get<1>(made.back()), 30884u);
    EXPECT_EQ(std::get<2>(made.back()), 0x1430u);
}

TEST_F(MainToolBarStripsTest, TheBarsOfferNoZoomAndIgnoreTheirEdge) {
    for (CDlgToolBarBase* bar : {static_cast<CDlgToolBarBase*>(top), static_cast<CDlgToolBarBase*>(left)}) {
        EXPECT_EQ(bar->HasStyle(CDlgToolBarBase::kResizable), 0u);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        bar->FillBarMenu(menu);
        // GetMenuState answers -1 for a command that the menu does not hold.
        EXPECT_EQ(menu.GetMenuState(CDlgToolBarBase::kZoom50Command, MF_BYCOMMAND), UINT(-1));
    }
}

TEST_F(MainToolBarStripsTest, TheProgramsTitleStripsFillTheRowInTheirGroupsOrder) {
    // A second top bar on the same frame, this time with the program's own strips in place of the
    // fakes.
    auto* bar = CDlgToolBarMainEx::CreateOnMainFrame(main, TitleStripKit());
    ASSERT_NE(bar, nullptr);
    // This running edge hides the fixture's left bar of the same name. It adds up the preferred
    // widths just as the layout does.
    int left = 0;
    for (size_t i = 0; i < CDlgToolBarMainEx::kGroups.size(); ++i) {
        auto* strip = dynamic_cast<CMainFrmTopTitle*>(bar->GetStrip(static_cast<int>(i)));
        ASSERT_NE(strip, nullptr) << i;
        EXPECT_EQ(RectInParent(*strip).left, left) << i;
        left += strip->GetPreferredRect().right;
    }
    bar->DestroyWindow();
}

} // namespace
