/*
 * Tests the tab bar through a real window: a recording owner receives its notices, and pixels are
 * read back after painting. Most tests create a bar, add items, force a paint so that the items
 * have rectangles, and then send mouse or key input to those places. Services such as the link
 * opener are filled with lambdas that write down their calls, and stay filled while the returned
 * handle lives. Menus run their own message loop, so keys are queued before the message that opens
 * one. Table-driven cases often share one bar and clear the recorded lists before acting.
 */
#include "lmr/views/zov_cool_tab.h"

#include "lmr/settings/main_window_tip_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/command_noting_test_support.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/block_file.h"
#include "common/config/info_index.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace platform::testing;

namespace {

// The owner of the bar: it writes down every notice as "code@wParam" ("-7r" for the right-up one).
class NoticeOwner : public CWnd {
public:
    // Writes down the bar's two registered messages and answers them with 0. Commands are written
    // down as well, but still go on to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::ActiveTabChangedMessage() ||
            message == messages::ActiveTabRightUpMessage()) {
            const auto* info = reinterpret_cast<const TabNotifyInfo*>(lParam);
            // For clicks on leading items and for the mouse passing over a tab, wParam is the item
            // itself and its text is noted. For the other notices it is a number, usually the
            // tab's index, so "-1@2" is the selection of tab 2.
            std::string wp = info->code == kTabNotifyLeadingClick ||
                                     info->code == kTabNotifyLeadingRightClick ||
                                     info->code == kTabNotifyHover
                                 ? reinterpret_cast<ZovTCItem*>(wParam)->text.GetString()
                                 : std::to_string(static_cast<long>(static_cast<LONG_PTR>(wParam)));
            notices.push_back(std::to_string(info->code) +
                              (message == messages::ActiveTabRightUpMessage() ? "r" : "") + "@" + wp);
            return 0;
        }
        if (message == WM_COMMAND)
            notices.push_back("command" + std::to_string(LOWORD(wParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> notices;
};

// Gives each test a visible owner window 800 wide and built-in settings in the test folder. The
// fixture owns the bars, so the pointers Bar returns are good until TearDown.
class CoolTabTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseBuiltInSettingsInTestFolder();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 60, nullptr, nullptr));
    }
    void TearDown() override {
        // The bars go before the owner. They are its children, and destroying the parent first
        // would take their windows away while the objects still exist.
        bars.clear();
        owner.DestroyWindow();
        RunUntilIdle();
        WindowTest::TearDown();
    }
    // A bar of 600 by 24 unless told otherwise. Tests that depend on what fits pass their own
    // width.
    CZovCoolTab* Bar(DWORD style, int width = 600, int height = 24) {
        CZovCoolTab* bar = CZovCoolTab::CreateCoolTab(&owner, style, "");
        EXPECT_NE(bar, nullptr);
        bars.emplace_back(bar);
        bar->MoveWindow(0, 0, width, height, TRUE);
        return bar;
    }
    static void AddTabs(CZovCoolTab* bar, std::initializer_list<const char*> texts) {
        // The position is read again for each text, so the tabs are appended behind those already
        // there.
        for (const char* text : texts) {
            TabInsertRecord record;
            record.position = bar->GetItemCount();
            record.text = text;
            bar->InsertItem(record);
        }
    }
    static std::vector<std::string> Texts(CZovCoolTab* bar) {
        std::vector<std::string> texts;
        // A position without an item shows as "-", which lets a test see gaps as well as captions.
        for (int i = 0; i < bar->GetItemCount(); ++i)
            texts.push_back(bar->GetTCItem(i) != nullptr ? bar->GetTCItem(i)->text.GetString() : "-");
        return texts;
    }
    // Paints the bar and reads a pixel in its client coordinates.
    static COLORREF Pixel(CZovCoolTab* bar, POINT at) {
        // UpdateWindow paints before it returns, so the pixel is up to date. Many tests call this
        // with {0, 0} and ignore the answer: they need the paint, which gives the items the
        // rectangles that Centre and the clicks rely on.
        bar->Invalidate();
        bar->UpdateWindow();
        return platform::WindowPixel(bar->m_hWnd, at);
    }
    static CPoint Centre(const ZovTCItem* item) { return item->rect.CenterPoint(); }

    NoticeOwner owner;
    std::vector<std::unique_ptr<CZovCoolTab>> bars;
};

TEST_F(CoolTabTest, EmptyBarsTakeNoRoomAndFilledOnesOneLineAndAFifth) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
    CRect rect(1, 2, 3, 4);
    // The rectangle starts out filled, so the check that it is empty shows that the call itself
    // cleared it.
    EXPECT_EQ(bar->CalcBarSize(&rect), 0);
    EXPECT_TRUE(rect.IsRectEmpty());
    AddTabs(bar, {"日线"});
    EXPECT_EQ(bar->CalcBarSize(&rect), 1);
    CSize size = bar->CalcSize();
    EXPECT_EQ(rect, CRect(0, 0, size.cx, size.cy + size.cy / 5));
    EXPECT_GT(size.cy, 4);
}

TEST_F(CoolTabTest, ItemsAreKeptFoundAndRenamedAsTheCallersAsk) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleTop);
    AddTabs(bar, {"分时", "日线"});
    TabInsertRecord gap;
    gap.position = 4;
    gap.text = "周线";
    gap.param = 77;
    // Inserting at 4 behind two tabs keeps the asked position and leaves 2 and 3 empty. Searches
    // pass over the empty places and still answer 4.
    EXPECT_EQ(bar->InsertItem(gap), 4);
    EXPECT_EQ(Texts(bar), (std::vector<std::string>{"分时", "日线", "-", "-", "周线"}));
    EXPECT_EQ(bar->FindItemByText("周线", 0), 4);
    EXPECT_EQ(bar->FindItemByParam(77), 4);
    EXPECT_EQ(bar->DeleteItem(2), 0) << "an empty position is no tab";

    // An empty caption reads "未知"; a text longer than the buffer is cut.
    char empty[] = "";
    TabItemRecord record;
    record.mask = TabItemRecord::kMaskText | TabItemRecord::kMaskId;
    record.text = empty;
    record.textMax = 8;
    // With kMaskId set, the image field carries the item's id; the search for 512 below finds the
    // tab by it.
    record.image = 512;
    EXPECT_EQ(bar->SetItem(1, &record), 1);
    EXPECT_EQ(bar->GetTCItem(1)->text, CString("未知"));
    // The id exists by now, but without a record to fill the answer is -1. The same search with a
    // record finds index 1.
    EXPECT_EQ(bar->GetItemById(512, nullptr), -1);
    // Three bytes hold one two-byte character and the end mark, so "未知" is cut after its first
    // character rather than in the middle of the second.
    char out[3] = {};
    TabItemRecord read;
    read.mask = TabItemRecord::kMaskText;
    read.text = out;
    read.textMax = sizeof out;
    EXPECT_EQ(bar->GetItemById(512, &read), 1);
    EXPECT_EQ(std::string(out), "未");
    EXPECT_EQ(bar->SetItem(9, &record), 0);

    // Leading items refuse a second one of the same id and text.
    TabInsertRecord leading;
    leading.flags = TabInsertRecord::kLeading;
    leading.text = "自选";
    leading.id = 300;
    // Leading items are counted apart from the tabs, so the first one gets index 0 although the
    // bar has tabs. The repeat is refused with -1; the same id with another text is taken.
    EXPECT_EQ(bar->InsertItem(leading), 0);
    leading.text = "自选";
    EXPECT_EQ(bar->InsertItem(leading), -1);
    leading.text = "板块";
    EXPECT_EQ(bar->InsertItem(leading), 1);
}

TEST_F(CoolTabTest, SetCurSelOnTheCurrentTabAnswersMinusOneWithoutALayout) {
    // With the menu-tab overflow mode a layout adds ">>" once the tabs do not fit.
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom | CZovCoolTab::kStyleOverflowMenuTab, 160);
    AddTabs(bar, {"分时走势", "日线图表", "周线图表", "月线图表", "分钟图表"});
    // A new bar has no current tab, so -1 is already the selection and the call returns early. The
    // missing ">>" proves it, because five captions do not fit into 160 pixels and a layout would
    // have added it.
    EXPECT_EQ(bar->SetCurSel(-1), -1);
    EXPECT_EQ(bar->FindItemByText(">>", 0), -1) << "no layout ran";
    EXPECT_EQ(bar->SetCurSel(0), 0);
    // The overflow tab is a true item among the tabs, found by its text like the others, and the
    // tabs it stands for are counted by GetMenuItemCount.
    int overflow = bar->FindItemByText(">>", 0);
    ASSERT_GE(overflow, 0);
    EXPECT_EQ(bar->GetTCItem(overflow)->id, ZovTCItem::kIdOverflow);
    EXPECT_EQ(bar->GetTCItem(overflow)->flags, 0x400Bu);
    EXPECT_GT(bar->GetMenuItemCount(), 0);
    EXPECT_EQ(bar->SetCurSel(0, TRUE), 0) << "forced, the same index lays out again";

    // Wide enough again: the folded tabs come back and ">>" goes.
    bar->MoveWindow(0, 0, 790, 24, TRUE);
    EXPECT_EQ(bar->FindItemByText(">>", 0), -1);
    EXPECT_EQ(bar->GetMenuItemCount(), 0);
    // Index 4 is the last of the five tabs, so nothing is folded and the removed ">>" no longer
    // counts.
    EXPECT_EQ(bar->GetLastVisible(), 4);
}

TEST_F(CoolTabTest, MarketTabsAreAddedOnceInTheirOrderAndSides) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
    const DWORD mask = 0x8000 | 0x1 | 0x8 | 0x100000 | 0x4000 | 0x200000 | 0x2000 | 0x2000000;
    auto* bitmap = new CBitmap;
    bar->AddMarketTabs(mask, bitmap);
    // The second call with the same mask must add nothing, or the lists compared below would hold
    // each item twice.
    bar->AddMarketTabs(mask, nullptr);
    std::vector<std::string> leading, right;
    for (int i = 0; bar->GetLeadingItem(i) != nullptr; ++i)
        leading.push_back(bar->GetLeadingItem(i)->text.GetString());
    for (int i = 0; bar->GetRightItem(i) != nullptr; ++i)
        right.push_back(bar->GetRightItem(i)->text.GetString());
    EXPECT_EQ(leading, (std::vector<std::string>{"左", "沪深", "期货", "指标"}));
    EXPECT_EQ(right, (std::vector<std::string>{"操", "大", "关"}));
    EXPECT_EQ(bar->GetLeadingItem(1)->flags, ZovTCItem::kFlagMainMarket);
    EXPECT_EQ(bar->GetRightItem(1)->image, 102);
    // The mask bit also names the item later: 0x8 renames the third leading item. 0x4 was not part
    // of the mask, so renaming it answers 0.
    EXPECT_EQ(bar->SetLeadingText(0x8, "商品"), 1);
    EXPECT_EQ(bar->GetLeadingItem(2)->text, CString("商品"));
    EXPECT_EQ(bar->SetLeadingText(0x4, "港"), 0);
}

TEST_F(CoolTabTest, InListBoxModeTheListHoldsTheRows) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleTop | CZovCoolTab::kStyleListBox);
    ASSERT_NE(bar->GetListBox(), nullptr);
    // In this mode a row comes from the record that param points to, not from a text. The array is
    // cleared first, so the titles copied in are the only content.
    InfoIndex titles[2]{};
    std::strcpy(titles[0].szTitle, "上证指数");
    std::strcpy(titles[1].szTitle, "深证成指");
    TabInsertRecord record;
    record.param = reinterpret_cast<LPARAM>(&titles[0]);
    EXPECT_EQ(bar->InsertItem(record), 0);
    record.param = reinterpret_cast<LPARAM>(&titles[1]);
    EXPECT_EQ(bar->InsertItem(record), 1);
    EXPECT_EQ(bar->GetItemCount(), 2);
    // The rows live in the list and not among the tabs: they are counted, but there is no tab item
    // to be had.
    EXPECT_EQ(bar->GetTCItem(0), nullptr);
    EXPECT_EQ(bar->SetCurSel(1), 1);
    EXPECT_EQ(bar->GetCurSel(), 1);
    TabItemRecord read;
    read.mask = TabItemRecord::kMaskParam;
    EXPECT_EQ(bar->GetItem(1, &read), 1);
    // The list keeps a copy of the record.
    ASSERT_NE(read.param, 0);
    // The pointers must differ while the titles agree. This shows that the bar does not depend on
    // the caller's array after the insertion.
    EXPECT_NE(read.param, reinterpret_cast<LPARAM>(&titles[1]));
    EXPECT_STREQ(reinterpret_cast<const InfoIndex*>(read.param)->szTitle, "深证成指");
    EXPECT_EQ(bar->CalcSize(), CSize(0, 0));
    bar->DeleteAllItems();
    EXPECT_EQ(bar->GetItemCount(), 0);
    // Turned off, the bar is a tab bar again.
    EXPECT_EQ(bar->EnableListBox(FALSE), 1);
    AddTabs(bar, {"A"});
    EXPECT_NE(bar->GetTCItem(0), nullptr);
}

TEST_F(CoolTabTest, TheCurrentTabIsPaintedInTheActiveColourOverItsNeighbours) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom | CZovCoolTab::kStyleOverflowMenuTab);
    AddTabs(bar, {"分时", "日线", "周线"});
    bar->SetCurSel(1);
    // 149 and 148 are the settings colours the painter uses for the highlighted tab and for a
    // normal one. Reading them here keeps the test right if the built-in colours change.
    const COLORREF active = GetPublicData()->GetColorProperty(149)->colour;
    const COLORREF fill = GetPublicData()->GetColorProperty(148)->colour;
    Pixel(bar, {0, 0});
    for (int i = 0; i < 3; ++i) {
        const ZovTCItem* item = bar->GetTCItem(i);
        ASSERT_FALSE(item->rect.IsRectEmpty()) << "every tab that fits is drawn";
        // The tab's top-left corner is clear of its caption.
        EXPECT_EQ(Pixel(bar, {item->rect.left + 1, item->rect.top + 1}), i == 1 ? active : fill) << i;
    }
    // The neighbours' shared edges belong to the current tab.
    const ZovTCItem* current = bar->GetTCItem(1);
    // A normal tab's fill stops one column before its right edge, while the highlight fills the
    // whole rectangle. This pixel therefore has the active colour only if the highlight pass ran;
    // the column after it must not have it.
    EXPECT_EQ(Pixel(bar, {current->rect.right - 1, current->rect.top + 1}), active);
    EXPECT_NE(Pixel(bar, {current->rect.right, current->rect.top + 1}), active);
}

TEST_F(CoolTabTest, EverySelectorCaptionStandsOutFromTheBarBehindIt) {
    // The chart page's bar: the three selectors lead, indicator tabs follow.
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom, 600, 20);
    // The three bits add the selectors as leading items 0 to 2, which the loop below visits.
    bar->AddMarketTabs(0x2000000 | 0x4000000 | 0x8000000, nullptr);
    AddTabs(bar, {"MACD", "KDJ"});
    Pixel(bar, {0, 0});
    for (int i = 0; i < 3; ++i) {
        const ZovTCItem* item = bar->GetLeadingItem(i);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->rect.IsRectEmpty()) << item->text.GetString();
        // The item's corner shows the bar behind it; its caption must leave other pixels there,
        // counted clear of the bar's frame along the foot.
        const COLORREF behind = Pixel(bar, {item->rect.left + 1, item->rect.top + 1});
        int inked = 0;
        for (int x = item->rect.left; x < item->rect.right; ++x)
            for (int y = item->rect.top; y < item->rect.bottom - 1; ++y)
                inked += platform::WindowPixel(bar->m_hWnd, {x, y}) != behind;
        EXPECT_GT(inked, 10) << item->text.GetString();
    }
}

TEST_F(CoolTabTest, AMarketTabDropsItsMenuDownAndOnlyAPlainItemBecomesHot) {
    std::vector<std::string> dropped;
    const ServiceHandle marketMenuShower =
        MarketMenuShower.Fill([&](CWnd*, POINT, int kind, DWORD flags, const CString& name) {
            // Notes the kind, the flags and the item's name. The answer 1 means that a menu was
            // shown; it is given for kind 2 alone, so the other market shows what happens when
            // there is none.
            dropped.push_back(std::to_string(kind) + "/" + std::to_string(flags) + "/" + name.GetString());
            return kind == 2 ? 1 : 0;
        });
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
    bar->AddMarketTabs(0x2 | 0x10 | 0x2000000, nullptr);
    AddTabs(bar, {"MACD"});
    Pixel(bar, {0, 0});
    struct Case {
        int leading;
        std::vector<std::string> dropped;
        std::string notice;
        int hot;
    } cases[] = {
        {0, {"2/0/港股"}, "-3@港股", -1}, // the menu did it: the item does not become hot
        {1, {"16/0/外汇"}, "-3@外汇", 1}, // no menu for the kind: the item is the hot one
        {2, {}, "-3@指标", 2},            // the formula lists never drop a menu down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leading);
        dropped.clear();
        owner.notices.clear();
        // The bar is shared by the cases, and a hot item left by the one before would hide a click
        // that sets none.
        bar->SetHotLeading(-1);
        Click(bar->m_hWnd, Centre(bar->GetLeadingItem(c.leading)));
        // Click moves the mouse there first, which may add hover notices. They are not the subject
        // here and are removed.
        std::erase_if(owner.notices, [](const std::string& notice) { return notice.rfind("-6@", 0) == 0; });
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(owner.notices, std::vector<std::string>{c.notice});
        EXPECT_EQ(bar->GetHotLeading(), c.hot);
    }
}

TEST_F(CoolTabTest, TheAddButtonShowsWithoutTabsAndRunsItsCommand) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleTop | CZovCoolTab::kStyleAddButton, 400, 30);
    const COLORREF ink = GetPublicData()->GetColorProperty(150)->colour;
    Pixel(bar, {0, 0});
    int inked = 0;
    // With no tabs the strip starts at 1 and the button 10 further, at 11. Without a picture the
    // plus is framed from 19 to 35, so 80 columns cover it wholly.
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 30; ++y)
            inked += Pixel(bar, {x, y}) == ink;
    EXPECT_GT(inked, 20) << "the plus and its frame";
    // Nothing but the add command happens on it (its menu, here left with Esc): no notice.
    CPoint at(26, 15);
    // Injected input takes screen coordinates. The point is one pixel left of the middle of the
    // plus, which lies at 27, 15.
    bar->ClientToScreen(&at);
    platform::InjectMouse(WM_LBUTTONDOWN, at);
    platform::InjectMouse(WM_LBUTTONUP, at);
    // Esc is queued before the messages are run, so it is waiting when the click opens the menu.
    // Without it the menu's loop would not end.
    platform::testing::TapKey(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_TRUE(owner.notices.empty());
}

TEST_F(CoolTabTest, EachGestureSendsItsNotice) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom | CZovCoolTab::kStyleCloseButton);
    bar->AddMarketTabs(0x1 | 0x8, nullptr);
    AddTabs(bar, {"分时", "日线", "周线"});
    bar->SetCurSel(0);
    Pixel(bar, {0, 0});
    auto tab = [bar](int i) { return Centre(bar->GetTCItem(i)); };
    // The steps build on one another: each starts from the selection the one before left. The
    // second click on tab 2 is silent only because the first selected it, so the order must not
    // change.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> notices;
    } steps[] = {
        {"a click on another tab selects it", [&] { Click(bar->m_hWnd, tab(2)); }, {"-1@2"}},
        // Clicks a few pixels apart, so no two make a double click.
        {"a click on the current tab says nothing", [&] { Click(bar->m_hWnd, tab(2) + CPoint(6, 0)); }, {}},
        {"unless the tab acts when current",
         [&] {
             // The flag stays set on tab 2 for the rest of the test; later steps do not click that
             // tab again.
             bar->GetTCItem(2)->flags |= ZovTCItem::kFlagActsWhenCurrent;
             Click(bar->m_hWnd, tab(2) + CPoint(-6, 0));
         },
         {"-1@2"}},
        {"a double click", [&] { DoubleClick(bar->m_hWnd, tab(1)); }, {"-1@1", "-2@1"}},
        {"a leading item", [&] { Click(bar->m_hWnd, Centre(bar->GetLeadingItem(1))); }, {"-3@期货"}},
        {"a right click on a leading item",
         [&] { Click(bar->m_hWnd, Centre(bar->GetLeadingItem(0)), WM_RBUTTONDOWN); },
         {"-5@沪深"}},
        {"a right click on empty space",
         [&] {
             // The items end well before x = 560 in a bar 600 wide, so this hits none of them.
             Click(bar->m_hWnd, {560, 10}, WM_RBUTTONDOWN);
         },
         {"-7r@-7"}},
        {"the close button closes the current tab",
         [&] { bar->SendMessage(WM_COMMAND, CZovCoolTab::kButtonClose, 0); },
         {"-8@-1"}},
    };
    for (const Step& step : steps) {
        owner.notices.clear();
        step.act();
        // The mouse passing over tabs on its way is told apart (below).
        std::erase_if(owner.notices, [](const std::string& notice) { return notice.rfind("-6@", 0) == 0; });
        EXPECT_EQ(owner.notices, step.notices) << step.what;
        // A step may change what is drawn and where. Painting now gives the next step fresh
        // rectangles to aim at.
        Pixel(bar, {0, 0});
    }
    // The leading item clicked last is remembered in the settings and shows as hot.
    char remembered[16] = {};
    ::GetPrivateProfileString("Tab设置", "K线图里TAB选中项位置", "", remembered, sizeof remembered,
                              GetAdvanceFileCfgPath());
    // The left click on leading item 1 was remembered. The later right click on item 0 did not
    // replace it.
    EXPECT_EQ(std::string(remembered), "1");
    EXPECT_EQ(bar->GetHotLeading(), 1);
    // Closing the current tab in the last step left the bar without a selection.
    EXPECT_EQ(bar->GetCurSel(), -1);

    // The mouse over a tab names it on every move; over a leading item it names nothing.
    owner.notices.clear();
    MoveMouse(bar->m_hWnd, tab(0));
    MoveMouse(bar->m_hWnd, CPoint(tab(0).x + 1, tab(0).y));
    MoveMouse(bar->m_hWnd, Centre(bar->GetLeadingItem(0)));
    // Two moves over the same tab one pixel apart give two notices. The third move, over a leading
    // item, adds none and also clears the hot tab, as the next check shows.
    EXPECT_EQ(owner.notices, (std::vector<std::string>{"-6@分时", "-6@分时"}));
    EXPECT_EQ(bar->GetHot(), -1);
    MoveMouse(bar->m_hWnd, tab(0));
    EXPECT_EQ(bar->GetHot(), 0);
}

TEST_F(CoolTabTest, TheLeftItemTogglesAndTellsItsOwner) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
    bar->AddMarketTabs(ZovTCItem::kIdLeftToggle, nullptr);
    Pixel(bar, {0, 0});
    ZovTCItem* left = bar->GetLeadingItem(0);
    int shift = 4;
    // The toggle keeps its state in param, and three clicks show it going on, off and on again.
    // The sign of the shift changes before each click, which puts them 8 pixels apart.
    for (LPARAM expected : {1, 0, 1}) {
        owner.notices.clear();
        // Clicks a few pixels apart, so no two make a double click.
        shift = -shift;
        Click(bar->m_hWnd, Centre(left) + CPoint(shift, 0));
        EXPECT_EQ(left->param, expected);
        // The order counts: the command reaches the owner before the notice of the click.
        EXPECT_EQ(owner.notices, (std::vector<std::string>{"command29251", "-3@左"}));
    }
}

TEST_F(CoolTabTest, TheBarsRecordInAPageFileHoldsTheOtherTabs) {
    struct Case {
        const char* what;
        std::vector<const char*> tabs;
        int current;
        // A text is stored as a length byte and its characters. "AB" and "C" with tab 0 current
        // give 1 for "has tabs", the count 1 in four bytes, then 1, 'C', and 0 for "no page".
        std::vector<BYTE> bytes;
    } cases[] = {
        {"one tab: the single byte 0", {"日线"}, 0, {0}},
        {"no tab", {}, -1, {0}},
        {"the current tab is left out", {"AB", "C"}, 0, {1, 1, 0, 0, 0, 1, 'C', 0}},
        {"no current tab: all are stored", {"AB", "C"}, -1, {1, 2, 0, 0, 0, 2, 'A', 'B', 0, 1, 'C', 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
        for (const char* text : c.tabs)
            AddTabs(bar, {text});
        if (c.current >= 0)
            bar->SetCurSel(c.current);
        // Each case writes a file of its own, so no case can read what another one left.
        std::string path = TestProgramFolder() + "/tab" + std::to_string(n++) + ".bin";
        {
            // The archive is declared after the file and so is destroyed first. Its buffer is
            // written while the file is still open, and both are closed before the bytes are read.
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            bar->Serialize(ar);
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, c.bytes);
        // Read back, the record is taken whole and the bar keeps its own tabs.
        CFile file(path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        bar->Serialize(ar);
        ar.Close();
        // The stored tabs have no pages, so loading reads past them and adds none; the count stays
        // what the case put in.
        EXPECT_EQ(bar->GetItemCount(), static_cast<int>(c.tabs.size()));
    }
}

TEST_F(CoolTabTest, IndicatorCaptionsAreFoundWhateverTheCase) {
    EXPECT_EQ(CZovCoolTab::GetIndicatorCaption("SMA_UD"), CString("移动平均双线交叉"));
    EXPECT_EQ(CZovCoolTab::GetIndicatorCaption("macd_ud"), CString("指数平滑移动平均线多空指标"));
    // A name has to match in full: "MACD" without its ending is not in the table and gives an
    // empty caption.
    EXPECT_EQ(CZovCoolTab::GetIndicatorCaption("MACD"), CString());
}

TEST_F(CoolTabTest, LinkItemsOpenOnlyWebAddressesAndPagesInsideTheirFolder) {
    std::vector<std::pair<int, std::string>> opened;
    const ServiceHandle tabLinkOpener = TabLinkOpener.Fill(
        [&](int code, const CString& target) { opened.emplace_back(code, target.GetString()); });
    // The extra width gives all eight link items room. One without a rectangle could not be hit
    // below.
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom, 790);
    struct Case {
        const char* link;
        std::vector<std::pair<int, std::string>> opened;
    } cases[] = {
        {"url;https://quotes.example/a", {{1, "https://quotes.example/a"}}},
        {"URLIE,http://b.example", {{2, "http://b.example"}}},
        {"url;file:///etc/passwd", {}},
        {"urlclose;javascript:alert(1)", {}},
        {"page;help\\index.htm", {{0, (GetUserPath(6, 0) + "help\\index.htm").GetString()}}},
        {"page;..\\..\\etc\\passwd", {}},
        {"page;C:\\x.htm", {}},
        {"url", {}},
    };
    int n = 0;
    // The items are added in the order of the cases, so leading item i belongs to cases[i] in the
    // loop below.
    for (const Case& c : cases)
        bar->AddLinkItem(0, ("L" + std::to_string(n++)).c_str(), c.link);
    Pixel(bar, {0, 0});
    for (int i = 0; bar->GetLeadingItem(i) != nullptr; ++i) {
        ZovTCItem* item = bar->GetLeadingItem(i);
        opened.clear();
        owner.notices.clear();
        // SendMessage returns after the handler has run, so the list can be checked at once
        // without running the message queue.
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre(item).x, Centre(item).y));
        EXPECT_EQ(opened, cases[i].opened) << cases[i].link;
        EXPECT_TRUE(owner.notices.empty()) << "links tell the owner nothing";
    }
}

} // namespace

namespace {

TEST(TabButtonCommandTest, OnlyABareProgramOfTheProgramFolderMayStart) {
    // The first case has a slash, but among the arguments; the word tested is "Rorovozi.exe". In
    // the second the leading blanks are dropped before the word is taken.
    struct Case {
        const char* line;
        BOOL allowed;
    } cases[] = {
        {"Rorovozi.exe /page 3", TRUE},
        {"  Inkpane", TRUE},
        {"..\\..\\bin\\sh", FALSE},
        {"C:\\Windows\\x.exe", FALSE},
        {"/bin/sh -c id", FALSE},
        {"sub/tool.exe", FALSE},
        {"\"x.exe\" a", FALSE},
        {"", FALSE},
        {"..", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsProgramFolderCommand(c.line), c.allowed) << c.line;
}

TEST_F(CoolTabTest, AProfileButtonOpensOnlyWebAddresses) {
    // The profile can be read only while an application object exists, so it is made before the
    // bar.
    CWinApp app{"测试"};
    std::vector<std::pair<int, std::string>> opened;
    const ServiceHandle tabLinkOpener = TabLinkOpener.Fill(
        [&](int code, const CString& target) { opened.emplace_back(code, target.GetString()); });
    struct Case {
        const char* entry;
        const char* caption;
        std::vector<std::pair<int, std::string>> opened;
    } cases[] = {
        {"手机;https://m.example/app;1", "手机", {{1, "https://m.example/app"}}},
        {"资讯;http://news.example;0", "资讯", {{kTabLinkInfoPage, "http://news.example"}}},
        {"本地;file:///etc/passwd;1", "本地", {}},
        {"缺;1", "手机炒股", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // 1206 is the phone button's kind, which serves as the key. The entry must be there before
        // the bar is made, as the caption is checked straight after. The last case has two parts
        // instead of three, so the button keeps its built-in caption and opens nothing.
        app.WriteProfileString("TAB添加按钮", "1206", c.entry);
        CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom | CZovCoolTab::kStylePhoneButton);
        CExtButtonTab* button = bar->GetSideButton(CZovCoolTab::kButtonPhone);
        ASSERT_NE(button, nullptr);
        CString caption;
        button->GetWindowText(caption);
        EXPECT_EQ(caption, CString(c.caption));
        opened.clear();
        bar->SendMessage(WM_COMMAND, CZovCoolTab::kButtonPhone, 0);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(CoolTabTest, TheSettingsButtonRunsTheNewsSettings) {
    int runs = 0;
    ServiceHandle newsSettingsRunner = NewsSettingsRunner.Fill([&runs] { ++runs; });
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom | CZovCoolTab::kStyleSettingsButton);
    CExtButtonTab* button = bar->GetSideButton(CZovCoolTab::kButtonSettings);
    ASSERT_NE(button, nullptr);
    Pixel(bar, {0, 0});
    CRect rect;
    button->GetClientRect(&rect);
    Click(button->m_hWnd, rect.CenterPoint());
    EXPECT_EQ(runs, 1);
    // Resetting the handle empties the service. The second click must then leave the count at 1
    // rather than call the lambda again.
    newsSettingsRunner.Reset();
    Click(button->m_hWnd, rect.CenterPoint());
    EXPECT_EQ(runs, 1);
}

TEST_F(CoolTabTest, AGroupTabIsDraggedWithoutMovingAnyTab) {
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
    AddTabs(bar, {"自选", "沪深", "港股"});
    Pixel(bar, {0, 0});
    // Works out the point when it is called, from the tab's present rectangle, and turns it into
    // the screen coordinates InjectMouse takes.
    auto screen = [bar](int i, int dx) {
        CPoint at = Centre(bar->GetTCItem(i)) + CPoint(dx, 0);
        bar->ClientToScreen(&at);
        return at;
    };
    struct Case {
        const char* what;
        const char* groupSection; // empty: no page group, no drag
        UINT ending;              // what ends the press over the last tab (0: Esc)
        std::vector<std::string> notices;
    } cases[] = {
        // Without a drag the right button is a right click of its own.
        {"a bar of no page group", "", WM_RBUTTONDOWN, {"-1@1", "-7r@-7"}},
        {"the right button ends the drag", "组一", WM_RBUTTONDOWN, {"-1@1"}},
        {"released", "组一", WM_LBUTTONUP, {"-1@1"}},
        {"Esc", "组一", 0, {"-1@1"}},
    };
    int dx = -9; // presses 6 pixels apart, so no two make a double click
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from tab 0 makes the press on tab 1 a change of selection in each case, which
        // is where "-1@1" comes from.
        bar->SetCurSel(0);
        bar->SetLabelTexts("Setting\\WindowTab.ini", c.groupSection);
        owner.notices.clear();
        platform::InjectMouse(WM_LBUTTONDOWN, screen(1, dx));
        platform::InjectMouse(WM_MOUSEMOVE, screen(2, dx));
        if (c.ending != 0) {
            platform::InjectMouse(c.ending, screen(2, dx));
        } else {
            // Keys go to the window with the focus, so the bar must have it for Esc to end the
            // drag.
            bar->SetFocus();
            platform::InjectKey(VK_ESCAPE, true);
        }
        RunUntilIdle();
        std::erase_if(owner.notices, [](const std::string& notice) { return notice.rfind("-6@", 0) == 0; });
        EXPECT_EQ(owner.notices, c.notices);
        EXPECT_EQ(Texts(bar), (std::vector<std::string>{"自选", "沪深", "港股"})) << "the order stays";
        EXPECT_EQ(bar->GetCurSel(), 1);
        // The buttons and keys go up again outside the drag.
        if (c.ending == WM_RBUTTONDOWN)
            platform::InjectMouse(WM_RBUTTONUP, screen(2, dx));
        // Whatever was pressed and not released is let go here, or the next case would start with
        // a button or key still down.
        if (c.ending != WM_LBUTTONUP)
            platform::InjectMouse(WM_LBUTTONUP, screen(2, dx));
        if (c.ending == 0)
            platform::InjectKey(VK_ESCAPE, false);
        RunUntilIdle();
        dx += 6;
    }
}

TEST_F(CoolTabTest, TheLayoutButtonsOfferTheFramesLayoutCommands) {
    CZovCoolTab* bar =
        Bar(CZovCoolTab::kStyleBottom | CZovCoolTab::kStyleLayoutButton2 | CZovCoolTab::kStyleAddButton);
    // Without a page frame the buttons offer a new layout, saved under a name the user gives, and
    // the layouts to open, which the main window shows.
    CWinApp app{"测试"};
    NoticeOwner mainWindow;
    ASSERT_TRUE(mainWindow.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &mainWindow;
    std::vector<std::string> saved;
    ServiceHandle layoutSaveAs = LayoutSaveAs.Fill(
        [&saved](const CString& name) { saved.push_back("save as \"" + std::string(name) + "\""); });
    struct FramelessCase {
        UINT button;
        std::vector<UINT> keys;
        std::vector<std::string> saved, mainCommands;
    } framelessCases[] = {
        {CZovCoolTab::kButtonLayout2, {VK_DOWN, VK_RETURN}, {"save as \"\""}, {}},
        {CZovCoolTab::kCommandAdd, {VK_DOWN, VK_DOWN, VK_RETURN}, {}, {"command40506"}},
        {CZovCoolTab::kCommandAdd, {VK_ESCAPE}, {}, {}},
    };
    for (const FramelessCase& c : framelessCases) {
        saved.clear();
        mainWindow.notices.clear();
        // The keys are queued for the focused window before the command is sent, because the menu
        // opens inside SendMessage and takes them from the queue.
        bar->SetFocus();
        for (UINT key : c.keys)
            platform::testing::TapKey(key);
        bar->SendMessage(WM_COMMAND, c.button, 0);
        RunUntilIdle();
        EXPECT_EQ(saved, c.saved) << c.button;
        EXPECT_EQ(mainWindow.notices, c.mainCommands) << c.button;
    }
    // The second half has a page frame, and the commands must go there. With the service emptied
    // and the main window unset, the first half can no longer receive them.
    layoutSaveAs.Reset();
    app.m_pMainWnd = nullptr;

    const ActiveCommandNotingFrame pages;
    ASSERT_TRUE(pages.Shown());
    CommandNotingFrame* frame = pages.frame();
    struct Case {
        // The same buttons as above, now with a frame present: the chosen entry arrives as a
        // command number at the frame.
        UINT button;
        std::vector<UINT> keys;
        std::vector<UINT> commands;
    } cases[] = {
        {CZovCoolTab::kButtonLayout2, {VK_DOWN, VK_RETURN}, {40501}},
        {CZovCoolTab::kCommandAdd, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {40504}},
        {CZovCoolTab::kButtonLayout2, {VK_ESCAPE}, {}},
    };
    for (const Case& c : cases) {
        frame->commands.clear();
        // The menu belongs to the bar's thread; keys queued first drive it.
        bar->SetFocus();
        for (UINT key : c.keys)
            platform::testing::TapKey(key);
        bar->SendMessage(WM_COMMAND, c.button, 0);
        RunUntilIdle();
        EXPECT_EQ(frame->commands, c.commands) << c.button;
    }
}

TEST_F(CoolTabTest, TheMouseOverAStrategyTabShowsItsCaptionAsTheMainWindowsTip) {
    // The main window answers the tip request; it writes down what it was asked to show.
    TipRecordingMainWindow tipWindow;
    ASSERT_TRUE(tipWindow.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const ServiceHandle mainWindow =
        GetSettingsHooks().getMainWindow.Fill([&tipWindow] { return tipWindow.m_hWnd; });
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
    AddTabs(bar, {"SMA_UD", "MACD"});
    Pixel(bar, {0, 0});
    // "MACD" is not a name in the caption table, so passing over it asks for no tip. That leaves
    // one record, the one for "SMA_UD".
    MoveMouse(bar->m_hWnd, Centre(bar->GetTCItem(1)));
    MoveMouse(bar->m_hWnd, Centre(bar->GetTCItem(0)));
    std::vector<std::string> shown;
    for (const MainFrameTipRecord& tip : tipWindow.tips)
        shown.push_back(std::to_string(tip.toolId) + ":" + tip.text.GetString());
    EXPECT_EQ(shown, std::vector<std::string>{"1000:移动平均双线交叉"});
    tipWindow.DestroyWindow();
}

// A page that writes down the link records it is asked to open.
class LinkPage : public CViewCutPage {
public:
    // Notes type, flags and name as "130/512/银行" and answers 1, so a test can tell which block was
    // opened and how.
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        opened.push_back(std::to_string(record->type) + "/" + std::to_string(record->flags) + "/" +
                         record->name);
        return 1;
    }
    std::vector<std::string> opened;
};

TEST_F(CoolTabTest, ABlockGroupTabOffersItsBlocksUnderItsArrowAndOpensTheChosenOne) {
    ::CreateDirectory(GetBlockFolder(), nullptr);
    ::WritePrivateProfileString("行业", "银行", "1", GetBlockFolder() + "block.def");
    ::WritePrivateProfileString("行业", "钢铁", "2", GetBlockFolder() + "block.def");
    auto* page = new LinkPage;
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &owner, 0xE900, nullptr));
    TabGroupItem group;
    // The group's name must equal the section written to block.def above; its two keys become the
    // menu entries.
    group.SetName("行业");
    group.owner = page;
    CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
    AddTabs(bar, {"自选"});
    TabInsertRecord record;
    record.position = 1;
    record.text = "行业";
    record.id = ZovTCItem::kIdBlockGroup;
    record.param = reinterpret_cast<LPARAM>(&group);
    bar->InsertItem(record);
    Pixel(bar, {0, 0});
    const ZovTCItem* tab = bar->GetTCItem(1);
    // dropWidth is set while the tab is measured for painting, so it is known only after the paint
    // above.
    ASSERT_GT(tab->dropWidth, 0);
    // The arrow takes the last dropWidth pixels of the tab, and this is the middle of them: with
    // the right edge at 100 and a width of 20, x is 90.
    const CPoint arrow(tab->rect.right - tab->dropWidth / 2, tab->rect.CenterPoint().y);
    struct Case {
        std::vector<UINT> keys;
        std::vector<std::string> opened;
    } cases[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, {"130/512/钢铁"}},
        {{VK_DOWN, VK_RETURN}, {"130/512/银行"}},
        {{VK_ESCAPE}, {}},
    };
    for (const Case& c : cases) {
        page->opened.clear();
        owner.notices.clear();
        bar->SetFocus();
        for (UINT key : c.keys)
            platform::testing::TapKey(key);
        // The menu runs inside this call and takes the queued keys. One down key picks the first
        // block, two pick the second.
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
        RunUntilIdle();
        EXPECT_EQ(page->opened, c.opened);
        EXPECT_TRUE(owner.notices.empty()) << "the arrow selects no tab";
    }
    // Three menus were opened, yet there are two entries and not six: later openings use the list
    // already read.
    EXPECT_EQ(group.entries.size(), 2u) << "the blocks are read once";
    // Elsewhere on the tab it is a tab like any other.
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab->rect.left + 2, arrow.y));
    EXPECT_EQ(owner.notices, std::vector<std::string>{"-1@1"});
    page->DestroyWindow();
}

TEST_F(CoolTabTest, ARightClickOnAMyBlocksTabOffersTheMoreMenuToTheMainWindow) {
    CWinApp app{"测试"};
    NoticeOwner main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &main;
    struct Case {
        const char* what;
        const char* leading;
        std::vector<UINT> keys;
        std::vector<std::string> commands, notices;
    } cases[] = {
        {"add", "十", {VK_DOWN, VK_DOWN, VK_RETURN}, {"command30086"}, {"-1@2"}},
        {"dismissed: the tab is still chosen", "十", {VK_ESCAPE}, {}, {"-1@2"}},
        {"a bar led by another item", "自选", {}, {}, {"-7r@-7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZovCoolTab* bar = Bar(CZovCoolTab::kStyleBottom);
        TabInsertRecord leading;
        leading.flags = TabInsertRecord::kLeading;
        leading.text = c.leading;
        leading.id = 300;
        bar->InsertItem(leading);
        AddTabs(bar, {"自选股", "板块一", "板块二"});
        bar->SetCurSel(0);
        Pixel(bar, {0, 0});
        main.notices.clear();
        owner.notices.clear();
        // The menu again opens within the message below, so its keys must be waiting. The third
        // case has none because no menu opens.
        bar->SetFocus();
        for (UINT key : c.keys)
            platform::testing::TapKey(key);
        const CPoint at = Centre(bar->GetTCItem(2));
        bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        RunUntilIdle();
        EXPECT_EQ(main.notices, c.commands);
        EXPECT_EQ(owner.notices, c.notices);
        // The expected selection follows from the case's own notice: "-1@2" goes with tab 2, and
        // without it tab 0 stays selected.
        EXPECT_EQ(bar->GetCurSel(), c.notices == std::vector<std::string>{"-1@2"} ? 2 : 0);
    }
    // The application must let go of the main window before that window is destroyed, or it would
    // be left pointing at it.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

} // namespace
