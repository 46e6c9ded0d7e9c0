/*
 * Checks how an information page decides between its text view and the browser, what it asks the
 * servers for, and what it keeps when its instrument or address changes. Texts go in through
 * ShowInfoText, OpenUrl or ShowAddressText, and the results are read back from the page, from the
 * files it writes and from the calls the headless browser recorded. Requests are caught by the
 * test frame, whose list is cleared before the step under test. The browser is shared between
 * pages and keeps its record, so many tests compare the number of navigations before and after a
 * step.
 */
#include "lmr/info/pages/view_info.h"

#include "lmr/info/pages/pages_test_support.h"
#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_tc_item.h"

#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/bourse_test_support.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "tools/peers/http_peer.h"

#include "common/controls/zov_news_pre_view.h"
#include "common/controls/zov_print_wnd.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/frame_ids.h"
#include "platform/window/print_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::testing::RunUntilIdle;

// Builds pages whose records are set by hand, so a test can start from a chosen page id without
// going through SetCode and the request it may send.
class InfoPageTest : public pages_testing::PageTest {
protected:
    void TearDown() override {
        // The market tables and the chosen provider are not members of the fixture and would
        // outlive the test, so both are put back here.
        FreeAllBourseInfo();
        ResetInfoProvider();
        PageTest::TearDown();
    }
    CViewInfo* MakeInfoPage(LONG type, LONG pageId) {
        auto* view = MakePage<CViewInfo>();
        view->GetPageRecord()->type = type;
        view->GetPageRecord()->flags = pageId;
        return view;
    }
    // An information page of the kind on the instrument KnowStock registered.
    CViewInfo* InfoPageOnTheStock(LONG pageId) {
        // KnowStock has to run first, since until then the stock is all zero and the page would
        // carry an empty code.
        CViewInfo* view = MakeInfoPage(0, pageId);
        view->GetPageRecord()->code = stock.code;
        return view;
    }
    static std::vector<std::string> Navigations() {
        return pages_testing::BrowserCalls(CViewInfo::SharedBrowser(), "Navigate ");
    }
    static std::string FileUrl(const char* relative) {
        return "file://" + platform::NativePath(static_cast<LPCSTR>(GetAppPath() + relative));
    }
    void KnowStock(const char* code, const char* name) {
        stock = pages_testing::KnowShanghaiStock(code, name);
    }
    // The demonstration provider is the information provider and names where Shanghai's company
    // pages are.
    static void UseDemoProviderWithShanghaiCompanyPath() {
        SetInfoProvider("演示资讯", FALSE);
        CString marketKey;
        marketKey.Format("%sF10资讯路径", GetInfoMarketName(0x1101).GetString());
        // The value has neither http: nor %s in it, so MakeAsk takes it for a path and sends a
        // request instead of opening the browser.
        WriteIniString("演示资讯", marketKey, "F10;上海;公司;infopath.ini",
                       GetUserPath(kUserPathSettings, 0) + "infopath.ini");
    }
    static WORD TypeOf(const std::vector<BYTE>& request) {
        WORD type = 0;
        // The type is the first word of the packet. It is copied out because the byte buffer
        // promises no alignment for a WORD.
        std::memcpy(&type, request.data(), sizeof(type));
        return type;
    }

    StockUserInfo stock{};
};

// A case with a file expects the text to be written to that page and opened from there, a case
// with an address expects the address itself, and a case with neither expects plain text. The tag
// counts in either letter case. A bare "<p>" is HTML in mode 1 but stays text in mode -1, and an
// address followed by a second line is text as well. The page id picks the file: the browser tab's
// page has its own, page 0 uses content.htm.
TEST_F(InfoPageTest, HtmlAndShortAddressesGoToTheBrowserAndEverythingElseStaysText) {
    struct Case {
        const char* text;
        int mode;
        LONG pageId;
        int webMode;
        const char* file;
        const char* navigated;
    };
    for (const Case& c : {
             Case{"<p>公司简介", 0, 0, 1, "html\\content.htm", nullptr},
             Case{"<P>公司简介", -1, kBrowserTabCommand, 1, "html\\28490.htm", nullptr},
             Case{"http://127.0.0.1:9/f10", 0, 0, 1, nullptr, "http://127.0.0.1:9/f10"},
             Case{"http://127.0.0.1:9/f10\r\n第二行", -1, 0, 0, nullptr, nullptr},
             Case{"<p>", 1, 0, 1, "html\\content.htm", nullptr},
             Case{"<p>", -1, 0, 0, nullptr, nullptr},
             Case{"平常的文字", 0, 0, 0, nullptr, nullptr},
         }) {
        CViewInfo* view = MakeInfoPage(0, c.pageId);
        // The count is taken anew for each case, because the shared browser still holds the
        // navigations of the cases before.
        const size_t before = Navigations().size();
        view->ShowInfoText(c.text, c.mode, nullptr);
        EXPECT_EQ(view->GetWebMode(), c.webMode) << c.text;
        const std::vector<std::string> after = Navigations();
        if (c.file != nullptr) {
            ASSERT_EQ(after.size(), before + 1) << c.text;
            EXPECT_EQ(after.back(), FileUrl(c.file)) << c.text;
            const std::string written = platform::testing::ReadTestFile(
                platform::NativePath(static_cast<LPCSTR>(GetAppPath() + c.file)));
            EXPECT_NE(written.find(c.text), std::string::npos) << c.text;
            // rfind with position 0 can match at the very start and nowhere else, so this asks
            // whether the file begins with that text. With a font set, a BASEFONT tag would stand
            // before it.
            EXPECT_EQ(written.rfind("</HEAD><BODY text=RGB(", 0), 0u)
                << "no information font is set: " << written;
        } else if (c.navigated != nullptr) {
            ASSERT_EQ(after.size(), before + 1) << c.text;
            EXPECT_EQ(after.back(), c.navigated);
        } else {
            EXPECT_EQ(after.size(), before) << c.text;
            CString shown;
            // The start value -1 shows that GetDisplayedText really wrote the mode.
            int webMode = -1;
            view->GetDisplayedText(shown, &webMode);
            EXPECT_EQ(shown, CString(c.text));
            EXPECT_EQ(webMode, 0);
        }
        view->DestroyWindow();
    }
}

TEST_F(InfoPageTest, TheSettingsInformationFontIsTheBaseFontOfAWrittenPage) {
    // The defaults supply the information font. Without them the page would begin with </HEAD> and
    // no BASEFONT, as in the test before.
    GetPublicData()->InitDefaults();
    CViewInfo* view = MakeInfoPage(0, kBrowserTabCommand);
    view->ShowInfoText("<p>公司简介", -1, "简介");
    const std::string written = platform::testing::ReadTestFile(
        platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "html\\28490.htm")));
    // The built-in information font is 宋体 14 high: the page's base size is 14 - 12.
    EXPECT_EQ(written.rfind("<BASEFONT face=宋体 size=2 ></HEAD><title>简介</title><BODY text=RGB(", 0), 0u)
        << written;
    view->DestroyWindow();
}

// The page that was never given a text has no text view, and OnPreparePrinting answers FALSE for
// it. For the other page, the preview command goes through RunPrintCommand, which opens the
// preview frame over the text view itself, hence the comparison of the two pointers.
TEST_F(InfoPageTest, ThePreviewShowsTheTextViewsPagesAndNothingPrintsWithoutIt) {
    CViewInfo* web = MakeInfoPage(0, 0);
    CPrintInfo info;
    EXPECT_FALSE(web->OnPreparePrinting(&info)) << "a page without its text prints nothing";

    CViewInfo* view = MakeInfoPage(0, 0);
    view->ShowInfoText("平常的文字\r\n第二行", 0, nullptr);
    ASSERT_NE(nullptr, view->GetTextCtrl());
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    CZovPrintWnd* preview = view->GetPreviewFrame();
    ASSERT_NE(nullptr, preview);
    auto* pages = dynamic_cast<CZovNewsPreView*>(preview->GetActiveView());
    ASSERT_NE(nullptr, pages);
    EXPECT_EQ(view->GetTextCtrl(), pages->m_pPrintView) << "the pages are the text view's";
    preview->DestroyWindow();
    // The messages left by closing the preview are drained before the page is asked whether it has
    // let go of the frame.
    RunUntilIdle();
    EXPECT_EQ(nullptr, view->GetPreviewFrame());
}

TEST_F(InfoPageTest, SettingsMenusRecordsAndExportsOfTheTextPage) {
    // The defaults are loaded only when the colour is missing, so settings that are already in
    // place are not reset.
    if (GetPublicData()->GetColorProperty(84) == nullptr)
        GetPublicData()->InitDefaults();
    CViewInfo* view = MakeInfoPage(0, 0);
    view->ShowInfoText("平常的文字", 0, nullptr);
    CInfoTextCtrl* text = view->GetTextCtrl();
    ASSERT_NE(nullptr, text);

    // A settings change gives the text the settings' information colour again.
    const COLORREF kept = GetPublicData()->GetColorProperty(84)->colour;
    // The colour lives in the shared settings. It is therefore changed for the one redraw and put
    // back before any check that could end the test.
    GetPublicData()->GetColorProperty(84)->colour = RGB(1, 2, 3);
    view->RedrawAll(0, nullptr);
    GetPublicData()->GetColorProperty(84)->colour = kept;
    CHARFORMAT format{};
    // The rich edit control goes by this size to tell which version of the structure it is to
    // fill, so it must be set before the call.
    format.cbSize = sizeof format;
    text->GetRichEditCtrl().GetDefaultCharFormat(format);
    EXPECT_EQ(RGB(1, 2, 3), format.crTextColor);

    // The page's menu is the text's own; a web page has none.
    platform::testing::ModalAnswers answers;
    // The answer 0 closes the menu without choosing a command, so only its opening is counted.
    answers.Return(platform::ModalKind::Menu, 0);
    view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(5, 5));
    ASSERT_EQ(1u, answers.Requests().size());
    CViewInfo* web = MakeInfoPage(0, kBrowserTabCommand);
    web->ShowInfoText("平常的文字", 0, nullptr);
    web->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(web->m_hWnd), MAKELPARAM(5, 5));
    // The count is still 1 after the second right click, which shows that the web page opened no
    // menu.
    EXPECT_EQ(1u, answers.Requests().size());

    // The page a host fills starts empty, with its own header.
    CViewInfo* hosted = MakeInfoPage(CViewInfo::kWebTypeCode, CViewInfo::kHostFilledWebPage);
    // The page is given a copy, so GotoStock does not read from the very record it may be
    // changing.
    StockLinkParam record = *hosted->GetPageRecord();
    hosted->GotoStock(&record, 1, 1, nullptr, 0);
    EXPECT_EQ(0, hosted->GetHeaderSource());

    // A picture that cannot be written says so.
    ServiceHandle dataOutputChooser = DataOutputChooser.Fill([](CWnd*, int, CString* chosen, int* kind) {
        *chosen = GetAppPath() + "missing\\folder\\page.bmp";
        *kind = 2;
        // Returning true stands for a user who accepted the path. Its folder does not exist, so
        // the picture cannot be written there.
        return true;
    });
    // Two boxes are expected: the first confirms the path and gets Yes, the second reports the
    // failure. With the menu from before that makes three requests, so the failure is at index 2.
    answers.Return(platform::ModalKind::MessageBox, IDYES).Return(platform::ModalKind::MessageBox, IDOK);
    EXPECT_EQ(0, view->ExportData());
    dataOutputChooser.Reset();
    ASSERT_EQ(3u, answers.Requests().size()) << "the path confirmed, then the failure";
    EXPECT_EQ("导出文件失败!", answers.Requests()[2].text);
}

TEST_F(InfoPageTest, TheRecordGivesThePageItsMenusTabsOnceBesideTheText) {
    CViewInfo* view = MakeInfoPage(0, 0);
    auto* bar = dynamic_cast<CZovCoolTab*>(view->GetTabBar());
    ASSERT_NE(nullptr, bar);
    EXPECT_FALSE(bar->IsWindowVisible()) << "hidden until a record comes";
    // The record is copied so that the page can be handed its own values a second time below
    // without pointing into itself.
    StockLinkParam record = *view->GetPageRecord();
    view->SetPageRecord(&record);
    std::vector<std::string> tabs;
    for (int i = 0; i < bar->GetItemCount(); ++i) {
        char text[64] = {};
        TabItemRecord item;
        item.mask = TabItemRecord::kMaskText;
        item.text = text;
        // One byte is kept back from the length, so the zeroed buffer ends the text even if the
        // tab's name fills it.
        item.textMax = sizeof text - 1;
        bar->GetItem(i, &item);
        tabs.push_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"分时图", "技术分析", "浏览器", "备忘录..."}), tabs);
    EXPECT_TRUE(bar->IsWindowVisible());
    // A tab is chosen first, so the -1 below proves that a new record clears the choice rather
    // than that none was ever made.
    bar->SetCurSel(1);
    view->SetPageRecord(&record);
    EXPECT_EQ(4, bar->GetItemCount()) << "the tabs are made once";
    EXPECT_EQ(-1, bar->GetCurSel());

    view->ShowInfoText("平常的文字", 0, nullptr);
    // Moving the page makes it lay out the text and the tabs together. Both rectangles are then
    // read in screen coordinates and can be compared directly.
    view->MoveWindow(0, 0, 400, 300);
    CRect text, tabRect, intersection;
    view->GetTextCtrl()->GetWindowRect(&text);
    bar->GetWindowRect(&tabRect);
    EXPECT_FALSE(intersection.IntersectRect(&text, &tabRect)) << "the text leaves the tabs their room";
}

// Whether scripts run depends on where the page came from: text that was written to a file runs
// none, a site's address may. The site is opened between the two local pages on purpose, because
// it leaves scripts on, and the last check then shows that opening a saved page turns them off
// again.
TEST_F(InfoPageTest, PagesWrittenFromWhatTheServersSentRunNoScripts) {
    CViewInfo* view = MakeInfoPage(0, 0);
    view->ShowInfoText("<p>公司简介<script>x()</script>", 1, nullptr);
    platform::WebView* browser = CViewInfo::SharedBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(Navigations().back(), FileUrl("html\\content.htm"));
    EXPECT_FALSE(browser->ScriptsEnabled()) << "the server's text";
    view->OpenUrl("http://127.0.0.1:9/f10", 0);
    EXPECT_TRUE(browser->ScriptsEnabled()) << "a site's own page";
    view->OpenUrl(FileUrl("html\\7.htm").c_str(), 0);
    EXPECT_FALSE(browser->ScriptsEnabled()) << "a received item's saved page";
    // The folder is given in capitals here and in small letters above, so the comparison must
    // ignore case. A page in another folder under the application path does not count as received.
    EXPECT_TRUE(CViewInfo::IsReceivedPage(GetAppPath() + "HTML\\1.htm"));
    EXPECT_FALSE(CViewInfo::IsReceivedPage(GetAppPath() + "Face\\1\\a.htm"));
    view->DestroyWindow();
}

TEST_F(InfoPageTest, AnOpenedAddressMakesTheRecordAWebPage) {
    CViewInfo* view = MakeInfoPage(0, CViewInfo::kCompanyInfo);
    // The second argument comes back as the header source, and a company page becomes a web page
    // with the browser tab's id. A page that already has the host's id keeps it, as the second
    // opening shows.
    EXPECT_EQ(view->OpenUrl("http://127.0.0.1:9/a", 3), 1);
    EXPECT_EQ(view->GetPageRecord()->type, CViewInfo::kWebTypeCode);
    EXPECT_EQ(view->GetPageRecord()->flags, kBrowserTabCommand);
    EXPECT_EQ(view->GetHeaderSource(), 3);
    view->GetPageRecord()->flags = CViewInfo::kHostFilledWebPage;
    view->OpenUrl("http://127.0.0.1:9/b", 0);
    EXPECT_EQ(view->GetPageRecord()->flags, CViewInfo::kHostFilledWebPage) << "the host's page stays";
    view->DestroyWindow();
}

// The browser tab's id and the company id give different titles, and the analysis state then
// replaces the company page's general one. No request is made here, so the instrument's name,
// which MakeAsk would set, does not appear.
TEST_F(InfoPageTest, TheTitleFollowsThePage) {
    CViewInfo* view = MakeInfoPage(0, kBrowserTabCommand);
    EXPECT_EQ(view->GetTitle(), CString("浏览器"));
    view->GetPageRecord()->flags = CViewInfo::kCompanyInfo;
    EXPECT_EQ(view->GetTitle(), CString("信息浏览"));
    view->AddState(CViewInfo::kAnalysisState, FALSE);
    EXPECT_EQ(view->GetTitle(), CString("基本面分析"));
    view->DestroyWindow();
}

TEST_F(InfoPageTest, TheWebModeAndDisplayFlagTravelWithThePage) {
    CViewInfo* view = MakeInfoPage(0, 0);
    // One character after the tag is enough to make this HTML in mode 0, so the saved page is in
    // web mode.
    view->ShowInfoText("<p>x", 0, nullptr);
    CMemFile memory;
    {
        // The archive lives in its own scope because its destructor writes out the buffer;
        // rewinding the file earlier would leave the loading page with too little data.
        CArchive out(&memory, CArchive::store);
        view->SerializePageState(out);
    }
    view->DestroyWindow();
    CViewInfo* loaded = MakeInfoPage(0, 0);
    memory.SeekToBegin();
    CArchive in(&memory, CArchive::load);
    loaded->SerializePageState(in);
    EXPECT_EQ(loaded->GetWebMode(), 1);
    EXPECT_EQ(loaded->GetDisplayFlag(), 0);
    loaded->DestroyWindow();
}

TEST_F(InfoPageTest, ADraggedAddressOpensInTheBrowser) {
    CViewInfo* view = MakeInfoPage(0, 0);
    PageOpenParam record;
    record.Reset();
    record.SetName("http://127.0.0.1:9/dragged");
    EXPECT_EQ(view->OnCompileDragData(4107, reinterpret_cast<LPARAM>(&record)), 1);
    // This has to be an ASSERT, as back() on an empty list is undefined.
    ASSERT_FALSE(Navigations().empty());
    EXPECT_EQ(Navigations().back(), "http://127.0.0.1:9/dragged");
    // A null record is refused with 0 instead of being read.
    EXPECT_EQ(view->OnCompileDragData(4107, 0), 0);
    view->DestroyWindow();
}

// The first entry is trimmed and its %s filled with the code, so it opens in the browser and
// nothing is asked. The second is an address without %s and the third a path; both lead to one
// request of the same type.
TEST_F(InfoPageTest, TheProvidersCompanyEntryIsAnAddressOrARequest) {
    KnowStock("600000", "浦发银行");
    SetInfoProvider("演示资讯", FALSE);
    const CString infopath = GetUserPath(kUserPathSettings, 0) + "infopath.ini";
    const CString key = "%sF10资讯路径";
    CString marketKey;
    marketKey.Format(key, GetInfoMarketName(0x1101).GetString());
    struct Case {
        const char* value;
        const char* navigated;
        WORD requested;
    };
    for (const Case& c : {Case{" http://127.0.0.1:9/f10/%s.htm ", "http://127.0.0.1:9/f10/600000.htm", 0},
                          Case{"http://127.0.0.1:9/f10/fixed.htm", nullptr, kInfoIndexRequest2},
                          Case{"F10;上海;公司;infopath.ini", nullptr, kInfoIndexRequest2}}) {
        // The entry is rewritten under the same key for each case, and it must be there before
        // SendRequests, which reads it from the file.
        WriteIniString("演示资讯", marketKey, c.value, infopath);
        CViewInfo* view = InfoPageOnTheStock(CViewInfo::kCompanyInfo);
        // Clearing the list here means that the counts below cover this one call.
        frame->requests.clear();
        const size_t before = Navigations().size();
        view->SendRequests();
        if (c.navigated != nullptr) {
            ASSERT_EQ(Navigations().size(), before + 1) << c.value;
            EXPECT_EQ(Navigations().back(), c.navigated);
            EXPECT_EQ(view->GetStoredAddress(), CString(c.navigated));
            EXPECT_TRUE(frame->requests.empty()) << c.value;
        } else {
            ASSERT_EQ(frame->requests.size(), 1u) << c.value;
            EXPECT_EQ(TypeOf(frame->requests[0]), c.requested);
            EXPECT_EQ(view->GetTitle(), CString("浦发银行")) << "the instrument titles a text page";
        }
        view->DestroyWindow();
    }
}

// A company page whose answer was plain text has its text view: each time the page asks again (the
// frame refreshing it, another instrument) it names the view after the instrument. The view read the
// title the page gave it the wrong way and crashed on the second ask.
TEST_F(InfoPageTest, APlainTextCompanyPageAskedAgainNamesItsTextViewTheInstrumentsTitle) {
    KnowStock("600000", "浦发银行");
    UseDemoProviderWithShanghaiCompanyPath();
    CViewInfo* view = InfoPageOnTheStock(CViewInfo::kCompanyInfo);
    StockLinkParam record = *view->GetPageRecord();
    view->SetPageRecord(&record);
    view->SendRequests();
    // This gives the page its text view, so the second ask below meets a view that has to be told
    // the title, through TellTextViewTitle in MakeAsk.
    view->ShowInfoText("公司概况\r\n主营业务\r\n", 0, nullptr);
    ASSERT_NE(view->GetTextCtrl(), nullptr);
    frame->requests.clear();

    view->SendRequests();
    ASSERT_EQ(frame->requests.size(), 1u) << "asked again";
    EXPECT_EQ(TypeOf(frame->requests[0]), kInfoIndexRequest2);
    EXPECT_EQ(view->GetTextCtrl()->GetTitle(), CString("浦发银行"));
}

// Page ids count through the sections, passing over entries without a value: 28514 is 一, 28515 is
// 二 because 空 is empty, and 28516 is 三 in the next section. No entry is left for 28517, and 28513
// lies before the first user page, so neither opens nor asks anything.
TEST_F(InfoPageTest, UserPagesCountOnlyEntriesWithAValue) {
    KnowStock("600000", "浦发银行");
    platform::testing::WriteTestFile("Setting\\userdefinfo.ini", "[甲]\n"
                                                                 "一=1,http://127.0.0.1:9/one\n"
                                                                 "空=\n"
                                                                 "二=0,用户;路径\n"
                                                                 "[乙]\n"
                                                                 "三=1,http://127.0.0.1:9/three\n");
    struct Case {
        LONG pageId;
        const char* navigated;
        WORD requested;
    };
    for (const Case& c :
         {Case{28514, "http://127.0.0.1:9/one", 0}, Case{28515, nullptr, kInfoUserFileRequest},
          Case{28516, "http://127.0.0.1:9/three", 0}, Case{28517, nullptr, 0}, Case{28513, nullptr, 0}}) {
        CViewInfo* view = InfoPageOnTheStock(c.pageId);
        frame->requests.clear();
        const size_t before = Navigations().size();
        view->SendRequests();
        if (c.navigated != nullptr) {
            ASSERT_EQ(Navigations().size(), before + 1) << c.pageId;
            EXPECT_EQ(Navigations().back(), c.navigated);
        } else {
            EXPECT_EQ(Navigations().size(), before) << c.pageId;
        }
        ASSERT_EQ(frame->requests.size(), c.requested != 0 ? 1u : 0u) << c.pageId;
        if (c.requested != 0) {
            EXPECT_EQ(TypeOf(frame->requests[0]), c.requested);
            const char* path = reinterpret_cast<const char*>(frame->requests[0].data() + kInfoPathOffset);
            // The path sits in a field of fixed width that a long path could fill, so the length
            // is bounded. The leading "0," of the entry has been split off and is not sent.
            EXPECT_EQ(std::string(path, strnlen(path, kInfoPathWidth)), "用户;路径");
        }
        view->DestroyWindow();
    }
}

TEST_F(InfoPageTest, ACodeChangeKeepsWebPagesAndAsksForCompanyInformationElsewhere) {
    KnowStock("600000", "浦发银行");
    UseDemoProviderWithShanghaiCompanyPath();
    CViewInfo* web = MakeInfoPage(CViewInfo::kWebTypeCode, kBrowserTabCommand);
    // The flag 1 would ask at once on another page. The web page returns 0 before that and keeps
    // its id.
    EXPECT_EQ(web->SetCode(&stock, 1, nullptr, nullptr), 0);
    EXPECT_EQ(web->GetPageRecord()->flags, kBrowserTabCommand);
    // 30000 is neither of the two web page ids, so SetCode replaces it with the company page.
    CViewInfo* other = MakeInfoPage(0, 30000);
    frame->requests.clear();
    EXPECT_EQ(other->SetCode(&stock, 1, nullptr, nullptr), 1);
    EXPECT_EQ(other->GetPageRecord()->flags, CViewInfo::kCompanyInfo);
    ASSERT_EQ(frame->requests.size(), 1u) << "asked at once";
    EXPECT_EQ(TypeOf(frame->requests[0]), kInfoIndexRequest2);
    web->DestroyWindow();
    other->DestroyWindow();
}

// The lines may end in CR LF or in LF alone, and both come back from the text view as a single CR.
// An address the server does not serve and a file: address, which is not fetched, both show the
// same text saying there is none.
TEST_F(InfoPageTest, AnAddressTextIsFetchedLineByLineOrSaysThereIsNone) {
    peers::HttpPeer server;
    peers::HttpReply reply;
    reply.body = "公司概况\r\n主营业务\n";
    server.Serve("/f10.txt", reply);
    CViewInfo* view = MakeInfoPage(0, 0);
    struct Case {
        std::string address;
        const char* shown;
    };
    for (const Case& c : {Case{server.Url("/f10.txt"), "公司概况\r主营业务\r"},
                          Case{server.Url("/none"), "\n\n暂无"}, Case{"file:///etc/passwd", "\n\n暂无"}}) {
        view->ShowAddressText(c.address.c_str());
        CString shown;
        view->GetDisplayedText(shown, nullptr);
        EXPECT_EQ(shown, CString(c.shown)) << c.address;
        // The text view made for the first text fills the page at once.
        CRect draw, placed;
        view->GetDrawRect(&draw);
        view->GetTextCtrl()->GetWindowRect(&placed);
        // GetWindowRect answers in screen coordinates while the draw rectangle is the page's own,
        // so one has to be converted before they are compared.
        view->ScreenToClient(&placed);
        EXPECT_EQ(placed, draw) << c.address;
    }
    view->DestroyWindow();
}

} // namespace
