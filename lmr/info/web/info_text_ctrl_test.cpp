#include "lmr/info/web/info_text_ctrl.h"

#include "lmr/frame/dialogs/dlg_public_input.h"
#include "lmr/info/web/info_text_page.h"
#include "lmr/info/web/profile_color.h"
#include "lmr/info/web/web_test_support.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/controls/zov_base_dialog.h"

#include "common/config/comm_notify_record.h"
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "lmr/chart/framework/ask_records.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"
#include "platform/controls/preview_view.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/frame_ids.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/print_info.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

using namespace web_testing;

// The information page as the text view meets it: it keeps what the view hands it.
class InfoPageStandIn : public CViewCutPage, public InfoTextPage {
public:
    // Joins the three arguments with bars so that one string comparison covers a whole call: text
    // "本页" at position -1 with flags 0 is kept as "本页|-1|0".
    void ShowInfoText(LPCSTR text, int position, int flags) override {
        shown.push_back(std::string(text) + "|" + std::to_string(position) + "|" + std::to_string(flags));
    }
    void HandleInfoAnswer(const CommNotifyRecord*, int code) override { codes.push_back(code); }
    bool HandleInfoDoubleClick(POINT) override { return true; }
    std::vector<std::string> shown;
    std::vector<int> codes;
};

// A page frame that also keeps the characters it is sent.
class CharKeepingFrame : public RequestKeepingFrame {
public:
    // Records the character and then passes the message on, so the frame still handles it as
    // usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR)
            chars.emplace_back(static_cast<char>(wParam), lParam);
        return RequestKeepingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<char, LPARAM>> chars;
};

// An answer packet: type, serial, key and a text behind its count.
std::vector<BYTE> Answer(WORD type, BYTE serial, DWORD key, const std::string& text) {
    // The text's bytes begin at 420, straight after their four-byte count at 416. The bytes
    // between the key and the count stay zero, and no terminating zero follows the text, so the
    // count alone tells where it ends.
    std::vector<BYTE> packet(420 + text.size());
    std::memcpy(packet.data(), &type, 2);
    packet[2] = serial;
    std::memcpy(packet.data() + 4, &key, 4);
    const DWORD count = static_cast<DWORD>(text.size());
    std::memcpy(packet.data() + 416, &count, 4);
    std::memcpy(packet.data() + 420, text.data(), text.size());
    return packet;
}

// The view takes its colours, fonts and options from the shared public data, so the fixture pins
// the two colours the tests compare against.
class InfoTextCtrlTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // Defaults are filled in just when the colour entry is missing; the two lines below
        // dereference the entries without a further check.
        if (GetPublicData()->GetColorProperty(83) == nullptr)
            GetPublicData()->InitDefaults();
        // Entry 83 is the scheme's background and 84 its text colour, as the painting test reads
        // them back from the view.
        GetPublicData()->GetColorProperty(83)->colour = RGB(0, 0, 0);
        GetPublicData()->GetColorProperty(84)->colour = RGB(212, 212, 127);
    }
    void TearDown() override {
        platform::BringStatesToRest();
        WebViewTest::TearDown();
    }
    CInfoTextCtrl* MakeCtrl(CWnd* parent, CRect rect = CRect(0, 0, 300, 305)) {
        // The default rectangle is 300 by 305, so the point (150, 150) read by the painting test
        // lies well inside the view.
        auto* ctrl = MakeChild<CInfoTextCtrl>(parent, rect, 0xE901);
        RunUntilIdle();
        return ctrl;
    }
    // The page is a child of the frame current at the time of the call, which in the keys fixture
    // is the replaced one.
    InfoPageStandIn* MakePage() { return MakeChild<InfoPageStandIn>(frame, CRect(0, 0, 500, 400), 0xE900); }
    static std::string Text(CWnd* ctrl) {
        CString text;
        ctrl->GetWindowText(text);
        return std::string(text.GetString());
    }
    static void Deliver(CWnd* ctrl, const std::vector<BYTE>& packet, DWORD kind = kCommDataWholePacket) {
        // The record and the packet it points to live on the caller's side; that is enough because
        // SendMessage returns after the view has handled them.
        CommNotifyRecord notify{
            kCommNotifyRecordSize, 1, kCommNotifyData, 0, kind, 0, static_cast<DWORD>(packet.size()), 0,
            packet.data()};
        ctrl->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&notify));
    }
    static COLORREF PixelAt(CWnd* window, int x, int y) {
        // Painting is normally put off until the queue is empty, so pending painting is forced
        // here; otherwise the pixel could still show what was there before.
        window->UpdateWindow();
        CClientDC dc(window);
        return dc.GetPixel(x, y);
    }
};

TEST_F(InfoTextCtrlTest, DamagedStoredMarginsGiveTheDefaultsAndTheMarginsAreWrittenBack) {
    // The stored text uses two letters a byte, so the four numbers of a rectangle need 32 letters.
    // The 3 and 24 letter texts fail by length; the row of Z has the right length and still gives
    // the defaults, so the letters themselves are checked too.
    struct Case {
        const char* stored;
        CRect expected;
    } cases[] = {
        {"", CRect(612, 1440, 1179, 1440)},
        {"ABC", CRect(612, 1440, 1179, 1440)},
        {"AAAAAAAAAAAAAAAAAAAAAAAA", CRect(612, 1440, 1179, 1440)}, // 12 bytes
        {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", CRect(612, 1440, 1179, 1440)},
        {"OHEAAAAAKKFAAAAACOEAAAAAKKFAAAAA", CRect(1150, 1450, 1250, 1450)},
    };
    for (const Case& c : cases) {
        AfxGetApp()->WriteProfileString("信息浏览-设置", "szPageMargin", c.stored);
        // The constructor reads the margins, so the profile must be written first, and no window
        // is needed.
        auto ctrl = std::make_unique<CInfoTextCtrl>();
        EXPECT_EQ(ctrl->GetMarginRect(), c.expected) << c.stored;
    }
    {
        // The inner block ends the object's life before the next read: the margins go back to the
        // profile on destruction, even though no window was ever created.
        CInfoTextCtrl ctrl;
        ctrl.m_rectMargin.SetRect(100, 200, 300, 400);
    }
    EXPECT_EQ(CInfoTextCtrl().GetMarginRect(), CRect(100, 200, 300, 400));
}

TEST_F(InfoTextCtrlTest, ProfileColoursCountOnlyOnTheInformationPageAndOnlyTheirLowBits) {
    // Up to three numbers are red, green and blue, and missing or unreadable ones count as 0:
    // "0,128" is green 128, or 0x008000. Each keeps its low eight bits, so 300 becomes 300 - 256 =
    // 44 = 0x2C and -1 becomes 255. An empty text or a fourth number gives the caller's fallback
    // instead.
    struct Case {
        const char* stored;
        COLORREF expected;
    } cases[] = {
        {"255", RGB(255, 0, 0)}, {"255,0,0", 0x0000FF},   {"0,128", 0x008000},
        {"300,0,0", 0x00002C},   {"", RGB(1, 2, 3)},      {"1,2,3,4", RGB(1, 2, 3)},
        {",,7", RGB(0, 0, 7)},   {"x,y,z", RGB(0, 0, 0)}, {"-1", RGB(255, 0, 0)},
    };
    frame->SetPageId(kInformationPageId);
    for (const Case& c : cases) {
        AfxGetApp()->WriteProfileString("system", "F10前景颜色", c.stored);
        EXPECT_EQ(ReadProfileColor(frame, "system", "F10前景颜色", RGB(1, 2, 3)), c.expected) << c.stored;
    }
    // A valid stored colour is put back first, so that the fallback below can come only from the
    // page id or the null frame and not from the last case's text.
    AfxGetApp()->WriteProfileString("system", "F10前景颜色", "255");
    frame->SetPageId(28691);
    EXPECT_EQ(ReadProfileColor(frame, "system", "F10前景颜色", RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(ReadProfileColor(nullptr, "system", "F10前景颜色", RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST_F(InfoTextCtrlTest, TheViewPaintsTheUsersColoursOnTheInformationPageAndTheSchemesElsewhere) {
    AfxGetApp()->WriteProfileString("system", "F10背景颜色", "0,0,255");
    AfxGetApp()->WriteProfileString("system", "F10前景颜色", "255");
    // The page id decides whose colours apply and is read while the view is being set up, so it is
    // set before the view is made.
    frame->SetPageId(kInformationPageId);
    CInfoTextCtrl* own = MakeCtrl(frame);
    CHARFORMAT format{};
    own->GetRichEditCtrl().GetDefaultCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
    // The view has no text, so the pixel in its middle is pure background.
    EXPECT_EQ(PixelAt(own, 150, 150), RGB(0, 0, 255));
    own->DestroyWindow();

    // The profile colours are still stored here; the change of page id alone sends the second view
    // to the scheme.
    frame->SetPageId(28691);
    CInfoTextCtrl* scheme = MakeCtrl(frame);
    scheme->GetRichEditCtrl().GetDefaultCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(212, 212, 127));
    EXPECT_EQ(PixelAt(scheme, 150, 150), RGB(0, 0, 0));
    scheme->DestroyWindow();
}

TEST_F(InfoTextCtrlTest, AnswersAreShownByTypeSerialAndKey) {
    InfoPageStandIn* page = MakePage();
    CInfoTextCtrl* inPage = MakeCtrl(page);
    CInfoTextCtrl* alone = MakeCtrl(frame, CRect(0, 0, 100, 100));
    // Answers are matched against the current serial, so a new one is drawn first and every packet
    // below is built from it.
    const BYTE serial = NextAskSerial(1);
    const DWORD pageKey = static_cast<DWORD>(reinterpret_cast<uintptr_t>(static_cast<CViewCutPage*>(page)));

    // Of these seven deliveries two reach ShowInfoText: 0x502 whose key repeats 0x502, and 0x503
    // whose key is the page's. A foreign key, the next serial, a partial packet and type 0x505
    // show nothing.
    Deliver(inPage, Answer(0x502, serial, 0x502, "公司概况"));
    Deliver(inPage, Answer(0x502, serial, 7, "别的请求"));
    Deliver(inPage, Answer(0x503, serial, pageKey, "本页"));
    Deliver(inPage, Answer(0x503, serial, pageKey + 1, "他页"));
    // The cast keeps the serial a byte, so 255 is followed by 0 and still differs from the current
    // one.
    Deliver(inPage, Answer(0x502, static_cast<BYTE>(serial + 1), 0x502, "旧序号"));
    Deliver(inPage, Answer(0x502, serial, 0x502, "未完"), kCommDataPartial);
    Deliver(inPage, Answer(0x505, serial, 0x502, "别的类型"));
    EXPECT_EQ(page->shown, (std::vector<std::string>{"公司概况|-1|0", "本页|-1|0"}));
    EXPECT_EQ(page->codes, std::vector<int>{80});
    // With an information page as parent the text goes to the page, which decides how to show it;
    // the view's own text stays empty.
    EXPECT_EQ(Text(inPage), "");

    // Type 0x504 bypasses the page and fills the view directly, even inside a page and with a key
    // of 0.
    Deliver(inPage, Answer(0x504, serial, 0, "直接显示"));
    EXPECT_EQ(Text(inPage), "直接显示");

    // Without a page around it the view shows the same 0x502 answer itself.
    Deliver(alone, Answer(0x502, serial, 0x502, "无页"));
    EXPECT_EQ(Text(alone), "无页");
    // A view without a page expects key 0 for 0x503, as its page address is null; the key of
    // another view's page is refused below and the earlier text stays.
    Deliver(alone, Answer(0x503, serial, 0, "无页之键"));
    EXPECT_EQ(Text(alone), "无页之键");
    Deliver(alone, Answer(0x503, serial, pageKey, "他页之键"));
    EXPECT_EQ(Text(alone), "无页之键");
}

TEST_F(InfoTextCtrlTest, ATextCountBeyondThePacketTakesOnlyTheBytesThere) {
    CInfoTextCtrl* ctrl = MakeCtrl(frame);
    // Uses the current serial without drawing a new one, so the packet passes the serial check and
    // its count alone is on trial.
    std::vector<BYTE> packet = Answer(0x504, CurrentAskSerial(), 0, "短文");
    const DWORD overrun = 100000;
    std::memcpy(packet.data() + 416, &overrun, 4);
    Deliver(ctrl, packet);
    EXPECT_EQ(Text(ctrl), "短文");
    // At 419 bytes the count field, bytes 416 to 419, lacks its last byte. Such a packet is
    // dropped whole: the old text stays and is not emptied.
    packet.resize(419);
    Deliver(ctrl, packet);
    EXPECT_EQ(Text(ctrl), "短文");
}

TEST_F(InfoTextCtrlTest, OwnerMessagesClearTheTextAndTitleTheOwnerPagesTab) {
    InfoPageStandIn* page = MakePage();
    CInfoTextCtrl* ctrl = MakeCtrl(page);
    // Without a tab bar the title has nowhere to go.
    CInfoTextCtrl::SendTitle(ctrl, "资料");
    EXPECT_EQ(std::string(ctrl->GetTitle()), "");

    CZovCoolTab* bar = CZovCoolTab::CreateCoolTab(page, 0, "");
    ASSERT_NE(bar, nullptr);
    // The page takes ownership of the bar here; the raw pointer stays usable for as long as the
    // page keeps it.
    page->SetTabBar(std::unique_ptr<CViewTabBar>(bar));
    // A second tab with another id stands first, so the title must find its tab by the id 4096 and
    // not by position.
    page->AddTabItem("其他", 1, 1, 0, 0, bar);
    page->AddTabItem("F10", 4096, 4096, 0, 0, bar);
    CInfoTextCtrl::SendTitle(ctrl, "资料");
    EXPECT_EQ(std::string(ctrl->GetTitle()), "资料");
    char text[32] = {};
    TabItemRecord record;
    record.mask = TabItemRecord::kMaskText;
    record.text = text;
    record.textMax = sizeof text;
    // GetItemById writes the caption into the caller's buffer, so mask, text and textMax are
    // filled in beforehand. The tab's caption carries a trailing "^" that GetTitle leaves out.
    EXPECT_EQ(bar->GetItemById(4096, &record), 1);
    EXPECT_STREQ(text, "资料^");

    ctrl->SetText("文本");
    CInfoTextCtrl::SendClearText(ctrl);
    EXPECT_EQ(Text(ctrl), "");
    EXPECT_EQ(ctrl->SendMessage(CInfoTextCtrl::kIgnoredOwnerMessage, 1, 2), 0);
}

// Each line ends with a line break, the last included, so text appended to the result starts a
// line of its own.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "行" + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(InfoTextCtrlTest, PrintingWrapsTheTextWithinTheMarginsPageByPageAndThePreviewMarksThem) {
    CInfoTextCtrl* ctrl = MakeCtrl(frame);
    // The 200 letters without a space have no word break to wrap at, so this line tests breaking
    // inside a word as well.
    ctrl->SetText((Lines(100) + std::string(200, 'x')).c_str());
    // A page of 600 × 800 pixels at 96 dots an inch: the default margins leave 40, 96, 78 and 96.
    CDC dc;
    // A memory device compatible with the screen takes the screen's resolution. Margins count in
    // 1/1440 inch: 612 gives 612 * 96 / 1440 = 40 whole pixels and 1179 gives 78, so the body runs
    // from 40 to 600 - 78 = 522 and from 96 to 800 - 96 = 704.
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(600, 800, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // Wipes the bitmap white before every page, so ink left by the page before cannot be counted
    // again.
    const auto printPage = [&](CPrintInfo& info, UINT page) {
        dc.FillSolidRect(0, 0, 600, 800, RGB(255, 255, 255));
        info.m_nCurPage = page;
        ctrl->PrintOnePage(&dc, &info, FALSE);
    };
    const auto darkIn = [&](const CRect& area) {
        int dark = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                dark += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        return dark;
    };
    CPrintInfo info;
    // Wraps the text for this device and sets lines per page and the last page, so it has to come
    // before both are asked for and before any page is printed.
    ctrl->OnBeginPrinting(&dc, &info);
    const int perPage = ctrl->GetPrintLinesPerPage();
    ASSERT_GT(perPage, 1);
    // 100 lines and the long one wrapped within 482 pixels.
    EXPECT_GE(info.GetMaxPage(), static_cast<UINT>((101 + perPage - 1) / perPage));
    printPage(info, 1);
    EXPECT_GT(darkIn(CRect(40, 96, 522, 704)), 0) << "the text within the margins";
    EXPECT_EQ(0,
              darkIn(CRect(0, 0, 600, 96)) + darkIn(CRect(0, 704, 600, 800)) + darkIn(CRect(0, 96, 40, 704)))
        << "nothing outside them";
    printPage(info, info.GetMaxPage());
    EXPECT_GT(darkIn(CRect(40, 96, 522, 704)), 0) << "the last page holds the wrapped end";

    info.m_bPreview = TRUE;
    printPage(info, 1);
    // The line is sought left of the text body, at x 0 to 39, where no letter can add to the
    // count. A solid line would give 40 dark pixels, a dotted one fewer.
    const int top = darkIn(CRect(0, 96, 40, 97));
    EXPECT_GT(top, 0) << "the top margin's line across the page";
    EXPECT_LT(top, 40) << "dotted";
    EXPECT_GT(darkIn(CRect(522, 0, 523, 96)), 0) << "the right margin's line";
    EXPECT_GT(darkIn(CRect(0, 704, 40, 705)), 0) << "the bottom margin's line";
    EXPECT_GT(darkIn(CRect(40, 0, 41, 96)), 0) << "the left margin's line";
    ctrl->OnEndPrinting(&dc, &info);
    // The bitmap is declared after the device context and so destroyed before it; it must be
    // selected out first, because GDI does not delete a bitmap still in use.
    dc.SelectObject(old);
}

TEST_F(InfoTextCtrlTest, ThePreviewCommandShowsThePagesInTheMainWindowUntilItCloses) {
    CInfoTextCtrl* ctrl = MakeCtrl(frame);
    // A hundred lines are more than one page holds, which the request for page 2 below relies on.
    ctrl->SetText(Lines(100).c_str());
    ctrl->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    RunUntilIdle();
    HWND bar = ::GetDlgItem(main->m_hWnd, AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(nullptr, bar);
    CWnd* pane = main->GetDlgItem(AFX_IDW_PANE_FIRST);
    // The main window's first pane is taken over by the preview while it is open; the cast tells
    // the preview from an ordinary view.
    auto* preview =
        dynamic_cast<CPreviewView*>(pane != nullptr ? CWnd::FromHandlePermanent(pane->m_hWnd) : nullptr);
    ASSERT_NE(nullptr, preview);
    preview->SetCurrentPage(2);
    EXPECT_EQ(2u, preview->GetCurrentPage()) << "the text has a second page";
    ::SendMessage(bar, WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    RunUntilIdle();
    EXPECT_EQ(nullptr, ::GetDlgItem(main->m_hWnd, AFX_IDW_PREVIEW_BAR));
    // Closing the preview must leave the text view itself alive.
    EXPECT_TRUE(::IsWindow(ctrl->m_hWnd));
}

TEST_F(InfoTextCtrlTest, PageScrollingMovesALinePageATickAndStopsAtTheBottom) {
    // The clock is replaced before the view exists, so its timer runs on simulated time from the
    // start.
    platform::testing::FakeClock clock;
    // The information font 16 pixels high: characters of 240 twips. Border and scroll bar leave a
    // client 305 pixels high, a formatting rectangle of 300.
    FontProperty* infoFont = GetPublicData()->GetBuiltInFont(2009);
    SetFontEntry(*infoFont, 2009, CUOTools::CreateFontByName("宋体", 16, 0), infoFont->name, nullptr);
    CInfoTextCtrl* ctrl = MakeCtrl(frame, CRect(0, 0, 300, 323));
    CRect client;
    ctrl->GetClientRect(&client);
    // The later numbers hold just for a client height of 305, so any other border or scroll bar
    // size ends the test here.
    ASSERT_EQ(client.Height(), 305);
    ctrl->SetText(Lines(60).c_str());

    ctrl->SendMessage(WM_COMMAND, CInfoTextCtrl::kScrollPageDown);
    EXPECT_EQ(ctrl->GetScrollStep(), 13);
    // The command itself moves nothing; the first move comes a full second later, at the 1000th
    // millisecond.
    AdvanceClock(clock, 999);
    EXPECT_EQ(ctrl->GetRichEditCtrl().GetFirstVisibleLine(), 0);
    AdvanceClock(clock, 1);
    EXPECT_EQ(ctrl->GetRichEditCtrl().GetFirstVisibleLine(), 13);
    for (int tick = 0; tick < 6; ++tick)
        AdvanceClock(clock, 1000);
    // 60 lines of 15 pixels: the bottom is reached once fewer than 305 / 15 lines remain.
    EXPECT_EQ(ctrl->GetScrollStep(), 0);
    const int stoppedAt = ctrl->GetRichEditCtrl().GetFirstVisibleLine();
    EXPECT_GT(stoppedAt, 39);
    AdvanceClock(clock, 5000);
    EXPECT_EQ(ctrl->GetRichEditCtrl().GetFirstVisibleLine(), stoppedAt);

    // Having stopped at the bottom does not block a new command, and line scrolling uses a step of
    // -1 on the same timer.
    ctrl->SendMessage(WM_COMMAND, CInfoTextCtrl::kScrollLineUp);
    EXPECT_EQ(ctrl->GetScrollStep(), -1);
    AdvanceClock(clock, 1000);
    EXPECT_EQ(ctrl->GetRichEditCtrl().GetFirstVisibleLine(), stoppedAt - 1);
    ctrl->SendMessage(WM_COMMAND, CInfoTextCtrl::kScrollStop);
    AdvanceClock(clock, 3000);
    EXPECT_EQ(ctrl->GetRichEditCtrl().GetFirstVisibleLine(), stoppedAt - 1);
}

TEST_F(InfoTextCtrlTest, APageTurnOptionOfZeroBecomesOneSecond) {
    platform::testing::FakeClock clock;
    // A period of 0 seconds is no usable interval. Starting to scroll replaces it in the setting
    // itself, not just for this run, as the value read back shows.
    GetPublicData()->FindSettingProperty(26165)->m_value = "0";
    CInfoTextCtrl* ctrl = MakeCtrl(frame);
    ctrl->SetText(Lines(80).c_str());
    ctrl->SendMessage(WM_COMMAND, CInfoTextCtrl::kScrollPageDown);
    EXPECT_EQ(std::string(GetPublicData()->FindSettingProperty(26165)->m_value), "1");
    const int step = ctrl->GetScrollStep();
    ASSERT_GT(step, 1);
    AdvanceClock(clock, 1000);
    EXPECT_EQ(ctrl->GetRichEditCtrl().GetFirstVisibleLine(), step);
    // Scrolling up from the top stops at once.
    ctrl->SendMessage(WM_COMMAND, CInfoTextCtrl::kScrollStop);
    // Asks for far more lines than there are above; the control stops at the first line, which
    // puts the view at its top.
    ctrl->GetRichEditCtrl().LineScroll(-100);
    ctrl->SendMessage(WM_COMMAND, CInfoTextCtrl::kScrollLineUp);
    AdvanceClock(clock, 1000);
    EXPECT_EQ(ctrl->GetScrollStep(), 0);
}

TEST_F(InfoTextCtrlTest, TheContextMenuOffersWhatTheTextAllowsAndCarriesItOut) {
    CInfoTextCtrl* ctrl = MakeCtrl(frame);
    ctrl->SetText(Lines(80).c_str());
    platform::testing::ModalAnswers answers;
    std::vector<std::pair<UINT, bool>> states;
    // The callback runs while the menu is open, the one moment its item states can be read;
    // afterwards the menu is answered with select-all, 32789.
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            // The popup is a window of its own, and this message asks it for the menu it shows.
            auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            // GetMenuState gives all bits set for an id that is not in the menu, so a missing item
            // reads as false here, like a greyed one.
            for (UINT id : {32790u, 32789u, 32794u, 32798u, 32795u, 32799u, 32793u, 57636u, 10019u})
                states.emplace_back(id, (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) == 0);
        },
        32789);
    ctrl->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ctrl->m_hWnd), MAKELPARAM(50, 50));
    RunUntilIdle();
    // Nothing selected, the text at its top: no copying, no scrolling up.
    EXPECT_EQ(states, (std::vector<std::pair<UINT, bool>>{{32790, false},
                                                          {32789, true},
                                                          {32794, false},
                                                          {32798, false},
                                                          {32795, true},
                                                          {32799, true},
                                                          {32793, true},
                                                          {57636, true},
                                                          {10019, true}}));
    CHARRANGE range{};
    ctrl->GetRichEditCtrl().GetSel(range);
    EXPECT_EQ(range.cpMin, 0);
    EXPECT_GT(range.cpMax, 0) << "the chosen select-all ran";
}

TEST_F(InfoTextCtrlTest, FindFromTheContextMenuSelectsTheNextPlaceOfTheWordsAndWrapsAround) {
    CInfoTextCtrl* ctrl = MakeCtrl(frame);
    ctrl->SetText("第一段\r\n第二段");
    // Runs one search through the menu and the input dialog and returns the selection together
    // with the words the dialog offered on opening.
    auto find = [&](const char* words) {
        platform::testing::ModalAnswers answers;
        std::string offered;
        answers.Return(platform::ModalKind::Menu, 57636);
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                offered = platform::testing::DialogItemText(dialog, CDlgPublicInput::kEditId);
                ::SetDlgItemText(dialog, CDlgPublicInput::kEditId, words);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgPublicInput::kTemplateId);
        ctrl->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ctrl->m_hWnd), MAKELPARAM(50, 50));
        RunUntilIdle();
        CHARRANGE range{};
        ctrl->GetRichEditCtrl().GetSel(range);
        return std::make_tuple(range.cpMin, range.cpMax, offered);
    };
    // Characters count one each, the line break two.
    EXPECT_EQ(find("第二"), std::make_tuple(LONG{5}, LONG{7}, std::string()));
    EXPECT_EQ(find("段"), std::make_tuple(LONG{7}, LONG{8}, std::string("第二"))) << "on from the selection";
    EXPECT_EQ(find("段"), std::make_tuple(LONG{2}, LONG{3}, std::string("段"))) << "round from the start";
    EXPECT_EQ(find("无此词"), std::make_tuple(LONG{2}, LONG{3}, std::string("段")))
        << "not found: the selection stays";
}

TEST_F(InfoTextCtrlTest, TheMemoOpensThroughTheFramesMemoCommandWithTheSelectedWords) {
    std::vector<std::string> memos;
    // Stands in for the memo command and notes whether a page and a text came with it; a null text
    // means that nothing was selected.
    CommandRunnerHandle runner = RegisterCommandRunner(kMemoCommand, [&](const CommandContext& context) {
        memos.push_back(std::to_string(context.page != nullptr) + "|" +
                        (context.text != nullptr ? context.text->GetString() : "none"));
        return CommandResult::Taken;
    });
    InfoPageStandIn* page = MakePage();
    CInfoTextCtrl* ctrl = MakeCtrl(page);
    ctrl->SetText("浦发银行\r\n主营业务");
    StockUserInfo stock{};
    stock.code.market = 0x1101;
    std::memcpy(stock.code.code, "600000", 6);
    // A memo belongs to an instrument, so the page is given its current stock before the command
    // is sent.
    page->SetCurrentStock(&stock);
    ctrl->SendMessage(WM_COMMAND, 10019);
    // Four characters and a two-character break come before the second line, so 6 to 10 selects
    // exactly "主营业务".
    ctrl->GetRichEditCtrl().SetSel(6, 10);
    ctrl->SendMessage(WM_COMMAND, 10019);
    EXPECT_EQ(memos, (std::vector<std::string>{"1|none", "1|主营业务"}));
    // A view outside a page has no instrument to keep a memo for.
    CInfoTextCtrl* alone = MakeCtrl(frame);
    alone->SendMessage(WM_COMMAND, 10019);
    EXPECT_EQ(2u, memos.size());
}

TEST_F(InfoTextCtrlTest, WhileItsSplitPageIsDesignedTheDesignsMenuStandsForTheTextsOwn) {
    const CString quillmere = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    CreateDirectoriesForFile(quillmere, TRUE);
    WriteIniInt("拆分许可", "不许可", 0, quillmere);
    auto* unit = new CUOSplitViewBase;
    ASSERT_TRUE(unit->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), frame, 0xE902));
    auto* page = new InfoPageStandIn;
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), unit, 0xE900));
    // The design menu needs this page state together with the layout design option; with the state
    // alone the text's own menu still opens.
    page->AddState(2, FALSE);
    CInfoTextCtrl* ctrl = MakeCtrl(page);
    auto menuItems = [&] {
        std::vector<UINT> ids;
        platform::testing::ModalAnswers answers;
        // The answer 0 closes the menu without a command, so listing the items changes nothing.
        answers.Act(
            platform::ModalKind::Menu,
            [&](HWND popup) {
                auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
                for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                    ids.push_back(::GetMenuItemID(menu, i));
            },
            0);
        ctrl->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ctrl->m_hWnd), MAKELPARAM(50, 50));
        RunUntilIdle();
        return ids;
    };
    const auto has = [](const std::vector<UINT>& ids, UINT id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::vector<UINT> plain = menuItems();
    EXPECT_TRUE(has(plain, 32789)) << "design off: the text's own menu";
    GetPublicData()->SetOptionBits(0, kLayoutDesignOption);
    std::vector<UINT> design = menuItems();
    // The option lives in the shared public data, so it is taken back as soon as the design menu
    // has been listed.
    GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
    EXPECT_TRUE(has(design, kSaveLayoutCommand));
    EXPECT_FALSE(has(design, 32789)) << "the design menu stands alone";
    page->RemoveState(2, FALSE);
    EXPECT_TRUE(has(menuItems(), 32789)) << "a page out of design keeps the text's menu";
}

// A dialog between a page and the text view's page, that says it is the browse dialog or not.
class DialogStandIn : public CZovBaseDialog {
public:
    explicit DialogStandIn(bool browse) : browse(browse) {}
    // Echoing wParam is how a dialog says yes to the question; any other dialog leaves the message
    // to its base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CInfoTextCtrl::kBrowseDialogQuestion && browse)
            return static_cast<LRESULT>(wParam);
        return CZovBaseDialog::WindowProc(message, wParam, lParam);
    }
    const bool browse;
};

TEST_F(InfoTextCtrlTest, APressInTheBrowseDialogMakesTheDialogsOwnerPageTheFramesFocus) {
    for (const bool browse : {true, false}) {
        SCOPED_TRACE(browse ? "browse dialog" : "other dialog");
        auto* owner = new InfoPageStandIn;
        ASSERT_TRUE(
            owner->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), frame, 0xE900));
        // The windows nest as frame, owner page, dialog, inner page, text view, so the press has
        // two pages above it to choose from.
        DialogStandIn dialog(browse);
        ASSERT_TRUE(
            dialog.CWnd::Create(nullptr, "浏览", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 380), owner, 1));
        auto* inner = new InfoPageStandIn;
        ASSERT_TRUE(
            inner->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 460, 360), &dialog, 0xE900));
        CInfoTextCtrl* ctrl = MakeCtrl(inner);
        ctrl->SetText("正文");
        // Clears the active pane first, so the pane found after the click was set by the click.
        frame->SetActivePane(nullptr);
        platform::testing::Click(ctrl->m_hWnd, POINT{20, 20});
        EXPECT_EQ(frame->GetActivePane(), browse ? static_cast<CWnd*>(owner) : static_cast<CWnd*>(inner));
        // The dialog object lives on the stack, so its window, with the inner page and the view as
        // its children, is destroyed before the object goes out of scope.
        dialog.DestroyWindow();
        owner->DestroyWindow();
    }
}

class InfoTextKeysTest : public InfoTextCtrlTest {
protected:
    void SetUp() override {
        InfoTextCtrlTest::SetUp();
        // The old frame is deactivated before it is destroyed, so the main window does not keep it
        // as its active child.
        main->MDIActivate(nullptr);
        frame->DestroyWindow();
        keeping = new CharKeepingFrame;
        // Both pointers name the same frame: the inherited helpers work through the base fixture's
        // pointer, the tests read the kept characters through this one.
        frame = keeping;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
        main->MDIActivate(frame);
        // Registers the new frame as the last active one in place of the destroyed one.
        SetLastActiveChildFrame(frame);
    }
    CharKeepingFrame* keeping = nullptr;
};

TEST_F(InfoTextKeysTest, CtrlASelectsAllTypedCharactersGoToTheFrameAndF12SendsItsCommand) {
    CInfoTextCtrl* ctrl = MakeCtrl(frame);
    ctrl->SetText("第一段\r\n第二段");
    ctrl->SetFocus();
    platform::testing::KeyDown(VK_CONTROL);
    platform::testing::PressKey('A');
    platform::testing::KeyUp(VK_CONTROL);
    CHARRANGE range{};
    ctrl->GetRichEditCtrl().GetSel(range);
    EXPECT_EQ(range.cpMin, 0);
    EXPECT_EQ(range.cpMax, 8); // characters, the line break two

    // Drops whatever the Ctrl+A press may have left, so that the list holds just the two typed
    // characters.
    keeping->chars.clear();
    platform::testing::TypeText("6a");
    // The view passes characters on with 0xFFFF0000 as lParam in place of the keyboard's own
    // value, and its own text stays unchanged.
    EXPECT_EQ(keeping->chars, (std::vector<std::pair<char, LPARAM>>{{'6', 0xFFFF0000}, {'a', 0xFFFF0000}}));
    EXPECT_EQ(Text(ctrl), "第一段\r\n第二段");

    keeping->commands.clear();
    platform::testing::PressKey(VK_F12);
    EXPECT_EQ(keeping->commands, std::vector<UINT>{28912});
}

// A page that counts the Escape presses it is sent.
class EscapeCountingPage : public InfoPageStandIn {
public:
    // Counts the press and still passes it on, so the page reacts to Escape as it otherwise would.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE)
            ++escapes;
        return InfoPageStandIn::WindowProc(message, wParam, lParam);
    }
    int escapes = 0;
};

TEST_F(InfoTextKeysTest, EscapeReturnsOncePerPressAsTheReturnCommandDoes) {
    auto* page = new EscapeCountingPage;
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), frame, 0xE900));
    CInfoTextCtrl* ctrl = MakeCtrl(page);
    ctrl->SetFocus();
    // PressKey sends the press and the release; were the view to act on both, the count would be
    // 2.
    platform::testing::PressKey(VK_ESCAPE);
    EXPECT_EQ(page->escapes, 1) << "the release returns no second time";
    // The return command reaches the page as an Escape press too, so the same counter sees it.
    ctrl->SendMessage(WM_COMMAND, 30009);
    EXPECT_EQ(page->escapes, 2);
}

} // namespace
