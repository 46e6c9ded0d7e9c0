// The trend pane's right button, context menus, way back, double click and the small operations
// of the split and multi-chart views, driven as a user does: menus chosen with keys in their loop,
// the overlays' names found in the painted title strip.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace trend_testing {
namespace {

// What the view's window saw of the menus shown on it, and the keys played in their loop.
struct TrendMenuOwner {
    // A window procedure is a free function and cannot reach the fixture, so both sides share this
    // one static record. It outlives each test, which is why SetUp replaces it with an empty one.
    static TrendMenuOwner& Get() {
        static TrendMenuOwner owner;
        return owner;
    }
    // One entry for each pop-up that opened, its items written as "id text".
    std::vector<std::vector<std::string>> shown;
    std::vector<UINT> chosen;
    std::vector<LPARAM> rightUps;
    // Keys still to be played, front first; the menu loop takes one each time it goes idle.
    std::deque<UINT> script;
};

// Turns a menu into strings that a test can compare whole, such as "28716 阶段统计", so id, wording
// and order are checked together.
std::vector<std::string> TrendMenuItems(HMENU menu) {
    std::vector<std::string> items;
    for (int pos = 0; pos < ::GetMenuItemCount(menu); ++pos) {
        char text[128] = {};
        ::GetMenuString(menu, static_cast<UINT>(pos), text, sizeof(text), MF_BYPOSITION);
        items.push_back(std::to_string(::GetMenuItemID(menu, pos)) + " " + text);
    }
    return items;
}

// Plays the user while TrackPopupMenu runs its own modal loop and the test body is blocked: it
// notes the menu as it opens, feeds it keys when it idles, and notes the command that comes out.
LRESULT CALLBACK TrendMenuOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TrendMenuOwner& owner = TrendMenuOwner::Get();
    switch (message) {
    case WM_INITMENUPOPUP:
        // The items have to be read now: the pane's CMenu is local to OnContextMenu and is gone
        // when the test gets control back.
        owner.shown.push_back(TrendMenuItems(reinterpret_cast<HMENU>(wParam)));
        return 0;
    case WM_COMMAND:
        // The low word holds the command id. The message is posted, so a test must dispatch its
        // queue before it looks here.
        owner.chosen.push_back(LOWORD(wParam));
        return 0;
    case WM_RBUTTONUP:
        owner.rightUps.push_back(lParam);
        return 0;
    case WM_ENTERIDLE:
        // Other modal loops, such as a dialog's, also send this message; the script is kept for
        // menus.
        if (wParam == MSGF_MENU) {
            // A spent script closes the menu rather than leave the test waiting.
            const UINT key = owner.script.empty() ? VK_ESCAPE : owner.script.front();
            if (!owner.script.empty())
                owner.script.pop_front();
            platform::testing::TapKey(key);
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A view that notes its commands.
class CommandNotingView : public pane_testing::SplitPageView {
public:
    // Notes the call and answers 0. The record pointer is kept as it came and only compared, never
    // followed.
    int OnViewCommand(int code, void* record) override {
        commands.emplace_back(code, record);
        return 0;
    }
    std::vector<std::pair<int, void*>> commands;
};

// A figure under the mouse that notes the commands offered to it.
class CommandNotingFigure : public CUOMinuteFigure {
public:
    // Notes the command before answering, so a refused one is listed as well as a taken one.
    BOOL OnCommand(UINT id, int code) override {
        offered.emplace_back(id, code);
        return takes;
    }
    std::vector<std::pair<UINT, int>> offered;
    BOOL takes = FALSE;
};

// A figure of the pane's list that takes the right button, asking (or not) for the release at once.
class RightButtonFigure : public CUODrawObj {
public:
    // Takes each press and hands its answer back through the result. The pane acts on an answer of
    // 2 only when it comes from the active figure; in the walk over its list it merely passes the
    // result on.
    BOOL OnRButtonDown(UINT, int, int, CUOView*, int* result) override {
        ++presses;
        if (result != nullptr)
            *result = answer;
        return TRUE;
    }
    int answer = 1;
    int presses = 0;
};

// Puts a real window behind both views, since the pane's menus need an owner whose procedure can
// be watched and a window that receives the keys.
class TrendMouseTest : public TrendPaneTest {
protected:
    void SetUp() override {
        TrendPaneTest::SetUp();
        TrendMenuOwner::Get() = TrendMenuOwner{};
        WNDCLASS wc{};
        wc.lpfnWndProc = TrendMenuOwnerProc;
        wc.lpszClassName = "TrendMouseTestView";
        // The result is not looked at: from the second test on, the class may still be registered
        // under this name, and CreateWindow finds it by name either way.
        RegisterClass(&wc);
        window = CreateWindow("TrendMouseTestView", "", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // The menu loop reads the keys of the active window.
        ShowWindow(window, SW_SHOW);
        SetActiveWindow(window);
        view.window = window;
        // Both views share the window, so a menu is recorded in the same place whichever view the
        // pane was built on.
        noting.window = window;
        noting.SetMainFrame(&frame);
        noting.GetPageRecord()->flags = 49;
    }
    void TearDown() override {
        DestroyWindow(window);
        TrendPaneTest::TearDown();
    }
    // Builds a pane holding 60 minutes of data: the price climbs by one from 10000 to 10059 and
    // the volume figure by 100 a minute, from 100 to 6000. The tests hand in the view and, where
    // it matters, a style.
    std::unique_ptr<CCutStockTrend> FilledPane(CUOView* on, DWORD style = 0x3000) {
        auto pane = std::make_unique<CCutStockTrend>(CRect(0, 0, kWidth, kHeight), on, stock, style);
        pane->SetRect(CRect(0, 0, kWidth, kHeight), on);
        std::vector<Item> items;
        for (int i = 0; i < 60; ++i)
            items.push_back({10000 + i, static_cast<DWORD>(100 * (i + 1))});
        Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, items));
        return pane;
    }
    // Draws the figures first and the pane over them. Tests that aim at the title need this:
    // HitOverlayName measures back from titleTextEnd, which is a result of painting.
    void Paint(CCutStockTrend& pane) {
        for (CUODrawObj* figure : pane.m_arFigures) {
            if (figure->IsVisible())
                figure->Draw(&canvas.dc, &view);
        }
        pane.Draw(&canvas.dc, &view);
    }

    HWND window = nullptr;
    CommandNotingView noting;
    ChartCanvas canvas{kWidth, kHeight, RGB(0, 0, 0)};
};

TEST_F(TrendMouseTest, ARightClickOnTheLastOverlaysNameOffersToRemoveThatOverlayOnly) {
    auto pane = FilledPane(&view);
    StockUserInfo* others[] = {Stock(0x1201, "000001"), Stock(0x1101, "600000"), Stock(0x1101, "600004")};
    for (StockUserInfo* other : others)
        ASSERT_NE(nullptr, pane->AddOverlay(other, &view));
    // Must follow the adding of the overlays, so that the title's end takes in their names.
    Paint(*pane);
    // The names close the title in the overlays' order: the last painted one is the last overlay's.
    std::vector<CDrawTStockTrendAdd*> order;
    for (const auto& entry : pane->overlayMap)
        order.push_back(entry.second);
    ASSERT_GT(pane->trendFigure->titleTextEnd, 0) << "the title is painted";
    // HitOverlayName gives every overlay a strip as wide as the pane's own stock name, w. With
    // three overlays the strips start at end - 3w, end - 2w and end - w, so a point 8 pixels
    // before the end falls into the third as long as w is more than 8.
    const int x = pane->trendFigure->titleTextEnd - 8;
    const int y = pane->trendFigure->GetGraphics()->GetTitleRect().CenterPoint().y;
    // Copied before the removal: the overlay it comes from must not be touched once the command
    // has run.
    const CodeInfo lastCode = order[2]->GetOverlayStock()->code;

    TrendMenuOwner& owner = TrendMenuOwner::Get();
    // Down moves to the first item and Return chooses it.
    owner.script = {VK_DOWN, VK_RETURN};
    int result = 0;
    EXPECT_TRUE(pane->OnContextMenu(0, x, y, &view, &result));
    DispatchQueuedMessages();
    ASSERT_EQ(1u, owner.shown.size());
    EXPECT_EQ((std::vector<std::string>{"28722 删除叠加(Del键删除所有叠加)"}), owner.shown[0]);
    ASSERT_EQ((std::vector<UINT>{28722}), owner.chosen);
    // The view hands the chosen command back to its pane.
    pane->OnMenu(28722, 0);
    ASSERT_EQ(2u, pane->overlayMap.size());
    // Both survivors must differ from the noted code; a count of two alone would not tell which
    // overlay went.
    for (const auto& entry : pane->overlayMap)
        EXPECT_NE(0, std::memcmp(&lastCode, &entry.second->GetOverlayStock()->code, sizeof(CodeInfo)));
    // OnContextMenu raised this flag before it opened the menu, so the zero shows that OnMenu took
    // it down again.
    EXPECT_EQ(0, pane->overlayMenuPending);

    // Beside the names the right click is not the pane's.
    owner.shown.clear();
    // The middle of the chart lies in no name's strip, so HitOverlayName finds nothing and the
    // pane answers FALSE without building a menu.
    EXPECT_FALSE(pane->OnContextMenu(0, pane->trendFigure->GetGraphics()->GetChartRect().CenterPoint().x,
                                     pane->trendFigure->GetGraphics()->GetChartRect().CenterPoint().y, &view,
                                     &result));
    EXPECT_TRUE(owner.shown.empty());
}

TEST_F(TrendMouseTest, AMarkedIntervalOffersOnlyItsStatistics) {
    const struct {
        const char* what;
        DWORD style;
        BOOL taken;
    } cases[] = {
        {"a page's trend", 0x3000, TRUE},
        {"a small trend has no menu", 0x3000 | CCutStockTrend::TrendStyleSmall, FALSE},
        {"a past date's trend has no menu", 0x3000 | CCutStockTrend::TrendStyleHistory, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrendMenuOwner& owner = TrendMenuOwner::Get();
        // The record is shared by the rows too, so each starts with an empty one.
        owner = TrendMenuOwner{};
        owner.script = {VK_DOWN, VK_RETURN};
        auto pane = FilledPane(&view, c.style);
        int result = 0;
        // 38 is the flags value by which OnContextMenu knows a marked interval. On that path the
        // point is not tested against anything; it only places the menu. The zoom and copy items
        // are deleted from the loaded menu, which leaves the statistics alone.
        EXPECT_EQ(c.taken, pane->OnContextMenu(38, 200, 200, &view, &result));
        DispatchQueuedMessages();
        if (c.taken) {
            ASSERT_EQ(1u, owner.shown.size());
            EXPECT_EQ((std::vector<std::string>{"28716 阶段统计"}), owner.shown[0]);
            EXPECT_EQ((std::vector<UINT>{28716}), owner.chosen);
        } else {
            EXPECT_TRUE(owner.shown.empty());
        }
    }
}

TEST_F(TrendMouseTest, TheRightButtonGoesToTheFiguresAndMayReleaseAtOnce) {
    auto pane = FilledPane(&view);
    RightButtonFigure figure;
    // Goes to the front because the pane stops at the first visible figure that takes the press.
    pane->m_arFigures.insert(pane->m_arFigures.begin(), &figure);
    pane->m_pActiveFigure = nullptr;
    int result = 0;
    EXPECT_TRUE(pane->OnRButtonDown(0, 30, 40, &view, &result));
    EXPECT_EQ(1, figure.presses);
    EXPECT_FALSE(pane->OnRButtonDown(0, 30, 40, &view, nullptr)) << "nothing without a result record";
    figure.SetVisibleByte(0);
    EXPECT_FALSE(pane->OnRButtonDown(0, 30, 40, &view, &result)) << "a hidden figure takes nothing";
    // No dispatch is needed before this check, as the pane would send the release directly. With
    // no active figure it sends none, whatever the figure answered.
    EXPECT_TRUE(TrendMenuOwner::Get().rightUps.empty());
    // The figure is destroyed before the pane, being declared after it, so its pointer must leave
    // the list first.
    pane->m_arFigures.erase(pane->m_arFigures.begin());
}

TEST_F(TrendMouseTest, TheWayBackDisarmsALineToolThenHidesTheCursorThenLetsThePageGo) {
    // The rows run on one pane, each ending with the cursor hidden. In the second row a single
    // call both disarms the tool and hides the cursor. 30181 is not among the line tools, so there
    // only the cursor is cancelled and the state stays.
    const struct {
        const char* what;
        int drawState;
        int cursorMode;
        int answer;
        int drawStateAfter;
    } cases[] = {
        {"a line being placed", 1, 0, 1, 0},
        {"a line tool armed, with the cursor shown", 30150, 1, 1, 0},
        {"the line tool of the last id", 30180, 0, 1, 0},
        {"the text tool", 30220, 0, 1, 0},
        {"another state with the cursor shown", 30181, 1, 1, 30181},
        {"nothing to cancel", 0, 0, 0, 0},
    };
    auto pane = FilledPane(&view);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.SetDrawState(c.drawState);
        // A mark to tell the paths apart: disarming sets the mode to 2, and the other paths leave
        // this 3 alone.
        view.SetLineDragMode(3);
        pane->SetCursorMode(c.cursorMode);
        if (c.cursorMode != 0)
            pane->MoveCursor(5, 100, &view);
        EXPECT_EQ(c.answer, pane->ResetCursor());
        EXPECT_EQ(c.drawStateAfter, view.GetDrawState());
        // An unchanged draw state means nothing was disarmed, so 3 is expected; 30150 turning to 0
        // calls for 2.
        EXPECT_EQ(c.drawStateAfter == c.drawState ? 3 : 2, view.GetLineDragMode());
        EXPECT_EQ(0, pane->GetCursorMode());
        EXPECT_EQ(-1, pane->cursorIndex);
    }
}

TEST_F(TrendMouseTest, ADoubleClickIsTheViewsCommandUnlessASplitViewIsInItsSpecialMode) {
    auto pane = FilledPane(&noting);
    const CPoint chart = pane->trendFigure->GetChartRect().CenterPoint();
    // FALSE although the view was told: the pane sends command 17 and then returns what
    // OpenSlotInformation answers for the point.
    EXPECT_FALSE(pane->OnLButtonDblClk(0, chart.x, chart.y, &noting));
    EXPECT_EQ((std::vector<std::pair<int, void*>>{{17, nullptr}}), noting.commands);
    noting.commands.clear();
    // State 2 is what the early return asks for besides the special mode. Both clicks answer
    // FALSE, so only the noted commands show which way was taken.
    noting.AddState(2, FALSE);
    EXPECT_FALSE(pane->OnLButtonDblClk(0, chart.x, chart.y, &noting));
    EXPECT_TRUE(noting.commands.empty());
}

TEST_F(TrendMouseTest, TheBigViewButtonReadsWhetherBothSideViewsAreHidden) {
    // Written before the pane is built, so the pictures exist when it makes its buttons.
    for (const char* name : {"Left.bmp", "bigview.bmp", "Right.bmp", "NewPriceShow.bmp"})
        pane_testing::WriteButtonPicture(name, 16, 16);
    // UpdateSmallViewButton leaves the button as it is unless the view has state 2 or a split
    // parent.
    noting.split = TRUE;
    auto pane = FilledPane(&noting);
    ASSERT_NE(nullptr, pane->bigViewButton);
    const CString file = GetUserPath(50, 0) + "UserSeting.ini";
    const struct {
        const char* what;
        const char* right;
        const char* left;
        const char* text;
        const char* tip;
    } cases[] = {
        {"both hidden", "0", "0", "21", "缩小视图"},
        {"the right one shown", "1", "0", "20", "放大视图"},
        {"the left one shown", "0", "1", "20", "放大视图"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteIniString("综合界面", "右小图", c.right, file));
        ASSERT_TRUE(WriteIniString("综合界面", "左侧报价", c.left, file));
        // The settings are read from the file on every call, so one pane serves all rows. The
        // device context is not used, hence the null.
        pane->UpdateSmallViewButton(nullptr);
        EXPECT_EQ(CString(c.text), pane->bigViewButton->text1);
        EXPECT_EQ(CString(c.tip), pane->bigViewButton->tip);
    }
}

TEST_F(TrendMouseTest, TheLeftViewButtonComesWithItsTurnedPictureAndGoes) {
    pane_testing::WriteButtonPicture("Left.bmp", 16, 16);
    pane_testing::WriteButtonPicture("Right.bmp", 16, 16, 0xFFA03030);
    pane_testing::WriteButtonPicture("black\\Right.bmp_black.bmp", 16, 16);
    auto pane = FilledPane(&view);
    ASSERT_EQ(nullptr, pane->m_buttons1.FindButton(23));
    pane->AddLeftViewButton();
    ObjectBitButtom* button = pane->m_buttons1.FindButton(23);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(CString("2"), button->text1);
    EXPECT_EQ(CString("隐藏/显示左视图"), button->tip);
    ASSERT_NE(nullptr, button->altImage);
    EXPECT_NE(nullptr, button->altImage->GetSafeHandle());
    ASSERT_NE(nullptr, button->darkAltImage);
    EXPECT_NE(nullptr, button->darkAltImage->GetSafeHandle());
    // The button starts out with its ordinary picture; the turned one is only held ready.
    EXPECT_EQ(button->image, button->currentImage);
    pane->RemoveLeftViewButton();
    EXPECT_EQ(nullptr, pane->m_buttons1.FindButton(23));
}

TEST_F(TrendMouseTest, LinkedPanesRedrawTheirPriceAndVolumeCharts) {
    auto pane = FilledPane(&view);
    auto first = FilledPane(&view);
    auto second = FilledPane(&view);
    // The pane is not in its own list, so its charts must be missing from the redraws below.
    std::vector<CCutStockTrend*> linked{first.get(), second.get()};
    pane->SetLinkedPanes(&linked);
    // Drops whatever building and filling the three panes had already asked to redraw.
    view.redrawn.clear();
    pane->RedrawLinkedPanes(0);
    EXPECT_TRUE(view.redrawn.empty());
    pane->RedrawLinkedPanes(1);
    EXPECT_EQ((std::vector<CUOBase*>{first->trendFigure, first->volumeFigure, second->trendFigure,
                                     second->volumeFigure}),
              view.redrawn);
}

// Drags of the price axis: a press on the axis, moves, the release.
class TrendAxisDragTest : public TrendMouseTest {
protected:
    void SetUp() override {
        TrendMouseTest::SetUp();
        view.SetViewType(CUOView::kViewTypeTrend);
        pane = FilledPane(&view);
    }
    // A press in the middle of the price figure's value axis, the strip its layout leaves on the left
    // of its chart.
    void GiveAxis() {
        CDrawTStockTrend* price = pane->trendFigure;
        RECT area{};
        price->GetRect(&area);
        const CRect chart = price->GetGraphics()->GetChartRect();
        ASSERT_GT(chart.left, area.left + 20) << "the price figure has its value axis";
        press = CPoint((area.left + chart.left) / 2, chart.CenterPoint().y);
    }
    // Height of the scale set by hand. It is 0 as long as the scale is automatic, so 0.0 in these
    // tests means that no zoom step took place.
    double Range() const { return pane->trendFigure->manualTop - pane->trendFigure->manualBottom; }
    // The numbers are offsets from the press, not from one another: {-10, -20} goes to 10 and then
    // 20 pixels above it. The release comes at the last point, so the list must not be empty.
    void Drag(std::initializer_list<int> moves) {
        GiveAxis();
        ASSERT_TRUE(pane->OnLButtonDown(0, press.x, press.y, &view));
        for (int dy : moves)
            pane->OnMouseMove(MK_LBUTTON, press.x, press.y + dy, &view);
        pane->OnLButtonUp(0, press.x, press.y + *(moves.end() - 1), &view);
    }

    std::unique_ptr<CCutStockTrend> pane;
    CPoint press;
};

TEST_F(TrendAxisDragTest, DraggingThePriceAxisUpWidensTheScaleAndDownNarrowsItBack) {
    GiveAxis();
    ASSERT_TRUE(pane->OnLButtonDown(0, press.x, press.y, &view));
    EXPECT_EQ(1, pane->trendFigure->axisPressed);
    EXPECT_EQ(press.y, pane->dragStart.y);
    EXPECT_EQ(0.0, Range()) << "the press alone keeps the automatic scale";

    pane->OnMouseMove(MK_LBUTTON, press.x, press.y - 10, &view);
    const double wider = Range();
    EXPECT_GT(wider, 0.0);
    // OnAxisDrag moves dragStart to the pointer after each step, so the second move is measured
    // from -10 and counts as 10 more upwards.
    pane->OnMouseMove(MK_LBUTTON, press.x, press.y - 20, &view);
    const double widest = Range();
    EXPECT_GT(widest, wider) << "each move on steps again";
    // Still 10 pixels above the press, but below the last point at -20: the direction of the
    // latest move decides, so the scale narrows.
    pane->OnMouseMove(MK_LBUTTON, press.x, press.y - 10, &view);
    EXPECT_LT(Range(), widest) << "down steps back";

    pane->OnLButtonUp(0, press.x, press.y - 10, &view);
    EXPECT_EQ(0, pane->trendFigure->axisPressed);
    const double kept = Range();
    // The release cleared axisPressed, so this move goes to the base class even though it is far
    // above the press.
    pane->OnMouseMove(0, press.x, press.y - 60, &view);
    EXPECT_EQ(kept, Range()) << "after the release a move is no drag";
}

TEST_F(TrendAxisDragTest, WithOverlaysTheDragIsRefusedOnceForEachDrag) {
    ASSERT_NE(nullptr, pane->AddOverlay(Stock(0x1101, "600000"), &view));
    // Has to exist before the drag, because the pane opens its message box from within
    // OnMouseMove.
    platform::testing::ModalAnswers answers;
    // The first move warns and sets axisWarned, the next two return quietly, and the release
    // clears it; three moves therefore make one box.
    Drag({-10, -20, -30});
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("叠加状态不能调整y轴坐标参数!"), answers.Requests()[0].text);
    EXPECT_EQ(std::string("提示: "), answers.Requests()[0].caption);
    EXPECT_EQ(0.0, Range()) << "the scale stays";
    Drag({-10});
    EXPECT_EQ(2u, answers.Requests().size()) << "the next drag warns again";
}

TEST_F(TrendAxisDragTest, TheMultiDayTrendAndChartPressesDragNothing) {
    const CPoint chart = pane->trendFigure->GetGraphics()->GetChartRect().CenterPoint();
    pane->OnLButtonDown(0, chart.x, chart.y, &view);
    EXPECT_EQ(0, pane->trendFigure->axisPressed) << "a press into the chart is the cross cursor's";
    pane->OnLButtonUp(0, chart.x, chart.y, &view);

    // OnAxisDrag gives up on this style before it looks at anything else, so the press on the axis
    // is taken and yet no move changes the scale.
    pane->AddStyle(CCutStockTrend::TrendStyleMultiDay);
    Drag({-10, -20});
    EXPECT_EQ(0.0, Range());
}

} // namespace
} // namespace trend_testing

namespace trend_testing {
namespace {

TEST_F(TrendMouseTest, TheContextMenuBaseIsNoneForTheSmallAndDateCaptionPanes) {
    // -1 stands for a pane that has no menu of its own to offer.
    const struct {
        const char* what;
        DWORD style;
        int id;
    } cases[] = {
        {"a page's trend", 0x3000, 24300},
        {"a multi-day trend", 0x3000 | CCutStockTrend::TrendStyleMultiDay, 24300},
        {"a small trend", 0x3000 | CCutStockTrend::TrendStyleSmall, -1},
        {"a date-caption trend", 0x3000 | CCutStockTrend::TrendStyleDateCaption, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.id, FilledPane(&view, c.style)->GetMenuId());
    }
    // For these panes GetMenuId only returns a number; no pop-up is run.
    EXPECT_TRUE(TrendMenuOwner::Get().shown.empty());
}

TEST_F(TrendMouseTest, TheCompareChartsLineMenuTakesAShownLineAwayAndAddsAnotherThenAsksAgain) {
    auto pane = FilledPane(&view);
    // The compare chart is the fund pages' own; a user cannot pick it with the bottom-chart keys.
    pane->bottomChart = 52;
    pane->lineMap.AddLines({12, LineRegistry::kEndOfIds});
    // Lets requests left over from the filling go out before the sent list is emptied, so that
    // what is found there later comes from the menu.
    ExpireWaiting();
    frame.sent.clear();

    TrendMenuOwner& owner = TrendMenuOwner::Get();
    // The first sub-menu ("股份买盘价走势"), its first line ("买盘价一", shown).
    owner.script = {VK_DOWN, VK_RIGHT, VK_RETURN};
    // In this state GetMenuId runs the menu itself and answers kMenuHandled. The call blocks until
    // the script is played out, so the script has to be set first.
    EXPECT_EQ(CCutStockTrend::kMenuHandled, pane->GetMenuId());
    EXPECT_TRUE(owner.shown.empty()) << "the menu tells its owner nothing";
    EXPECT_EQ(nullptr, pane->lineMap.Lookup(12)) << "the checked line is taken away";
    EXPECT_TRUE(owner.chosen.empty()) << "the choice is returned, not posted";

    // Its second line, not shown, is added with a zeroed value per slot.
    owner.script = {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN};
    EXPECT_EQ(CCutStockTrend::kMenuHandled, pane->GetMenuId());
    const LineSeries* added = pane->lineMap.Lookup(13);
    ASSERT_NE(nullptr, added);
    // The series must have a value for each slot from the start, before any answer to the new
    // request arrives.
    EXPECT_EQ(std::vector<int>(static_cast<size_t>(pane->pointCount), 0), added->values);
    ExpireWaiting();
    EXPECT_FALSE(SentTrendRecords(frame).empty()) << "the pane asks for its lines again";

    // With no keys left the window procedure plays Escape, which dismisses the menu.
    owner.script = {};
    const size_t lines = pane->lineMap.AllIds().size();
    EXPECT_EQ(CCutStockTrend::kMenuHandled, pane->GetMenuId());
    EXPECT_EQ(lines, pane->lineMap.AllIds().size()) << "a dismissed menu changes nothing";
}

TEST_F(TrendMouseTest, ScrollCommandsMoveTheFiguresAndEscapeFirstTakesTheScrollBack) {
    auto pane = FilledPane(&view);
    pane->SetCursorMode(1);
    pane->MoveCursor(5, 100, &view);
    // Scrolling hides the cross first.
    EXPECT_EQ(0, pane->OnMenu(28706, 0));
    EXPECT_EQ(0, pane->GetCursorMode());
    // Shows the cross again while the figures are still scrolled, so that Escape has two things to
    // take back and their order can be seen.
    pane->SetCursorMode(1);
    pane->MoveCursor(5, 100, &view);
    EXPECT_FALSE(pane->OnKeyDown(VK_ESCAPE, 1, 0, &view)) << "the first Escape only takes the scroll back";
    EXPECT_EQ(1, pane->GetCursorMode());
    EXPECT_TRUE(pane->OnKeyDown(VK_ESCAPE, 1, 0, &view)) << "the next one hides the cross";
    EXPECT_EQ(0, pane->GetCursorMode());
    // The same call with which ResetCursor takes a scroll back; 0 means there was none.
    EXPECT_EQ(0, pane->ScrollFigures(0, 1)) << "nothing is scrolled any more";

    // The page's way back also takes a scroll back before it lets the page go.
    pane->OnMenu(28706, 0);
    // The cross is already hidden here, so the 1 can only come from the scroll; the second call
    // finds nothing and returns the base class's 0.
    EXPECT_EQ(1, pane->ResetCursor());
    EXPECT_EQ(0, pane->ResetCursor());
}

TEST_F(TrendMouseTest, TheIntervalStatisticsGoToTheViewWithThePaneAndEveryCommandToTheFigureUnderTheMouse) {
    auto pane = FilledPane(&noting);
    // 0 even though the statistics command was passed on: the answer tells only whether a figure
    // took the command.
    EXPECT_EQ(0, pane->OnMenu(28716, 0));
    EXPECT_EQ((std::vector<std::pair<int, void*>>{{28716, pane.get()}}), noting.commands);

    CommandNotingFigure figure;
    figure.AddFlag(1);
    pane->m_pActiveFigure = &figure;
    // The figure still refuses here, yet it is offered the command, and the 7 reaches it unchanged
    // as the code.
    EXPECT_EQ(0, pane->OnMenu(28736, 7));
    figure.takes = TRUE;
    EXPECT_EQ(1, pane->OnMenu(29881, 0)) << "a command the figure takes makes the pane answer 1";
    EXPECT_EQ((std::vector<std::pair<UINT, int>>{{28736, 7}, {29881, 0}}), figure.offered);
    figure.SetVisibleByte(0);
    EXPECT_EQ(0, pane->OnMenu(28736, 0)) << "a hidden figure is not offered the command";
    EXPECT_EQ(2u, figure.offered.size());
    // The figure dies before the pane, so the pane must not go on pointing at it.
    pane->m_pActiveFigure = nullptr;
}

} // namespace
} // namespace trend_testing
