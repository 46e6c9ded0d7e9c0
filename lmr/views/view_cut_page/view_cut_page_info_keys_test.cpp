/*
 * Drives a page's information, detail and leading-index keys in real windows and checks where the
 * result lands. The fixture puts an instrument on a focused page and answers requests for page
 * frames by id, so a key press can be followed from the page to another frame's page. Three
 * records show the outcome: the texts in a frame's trace, the addresses given to the information
 * page, and the requests seen by local HTTP servers. Settings are written to disk before the key
 * that reads them is pressed. Several tests press keys repeatedly and clear a record, or count on
 * from it, between steps.
 */
#include "lmr/views/views_test_support.h"

#include "lmr/views/info_address_view.h"

#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/window/input_api.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/http_peer.h"

#include <string>
#include <vector>

using namespace platform::testing;
using namespace views_testing;

namespace {

// A frame that also writes down the notices sent to the page frames' request message.
class NoticeFrame : public RecordingFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const UINT request = messages::GetMainWindowMessage();
        // lParam is read as a text pointer, so a zero one must be skipped before the string is
        // built. The trace keeps wParam as its distance from the message number: request + 125
        // with "55&600000" becomes "notice125:55&600000".
        if (message == request && lParam != 0)
            trace.push_back("notice" + std::to_string(wParam - request) + ":" +
                            reinterpret_cast<LPCSTR>(lParam));
        // The message still goes on to the base class, so noting it down doesn't change what the
        // frame does with it.
        return RecordingFrame::WindowProc(message, wParam, lParam);
    }
};

// The information page: the addresses it was asked to show, and the instrument it then shows.
class InfoPage : public RecordShowingPage, public InformationAddressView {
public:
    void ShowAddressText(const CString& address) override { addresses.emplace_back(address); }
    void LayoutBrowser(const RECT&) override { ++layouts; }
    std::vector<std::string> addresses;
    int layouts = 0;
};

// A page that writes down the keys it is sent.
using KeyLoggingPage = KeyKeepingWindow<RecordShowingPage>;

// Fixture with three child frames: the one the user works in, one holding the information page and
// one holding the detail page. A fourth, the default frame, stays null until a test creates it.
class PageInfoKeysTest : public PageFrameTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the frames made below use the inherited main
        // window as their parent.
        PageFrameTest::SetUp();
        active = MakeFrame<NoticeFrame>("页面");
        infoFrame = MakeFrame<RecordingFrame>("资讯");
        detailFrame = MakeFrame<RecordingFrame>("明细");
        infoPage = MakeView<InfoPage>(CRect(0, 0, 400, 300), infoFrame);
        infoFrame->currentPage = infoPage;
        detailPage = MakeView<RecordShowingPage>(CRect(0, 0, 400, 300), detailFrame);
        detailFrame->currentPage = detailPage;
        page = MakeView<KeyLoggingPage>(CRect(0, 0, 400, 300), active);
        // Type 105 is the chart the tests later look for to prove that the page kept its own
        // record.
        ShowInstrumentOnPage(page, stock, 105, 0, panes);
        active->currentPage = page;
        SetLastActiveChildFrame(active);
        services.Fill(PageFrameOpener,
                      [this](int pageId, int, const StockUserInfo*, UINT) -> CPageFrameBase* {
                          // The id is noted before it is matched, so requests answered with null
                          // are recorded too.
                          opened.push_back(pageId);
                          if (pageId == 28691)
                              return infoFrame;
                          if (pageId == 26023)
                              return detailFrame;
                          // The member is read at the time of the call, so a default frame created
                          // in the middle of a test is found from then on. Any other id gets null.
                          return pageId == -1 ? defaultFrame : nullptr;
                      });
        ::CreateDirectory(GetUserPath(kUserPathSettings, 0), nullptr);
        page->SetFocus();
        // Messages still queued from the set-up are handled here. Some tests compare the whole
        // trace without clearing it first, so a late entry would break them.
        RunUntilIdle();
    }
    template <typename Frame> Frame* MakeFrame(const char* title) {
        auto* made = new Frame;
        // EXPECT is used because ASSERT can't be used in a function that returns a value. A failed
        // creation is reported, and the frame is returned all the same.
        EXPECT_TRUE(made->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CRect(0, 0, 600, 400), main));
        return made;
    }
    // Needs the settings folder that SetUp creates: WritePrivateProfileString makes a missing file
    // but not a missing folder. Writing a key again replaces its value, which lets a loop try one
    // setting after another.
    static void WriteF10(const char* section, const char* key, const std::string& value) {
        ::WritePrivateProfileString(section, key, value.c_str(),
                                    GetUserPath(kUserPathSettings, 0) + "F10.cfg");
    }

    StockUserInfo stock = views_testing::Stock(0x1101, "600000", "浦发银行");
    NoticeFrame* active = nullptr;
    RecordingFrame* infoFrame = nullptr;
    RecordingFrame* detailFrame = nullptr;
    // Null means that no default frame is open, and index commands then change the page itself.
    RecordingFrame* defaultFrame = nullptr;
    InfoPage* infoPage = nullptr;
    RecordShowingPage* detailPage = nullptr;
    KeyLoggingPage* page = nullptr;
    std::vector<std::unique_ptr<StubPane>> panes;
    std::vector<int> opened;
    // Declared last and so destroyed first, before the list and the frame pointers that the stored
    // opener reaches through this.
    ServiceSet services;
};

// Checks the three path levels without a page or a server. The settings sections "parth1" and
// "parth2" supply the first and second level, and the third comes from the code.
TEST_F(PageInfoKeysTest, TheInformationPathFollowsTheMarketWordTheCodeAndTheSettingsFile) {
    const char* categories[][2] = {
        {"外汇", "WH"}, {"期货", "QH"}, {"国际指数", "ZS"}, {"黄金", "HJ"}, {"外盘", "WP"}};
    for (const auto& entry : categories)
        WriteF10("parth1", entry[0], entry[1]);
    // The "gjhl.txt" entry is a trap. The 0x8400 case expects that name itself as its second
    // level, so a lookup of it in this section would show up as "never read".
    const char* markets[][2] = {{"直盘", "ZP"},
                                {"股指期货", "GZQH"},
                                {"大连市场", "DL"},
                                {"建行", "JHGOLD"},
                                {"中行", "ZHGOLD"},
                                {"纸黄金", "PGOLD"},
                                {"上海黄金", "SGE"},
                                {"芝加哥CME", "CME"},
                                {"伦敦金属交易所", "LME"},
                                {"gjhl.txt", "never read"}};
    for (const auto& entry : markets)
        WriteF10("parth2", entry[0], entry[1]);
    struct Case {
        const char* what;
        WORD market;
        const char* code;
        const char* category;
        const char* marketLevel;
        // Empty when the second level already is a file: 0x1101 with "600000" gives "ZS",
        // "600000.txt" and nothing more, while 0x8100 with "USDCNY" gives "WH", "ZP",
        // "USDCNY.txt".
        const char* file;
    } cases[] = {
        {"a currency of high byte 0x8400 names its file outright", 0x8400, "USDJPY", "WH", "gjhl.txt", ""},
        {"a direct quote", 0x8100, "USDCNY", "WH", "ZP", "USDCNY.txt"},
        {"a main index-futures contract", 0x4510, "IF00  ", "QH", "GZQH", "IF1.txt"},
        {"a five-letter Dalian contract", 0x4110, "a1905", "QH", "DL", "a2.txt"},
        {"an exchange code: the code's own file, no third level", 0x1101, "600000", "ZS", "600000.txt", ""},
        {"a bank's gold list named by its product code", 0x5610, "JH0001", "HJ", "JHGOLD", "JHGJS.txt"},
        {"the other bank's list: the code's file", 0x5640, "AU9999", "HJ", "ZHGOLD", "AU9999.txt"},
        {"paper gold", 0x5600, "ZAUUSD", "HJ", "PGOLD", "ZHJ.txt"},
        {"Shanghai gold drops the plus", 0x5900, "AU+TD", "HJ", "SGE", "AUTD.txt"},
        {"a Chicago contract: its two product letters", 0x5360, "ES1606", "WP", "CME", "ES.txt"},
        {"London metals under market 0x5210 are outer markets", 0x5210, "CA3M", "WP", "LME", "CA3M.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StockUserInfo instrument = views_testing::Stock(c.market, c.code, "");
        const CString category = CViewCutPage::GetF10Category(&instrument.code);
        // The levels build on each other: the category goes into the market lookup, and both go
        // into the file lookup. A wrong category can therefore make the later checks fail as well.
        const CString market = CViewCutPage::GetF10Market(&instrument.code, category);
        EXPECT_EQ(std::string(category), c.category);
        EXPECT_EQ(std::string(market), c.marketLevel);
        EXPECT_EQ(std::string(CViewCutPage::GetF10File(&instrument.code, category, market)), c.file);
    }
}

TEST_F(PageInfoKeysTest, F10ShowsTheMainServersAddressWhenItAnswersElseTheFallbacksUnprobed) {
    peers::HttpPeer mainServer, fallback;
    const std::string mainHost = "127.0.0.1:" + std::to_string(mainServer.Port());
    const std::string fallbackHost = "127.0.0.1:" + std::to_string(fallback.Port());
    WriteF10("IP", "ip", mainHost);
    WriteF10("IP", "ipex", fallbackHost);
    WriteF10("parth1", "国际指数", "ZS");

    // The main server has no such file: the fallback's address is shown without asking it.
    PressKey(VK_F10);
    // ASSERT stops the test here, since the next line would index an empty list.
    ASSERT_EQ(infoPage->addresses.size(), 1u);
    EXPECT_EQ(infoPage->addresses[0], "http://" + fallbackHost + "/ZS/600000.txt");
    // The one request is the probe of the main server; it fails, and the path asked for is the
    // same one that is then shown on the fallback.
    ASSERT_EQ(mainServer.Requests().size(), 1u);
    EXPECT_EQ(mainServer.Requests()[0].target, "/ZS/600000.txt");
    EXPECT_TRUE(fallback.Requests().empty());
    EXPECT_EQ(infoPage->layouts, 1);
    // The code is compared as exactly six characters, so the check doesn't depend on a terminator
    // after them.
    EXPECT_EQ(std::string(infoPage->GetPageRecord()->code.code, 6), "600000");
    EXPECT_EQ(active->trace, Trace{"notice125:55&600000"});
    EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), "600000") << "the page itself stays";

    mainServer.Serve("/ZS/600000.txt", peers::HttpReply::Page("公司资料"));
    PressKey(VK_F10);
    // The list isn't cleared between presses, so the second address sits at index 1.
    ASSERT_EQ(infoPage->addresses.size(), 2u);
    EXPECT_EQ(infoPage->addresses[1], "http://" + mainHost + "/ZS/600000.txt");

    // The program's address settings name the server before "F10.cfg" does.
    const CString urlSettings = GetUserPath(50, 0);
    ::CreateDirectory(urlSettings, nullptr);
    ::WritePrivateProfileString("f10", "ip", fallbackHost.c_str(), urlSettings + "urlconfig.ini");
    fallback.Serve("/ZS/600000.txt", peers::HttpReply::Page("公司资料"));
    PressKey(VK_F10);
    ASSERT_EQ(infoPage->addresses.size(), 3u);
    EXPECT_EQ(infoPage->addresses[2], "http://" + fallbackHost + "/ZS/600000.txt");
    // Still two, one from each of the first two presses: the third press asked only the server
    // named in "urlconfig.ini".
    EXPECT_EQ(mainServer.Requests().size(), 2u);
}

TEST_F(PageInfoKeysTest, F10EncodesEachLevelRefusesOnesThatLeaveTheirFolderAndKeepsAServersScheme) {
    peers::HttpPeer server;
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    struct Case {
        const char* server;
        // Becomes the first path level. Only "ZS" is followed by the code's file here; for "Z S"
        // the expected address ends at "/Z%20S". A percent sign is itself encoded, so "%41"
        // becomes "%2541" and can't be read back as a letter.
        const char* category;
        const char* shown; // after the server; null: nothing asked, nothing shown
    } cases[] = {
        {"", "Z S", "/Z%20S"},
        {"", "%41", "/%2541"},
        {"", "..", nullptr},
        {"", "ZS/..", nullptr},
        {"", "Z\\S", nullptr},
        {"", "Z\tS", nullptr},
        {"https://", "ZS", "/ZS/600000.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // The main server has no such file: the fallback's address is shown without a probe.
        WriteF10("IP", "ip", host);
        WriteF10("IP", "ipex", c.server + host);
        WriteF10("parth1", "国际指数", c.category);
        infoPage->addresses.clear();
        active->trace.clear();
        // The server keeps its requests across the cases, so each case is judged by the increase
        // from this count.
        const size_t asked = server.Requests().size();
        PressKey(VK_F10);
        if (c.shown == nullptr) {
            EXPECT_TRUE(infoPage->addresses.empty());
            // An unchanged count shows that a refused level stops the key before the probe, not
            // just before the display.
            EXPECT_EQ(server.Requests().size(), asked);
            continue;
        }
        ASSERT_EQ(infoPage->addresses.size(), 1u);
        EXPECT_EQ(infoPage->addresses[0], (*c.server != 0 ? c.server : "http://") + host + c.shown);
        // Both settings name this one server, so a single new request also proves that the
        // fallback wasn't probed.
        ASSERT_EQ(server.Requests().size(), asked + 1);
        EXPECT_EQ(server.Requests().back().target, c.shown);
    }
}

TEST_F(PageInfoKeysTest, F10WithoutAnInformationPageStillTellsTheFrame) {
    // The frame opens as usual, but its current page is now one that doesn't implement
    // InformationAddressView.
    infoFrame->currentPage = detailPage;
    PressKey(VK_F10);
    EXPECT_EQ(active->trace, Trace{"notice125:55&600000"});
    // Six zero bytes mean that the instrument was never written to this page. The string is built
    // by length because a literal would end at its first zero.
    EXPECT_EQ(std::string(detailPage->GetPageRecord()->code.code, 6), std::string(6, '\0'));
}

TEST_F(PageInfoKeysTest, F1AndF2OpenTheDetailPageForWhatTheTablesTake) {
    std::vector<UINT> asked;
    bool accept = true;
    const ServiceHandle detailTableSwitch = DetailTableSwitch.Fill([&](StockLinkParam* record, UINT key) {
        asked.push_back(key);
        record->type = key == VK_F1 ? 104 : 107;
        return accept;
    });
    struct Case {
        UINT key;
        const char* notice;
        LONG shownType;
    } cases[] = {{VK_F1, "notice125:51&600000", 104}, {VK_F2, "notice125:52&600000", 107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        active->trace.clear();
        PressKey(c.key);
        EXPECT_EQ(asked.back(), c.key);
        EXPECT_EQ(active->trace, Trace{c.notice});
        // The type chosen by the tables arrives on the detail page, while the check after the loop
        // finds 105 still on the pressed page. The key must therefore work on a separate record.
        EXPECT_EQ(detailPage->GetPageRecord()->type, c.shownType);
        EXPECT_EQ(std::string(detailPage->GetPageRecord()->code.code, 6), "600000");
    }
    EXPECT_EQ(page->GetPageRecord()->type, 105) << "the page keeps its chart";

    // Tables that do not take the record open nothing; the frame still hears of the key.
    accept = false;
    opened.clear();
    active->trace.clear();
    PressKey(VK_F1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(active->trace, Trace{"notice125:51&600000"});

    // A view that shows no instrument of its own has nothing to detail: not even the notice.
    page->SetViewType(24);
    active->trace.clear();
    asked.clear();
    PressKey(VK_F2);
    EXPECT_TRUE(active->trace.empty());
    // This is the telling check: accept is still false, so an empty list of opened pages would
    // prove nothing about whether the tables were consulted.
    EXPECT_TRUE(asked.empty());
}

TEST_F(PageInfoKeysTest, TheLeadingIndexKeysAndCommandsShowIndexPages) {
    struct Case {
        const char* what;
        std::function<int()> run;
        // For the index commands the type is the command less 28449: 28465 gives 16 and 28483
        // gives 34. The next one, 28484, would give 35, which is past the last index page, so the
        // record stays at 105.
        LONG shownType;
    } cases[] = {
        {"Shanghai's leading indicator", [this] { return page->OnKeyShanghaiLead(nullptr); }, 18},
        {"Shenzhen's leading indicator", [this] { return page->OnKeyShenzhenLead(nullptr); }, 27},
        {"the first index command",
         [this] { return static_cast<int>(page->SendMessage(WM_COMMAND, 28465, 0)); }, 16},
        {"the last index command",
         [this] { return static_cast<int>(page->SendMessage(WM_COMMAND, 28483, 0)); }, 34},
        {"a command past the index pages",
         [this] { return static_cast<int>(page->SendMessage(WM_COMMAND, 28484, 0)); }, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from type 105. Otherwise the last one would find the 34 left by
        // the case before it.
        ShowInstrumentOnPage(page, stock, 105, 0, panes);
        c.run();
        EXPECT_EQ(page->GetPageRecord()->type, c.shownType);
    }
    // 1024 reports the key as used up; the page that ignores keys returns 0 below.
    EXPECT_EQ(page->OnKeyShanghaiLead(nullptr), 1024);

    // A page that ignores keys shows no leading page.
    ShowInstrumentOnPage(page, stock, 1, 0, panes);
    EXPECT_EQ(page->OnKeyShenzhenLead(nullptr), 0);
    EXPECT_EQ(page->GetPageRecord()->type, 1);

    // The default page frame shows the index page when the user works in another frame.
    defaultFrame = MakeFrame<RecordingFrame>("默认");
    ShowInstrumentOnPage(page, stock, 105, 0, panes);
    page->SendMessage(WM_COMMAND, 28470, 0);
    // With a default frame present the command is passed on to it, and this page's record stays as
    // it was. SendMessage returns only after handling, so the trace can be read at once.
    EXPECT_EQ(defaultFrame->trace, Trace{"command28470"});
    EXPECT_EQ(page->GetPageRecord()->type, 105);

    // In special mode another current page of the default frame is given the key itself.
    auto* other = MakeView<KeyLoggingPage>(CRect(0, 0, 400, 300), defaultFrame);
    defaultFrame->currentPage = other;
    page->AddState(0x1000000, FALSE);
    EXPECT_EQ(page->OnKeyShenzhenLead(nullptr), 1024);
    // The other page receives the F4 key press itself, exactly once, and not an index command.
    EXPECT_EQ(other->keys, std::vector<UINT>{VK_F4});
}

} // namespace
