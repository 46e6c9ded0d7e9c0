// The right side view as a user meets it: in the comprehensive page's right column beside a demo
// stock, switching its side windows by tab command, scrolled with the wheel, keyed, saved in a page
// file and read back, and its favourite button writing the block file.
#include "lmr/grid/view_right.h"

#include "lmr/chart/framework/same_stock_record.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/current_view_frame_test_support.h"
#include "lmr/grid/def_right_base.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/frame/menu_filter.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/profile.h"

#include <algorithm>
#include <map>
#include <memory>

using namespace views_testing;

namespace {

// Both ids lie in the 40030 to 40047 range of the side windows. SetUp registers a RecordingPanel
// for the two of them, so selecting either one makes a window whose keys the tests can read.
constexpr int kRecordedItem = 40036;
constexpr int kMassDataItem = 40033;

// A side window that keeps the keys it is sent.
class RecordingPanel : public CDefRightBase {
public:
    // Stores the key and does not call the base class, so a key sent here has no other effect. The
    // vector grows until a test clears it, which is why the table-driven tests empty it before
    // each case.
    void OnKeyDown(UINT key, UINT, UINT) override { keys.push_back(key); }
    std::vector<UINT> keys;
};

// Stand-ins of the comprehensive page's other views.
class OtherColumn : public CViewCutPage {
    DECLARE_DYNCREATE(OtherColumn)
};
IMPLEMENT_DYNCREATE(OtherColumn, CViewCutPage)

// The right-hand tab bar as the settings dialogs' folder makes it: a plain tab bar here.
class TabRightStandIn : public CZovCoolTab {
    DECLARE_DYNCREATE(TabRightStandIn)
};
IMPLEMENT_DYNCREATE(TabRightStandIn, CZovCoolTab)

// The right-hand tab bar as far as the view drives it: it writes down the view it serves and the
// markets it is reset for, and keeps one tab per reset.
class RecordingTabBar : public CZovCoolTab {
    DECLARE_DYNCREATE(RecordingTabBar)
public:
    void SetOwnerView(CWnd* view, const std::vector<int>*) override { owner = view; }
    // Notes the market first, so a reset is counted whatever happens to the tabs. The old tabs go
    // before the new one is inserted; on the emptied bar the insertion gives index 0, and the
    // method returns 1 only for that.
    int ResetForMarket(int, int, WORD market) override {
        markets.push_back(market);
        DeleteAllItems();
        TabInsertRecord record;
        record.text = "分笔明细";
        record.param = 40001;
        return InsertItem(record) == 0 ? 1 : 0;
    }
    // Not owned; the tests compare it with the view to see that the view introduced itself to its
    // bar.
    CWnd* owner = nullptr;
    std::vector<WORD> markets;
};
IMPLEMENT_DYNCREATE(RecordingTabBar, CZovCoolTab)

// The frame's current page is the chart beside the right view.
class ViewRightTest : public CurrentViewFrameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CurrentViewFrameTest::SetUp());
        // The assignment yields the field itself, so its address can be taken in the same
        // expression; the code then stays valid for the whole test. The lookup result is checked
        // before anything is built on it.
        other = GetStockUserInfo(&(otherCode = DetailCode(0x1101, "600004")), FALSE);
        ASSERT_NE(nullptr, other);
        ASSERT_NO_FATAL_FAILURE(UseCurrentViewFrame(CRect(0, 0, 700, 600)));
        for (int id : {kRecordedItem, kMassDataItem})
            RegisterRightPanel(static_cast<UINT>(id), [this] {
                // The address is noted before ownership leaves with the returned pointer. It names
                // the panel made last, of either id, and is valid only while the view keeps that
                // window.
                auto panel = std::make_unique<RecordingPanel>();
                recorded = panel.get();
                return panel;
            });
    }
    void TearDown() override {
        // The registered functions hold this fixture's address, so empty ones must replace them
        // before the fixture is destroyed; a later test selecting one of these ids would otherwise
        // call into a dead object.
        for (int id : {kRecordedItem, kMassDataItem})
            RegisterRightPanel(static_cast<UINT>(id), {});
        // The registrations were built from pointers into the class copies, so they go first,
        // while those copies still exist.
        registrations.clear();
        CurrentViewFrameTest::TearDown();
    }
    // A right view beside the stock, as a page frame's column shows it.
    CViewRight* MakeRight(const StockUserInfo* shown = nullptr) {
        auto* view = MakeView<CViewRight>(CRect(400, 0, 655, 560));
        // No page record is set before this call, so the view starts without an instrument; it
        // gets one from SetCode on the next line. Tests about the record path build the view
        // themselves.
        view->OnInitialUpdate();
        view->SetCode(shown != nullptr ? shown : stock, 0, nullptr, nullptr);
        platform::testing::RunUntilIdle();
        return view;
    }
    // The comprehensive page of the stock, its other columns stood in for, its right column the view.
    CViewCutPage* MakeComprehensivePage() {
        for (const char* name : {"CGridTableTreeDisplay", "CViewQuote", "CViewStockNewTable"})
            Shadow(name, RUNTIME_CLASS(OtherColumn));
        auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 1000, 600));
        auto* page = MakeView<CViewCutPage>(CRect(0, 0, 1000, 600), unit);
        // The view type and the record go in before OnInitialUpdate, which builds the page from
        // them; set later, they would miss the making of the columns.
        page->SetViewType(4);
        StockLinkParam record{};
        record.code = stock->code;
        page->SetPageRecord(&record);
        page->OnInitialUpdate();
        return page;
    }
    void Shadow(const char* name, CRuntimeClass* real) {
        // A copy is renamed because the runtime class object is shared by the whole program. This
        // also lets the one class OtherColumn stand under three names at once. Each copy has its
        // own heap allocation, so the registered address stays put when the vector grows.
        classes.push_back(std::make_unique<CRuntimeClass>(*real));
        // Only the pointer to the name is stored, so callers must pass text that outlives the
        // registration; the tests pass string literals.
        classes.back()->m_lpszClassName = name;
        registrations.push_back(std::make_unique<platform::RuntimeClassRegistration>(classes.back().get()));
    }
    static std::vector<std::string> BlockCodes() {
        std::vector<std::string> codes;
        // The length is bounded by the field's size because a code that fills the field may have
        // no terminating zero.
        for (const BlockFileEntry& entry : LoadBlockFile(CPublicData::kSelfBlock).entries)
            codes.emplace_back(entry.code.code, strnlen(entry.code.code, sizeof entry.code.code));
        return codes;
    }
    // Pixels of the view's upper part in another colour than its most common one, the background.
    static int PaintedPixels(CWnd* view) {
        // UpdateWindow paints at once, so the pixels read below belong to the current state and
        // not to an earlier paint.
        view->Invalidate(FALSE);
        view->UpdateWindow();
        std::map<COLORREF, int> colours;
        int total = 0;
        // Every second pixel in both directions is read: 150 rows of 125 points, 18750 samples in
        // all. A view of one uniform colour gives 0, since all samples then count as background.
        for (int y = 0; y < 300; y += 2)
            for (int x = 0; x < 250; x += 2, ++total)
                ++colours[platform::WindowPixel(view->m_hWnd, {x, y})];
        int background = 0;
        for (const auto& [colour, count] : colours)
            background = std::max(background, count);
        return total - background;
    }
    static std::string PanelCode(CViewRight* view) {
        // Without an instrument the result is an empty string, so tests can compare it directly; a
        // longer code is cut to its first six characters.
        const StockUserInfo* shown = view->GetPanelStock();
        return shown != nullptr ? std::string(shown->code.code, strnlen(shown->code.code, 6)) : "";
    }

    CodeInfo otherCode{};
    StockUserInfo* other = nullptr;
    RecordingPanel* recorded = nullptr;
    std::vector<std::unique_ptr<CRuntimeClass>> classes;
    // Declared after the class copies, so that even without the explicit clear in TearDown the
    // registrations are destroyed before the objects they point to.
    std::vector<std::unique_ptr<platform::RuntimeClassRegistration>> registrations;
};

TEST_F(ViewRightTest, TheComprehensivePagesRightColumnShowsTheQuoteFormOfItsStock) {
    CViewCutPage* page = MakeComprehensivePage();
    auto* right = dynamic_cast<CViewRight*>(page->m_pRightView);
    ASSERT_NE(nullptr, right);
    EXPECT_EQ(CUOView::kViewTypeRightPanelShown, right->GetViewType(nullptr));
    EXPECT_TRUE(right->IsRightPanelView());
    ASSERT_EQ("600000", PanelCode(right));
    platform::testing::RunUntilIdle();
    // More than 200 of the 18750 samples, about one percent, must differ from the background. This
    // tells a drawn form from a blank one without depending on fonts or exact layout.
    EXPECT_GT(PaintedPixels(right), 200);

    // A code change of the page reaches the panel; an index never does.
    page->ShowCode(other, 0, nullptr);
    EXPECT_EQ("600004", PanelCode(right));
    StockUserInfo index = Stock(0x1100, "000001", "上证指数");
    page->ShowCode(&index, 0, nullptr);
    EXPECT_EQ("600004", PanelCode(right));
    // The view is also asked directly, because the page's own handling could hide a missing check
    // here; 0 is the answer for a refused instrument.
    EXPECT_EQ(0, right->SetCode(&index, 0, nullptr, nullptr));
    EXPECT_EQ("600004", PanelCode(right));
}

TEST_F(ViewRightTest, TheFavouriteButtonWritesTheBlockAndHasTheMiniWindowAskForItsListAgain) {
    std::vector<std::pair<int, int>> miniRefreshes;
    // The hook is replaced by a recorder, so the test sees what is asked of the mini window
    // without needing one.
    services.Fill(GetTreeDisplayHooks().refreshMiniWindow,
                  [&](int kind, int extra) { miniRefreshes.emplace_back(kind, extra); });
    CViewCutPage* page = MakeComprehensivePage();
    auto* right = dynamic_cast<CViewRight*>(page->m_pRightView);
    ASSERT_NE(nullptr, right);
    platform::testing::RunUntilIdle();

    // The favourite button of the quote bar, as its click reaches the page.
    ObjectBitButtom button;
    button.id = 27;
    button.text1 = "10";
    right->OnViewCommand(CUOView::kNoticeBitmapButton, &button);
    EXPECT_EQ(BlockCodes(), std::vector<std::string>{"600000"});
    // The first number equals CViewRight::kMiniWindowRequotes, the refresh that also asks for the
    // quotes again.
    EXPECT_EQ(miniRefreshes, (std::vector<std::pair<int, int>>{{2, 0}})) << "its list and its quotes";
    // The same button is passed again without setting its text. Pressing with the text put back to
    // "10" keeps the code in the block, as the later favourite test shows, so the removal here
    // depends on the first press having changed the text to the other state.
    right->OnViewCommand(CUOView::kNoticeBitmapButton, &button);
    EXPECT_TRUE(BlockCodes().empty()) << "the second press takes it out";
    EXPECT_EQ(miniRefreshes.size(), 2u);
}

TEST_F(ViewRightTest, WithoutAnInstrumentThePanelWaitsAndPaintsNothing) {
    auto* view = MakeView<CViewRight>(CRect(400, 0, 655, 560));
    view->OnInitialUpdate();
    EXPECT_EQ("", PanelCode(view));
    EXPECT_EQ(nullptr, view->GetRightPanelPane());
    EXPECT_EQ(0, PaintedPixels(view));
    EXPECT_EQ(0, view->ToggleFavourite(TRUE));
}

TEST_F(ViewRightTest, ARecordOfAMarketWithoutItsCodeShowsWhatThePageBesideShows) {
    // The chart beside opens such a record on the first market that knows the code: so does the panel.
    StockLinkParam record{};
    // In the demo markets this code belongs to 0x1201, so the pair given here exists nowhere. The
    // test expects the panel to end on 0x1201 with the same code text.
    record.code = DetailCode(0x1101, "000002");
    auto* view = MakeView<CViewRight>(CRect(400, 0, 655, 560));
    view->SetPageRecord(&record);
    view->OnInitialUpdate();
    const StockUserInfo* shown = view->GetPanelStock();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(0x1201, shown->code.market);
    EXPECT_EQ("000002", PanelCode(view));
    StockLinkParam another{};
    another.code = DetailCode(0x1101, "000001");
    view->GotoStock(&another, 1, 0, nullptr, 0);
    EXPECT_EQ("000001", PanelCode(view));
}

TEST_F(ViewRightTest, ATabCommandMakesItsSideWindowOnceAndSwitchesThePanel) {
    CViewRight* view = MakeRight();
    EXPECT_EQ(nullptr, view->FindSideWindow(40031));
    view->SendMessage(WM_COMMAND, 40031, 0);
    CDefRightBase* book = view->FindSideWindow(40031);
    ASSERT_NE(nullptr, book);
    EXPECT_TRUE(::IsWindow(book->m_hWnd));
    EXPECT_TRUE(SameStockRecord(*stock, *book->GetStock()));
    // 40000 is a table of the bottom panel, not a side window, so selecting it hides the book. The
    // window is kept, and the next selection of 40031 must give the same pointer.
    view->SendMessage(WM_COMMAND, 40000, 0);
    EXPECT_FALSE(book->IsWindowVisible());
    view->SendMessage(WM_COMMAND, 40031, 0);
    EXPECT_EQ(book, view->FindSideWindow(40031));
    EXPECT_TRUE(book->IsWindowVisible());
    EXPECT_EQ(40031, view->GetCurrentItem());
    auto* panel = dynamic_cast<CCutRMainManager*>(view->GetRightPanelPane());
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(40031, panel->GetBottomPanel()->GetTabId());

    // The pie chart is made when asked for; a side item nobody makes is not entered.
    EXPECT_NE(nullptr, view->GetChildWindow(40035, nullptr));
    // The id is in the side window range but nothing is registered for it. The current item still
    // changes, so a current side item does not imply that a window exists; callers must allow for
    // null.
    view->SendMessage(WM_COMMAND, 40037, 0);
    EXPECT_EQ(nullptr, view->FindSideWindow(40037));
    EXPECT_EQ(40037, view->GetCurrentItem());

    // This destroys the windows, so the pointer held in book must not be used after this line.
    view->FreeCreatedObjects();
    EXPECT_EQ(nullptr, view->FindSideWindow(40031));
    EXPECT_EQ(nullptr, view->FindSideWindow(40035));
}

TEST_F(ViewRightTest, TabNoticesSelectTheTabsItemOnlyForSelections) {
    // The bar is created by class name while the view is being set up, so the shadow has to be in
    // place before MakeRight.
    Shadow("CTabRight", RUNTIME_CLASS(TabRightStandIn));
    CViewRight* view = MakeRight();
    auto* bar = dynamic_cast<CZovCoolTab*>(view->GetTabBar());
    ASSERT_NE(nullptr, bar);
    // The notice carries a tab index, and the view must translate it to the item stored in the
    // tab: index 0 stands for 40002 and index 1 for 40036.
    for (const auto& [position, item] : {std::pair{0, 40002}, std::pair{1, kRecordedItem}})
        bar->InsertItem(TabInsertRecord{0, position, "页", -1, item, 0, ""});
    const int first = view->GetCurrentItem();
    TabNotifyInfo notice{0, bar};
    for (int code :
         {kTabNotifyHover, kTabNotifyLeadingRightClick, kTabNotifyLeadingClick, kTabNotifyDoubleClick}) {
        notice.code = code;
        EXPECT_EQ(0, view->OnChangeActiveTab(0, &notice)) << code;
        EXPECT_EQ(first, view->GetCurrentItem()) << code;
    }
    notice.code = kTabNotifySelect;
    view->OnChangeActiveTab(0, &notice);
    EXPECT_EQ(40002, view->GetCurrentItem());
    auto* panel = dynamic_cast<CCutRMainManager*>(view->GetRightPanelPane());
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(40002, panel->GetBottomPanel()->GetTabId());
    // A side item's tab shows a window only once a tab command has made it.
    view->OnChangeActiveTab(1, &notice);
    EXPECT_EQ(kRecordedItem, view->GetCurrentItem());
    EXPECT_EQ(nullptr, view->FindSideWindow(kRecordedItem));
    // Another bar's notice is not the view's own.
    CZovCoolTab otherBar;
    // Index 0 would select 40002 if the view looked only at the index. The item staying at 40036
    // shows that the bar named in the notice is compared with the view's own.
    TabNotifyInfo foreign{kTabNotifySelect, &otherBar};
    view->OnChangeActiveTab(0, &foreign);
    EXPECT_EQ(kRecordedItem, view->GetCurrentItem());
}

TEST_F(ViewRightTest, AsTheMiniWindowsPanelTheViewOpensThePanelOfItsMode) {
    StockLinkParam record{};
    record.code = stock->code;
    for (const int mode : {0, 4}) {
        auto* view = MakeView<CViewRight>(CRect(400, 0, 655, 560));
        view->SetPageRecord(&record);
        // The record is set first because the panel opens on its stock. Mode 0 opens none, mode 4
        // does; each mode gets a fresh view, since the panel is made only once per view.
        view->InitAsPanel(mode);
        auto* panel = dynamic_cast<CCutRMainManager*>(view->GetRightPanelPane());
        EXPECT_EQ(mode != 0, panel != nullptr) << mode;
        EXPECT_EQ(mode != 0 ? "600000" : "", PanelCode(view)) << mode;
    }
}

TEST_F(ViewRightTest, TheWheelOverTheCurrentSideWindowBecomesArrowKeys) {
    CViewRight* view = MakeRight();
    view->SelectSideItem(kRecordedItem);
    ASSERT_NE(nullptr, recorded);
    CRect area;
    recorded->GetWindowRect(&area);
    ASSERT_FALSE(area.IsRectEmpty());
    struct Case {
        short delta;
        bool over;
        std::vector<UINT> keys;
    };
    // One wheel notch is 120 units and gives one key: 360 makes three Up keys, -240 two Down keys,
    // and -60 is less than a notch and makes none. The last case is a full notch, but away from
    // the window.
    for (const Case& c : {Case{360, true, {VK_UP, VK_UP, VK_UP}}, Case{-240, true, {VK_DOWN, VK_DOWN}},
                          Case{-60, true, {}}, Case{120, false, {}}}) {
        recorded->keys.clear();
        const CPoint point = c.over ? area.CenterPoint() : CPoint(area.left - 200, area.top - 200);
        // The high word carries the delta; the cast keeps the bits of a negative value, so -240
        // travels as 0xFF10. Wheel messages use screen coordinates, which is why the rectangle
        // from GetWindowRect needs no conversion.
        view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)),
                          MAKELPARAM(point.x, point.y));
        EXPECT_EQ(c.keys, recorded->keys) << c.delta;
    }
}

TEST_F(ViewRightTest, WithItsTabBarTheKeysGoToTheSideWindowAndTheFrame) {
    Shadow("CTabRight", RUNTIME_CLASS(TabRightStandIn));
    CViewRight* view = MakeRight();
    ASSERT_NE(nullptr, dynamic_cast<TabRightStandIn*>(view->GetTabBar()));
    view->SelectSideItem(kRecordedItem);
    ASSERT_NE(nullptr, recorded);
    struct Case {
        UINT key;
        std::vector<UINT> toWindow;
        const char* toFrame;
    };
    // The arrows reach the side window and the plus and minus keys reach the frame as commands.
    // Neither goes to both, and each key is reported as handled with 1.
    for (const Case& c : {Case{VK_UP, {VK_UP}, nullptr}, Case{VK_DOWN, {VK_DOWN}, nullptr},
                          Case{VK_ADD, {}, "command29975"}, Case{VK_SUBTRACT, {}, "command29976"}}) {
        recorded->keys.clear();
        viewFrame->trace.clear();
        EXPECT_EQ(1, view->OnViewKey(c.key, 1, 0)) << c.key;
        EXPECT_EQ(c.toWindow, recorded->keys) << c.key;
        // For a key that should not reach the frame the search is for an empty entry, which is
        // expected to be absent from the trace.
        const bool sent = std::find(viewFrame->trace.begin(), viewFrame->trace.end(),
                                    c.toFrame != nullptr ? c.toFrame : "") != viewFrame->trace.end();
        EXPECT_EQ(c.toFrame != nullptr, sent) << c.key;
    }
    // Opening a record of a side item shows that item and puts the tab bar away.
    StockLinkParam record{};
    record.code = other->code;
    // The flags of the record carry the tab id to open, so one call changes both the stock and the
    // current item.
    record.flags = 40031;
    view->GotoStock(&record, 1, 0, nullptr, 0);
    EXPECT_EQ(40031, view->GetCurrentItem());
    EXPECT_EQ("600004", PanelCode(view));
    EXPECT_FALSE(view->TestState(CUOBaseView::kStateShowTabBar));
    EXPECT_FALSE(view->GetTabBar()->IsWindowVisible());
}

TEST_F(ViewRightTest, TheTabBarServesTheViewAndIsResetOncePerMarket) {
    Shadow("CTabRight", RUNTIME_CLASS(RecordingTabBar));
    CViewRight* view = MakeRight();
    auto* bar = dynamic_cast<RecordingTabBar*>(view->GetTabBar());
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(view, bar->owner);
    // One entry although the view was initialized and then given its stock: the bar is reset for a
    // market, not for each step of the set-up.
    EXPECT_EQ(std::vector<WORD>{0x1101}, bar->markets);
    view->SetCode(other, 0, nullptr, nullptr);
    EXPECT_EQ(std::vector<WORD>{0x1101}, bar->markets) << "the same market keeps its tabs";
    const CodeInfo elsewhere = DetailCode(0x1201, "000002");
    view->SetCode(GetStockUserInfo(&elsewhere, FALSE), 0, nullptr, nullptr);
    EXPECT_EQ((std::vector<WORD>{0x1101, 0x1201}), bar->markets);

    // The bar's pages: tables go to the bottom panel, small windows stay with the view by id.
    EXPECT_TRUE(view->ShowPanelTable(40002));
    EXPECT_EQ(40002, view->GetCurrentItem());
    auto* panel = dynamic_cast<CCutRMainManager*>(view->GetRightPanelPane());
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(40002, panel->GetBottomPanel()->GetTabId());
    auto window = std::make_unique<RecordingPanel>();
    CDefRightBase* kept = window.get();
    // The window is created as the view's child while the test still owns it; the next line hands
    // it over, and only the raw pointer remains for the comparison.
    ASSERT_TRUE(window->Create(view, kRecordedItem));
    view->AddPageWindow(kRecordedItem, std::move(window));
    EXPECT_EQ(kept, view->FindPageWindow(kRecordedItem));
    EXPECT_EQ(kept, view->FindSideWindow(kRecordedItem));
}

TEST_F(ViewRightTest, ASavedPageReopensWithItsSideWindowShown) {
    CViewRight* saved = MakeRight();
    saved->SelectSideItem(kMassDataItem);
    CMemFile file;
    {
        // The inner block ends the archive's life, which flushes its buffer into the file.
        // Rewinding and reading before that could miss the tail of the data.
        CArchive ar(&file, CArchive::store);
        saved->SerializePageState(ar);
    }
    file.SeekToBegin();
    // Cleared so that the later comparison can only succeed with a panel made while the second
    // view loads, not with the one from the saved view.
    recorded = nullptr;
    CViewRight* reopened = MakeRight();
    {
        CArchive ar(&file, CArchive::load);
        reopened->SerializePageState(ar);
    }
    EXPECT_EQ(kMassDataItem, reopened->GetCurrentItem());
    CDefRightBase* window = reopened->FindSideWindow(kMassDataItem);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(recorded, window);
    EXPECT_TRUE(window->IsWindowVisible());
}

// The panel's favourite button, pressed as its bar hands the press to the page: "11" while the
// instrument is in the own selection.
TEST_F(ViewRightTest, TheFavouriteButtonAddsAndRemovesKeepingTheOthersInOrder) {
    const CodeInfo first = DetailCode(0x1101, "600010");
    const CodeInfo last = DetailCode(0x1201, "000002");
    // The stock is placed between two others, so that both its removal from the middle and its
    // return at the end can be told from the order.
    ASSERT_TRUE(WriteBlockFile(CPublicData::kSelfBlock, {first, stock->code, last}));
    CViewRight* view = MakeRight();
    ObjectBitButtom button;
    button.id = 27;
    const struct {
        const char* state;
        // Removing takes the code out of the middle, and removing again changes nothing. Adding
        // puts it at the end, not back in its old place, and adding again makes no duplicate.
        std::vector<std::string> codes;
    } presses[] = {{"11", {"600010", "000002"}},
                   {"11", {"600010", "000002"}},
                   {"10", {"600010", "000002", "600000"}},
                   {"10", {"600010", "000002", "600000"}}};
    for (const auto& press : presses) {
        // Set again before each press, because a press may change the text and the table needs the
        // same state twice in a row.
        button.text1 = press.state;
        EXPECT_EQ(0, view->OnViewCommand(CUOView::kNoticeBitmapButton, &button));
        EXPECT_EQ(press.codes, BlockCodes()) << press.state;
    }
}

TEST_F(ViewRightTest, PageKeysStepTheFramesListAndNeverShowAnIndex) {
    CViewRight* view = MakeRight();
    // Page keys step through the frame's list for its current page, so the view has to be that
    // page here.
    viewFrame->currentPage = view;
    view->AddState(CUOBaseView::kStateInSplitPage, FALSE);
    StockUserInfo index = Stock(0x1100, "000001", "上证指数");
    std::vector<StockUserInfo*> list{stock, &index, other};
    view->SetStockList(view->GetPageRecord(), &list, 0);
    EXPECT_EQ("600000", PanelCode(view));
    // The index of the list is passed over by the panel, which keeps its stock.
    EXPECT_EQ(0, view->OnViewKey(VK_NEXT, 1, 0));
    EXPECT_EQ("600000", PanelCode(view));
    // The first Page Down moved the list on to the index although the panel refused it. This one
    // therefore reaches the third entry; if the position had stayed, the index would be met again.
    // Page Up then lands on the index from the other side and is refused too.
    EXPECT_EQ(1, view->OnViewKey(VK_NEXT, 1, 0));
    EXPECT_EQ("600004", PanelCode(view));
    EXPECT_EQ(0, view->OnViewKey(VK_PRIOR, 1, 0));
    EXPECT_EQ("600004", PanelCode(view));

    // Enter takes the wizard's instrument, unless the text is a one- or two-character shortcut.
    CString typed = "600000";
    // The wizard is given the address of the local string, so the later assignment to typed is
    // seen without another call. The pointer has to be cleared before the string goes out of
    // scope.
    SetKeyWizardText(&typed);
    EXPECT_EQ(1, view->OnViewKey(VK_RETURN, 1, 0));
    EXPECT_EQ("600000", PanelCode(view));
    typed = "6";
    view->OnViewKey(VK_RETURN, 1, 0);
    EXPECT_EQ("600000", PanelCode(view));
    SetKeyWizardText(nullptr);
}

TEST_F(ViewRightTest, TheWebOnlySettingKeepsThePanelOnTheWebPage) {
    // Writing a profile value creates a missing file but not a missing folder, so the folder comes
    // first.
    CreateDirectories(GetUserPath(kUserPathSettings, 0), TRUE);
    WritePrivateProfileString("选项", "右边小图只显示ie页面", "1", FilterMenuPath());
    CViewRight* view = MakeView<CViewRight>(CRect(400, 0, 655, 560));
    StockLinkParam record{};
    record.code = stock->code;
    view->SetPageRecord(&record);
    view->OnInitialUpdate();
    EXPECT_TRUE(view->TestState(CViewRight::kStateWebOnly));
    auto* panel = dynamic_cast<CCutRMainManager*>(view->GetRightPanelPane());
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(kBottomPanelWindowCommand, panel->GetBottomPanel()->GetTabId());
    // The first view keeps its state; the changed setting is checked on a view made after the
    // write.
    WritePrivateProfileString("选项", "右边小图只显示ie页面", "0", FilterMenuPath());
    EXPECT_FALSE(MakeRight()->TestState(CViewRight::kStateWebOnly));
}

TEST_F(ViewRightTest, TheAlertButtonOpensTheNewAlarmSystemInTheActiveFrame) {
    CViewRight* view = MakeRight();
    // The trace already holds what setting up the view caused, so it is emptied to leave only the
    // effect of the press.
    viewFrame->trace.clear();
    // "11": the instrument has an alarm; the button shows the alarm system.
    ObjectBitButtom button;
    button.id = 28;
    button.text1 = "11";
    EXPECT_EQ(0, view->OnViewCommand(CUOView::kNoticeBitmapButton, &button));
    EXPECT_NE(std::find(viewFrame->trace.begin(), viewFrame->trace.end(), "command29903"),
              viewFrame->trace.end());
}

} // namespace
