// The detail page as the keyboard wizard and the pages beside it reach it: shortcuts that press keys
// in the current page's report grid, typed codes that move its table, codes handed over by a linked
// page, and its title strip.
#include "lmr/grid/view_detail.h"

#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/table_base_wnd_detail.h"
#include "lmr/grid/table_host_test_support.h"
#include "lmr/views/page_linked_wnd.h"

#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/window/window_test_support.h"

namespace {

// A window that keeps the keys it is sent.
using KeyLog = platform::testing::KeyKeepingWindow<CWnd>;

// The table host of a report page: its grid is the key log.
class GridHost : public CPageLinkedWnd {
public:
    // RunShortcut sends its function keys to whatever this returns, so the log sees exactly what
    // the page pressed.
    CWnd* GetTableWindow() override { return &grid; }
    KeyLog grid;
};

class ViewDetailTest : public TableHostTest {
protected:
    void SetUp() override {
        TableHostTest::SetUp();
        RegisterDemoMarkets();
        detail = MakeView<CViewDetail>(CRect(0, 0, 500, 400));
        // The host is made here, so this must precede GotoStock, which would otherwise have no
        // table to position.
        detail->OnInitialUpdate();
        StockLinkParam ticks = DetailParam(97, 0x1101, "600000");
        detail->GotoStock(&ticks, 1, 0, nullptr, 0);
    }
    void TearDown() override {
        // The wizard was given the address of the member typed, so the pointer is taken back
        // before the fixture goes away.
        SetKeyWizardText(nullptr);
        TableHostTest::TearDown();
    }
    // The wizard's Enter over the page, after the text was typed.
    void WizardEnter(const char* text) {
        // The text is copied into a member because the wizard keeps a pointer to it while the
        // Enter and the messages after it run.
        typed = text;
        SetKeyWizardText(&typed);
        detail->SendMessage(WM_KEYDOWN, VK_RETURN, CViewDetail::kWizardMarker);
        platform::testing::RunUntilIdle();
    }
    std::string TableCode() {
        const CodeInfo& code = detail->GetDetailHost()->GetGridTableParam()->code;
        char text[32];
        // Four hex digits and at most six characters of the code, as in "1101 600000"; the limit
        // matters because a full code need not be terminated.
        std::snprintf(text, sizeof text, "%04x %.6s", code.market, code.code);
        return text;
    }

    CViewDetail* detail = nullptr;
    CString typed;
};

TEST_F(ViewDetailTest, TheTableShowsTheRecordItOpensWith) {
    ASSERT_NE(nullptr, detail->GetDetailHost());
    EXPECT_EQ(97, detail->GetDetailHost()->GetGridTableParam()->type);
    EXPECT_EQ("1101 600000", TableCode());
    CRect page, table;
    detail->GetClientRect(&page);
    detail->GetDetailHost()->GetWindowRect(&table);
    // Only the widths are compared, since a title strip may take some of the height.
    EXPECT_EQ(page.Width(), table.Width());
}

TEST_F(ViewDetailTest, TwoDigitShortcutsPressKeysInTheCurrentPagesReportGrid) {
    auto* current = MakeView<CViewCutPage>(CRect(0, 0, 300, 300));
    auto* host = new GridHost;
    ASSERT_TRUE(
        host->CreateEx(0, nullptr, "host", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, current->m_hWnd, nullptr));
    ASSERT_TRUE(host->grid.CreateEx(0, nullptr, "grid", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, host->m_hWnd,
                                    nullptr));
    // RunShortcut looks at the table of the frame's current page, so the host is hung on that page
    // and not on the detail page.
    current->m_pTableWnd = host;
    frame->currentPage = current;
    struct Case {
        const char* text;
        std::vector<UINT> keys;
    };
    // "02" and "07" lie outside 3 to 5, and "5" has one digit; these go to the base key handler
    // and the grid sees no key.
    for (const Case& c : {Case{"03", {VK_F3}}, Case{"04", {VK_F4}}, Case{"05", {VK_F5}}, Case{"07", {}},
                          Case{"02", {}}, Case{"5", {}}}) {
        host->grid.keys.clear();
        WizardEnter(c.text);
        EXPECT_EQ(c.keys, host->grid.keys) << c.text;
        // A shortcut ends the handling of Enter, so its digits are not looked up as a code and the
        // table stays where it was.
        EXPECT_EQ("1101 600000", TableCode()) << c.text;
    }
    // The current page is taken out of the frame again before the fixture is torn down.
    frame->currentPage = nullptr;
}

TEST_F(ViewDetailTest, ATypedCodeMovesTheTableAndATextNamingNothingGivesTheDefault) {
    frame->currentPage = detail;
    struct Case {
        const char* text;
        const char* shown;
    };
    // "nothing!" has eight characters, so it is no shortcut, and as it names no instrument the
    // default 000001 appears. "000002" is found in market 1201, which shows that the market moves
    // along with the code.
    for (const Case& c :
         {Case{"600004", "1101 600004"}, Case{"nothing!", "1101 000001"}, Case{"000002", "1201 000002"}}) {
        WizardEnter(c.text);
        EXPECT_EQ(c.shown, TableCode()) << c.text;
        EXPECT_EQ(97, detail->GetDetailHost()->GetGridTableParam()->type) << c.text;
    }
    // Without the wizard's marker Enter is an ordinary key.
    detail->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ("1201 000002", TableCode());
    frame->currentPage = nullptr;
}

// A page whose record names a kind the host has no grid for has no table yet: a typed code moves the
// page's own record instead.
TEST_F(ViewDetailTest, ATypedCodeOnAPageWithoutATableMovesThePagesRecord) {
    auto* bare = MakeView<CViewDetail>(CRect(0, 0, 500, 400));
    bare->OnInitialUpdate();
    // Kind 0 leaves the host without a grid, so GetGridTableParam returns null and MoveTableTo
    // falls back to the page's record.
    StockLinkParam none = DetailParam(0, 0x1101, "600000");
    bare->GotoStock(&none, 1, 0, nullptr, 0);
    ASSERT_NE(nullptr, bare->GetDetailHost());
    ASSERT_EQ(nullptr, bare->GetDetailHost()->GetGridTableParam());
    frame->currentPage = bare;
    typed = "600004";
    SetKeyWizardText(&typed);
    bare->SendMessage(WM_KEYDOWN, VK_RETURN, CViewDetail::kWizardMarker);
    platform::testing::RunUntilIdle();
    ASSERT_NE(nullptr, bare->GetPageRecord());
    // Compares the six code bytes alone, without relying on a terminator.
    EXPECT_EQ(0, std::memcmp(bare->GetPageRecord()->code.code, "600004", 6));
    frame->currentPage = nullptr;
}

TEST_F(ViewDetailTest, ACodeOfAnotherMarketGroupGoesBackToTheFrame) {
    PageOpenParam record{};
    record.code = DetailCode(0x8100, "USD");
    // The page hands the kind itself back for the frame to deal with; USD in market 0x8100 is in
    // another group than the shown 0x1101.
    EXPECT_EQ(CViewCutPage::kKeyWizardCode, detail->OnKeyWizardCode(CViewCutPage::kKeyWizardCode, &record));
    EXPECT_EQ(0, detail->OnKeyWizardCode(CViewCutPage::kKeyWizardOwnRecord, &record));
    EXPECT_EQ(0, detail->OnKeyWizardCode(CViewCutPage::kKeyWizardCode, nullptr));
    record.code = DetailCode(0x1101, "600004");
    // The 1 says that the Enter was sent to the page; it does not report where the table ended up.
    EXPECT_EQ(1, detail->OnKeyWizardCode(CViewCutPage::kKeyWizardCode, &record));
}

TEST_F(ViewDetailTest, ALinkedPagesCodeMovesTheTableKeepingItsKind) {
    const CodeInfo otherCode = DetailCode(0x1101, "600004");
    StockUserInfo* other = GetStockUserInfo(&otherCode, FALSE);
    ASSERT_NE(nullptr, other);
    // Flag 1 has a low half other than 0, so the table is also asked to load its data anew.
    EXPECT_EQ(1, detail->SetCode(other, 1, nullptr, nullptr));
    EXPECT_EQ("1101 600004", TableCode());
    EXPECT_EQ(97, detail->GetDetailHost()->GetGridTableParam()->type);
    EXPECT_EQ(0, detail->SetCode(nullptr, 1, nullptr, nullptr));
    // Without OnInitialUpdate this page has no table host, so even a valid instrument gives 0.
    auto* bare = MakeView<CViewDetail>(CRect(0, 0, 100, 100));
    EXPECT_EQ(0, bare->SetCode(other, 1, nullptr, nullptr));
}

TEST_F(ViewDetailTest, ThePageAsksForTheDetailTitleStrip) {
    std::vector<std::pair<UINT, WORD>> made;
    ServiceHandle pageTitleBarFactory =
        PageTitleBarFactory.Fill([&made](CWnd*, UINT id, WORD style) -> PageTitleBar* {
            made.emplace_back(id, style);
            // Returning null is enough, since the test looks at what was asked for and needs no
            // real strip.
            return nullptr;
        });
    auto* page = MakeView<CViewDetail>(CRect(0, 0, 100, 100));
    page->OnInitialUpdate();
    pageTitleBarFactory.Reset();
    // The whole list is compared, so a second request for a strip would fail the test just as a
    // wrong template or style would.
    EXPECT_EQ((std::vector<std::pair<UINT, WORD>>{{30844, 1}}), made);
}

} // namespace
