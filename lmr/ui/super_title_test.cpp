// The title strip of a page: its title and field texts, its pixels, the commands it offers to its
// owner and the keys it hands to the page frame's current page.
#include "lmr/ui/super_title.h"

#include "common/config/config_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_report.h"
#include "lmr/views/views_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The strip's owner: it writes down the item commands offered to it and handles those it is told.
class StripOwner : public CWnd {
public:
    // An id is written down before the answer is chosen, so declined commands appear in offered
    // too. While handled is 0, a command with a non-zero id is declined and the strip goes on with
    // its own handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CSuperTitle::kItemCommandMessage) {
            offered.push_back(static_cast<UINT>(wParam));
            return wParam == handled ? 1 : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> offered;
    WPARAM handled = 0;
};

// A page that writes down the keys it gets.
using KeyPage = platform::testing::KeyKeepingWindow<CViewCutPage>;

// Looks the colour up at the time of the call, so the expected pixels follow the settings in force
// and not fixed RGB values.
COLORREF Colour(short id) {
    return GetPublicData()->m_colors[id].colour;
}

class SuperTitleTest : public views_testing::PageFrameTest {
protected:
    // Text antialiasing is off because CountPixels compares colours exactly: blended glyph edges
    // would match neither the text colour nor the background. The owner is a visible window
    // because IsWindowVisible on a strip's controls also needs every parent to be visible.
    void SetUp() override {
        PageFrameTest::SetUp();
        views_testing::UseDemoMarketsOnBuiltInSettings();
        platform::SetTextAntialiasing(false);
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "页", WS_POPUP | WS_VISIBLE, 0, 0, 600, 200, nullptr, nullptr));
    }
    // Destroying the owner destroys its child strips, and each deletes itself in PostNcDestroy, so
    // the tests never delete a strip. Antialiasing is switched back on for the tests that follow,
    // and the base fixture is torn down last.
    void TearDown() override {
        owner.DestroyWindow();
        platform::SetTextAntialiasing(true);
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // The plain new is deliberate: the strip belongs to its window. The style 1 passed here is the
    // value the style-word check later expects to find again.
    CSuperTitle* MakeStrip(UINT templateId) {
        auto* strip = new CSuperTitle(&owner, templateId, 1);
        EXPECT_TRUE(::IsWindow(strip->GetSafeHwnd()));
        platform::testing::RunUntilIdle();
        return strip;
    }
    int CountPixels(CSuperTitle* strip, COLORREF colour) {
        // Invalidate only marks the strip as dirty; the paint happens while the queue is drained,
        // so the pixels must be read after that.
        strip->Invalidate(TRUE);
        platform::testing::RunUntilIdle();
        CRect rect;
        strip->GetClientRect(&rect);
        int count = 0;
        for (int y = 0; y < rect.bottom; ++y)
            for (int x = 0; x < rect.right; ++x)
                count += platform::WindowPixel(strip->m_hWnd, {x, y}) == colour;
        return count;
    }
    StripOwner owner;
};

TEST_F(SuperTitleTest, TheTitleNamesAKnownInstrumentAndKeepsAnyOtherTextAsItIs) {
    CSuperTitle* strip = MakeStrip(CSuperTitle::kPlainTemplate);
    strip->SetTitle("[大盘-一分钟成交明细]", nullptr);
    EXPECT_STREQ("[大盘-一分钟成交明细]", strip->GetTitle());
    CodeInfo code{};
    code.market = 0x1101;
    // Six digits are copied without a terminator, into a record that the braces have zeroed.
    std::memcpy(code.code, "600000", 6);
    const StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
    ASSERT_NE(nullptr, stock);
    strip->SetTitle("明细", &code);
    EXPECT_EQ(stock->GetName() + "[600000]-明细", strip->GetTitle());
    // Only the code changes and the market stays 0x1101, so the lookup fails on the code alone.
    // The title must then be the bare text, without the name, brackets or dash.
    std::memcpy(code.code, "699999", 6);
    strip->SetTitle("明细", &code);
    EXPECT_STREQ("明细", strip->GetTitle()) << "an unknown code";
}

TEST_F(SuperTitleTest, AnEmptyTitlePaintsOnlyTheBackground) {
    CSuperTitle* strip = MakeStrip(CSuperTitle::kPlainTemplate);
    CRect rect;
    RECT below{};
    strip->GetTitleRect(&below, TRUE);
    strip->GetClientRect(&rect);
    EXPECT_GT(rect.Height(), 0);
    // The offset moves the rectangle down by one strip height, so a strip 20 pixels high would
    // give a top of 20.
    EXPECT_EQ(rect.Height(), below.top) << "moved down by its own height";
    // Width times height means that each pixel has the background colour: an empty title leaves
    // neither glyphs nor a border. After a title is set, the check only asks for some text pixels,
    // because their number depends on the font.
    EXPECT_EQ(rect.Width() * rect.Height(), CountPixels(strip, Colour(4)));
    strip->SetTitle("600000", nullptr);
    EXPECT_GT(CountPixels(strip, Colour(128)), 0);
}

TEST_F(SuperTitleTest, ItemsOfTheTemplateTakeTextsWidthsAndVisibilityAndOthersAreIgnored) {
    CSuperTitle* strip = MakeStrip(CSuperTitle::kAnalysisTemplate);
    strip->SetItemText(10221, "2026-03-02");
    CString text;
    strip->GetDlgItem(10221)->GetWindowText(text);
    EXPECT_STREQ("2026-03-02", text);
    CRect before;
    strip->GetDlgItem(10223)->GetWindowRect(&before);
    strip->SetItemWidth(10223, 50);
    CRect after;
    strip->GetDlgItem(10223)->GetWindowRect(&after);
    // Both rectangles are in screen coordinates, and only the right edge may move: a field from
    // 100 to 180 would end at 150.
    EXPECT_EQ(CRect(before.left, before.top, before.left + 50, before.bottom), after);
    EXPECT_FALSE(strip->GetDlgItem(10220)->IsWindowVisible());
    strip->ShowItem(10220, SW_SHOW);
    EXPECT_TRUE(strip->GetDlgItem(10220)->IsWindowVisible());
    // The page's buttons: the listed ones stand in a row at the right edge, the others hide.
    strip->ShowButtons({10222, 10224});
    // This button was made visible just above, so its being hidden now is the work of ShowButtons
    // and not the state the template gave it.
    EXPECT_FALSE(strip->GetDlgItem(10220)->IsWindowVisible());
    CRect date, add;
    strip->GetDlgItem(10222)->GetWindowRect(&date);
    strip->GetDlgItem(10224)->GetWindowRect(&add);
    EXPECT_TRUE(strip->GetDlgItem(10222)->IsWindowVisible() && strip->GetDlgItem(10224)->IsWindowVisible());
    // 10222 is listed first, so it must end to the left of 10224, with at least one pixel between
    // them because a rectangle's right edge is exclusive.
    EXPECT_LT(date.right, add.left);
    // An id without a control must pass through all three setters without effect, since callers
    // may address fields that their strip's template lacks.
    for (UINT missing : {10206u, 12345u}) {
        strip->SetItemText(missing, "x");
        strip->SetItemWidth(missing, 10);
        strip->ShowItem(missing, SW_SHOW);
    }
    EXPECT_EQ(nullptr, strip->GetDlgItem(10206));
}

TEST_F(SuperTitleTest, ItemCommandsAreOfferedToTheOwnerAndEnterOrEscLeaveTheStripOpen) {
    CSuperTitle* strip = MakeStrip(CSuperTitle::kAnalysisTemplate);
    // Only 10222 gets a non-zero answer. The others fall through to the strip's own handling,
    // which for IDOK and IDCANCEL ends in the empty OnOK and OnCancel, so the window survives.
    owner.handled = 10222;
    for (UINT id : {10220u, 10222u, static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)})
        strip->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    EXPECT_EQ((std::vector<UINT>{10220, 10222, IDOK, IDCANCEL}), owner.offered);
    EXPECT_TRUE(::IsWindow(strip->GetSafeHwnd()));
    // Starting from 1, adding 0x1000 gives 0x1001, and removing 0x3000 brings back 1. The bit
    // 0x2000 was never set, and clearing it changes nothing.
    strip->AddStyle(0x1000);
    strip->RemoveStyle(0x3000);
    EXPECT_EQ(1, strip->GetStyleWord());
}

TEST_F(SuperTitleTest, KeysReachTheFramesCurrentPage) {
    CSuperTitle* strip = MakeStrip(CSuperTitle::kPlainTemplate);
    auto* page = MakeView<KeyPage>();
    frame->currentPage = page;
    // The message is built by hand and given straight to PreTranslateMessage, without the queue.
    // It names the strip as its target, yet the key has to arrive at the page.
    MSG message{strip->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {}};
    // TRUE tells the message loop that the key is used up, so it isn't dispatched to the strip as
    // well.
    EXPECT_TRUE(strip->PreTranslateMessage(&message));
    EXPECT_EQ((std::vector<UINT>{VK_F5}), page->keys);
    frame->currentPage = nullptr;
    message.wParam = VK_F6;
    strip->PreTranslateMessage(&message);
    EXPECT_EQ((std::vector<UINT>{VK_F5}), page->keys) << "without a page the dialog's own handling runs";
}

// A report page's table host: it writes down the strip's item commands the page hands it.
class ItemCommandHost : public CWnd {
public:
    // The answer is always 1, so the page sees the item as handled. As in the strip's own message,
    // wParam carries the item id.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CViewReportAnalysis::kTableMessage) {
            handed.push_back(static_cast<UINT>(wParam));
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> handed;
};

TEST_F(SuperTitleTest, TheAnalysisPageCarriesItsStripOnceAndHandsItsItemsToItsTable) {
    ServiceSet titleBars;
    // The page makes its strip through what is installed here, so this has to come before
    // OnInitialUpdate.
    InstallPageTitleBars(titleBars);
    auto* page = MakeView<CViewReportAnalysis>(CRect(0, 0, 600, 300));
    page->OnInitialUpdate();
    PageTitleBar* bar = page->GetTitleBar();
    ASSERT_NE(nullptr, bar);
    auto* strip = dynamic_cast<CSuperTitle*>(bar->GetBarWindow());
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(static_cast<CWnd*>(strip), page->GetExtraBar()) << "the page lays it out as its extra bar";
    EXPECT_EQ(page->m_hWnd, ::GetParent(strip->m_hWnd));
    EXPECT_TRUE(strip->IsWindowVisible());
    ASSERT_NE(nullptr, strip->GetDlgItem(10221)) << "the analysis strip's fields";
    bar->SetItemText(10221, "股票:浦发银行");
    CString text;
    strip->GetDlgItem(10221)->GetWindowText(text);
    EXPECT_STREQ("股票:浦发银行", text);
    // A second request must keep the existing bar; a new one would leave the page with two strips.
    page->CreateTitleBar();
    EXPECT_EQ(bar, page->GetTitleBar()) << "made once";

    auto* host = new ItemCommandHost;
    ASSERT_TRUE(
        host->CreateEx(0, nullptr, "表", WS_CHILD | WS_VISIBLE, 0, 0, 600, 200, page->m_hWnd, nullptr));
    page->m_pTableWnd = host;
    // The id takes two hops: the strip offers it to the page as kItemCommandMessage, and the page
    // passes it to its table host as kTableMessage.
    strip->SendMessage(WM_COMMAND, MAKEWPARAM(10222, BN_CLICKED), 0);
    EXPECT_EQ((std::vector<UINT>{10222}), host->handed);
    // The page's end takes the strip and the host with it (the sanitizers watch the deletion).
    page->DestroyWindow();
    platform::testing::RunUntilIdle();
}

} // namespace

namespace {

TEST_F(SuperTitleTest, TheFieldUnderTheMouseShowsItsTextAsATip) {
    std::vector<std::string> tips;
    // Declared after tips, so the handle is destroyed before the vector that the lambda captures
    // by reference.
    const ServiceHandle tipShown = GetSettingsHooks().showDataTip.Fill(
        [&](int, int, const CString&, const CString& text, int, int) { tips.emplace_back(text); });
    CSuperTitle* analysis = MakeStrip(CSuperTitle::kAnalysisTemplate);
    analysis->SetItemText(10223, "区间:20240101-20240105");
    CRect field;
    analysis->GetDlgItem(10223)->GetWindowRect(&field);
    // GetWindowRect answers in screen coordinates, while the mouse is moved in the strip's client
    // coordinates.
    analysis->ScreenToClient(&field);
    platform::testing::MoveMouse(analysis->m_hWnd, field.CenterPoint());
    EXPECT_EQ(std::vector<std::string>{"区间:20240101-20240105"}, tips);
    CRect client;
    analysis->GetClientRect(&client);
    platform::testing::MoveMouse(analysis->m_hWnd, CPoint(client.right - 2, client.bottom - 2));
    EXPECT_EQ(1u, tips.size()) << "over none of the fields";
    CSuperTitle* plain = MakeStrip(CSuperTitle::kPlainTemplate);
    plain->GetClientRect(&client);
    // Samples the strip at half its height, at x = 2, 42, 82 and so on. The one tip left from the
    // analysis strip keeps the count at 1.
    for (int x = 2; x < client.right; x += 40)
        platform::testing::MoveMouse(plain->m_hWnd, CPoint(x, client.Height() / 2));
    EXPECT_EQ(1u, tips.size()) << "the plain strip has no tip fields";
}

} // namespace
