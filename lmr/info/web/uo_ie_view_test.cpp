/*
 * Runs CUOIEView on a headless browser page inside a tabbed parent window that records what the
 * view tells it. The tests inject navigations, call the view's event handlers or pass key and
 * mouse messages to PreTranslateMessage, then compare the page's location, the recorded calls or
 * the windows that opened. Files and profile entries a test needs are written before the
 * navigation that depends on them.
 */
#include "lmr/info/web/uo_ie_view.h"

#include "lmr/info/web/ie_view_host.h"
#include "lmr/info/web/web_test_support.h"

#include "lmr/account/dlg_download_attach_file.h"

#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

namespace {

using namespace web_testing;

// A tabbed page that keeps what its browser view tells it.
class RecordingTabPage : public CWnd, public CIEViewHost {
public:
    void SetViewCaption(CUOIEView*, LPCSTR caption) override { captions.push_back(caption); }
    void ShowViewAddress(CUOIEView*, LPCSTR address) override { addresses.push_back(address); }
    void ArrangeViews() override { ++arranged; }
    void ShowTabMenu() override { ++tabMenus; }
    void CloseViewTab() override { ++closed; }
    void OnViewEscape() override { ++escapes; }
    // The click message is recorded and still passed on to CWnd, while a request for a new tab is
    // answered here with the window of newTab, or null when a test has set none.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::HtmlClickUrlMessage())
            clicks.emplace_back(wParam, lParam);
        if (message == kNewBrowserTabMessage)
            return reinterpret_cast<LRESULT>(newTab != nullptr ? newTab->m_hWnd : nullptr);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> captions;
    std::vector<std::string> addresses;
    std::vector<std::pair<WPARAM, LPARAM>> clicks;
    int arranged = 0;
    int tabMenus = 0;
    int closed = 0;
    int escapes = 0;
    CUOIEView* newTab = nullptr;
};

class UOIEViewTest : public WebViewTest {
protected:
    // The tab window must exist before MakeView, which creates the view as its child.
    void SetUp() override {
        WebViewTest::SetUp();
        tabs.Create(nullptr, "tabs", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), frame, 100);
        view = MakeView();
    }
    // A second call gives another view with the same place and id; the Ctrl+N test uses one as its
    // new tab.
    CUOIEView* MakeView() { return MakeChild<CUOIEView>(&tabs, CRect(0, 0, 400, 300), 0xE900); }
    platform::HeadlessWebView* Page(CUOIEView* of = nullptr) {
        return platform::AsHeadless((of != nullptr ? of : view)->GetWebView());
    }
    RecordingTabPage tabs;
    CUOIEView* view = nullptr;
};

// The word is tried once in the fragment with mixed case and once in the query. The view answers
// with a click message that carries its own message number as wParam and 0 as lParam.
TEST_F(UOIEViewTest, CloseWindowInAnyCaseAnywhereInTheAddressClosesTheTab) {
    view->Navigate2(OwnPage("").c_str());
    for (const char* address : {"http://127.0.0.1/x#cLoSeWiNdOw", "http://127.0.0.1/p?closewindow=1"}) {
        // Cleared for each address, so that the count of one below belongs to this address alone.
        tabs.clicks.clear();
        Page()->InjectNavigation({address, "", true, false});
        // Pending messages run first, so the count holds whether the view sends or posts its
        // message.
        RunUntilIdle();
        ASSERT_EQ(tabs.clicks.size(), 1u) << address;
        EXPECT_EQ(tabs.clicks[0].first, messages::HtmlClickUrlMessage());
        EXPECT_EQ(tabs.clicks[0].second, 0);
    }
}

// The three addresses differ only in their last letter: listed.htm has value 1, listed.htmx value
// 0 and listed.htmy no entry. A filter that matched prefixes, or took a bare entry as a ban, would
// fail here.
TEST_F(UOIEViewTest, TheAddressFilterCancelsOnlyAnAddressListedWithANonZeroValue) {
    const std::string page = OwnPage("");
    const std::string listed = WriteTestFile("SelfMenu\\listed.htm", "<html><body></body></html>");
    // Both variants exist as files, so a navigation the filter lets through has a page to land on.
    WriteTestFile("SelfMenu\\listed.htmx", "<html><body></body></html>");
    WriteTestFile("SelfMenu\\listed.htmy", "<html><body></body></html>");
    AfxGetApp()->WriteProfileInt("过滤地址", listed.c_str(), 1);
    AfxGetApp()->WriteProfileInt("过滤地址", (listed + "x").c_str(), 0);
    struct Case {
        std::string address;
        bool cancelled;
    };
    const Case cases[] = {{listed, true}, {listed + "x", false}, {listed + "y", false}};
    for (const Case& c : cases) {
        // Back to a known page before each case: still being there after the injected navigation
        // means that it was cancelled.
        view->Navigate2(page.c_str());
        Page()->InjectNavigation({c.address, "", true, false});
        EXPECT_EQ(Page()->Location() == page, c.cancelled) << c.address;
    }
}

TEST_F(UOIEViewTest, AnAttachmentAddressLoadsNoPageAndOpensTheDownloadOnlyWithAFileName) {
    peers::HttpPeer peer;
    // The 401 makes the fetch fail, which lets the dialog of the second half close without user
    // input.
    peer.Serve("/refused", peers::HttpReply::Status(401, "Unauthorized"));
    const std::string page = OwnPage("");
    view->Navigate2(page.c_str());
    // The dialog is looked up by its window title alone.
    auto download = [] { return ::FindWindow(nullptr, "下载..."); };

    // Without an "&" there is no piece to take a file name from, so neither a dialog nor a request
    // may follow.
    Page()->InjectNavigation({peer.Url("/refused") + "?uoinfouourl", "", true, false});
    RunUntilIdle();
    EXPECT_EQ(Page()->Location(), page);
    EXPECT_EQ(download(), nullptr) << "no piece names a file";
    EXPECT_TRUE(peer.Requests().empty());

    // Split at "&", the last pieces are "y.htm" and "1", and the next-to-last one is the file
    // name. The marker word is in capitals here and in small letters above, so its case must not
    // matter.
    Page()->InjectNavigation({peer.Url("/refused") + "?UOINFOUOURL&y.htm&1", "", true, false});
    EXPECT_EQ(Page()->Location(), page);
    // Asserted rather than expected, because the label is read through this handle next.
    ASSERT_NE(download(), nullptr);
    CString name;
    CWnd::FromHandle(download())->GetDlgItemText(CDlgDownloadAttachFile::kFileNameLabel, name);
    EXPECT_STREQ(name, "y.htm") << "the next-to-last piece";
    EXPECT_TRUE(platform::testing::ServeUntil([&] { return download() == nullptr; }))
        << "the refused fetch closes the dialog";
    // The single request is the dialog's: the first address made none, and the page did not load
    // the second one itself.
    EXPECT_EQ(peer.Requests().size(), 1u);
}

// The same absent page is opened twice, before and after default.htm is written, so only that file
// can make the difference.
TEST_F(UOIEViewTest, ATransferErrorShowsTheDefaultPageWhenThereIsOne) {
    view->Navigate2(InProgramFolder("SelfMenu/absent.htm").c_str());
    RunUntilIdle();
    EXPECT_EQ(Page()->Location(), "") << "no default page: the failed page stays away";
    const std::string defaultPage = WriteTestFile("Setting\\default.htm", "<html><title>默认</title></html>");
    view->Navigate2(InProgramFolder("SelfMenu/absent.htm").c_str());
    RunUntilIdle();
    EXPECT_STREQ(Page()->Location().c_str(), CUOIEView::GetDefaultPagePath());
    EXPECT_EQ(view->GetTitle(), "默认");
}

// The limit counts bytes, not characters: 20 digits stay whole and 21 are cut to 20 plus dots.
// Eleven Chinese characters take 22 bytes in GBK, so ten of them remain.
TEST_F(UOIEViewTest, TabCaptionsAreShortenedPast20BytesAndStatusTextsFiltered) {
    view->OnTitleChange("12345678901234567890");
    view->OnTitleChange("123456789012345678901");
    view->OnTitleChange("一二三四五六七八九十一");
    EXPECT_EQ(tabs.captions, (std::vector<std::string>{"12345678901234567890", "12345678901234567890...",
                                                       "一二三四五六七八九十..."}));
    // The address comes first, so the empty text after it shows that the view clears its status
    // instead of keeping the former one.
    const std::pair<const char*, const char*> statuses[] = {{"http://127.0.0.1/a", "http://127.0.0.1/a"},
                                                            {"完毕", ""},
                                                            {"正在打开网页 x", ""},
                                                            {"一二三四五六七八九十一", ""}};
    for (const auto& [text, kept] : statuses) {
        view->OnStatusTextChange(text);
        EXPECT_STREQ(view->GetStatusText(), kept) << text;
    }
}

TEST_F(UOIEViewTest, CtrlNCopiesThePageIntoANewTabAndCtrlShiftXClosesIt) {
    const std::string page = OwnPage("");
    view->Navigate2(page.c_str());
    // Set before the key arrives, since the view asks its parent for the new tab while it handles
    // Ctrl+N.
    tabs.newTab = MakeView();
    // The messages below carry only the letter or the button; the modifiers come from the key
    // state set here.
    KeyDown(VK_CONTROL);
    MSG copy{view->m_hWnd, WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(&copy));
    EXPECT_EQ(Page(tabs.newTab)->Location(), page);
    MSG menu{view->m_hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(10, 10), 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(&menu));
    EXPECT_EQ(tabs.tabMenus, 1);
    MSG close{view->m_hWnd, WM_KEYDOWN, 'X', 0, 0, {}};
    EXPECT_FALSE(view->PreTranslateMessage(&close)) << "Ctrl+X alone is the page's";
    // The very same message now closes the tab, so Shift alone decides.
    KeyDown(VK_SHIFT);
    EXPECT_TRUE(view->PreTranslateMessage(&close));
    EXPECT_EQ(tabs.closed, 1);
    // Both keys are released so that the held state does not reach later tests.
    KeyUp(VK_SHIFT);
    KeyUp(VK_CONTROL);
}

// Both messages return TRUE, but the parent hears of one escape only; counting the release too
// would report each key press twice.
TEST_F(UOIEViewTest, EscapeReachesThePageOnlyOnKeyDownAndIsSwallowedEitherWay) {
    MSG down{view->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    MSG up{view->m_hWnd, WM_KEYUP, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(&down));
    EXPECT_TRUE(view->PreTranslateMessage(&up));
    EXPECT_EQ(tabs.escapes, 1);
}

// Here OnInitialUpdate is called explicitly, after which a navigation leaves the location empty.
// The tests that load pages do not call it.
TEST_F(UOIEViewTest, AnInitialisedViewGoesOfflineAndLoadsNothingMore) {
    view->OnInitialUpdate();
    view->Navigate2(OwnPage("").c_str());
    EXPECT_EQ(Page()->Location(), "");
}

// BASEURL wins when both entries exist. A URL under another section does not count, and a missing
// file gives an empty text like a file without an address.
TEST_F(UOIEViewTest, AShortcutFileNamesItsAddress) {
    const std::string both = WriteTestFile(
        "a.url",
        "[DEFAULT]\r\nBASEURL=http://127.0.0.1/base\r\n[InternetShortcut]\r\nURL=http://127.0.0.1/u\r\n");
    const std::string plain = WriteTestFile("b.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/u\r\n");
    const std::string none = WriteTestFile("c.url", "[Other]\r\nURL=x\r\n");
    EXPECT_STREQ(ReadInternetShortcutUrl(both.c_str()), "http://127.0.0.1/base");
    EXPECT_STREQ(ReadInternetShortcutUrl(plain.c_str()), "http://127.0.0.1/u");
    EXPECT_STREQ(ReadInternetShortcutUrl(none.c_str()), "");
    EXPECT_STREQ(ReadInternetShortcutUrl(InProgramFolder("absent.url").c_str()), "");
}

} // namespace
