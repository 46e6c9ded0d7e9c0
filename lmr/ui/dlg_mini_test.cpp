/*
 * Exercises the mini window as a real window: its layout, hosted list, tip, band texts and
 * colours, buttons, stored settings and sizing limits. Most tests call Make, which creates and
 * shows the window below the fixture's main window, and then send it messages or clicks and read
 * back its state or its pixels. The window deletes its own object when destroyed, so the fixture's
 * pointer must be cleared by a test that destroys it early. Expected coordinates assume the 300 by
 * 420 background picture.
 */
#include "lmr/ui/dlg_mini.h"

#include "lmr/ui/floating_test_support.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/grid/block_file_test_support.h"
#include "lmr/grid/grid_table_tree_display_ex.h"
#include "lmr/info/pages/view_ctrl.h"
#include "lmr/ui/vivid_tree.h"

#include <cstdlib>
#include <cstring>

namespace {

// Holds the window under test and the builders for quote rows and pixel counts that the tests
// share.
class DlgMiniTest : public floating_testing::FloatingTest {
protected:
    // The window goes before the base fixture takes its own windows down. A test that has
    // destroyed it must have set the pointer to null, since reading m_hWnd from a deleted object
    // is not allowed.
    void TearDown() override {
        if (mini != nullptr && ::IsWindow(mini->m_hWnd))
            mini->DestroyWindow();
        FloatingTest::TearDown();
    }
    CDlgMini* Make(CWnd* owner) {
        // Allocated with new and never deleted here, because the window deletes the object in
        // PostNcDestroy. The pointer is set before Create, since creating the window can already
        // bring a row to the hook that uses it.
        mini = new CDlgMini(owner);
        EXPECT_TRUE(mini->Create(CDlgMini::kTemplateId, owner));
        mini->ShowWindow(SW_SHOW);
        // Lets pending messages, the first paint among them, run before the test looks at
        // anything.
        platform::testing::RunUntilIdle();
        return mini;
    }
    CString SettingsFile() { return GetUserPath(kUserPathSettings, 0) + "LoginPos.cfg"; }
    // A row priced in cents: latest, high and low, and the previous close.
    static stTreeQuotedata Row(LONG latest, LONG high, LONG low, LONG previousClose) {
        stTreeQuotedata row;
        std::memcpy(row.stock.code.code, "600000", 6);
        row.stock.code.market = 0x1101;
        std::strcpy(row.stock.name, "浦发银行");
        row.stock.prevClose = previousClose;
        // Four LONGs in the layout the window reads: high at offset 4 and low at 8, the two fields
        // that count as signs of trading, and the latest price at 12.
        const LONG body[] = {0, high, low, latest};
        std::memcpy(row.quote + stTreeQuotedata::kBodyOffset, body, sizeof body);
        // Prices are stored in hundredths, so 1012 is shown as 10.12.
        row.priceUnit = 100;
        row.decimals = 2;
        return row;
    }
    // The row with its quote's first reference price.
    static stTreeQuotedata WithReference(stTreeQuotedata row, LONG reference) {
        // The row is taken by value, so the caller's row stays as it was; the quote is a byte
        // array, hence the copy by bytes.
        std::memcpy(row.quote + stTreeQuotedata::kFirstReferenceOffset, &reference, sizeof reference);
        return row;
    }
    // How many pixels of the band's price line show the colour.
    int PixelsOf(COLORREF colour) {
        int count = 0;
        for (int y = 35; y < 65; ++y)
            for (int x = 0; x < 300; ++x)
                count += Near(platform::WindowPixel(mini->m_hWnd, {x, y}), colour);
        return count;
    }
    // Within a few steps of the colour: the text's solid strokes, not its smoothed edges.
    static bool Near(COLORREF pixel, COLORREF colour) {
        // Each channel may differ by up to 6 and all three have to match.
        auto close = [](int a, int b) { return std::abs(a - b) <= 6; };
        return close(GetRValue(pixel), GetRValue(colour)) && close(GetGValue(pixel), GetGValue(colour)) &&
               close(GetBValue(pixel), GetBValue(colour));
    }
    CDlgMini* mini = nullptr;
};

TEST_F(DlgMiniTest, TheWindowTakesItsPicturesSizeAndLaysItsButtonsFromTheRight) {
    Make(main);
    CRect client;
    mini->GetClientRect(&client);
    EXPECT_EQ(CSize(300, 420), client.Size()) << "the size of Mini.bmp";
    CString title;
    mini->GetWindowText(title);
    EXPECT_STREQ("迷你窗口", title);
    const std::vector<CDlgMini::ControlItem>& buttons = mini->GetButtons();
    ASSERT_EQ(5u, buttons.size());
    EXPECT_TRUE(buttons[CDlgMini::kBlank].rect.IsRectEmpty());
    // The right edge is the client width less one, 299, and each button is 24 wide, so the left
    // edges go 275, 251, 227, 203.
    EXPECT_EQ(CRect(275, 1, 299, 22), buttons[CDlgMini::kClose].rect);
    EXPECT_EQ(CRect(251, 1, 275, 22), buttons[CDlgMini::kMinimise].rect);
    EXPECT_EQ(CRect(227, 1, 251, 22), buttons[CDlgMini::kMainWindow].rect);
    EXPECT_EQ(CRect(203, 1, 227, 22), buttons[CDlgMini::kSettings].rect);
    EXPECT_EQ(CRect(215, 1, 299, 22), mini->GetButtonStrip());
    ASSERT_NE(nullptr, mini->GetView());
    CRect view;
    mini->GetView()->GetWindowRect(&view);
    mini->ScreenToClient(&view);
    // One pixel of border at the left, right and bottom, and the band of 80 above.
    EXPECT_EQ(CRect(1, 80, 299, 419), view);
    EXPECT_TRUE(CMainFrame::IsMiniWindowShown());
    // Only the message is sent and the window itself is not minimised, which tests the handler
    // alone; the next step minimises it for real.
    mini->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(CMainFrame::IsMiniWindowShown()) << "a minimised window is not kept shown";
    mini->ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(CMainFrame::IsMiniWindowShown()) << "minimised by the system, whatever width it reports";
    mini->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(CMainFrame::IsMiniWindowShown());
}

// The user's own block, as the list under the band reads it: one group of the codes.
void WriteOwnBlock(const std::vector<const char*>& codes) {
    // The tab file names the group and the block file holds its codes; the list needs both. An
    // ASSERT in a helper leaves only the helper, so the calling test would go on after a failure.
    platform::testing::WriteTestFile("Setting\\ReportTab.ini", "[自选]\r\n自选股=x\r\n");
    ASSERT_TRUE(WriteShanghaiBlock("自选股", codes));
}

TEST_F(DlgMiniTest, ItsListOfTheOwnBlockFillsTheBandAndReloadsOnRefresh) {
    // The handles are kept in locals so that the factory and the hook stay filled for the whole
    // test.
    const ServiceHandle treeQuoteControlFactory = TreeQuoteControlFactory.Fill(MakeVividTree);
    // Stands in for the main frame's part: a row chosen in the hosted list goes back to the
    // window's band. It captures the fixture and reads the pointer at call time, so it can be
    // installed before the window exists.
    const ServiceHandle showInMiniWindow =
        GetTreeDisplayHooks().showInMiniWindow.Fill([this](const stTreeQuotedata& row) {
            mini->SetStockData(row);
            return true;
        });
    auto* page = new floating_testing::OpeningFrame;
    ASSERT_TRUE(page->Create(nullptr, "页", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 400, 300), main));
    main->MDIActivate(page);
    // Written before the window is made, because the list reads the block while it is being
    // created.
    WriteOwnBlock({"600000"});
    Make(main);
    ASSERT_NE(nullptr, mini->GetView());
    auto* list = dynamic_cast<CGridTableTreeDisplayEx*>(mini->GetView()->PanelWindow(CViewMini::kQuotes));
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, mini->GetRecord()) << "the list's first instrument shows in the band";
    EXPECT_EQ(0, std::memcmp("600000", mini->GetRecord()->stock.code.code, 6));
    // The tree has two levels, groups at the root and instruments below them, so only the children
    // are counted.
    auto instruments = [&] {
        CTreeQuoteControl* tree = list->GetTree();
        int count = 0;
        for (HTREEITEM group = tree->GetRootItem(); group != nullptr; group = tree->GetNextSiblingItem(group))
            for (HTREEITEM item = tree->GetChildItem(group); item != nullptr;
                 item = tree->GetNextSiblingItem(item))
                ++count;
        return count;
    };
    EXPECT_EQ(1, instruments());
    // The file changes but the list does not until it is told to reload, which separates kind 0
    // from kind 1 below.
    WriteOwnBlock({"600000", "600004"});
    mini->RefreshHostedView(0, 0);
    EXPECT_EQ(1, instruments()) << "kind 0 only repaints";
    mini->RefreshHostedView(1, 0);
    EXPECT_EQ(2, instruments());
    mini->DestroyWindow();
    // The destroyed window has deleted its object, so the pointer is cleared to keep TearDown away
    // from it.
    mini = nullptr;
    page->DestroyWindow();
}

TEST_F(DlgMiniTest, TheTipOfTheMainWindowShowsOverItsButtonOnly) {
    Make(main);
    const std::vector<CDlgMini::ControlItem>& buttons = mini->GetButtons();
    // Starts after the blank entry, whose empty rectangle has no centre worth testing.
    for (int i = CDlgMini::kClose; i <= CDlgMini::kSettings; ++i) {
        TOOLINFO info{};
        info.cbSize = sizeof info;
        // The tip control answers for a point only inside a registered tool's rectangle, so this
        // also shows that the layout moved the tool onto the right button.
        const bool tipped = mini->GetTip().HitTest(mini, buttons[i].rect.CenterPoint(), &info) != FALSE;
        EXPECT_EQ(i == CDlgMini::kMainWindow, tipped) << i;
    }
}

TEST_F(DlgMiniTest, TheBandShowsTheRowsTrendInItsColour) {
    // A null text means that the case leaves it unchecked.
    struct Case {
        const char* what;
        stTreeQuotedata row;
        const char* price;
        const char* change;
        const char* percent;
        const char* colour;
    };
    // With a previous close of 1000, a latest price of 1012 is up 12 hundredths, or 1.20 percent.
    // The last case has no previous close but a quote reference of 1000, so the change can be
    // worked out while the percentage becomes "-".
    const Case cases[] = {
        {"rising", Row(1012, 1020, 1000, 1000), " 10.12↑", "+0.12", "+1.20%", "上涨"},
        {"falling", Row(988, 1000, 980, 1000), " 9.88↓", "-0.12", "-1.20%", "下跌"},
        {"unchanged", Row(1000, 1010, 990, 1000), " 10.00", nullptr, nullptr, "报表固定文本"},
        {"no trade yet", Row(0, 0, 0, 1000), nullptr, "-", "", "报表固定文本"},
        {"no previous close", WithReference(Row(1012, 1020, 1000, 0), 1000), " 10.12↑", "+0.12", "-", "上涨"},
    };
    Make(main);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CDlgMini::HeaderTexts texts = CDlgMini::MakeHeaderTexts(c.row);
        if (c.price != nullptr) {
            EXPECT_STREQ(c.price, texts.price);
        }
        if (c.change != nullptr) {
            EXPECT_STREQ(c.change, texts.change);
        }
        if (c.percent != nullptr) {
            EXPECT_STREQ(c.percent, texts.percent);
        }
        mini->SetStockData(c.row);
        // Forces the paint at once, so the pixels read next belong to this case and not to the one
        // before.
        mini->UpdateWindow();
        // A small minimum is enough to tell drawn text from a few stray pixels of a similar
        // colour.
        EXPECT_GT(PixelsOf(ChartColor(c.colour)), 10) << "the price line drawn in " << c.colour;
    }
    // The band's record keeps the row's quote body, not its head.
    stTreeQuotedata row = Row(1012, 1020, 1000, 1000);
    // Marks a byte before the body; it has to read 0 in the window's copy, while the latest price
    // from the body survives.
    row.quote[0] = 0x55;
    mini->SetStockData(row);
    ASSERT_NE(nullptr, mini->GetRecord());
    EXPECT_EQ(0, mini->GetRecord()->quote[0]);
    EXPECT_EQ(1012, mini->GetRecord()->LatestPrice());
}

TEST_F(DlgMiniTest, TheButtonsCloseMinimiseBringTheMainWindowAndOpenTheSettings) {
    Make(main);
    const std::vector<CDlgMini::ControlItem>& buttons = mini->GetButtons();
    platform::testing::Click(mini->m_hWnd, buttons[CDlgMini::kSettings].rect.CenterPoint());
    EXPECT_EQ((std::vector<UINT>{30114}), main->commands);
    // The main window is minimised first, so that its coming back can be seen from the button's
    // effect.
    main->ShowWindow(SW_MINIMIZE);
    platform::testing::Click(mini->m_hWnd, buttons[CDlgMini::kMainWindow].rect.CenterPoint());
    EXPECT_FALSE(main->IsIconic());
    EXPECT_TRUE(mini->IsWindowVisible()) << "the mini window stays where it is";
    // The main window came back over it.
    mini->BringWindowToTop();
    platform::testing::Click(mini->m_hWnd, buttons[CDlgMini::kMinimise].rect.CenterPoint());
    EXPECT_TRUE(mini->IsIconic());
    // The close button can be clicked only after the window is back from being minimised.
    mini->ShowWindow(SW_RESTORE);
    platform::testing::Click(mini->m_hWnd, buttons[CDlgMini::kClose].rect.CenterPoint());
    EXPECT_FALSE(mini->IsWindowVisible());
    EXPECT_FALSE(CMainFrame::IsMiniWindowShown());
    EXPECT_TRUE(::IsWindow(mini->m_hWnd)) << "closing only hides it";
}

TEST_F(DlgMiniTest, WithoutAnOwnerTheMainWindowButtonDoesNothing) {
    // With a null owner the click must leave the main window alone, although one exists and is
    // minimised.
    Make(nullptr);
    main->ShowWindow(SW_MINIMIZE);
    platform::testing::Click(mini->m_hWnd, mini->GetButtons()[CDlgMini::kMainWindow].rect.CenterPoint());
    EXPECT_TRUE(main->IsIconic());
}

TEST_F(DlgMiniTest, ButtonSettingsOfTooFewFieldsAreWrittenBackEmpty) {
    ::CreateDirectory(GetUserPath(kUserPathSettings, 0), nullptr);
    // The entries cover the lengths that matter: three fields are too few, seven fill everything,
    // and four are the least accepted. "MINI" is left unwritten to test an absent key.
    ASSERT_TRUE(WriteIniString("MiniSetting", "CLOSE", "1,2,3", SettingsFile()));
    ASSERT_TRUE(WriteIniString("MiniSetting", "MAX", "10,2,24,21,0,最大,回主窗口", SettingsFile()));
    ASSERT_TRUE(WriteIniString("MiniSetting", "SET", "10,2,24,21", SettingsFile()));
    // May live on the stack because it never gets a window, so the self-deletion in PostNcDestroy
    // does not run.
    CDlgMini reader;
    struct Case {
        const char* key;
        CRect rect;
        int visible;
        const char* tip;
    };
    // Width and height turn into edges: 10 + 24 is 34 and 2 + 21 is 23. Without a fifth field the
    // visible flag is 1.
    const Case cases[] = {
        {"CLOSE", CRect(), 1, ""},
        {"MAX", CRect(10, 2, 34, 23), 0, "回主窗口"},
        {"SET", CRect(10, 2, 34, 23), 1, ""},
        {"MINI", CRect(), 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CDlgMini::ControlItem item;
        // Starts at a value no case expects, so a call that failed to set it would show.
        int visible = -1;
        EXPECT_EQ(c.rect, reader.ReadControlItemRect(item, c.key, &visible));
        EXPECT_EQ(c.visible, visible);
        EXPECT_STREQ(c.tip, item.tip);
    }
    // The default "x" tells the two situations apart: an absent key would give "x", a key written
    // back empty gives "".
    EXPECT_STREQ("", ReadIniText("MiniSetting", "CLOSE", "x", SettingsFile()));
    EXPECT_STREQ("", ReadIniText("MiniSetting", "MINI", "x", SettingsFile()))
        << "an absent key is written too";
    EXPECT_STREQ("10,2,24,21", ReadIniText("MiniSetting", "SET", "x", SettingsFile()));
}

TEST_F(DlgMiniTest, EdgesSizeTheWindowWithinItsLimits) {
    Make(main);
    CRect window;
    mini->GetWindowRect(&window);
    struct Case {
        CPoint offset;
        UINT hit;
    };
    // Offsets are from the top left corner of a 300 by 420 window: two or three pixels from an
    // edge for the sides, about nine for the corners, and one point well inside as the
    // counter-check.
    const Case cases[] = {{{2, 100}, HTLEFT},       {{297, 100}, HTRIGHT},       {{100, 2}, HTTOP},
                          {{100, 417}, HTBOTTOM},   {{8, 8}, HTTOPLEFT},         {{291, 9}, HTTOPRIGHT},
                          {{9, 411}, HTBOTTOMLEFT}, {{291, 411}, HTBOTTOMRIGHT}, {{150, 150}, HTCLIENT}};
    for (const Case& c : cases) {
        // The hit test message carries screen coordinates, so the window's position is added.
        const CPoint screen = window.TopLeft() + c.offset;
        EXPECT_EQ(static_cast<LRESULT>(c.hit),
                  mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)))
            << c.offset.x << "," << c.offset.y;
    }
    RECT large{0, 0, 900, 900};
    // Dragging the bottom right corner leaves the top left at (0, 0), so the limits can be read
    // directly as the right and bottom edges.
    mini->SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&large));
    EXPECT_EQ(CRect(0, 0, 328, 614), CRect(large));
    RECT small{0, 0, 10, 10};
    mini->SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&small));
    EXPECT_EQ(CRect(0, 0, 282, 80), CRect(small));
}

} // namespace
