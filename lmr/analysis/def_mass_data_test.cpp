// The large-order panel beside a chart: made by its panel id, asked for the list's request by the
// right-hand view, passing the list's keys to the page, heading the list with the band, offering
// its menus and hearing the pushed trades as a data window.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/def_mass_data.h"
#include "lmr/analysis/dlg_mass_setting.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/grid_right_base.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <string>

namespace {

using analysis_testing::AnalysisDemoTest;
using analysis_testing::AnswerBandDialog;
using analysis_testing::CalcFrame;

// A page frame whose current page notes the keys it is sent.
using KeyPage = platform::testing::KeyKeepingWindow<CViewCutPage>;

// The page is a plain public pointer read at each call, so a test can take the page away by
// emptying it; it is null until SetUp has made one.
class PagedFrame : public CalcFrame {
public:
    CViewCutPage* GetCurrentPage() override { return page; }
    KeyPage* page = nullptr;
};

// Each item becomes its command id, a space and its caption, as in "40001 明细", so one comparison
// of the list checks ids, captions and order together.
std::vector<std::string> MenuItems(CMenu* menu) {
    std::vector<std::string> items;
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        items.push_back(std::to_string(menu->GetMenuItemID(i)) + " " + static_cast<LPCSTR>(text));
    }
    return items;
}

// Every test starts from an activated panel beside a chart: SetUp swaps in the frame with a page,
// makes the area window that is the panel's parent, picks a stock and creates the panel through
// the factory.
class MassPanelTest : public AnalysisDemoTest {
protected:
    void SetUp() override {
        AnalysisDemoTest::SetUp();
        // The stand-in frame with a current page takes the place of the plain one.
        frame->DestroyWindow();
        paged = new PagedFrame;
        ASSERT_TRUE(paged->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 780, 560),
                                  main));
        // The base fixture's pointer must follow, since the window it named has just been
        // destroyed and the steps below and the tests reach the frame through it.
        frame = paged;
        SetLastActiveChildFrame(frame);
        // The lambda reads the fixture's pointer when the hook is called, not when it is filled,
        // so it answers with whichever frame is current then.
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(frame); });
        paged->page = new KeyPage;
        ASSERT_TRUE(paged->page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), frame, 0xE900,
                                        nullptr));
        ASSERT_TRUE(area.CreateEx(0, nullptr, "right", WS_CHILD | WS_VISIBLE, 300, 0, 280, 440, frame->m_hWnd, nullptr));
        // The search stops at the first instrument of market 0x1101 that is no index. The request
        // test needs a stock whose market differs from the 0x1103 it asks for, or its first ask
        // would not count as a change.
        for (size_t i = 0; i < model.Instruments().size() && stock == nullptr; ++i)
            if (!model.Instruments()[i].isIndex && model.Instruments()[i].market == 0x1101)
                stock = Stock(model.Instruments()[i]);
        ASSERT_NE(nullptr, stock);
        SetCurrentPageCode(&stock->code);
        // Made by command id rather than by constructor, so the cast below also proves that the id
        // is registered for this class; Panel() relies on that proof for its unchecked cast.
        panel = CreateRightPanel(kBottomLargeOrdersCommand);
        ASSERT_NE(nullptr, dynamic_cast<CDefMassData*>(panel.get()));
        ASSERT_TRUE(panel->Create(&area, kBottomLargeOrdersCommand));
        panel->MoveWindow(0, 0, 280, 440);
        panel->Activate(kBottomLargeOrdersCommand, stock);
        platform::testing::RunUntilIdle();
        grid = Panel()->MassGrid();
        ASSERT_NE(nullptr, grid);
    }
    void TearDown() override {
        // The panel goes before the base fixture takes down what the panel was activated with.
        panel.reset();
        AnalysisDemoTest::TearDown();
    }
    CDefMassData* Panel() { return static_cast<CDefMassData*>(panel.get()); }
    // One registered message carries both cases. Here WPARAM is the panel id and LPARAM the ask
    // record; Offer puts the list's pointer in WPARAM and a key message in LPARAM.
    LRESULT Ask(RightPanelAsk& ask) {
        return panel->SendMessage(messages::ParentMessage(), kBottomLargeOrdersCommand,
                                  reinterpret_cast<LPARAM>(&ask));
    }
    // The key record can live on the stack because SendMessage returns after the panel has handled
    // it.
    LRESULT Offer(UINT key) {
        MSG offered{};
        offered.message = WM_KEYDOWN;
        offered.wParam = key;
        return panel->SendMessage(messages::ParentMessage(), reinterpret_cast<WPARAM>(grid),
                                  reinterpret_cast<LPARAM>(&offered));
    }
    // One pushed trade of the stock, in shares.
    std::string Push(DWORD shares) const {
        // Room for the head and exactly one entry, zeroed so that every field not written below
        // reads as 0. The fields are copied bytewise because some offsets, such as 30 and 34, are
        // not aligned for four-byte values.
        std::string bytes(CGridMassData::kPushEntriesAt + CGridMassData::kPushEntrySize, '\0');
        const WORD type = CGridMassData::kTradePushType;
        // The push type stands in the packet twice, as two bytes at offset 0 and as four bytes at
        // offset 4.
        const DWORD second = CGridMassData::kTradePushType;
        const SHORT count = 1;
        const SHORT minute = 5;
        std::memcpy(bytes.data(), &type, 2);
        std::memcpy(bytes.data() + 4, &second, 4);
        std::memcpy(bytes.data() + 16, &count, 2);
        std::memcpy(bytes.data() + 18, &stock->code, 8);
        std::memcpy(bytes.data() + 28, &minute, 2);
        // The trade's price is the previous close, so the entry shows an unchanged price.
        std::memcpy(bytes.data() + 30, &stock->prevClose, 4);
        std::memcpy(bytes.data() + 34, &shares, 4);
        return bytes;
    }

    PagedFrame* paged = nullptr;
    CWnd area;
    std::unique_ptr<CDefRightBase> panel;
    CGridMassData* grid = nullptr;
    StockUserInfo* stock = nullptr;
    ServiceSet services;
};

TEST_F(MassPanelTest, TheViewAsksThePanelForTheListsRequestWhichKeepsTheMarketItLastAskedFor) {
    EXPECT_STREQ("[商品-右小图单]", grid->GetHelpText());
    EXPECT_EQ(kGridStretchColumns | kGridNoLines, grid->GetGridLineStyle());
    EXPECT_TRUE(grid->HasStyle(kGridStretchColumns));
    EXPECT_EQ(CDefMassData::kGridId, static_cast<UINT>(grid->GetDlgCtrlID()));
    StockUserInfo kindThree;
    // A copy takes the other market, so the fixture's own stock keeps 0x1101.
    kindThree.CopyFrom(stock);
    kindThree.code.market = 0x1103;
    int serial = 9;
    // Preset to a value no answer gives, so that both the request size and the later 0 are seen to
    // be written by the panel.
    WORD length = 0xFFFF;
    RightPanelAsk ask;
    ask.panelId = static_cast<int>(kBottomLargeOrdersCommand);
    ask.serial = &serial;
    ask.length = &length;
    ask.stock = &kindThree;
    // The answer is a heap block that now belongs to the asker: the head, followed at once by the
    // list's settings. Both are copied out before the block is deleted.
    auto* packet = reinterpret_cast<BYTE*>(Ask(ask));
    ASSERT_NE(nullptr, packet);
    EXPECT_EQ(CGridMassData::kRequestSize, length);
    AskDataHead head;
    std::memcpy(&head, packet, sizeof head);
    MassSettings sent;
    std::memcpy(&sent, packet + sizeof head, sizeof sent);
    delete[] packet;
    EXPECT_EQ(CGridMassData::kMassRequestType, head.type);
    EXPECT_EQ(9, head.serial);
    EXPECT_EQ(0x1101, sent.marketWord) << "kind 3 is asked as kind 1";
    // The list remembers the market as it was asked, not the 0x1101 put in the packet; otherwise
    // the next ask for 0x1103 would look like a change and build a second request.
    EXPECT_EQ(0x1103, grid->Settings().marketWord);

    // The same market again is not forced: nothing; nor a record of another panel.
    EXPECT_EQ(0, Ask(ask));
    EXPECT_EQ(0, length);
    ask.panelId = static_cast<int>(kBottomOrderBookCommand);
    // The market changes along with the panel id, because an unchanged market would give 0 by
    // itself and prove nothing about the id. The list must still hold 0x1103 afterwards.
    kindThree.code.market = 0x1202;
    EXPECT_EQ(0, Ask(ask));
    EXPECT_EQ(0x1103, grid->Settings().marketWord);
}

TEST_F(MassPanelTest, KeysTheListOffersGoToTheCurrentPageAndTheArrowsTurnItsPages) {
    // Each row gives the key offered, the panel's answer and what the page receives. An answer of
    // 0 goes with an untouched page, as for Left and Right.
    const struct {
        UINT offered;
        LRESULT result;
        std::vector<UINT> reached;
    } keys[] = {{VK_RETURN, 1, {VK_RETURN}}, {VK_F5, 1, {VK_F5}},  {VK_HOME, 1, {VK_HOME}},
                {VK_UP, 1, {VK_PRIOR}},      {VK_DOWN, 1, {VK_NEXT}}, {VK_LEFT, 0, {}},
                {VK_RIGHT, 0, {}},           {'A', 1, {'A'}}};
    for (const auto& k : keys) {
        // Emptied for each row, so the comparison sees just the key this row sent.
        paged->page->keys.clear();
        EXPECT_EQ(k.result, Offer(k.offered)) << k.offered;
        EXPECT_EQ(k.reached, paged->page->keys) << k.offered;
    }
    // Without a current page nothing takes them.
    KeyPage* page = paged->page;
    // The page window itself stays alive; the frame merely reports none, and the pointer is put
    // back afterwards.
    paged->page = nullptr;
    EXPECT_EQ(0, Offer(VK_RETURN));
    paged->page = page;
}

TEST_F(MassPanelTest, TheHeadNamesTheBandInLotsAboveTheList) {
    // The bounds are hundreds of lots, so 10 and 20 must appear in the head as 1000 and 2000.
    grid->SetBand(10, 20);
    panel->Invalidate(FALSE);
    platform::testing::RunUntilIdle();
    CRect list;
    grid->GetWindowRect(&list);
    panel->ScreenToClient(&list);
    EXPECT_EQ(CDefMassData::kHeadHeight, list.top);

    // The same text drawn by hand where the head stands.
    CRect client;
    panel->GetClientRect(&client);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), CDefMassData::kHeadTextHeight);
    ::ReleaseDC(nullptr, screen);
    // The old bitmap and font are kept to be selected back at the end, since GDI objects should
    // not be deleted while a device context holds them.
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    const COLORREF back = *GetColorValueRef(154);
    // The strip is 20 high although just 14 rows are compared. The text is centred vertically, so
    // its middle lies at row 10; a strip of 14 would move it to row 7 and no pixel would match.
    // The list covers the rows from 14 down.
    RECT strip{CDefMassData::kHeadTextLeft, 0, client.Width(), CDefMassData::kHeadTextHeight};
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(memory, &strip, brush);
    ::DeleteObject(brush);
    CFont* font = GridSettingsFont(CGridRightBase::kSideTableFontId);
    HGDIOBJ oldFont = font != nullptr ? ::SelectObject(memory, font->GetSafeHandle()) : nullptr;
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, *GetColorValueRef(141));
    const CString text(" >= 1000手 < 2000手的大单");
    ::DrawText(memory, text, text.GetLength(), &strip, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // Counts the reference pixels that the text changed. Without it, a blank reference beside a
    // blank head would pass with no difference at all.
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < CDefMassData::kHeadHeight; ++y)
        for (int x = CDefMassData::kHeadTextLeft; x < client.Width(); ++x) {
            const COLORREF drawn = ::GetPixel(memory, x, y);
            ink += drawn != back;
            differing += platform::WindowPixel(panel->m_hWnd, {x, y}) != drawn;
        }
    if (oldFont != nullptr)
        ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(0, differing);
}

TEST_F(MassPanelTest, TheBandButtonTakesANewBandStoresItAndAsksAgainForced) {
    StandInApp app;
    ASSERT_NE(nullptr, Panel()->BandButton());
    EXPECT_EQ(CDefMassData::kBandButtonId, static_cast<UINT>(Panel()->BandButton()->GetDlgCtrlID()));
    // Setting up the panel may already have sent requests, so the test looks for exactly one more
    // than this count.
    const size_t before = RequestsOfType(frame->containers, CGridMassData::kMassRequestType).size();
    platform::testing::ModalAnswers modals;
    // The answers must be in place before the click, because the modal dialog runs inside the
    // SendMessage below.
    AnswerBandDialog(modals, "10", "20");
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(CDefMassData::kBandButtonId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Panel()->BandButton()->GetSafeHwnd()));
    EXPECT_EQ(10, grid->Settings().lowerBound);
    EXPECT_EQ(20, grid->Settings().upperBound);
    EXPECT_EQ(CString("20"), app.GetProfileString("UserData", "MassClassEnd", ""));
    EXPECT_EQ(before + 1, RequestsOfType(frame->containers, CGridMassData::kMassRequestType).size());
}

TEST_F(MassPanelTest, ARightReleaseOnTheTradesOffersTheirMenuOrThePartnersAndOnTheHeaderNone) {
    std::vector<std::vector<std::string>> tracked;
    CWnd* over = nullptr;
    // The hook notes the menu instead of showing it, so no menu loop waits for the user. The
    // handle is kept in a variable for the length of the test.
    const ServiceHandle trackSkinnedPopupMenu = GetGridFrameHooks().trackSkinnedPopupMenu.Fill(
        [&](CWnd* target, CMenu* menu, int, int, UINT flags, int) {
            // Read at once, since the menu need not outlive this call.
            tracked.push_back(MenuItems(menu));
            over = target;
            EXPECT_NE(0u, flags & TPM_RIGHTBUTTON);
            return TRUE;
        });
    CRect header;
    ASSERT_TRUE(grid->GetCellRect(0, 0, &header));
    grid->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(header.left + 2, header.top + 2));
    grid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(header.left + 2, header.top + 2));
    EXPECT_TRUE(tracked.empty()) << "the header's menu belongs to report tables";

    CRect client;
    grid->GetClientRect(&client);
    // Near the bottom edge, well away from the header cell. Both later releases use this same
    // point, so the place clicked cannot explain their different outcomes.
    const LPARAM below = MAKELPARAM(10, client.bottom - 5);
    grid->SendMessage(WM_RBUTTONUP, 0, below);
    ASSERT_EQ(1u, tracked.size());
    EXPECT_EQ((std::vector<std::string>{"40001 明细", "40002 分价图", "40003 走势图", "40004 大盘指数"}), tracked[0]);
    EXPECT_EQ(static_cast<CWnd*>(frame), over);

    // A partner window offers its own menu for the trades.
    platform::testing::MessageCountingWindow<CWnd> partner{WM_CONTEXTMENU}; // counts the menus asked of it
    ASSERT_TRUE(partner.CreateEx(0, nullptr, "partner", WS_CHILD, 0, 0, 10, 10, frame->m_hWnd, nullptr));
    // The list keeps a bare pointer to a local window, so it is set back to null below before that
    // window is destroyed.
    grid->GetDisplayParam().partnerWnd = &partner;
    // The band is 4 to 8 hundred lots. The push of 50000 shares is 500 lots of 100 shares, or 5
    // hundred lots, which falls inside and is listed.
    grid->SetBand(4, 8);
    grid->ShowWindow(SW_SHOW);
    const std::string push = Push(50000);
    CommNotifyRecord record = WholePacketRecord(push);
    // The list is one of the data windows: a broadcast push reaches it.
    BroadcastToDataWindows(0, &record);
    ASSERT_EQ(1, grid->ListedTrades());
    grid->SendMessage(WM_RBUTTONUP, 0, below);
    // The partner is asked once and the hook's count stays at 1: the partner's menu replaces the
    // usual one rather than joining it.
    EXPECT_EQ(1, partner.count);
    EXPECT_EQ(1u, tracked.size());
    grid->GetDisplayParam().partnerWnd = nullptr;
    partner.DestroyWindow();
}

} // namespace
