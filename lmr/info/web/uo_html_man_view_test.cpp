// The tabbed web page in a page frame of the program's main window: its browser tab, the address
// bar and box, its menus, the favourites, the page file and the text-page links.
#include "lmr/info/web/uo_html_man_view.h"

#include "lmr/info/web/favourites_menu.h"
#include "lmr/info/web/ie_relation_str_set_dlg.h"
#include "lmr/info/web/uo_dialog_fav_his.h"
#include "lmr/info/web/uo_ie_view.h"
#include "lmr/info/web/web_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/user_path.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/window_api.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace web_testing;

class HtmlManViewTest : public WebViewTest {
protected:
    void TearDown() override {
        AfxGetApp()->WriteProfileInt("ZovViewTab", "ActiveNewWnd", 1);
        WebViewTest::TearDown();
    }
    CUOHtmlManView* MakeView(CWnd* parent, const CRect& rect = CRect(0, 0, 500, 400)) {
        auto* view = MakeChild<CUOHtmlManView>(parent, rect, 0xE900);
        view->OnInitialUpdate();
        RunUntilIdle();
        return view;
    }
    // A tab manager in the page frame, holding tabbed web pages behind its own tabs.
    CUOTabManagerView* MakeHolder() {
        return MakeChild<CUOTabManagerView>(frame, CRect(0, 0, 500, 400), 0xE901);
    }
    static CUOHtmlManView* AddToHolder(CUOTabManagerView* holder) {
        auto* view = dynamic_cast<CUOHtmlManView*>(holder->AddChildView(RUNTIME_CLASS(CUOHtmlManView)));
        if (view != nullptr)
            holder->AddTabItem("网页", view, -1, 1, 11);
        return view;
    }
    static CZovCoolTab& Tabs(CUOTabManagerView* view) { return *view->GetCoolTab(); }
    static std::string TabText(CUOTabManagerView* view, int index) {
        const ZovTCItem* item = Tabs(view).GetTCItem(index);
        return item != nullptr ? std::string(item->text) : std::string("(none)");
    }
    static platform::HeadlessWebView* Browser(CUOHtmlManView* view) {
        return view->GetHtmlView() != nullptr ? platform::AsHeadless(view->GetHtmlView()->GetWebView())
                                              : nullptr;
    }
    static int Navigations(CUOHtmlManView* view) {
        const auto& calls = Browser(view)->Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("Navigate ", 0) == 0;
        }));
    }
    static std::string Page(const char* name, const char* title) {
        return WriteTestFile(std::string("SelfMenu\\") + name, std::string("<html><head><title>") + title +
                                                                   "</title></head><body></body></html>");
    }
    // The commands of the next pop-up menu's rows (0 a separator, -1 a pop-up); then the command
    // chosen.
    static void ReadNextMenu(platform::testing::ModalAnswers& answers, std::vector<int>* rows,
                             INT_PTR chosen = 0) {
        answers.Act(
            platform::ModalKind::Menu,
            [rows](HWND popup) {
                CMenu* menu =
                    CMenu::FromHandle(reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0)));
                for (UINT i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i)
                    rows->push_back(static_cast<int>(menu->GetMenuItemID(static_cast<int>(i))));
            },
            chosen);
    }
};

TEST_F(HtmlManViewTest, TheFirstAddressMakesOneWaitingTabAndTheSameAddressIsNotLoadedAgain) {
    CUOHtmlManView* view = MakeView(frame);
    EXPECT_EQ(view->GetHtmlView(), nullptr);
    EXPECT_EQ(view->GetCurrentUrl(), "");
    view->SendMessage(WM_USER + 20, 1, 0);
    ASSERT_NE(view->GetHtmlView(), nullptr);
    EXPECT_EQ(TabText(view, 0), "请稍候……");
    const std::string page = Page("first.htm", "第一页");
    view->OpenUrlInTab(page.c_str());
    RunUntilIdle();
    EXPECT_EQ(Tabs(view).GetItemCount(), 1) << "the waiting tab takes the page";
    EXPECT_EQ(TabText(view, 0), "第一页");
    EXPECT_FALSE(view->GetHtmlView()->GetOffline()) << "the browser tab's pages are not refused";
    EXPECT_TRUE(Browser(view)->Silent());
    EXPECT_EQ(Navigations(view), 1);
    std::string upper = page;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    view->OpenUrlInTab(upper.c_str());
    view->OpenUrlInTab("");
    RunUntilIdle();
    EXPECT_EQ(Navigations(view), 1) << "the address shown, in any letter case, or none, loads nothing";
    EXPECT_EQ(Tabs(view).GetItemCount(), 1);
    view->NavigateInTab(page.c_str());
    EXPECT_EQ(Navigations(view), 2) << "navigating in the tab always loads";
    std::vector<std::string> tips;
    ServiceSet services;
    services.Fill(GetSettingsHooks().showDataTip, [&](int, int, const CString& title, const CString& text, int, int) {
        tips.push_back(std::string(title) + ":" + std::string(text));
    });
    // The bar tells of the pointer resting on its tab.
    TabNotifyInfo hover{kTabNotifyHover, &Tabs(view)};
    auto rest = [&] { return view->OnChangeActiveTab(reinterpret_cast<WPARAM>(Tabs(view).GetTCItem(0)), &hover); };
    EXPECT_EQ(rest(), 0) << "a whole title needs no tip";
    view->GetHtmlView()->OnTitleChange("一个标题非常长的网页的名字超过二十个字节");
    EXPECT_EQ(TabText(view, 0), "一个标题非常长的网页...");
    EXPECT_EQ(rest(), 1);
    EXPECT_EQ(tips, (std::vector<std::string>{"提示:一个标题非常长的网页的名字超过二十个字节"}))
        << "a title cut short shows whole as a tip";
}

// A browser view that asks for the sunken edge of a plain view.
class EdgedBrowser : public CUOIEView {
    DECLARE_DYNCREATE(EdgedBrowser)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        return CUOIEView::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(EdgedBrowser, CUOIEView)

TEST_F(HtmlManViewTest, ABrowserATabManagerMakesIsQuietAndWithoutASunkenEdge) {
    CUOTabManagerView* holder = MakeHolder();
    auto* browser = dynamic_cast<CUOIEView*>(holder->AddChildView(RUNTIME_CLASS(EdgedBrowser)));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    platform::HeadlessWebView* web = platform::AsHeadless(browser->GetWebView());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->Silent()) << "script errors of outside pages show no dialogs";
}

TEST_F(HtmlManViewTest, WithoutActivateTheNewestANewTabLeavesTheCurrentTabCurrent) {
    AfxGetApp()->WriteProfileInt("ZovViewTab", "ActiveNewWnd", 0);
    CUOHtmlManView* view = MakeView(frame);
    ASSERT_FALSE(view->AlwaysActivatesNewest());
    view->OpenUrlInTab(Page("a.htm", "甲").c_str());
    CUOIEView* first = view->GetHtmlView();
    ASSERT_NE(first, nullptr);
    view->SendMessage(WM_USER + 20, 0, 0);
    EXPECT_EQ(Tabs(view).GetItemCount(), 2);
    EXPECT_EQ(Tabs(view).GetCurSel(), 0);
    EXPECT_EQ(view->GetHtmlView(), first);
    const LRESULT made = view->SendMessage(WM_USER + 20, 1, 0);
    EXPECT_EQ(Tabs(view).GetItemCount(), 3);
    EXPECT_EQ(Tabs(view).GetCurSel(), 2);
    EXPECT_EQ(reinterpret_cast<HWND>(made), view->GetHtmlView()->m_hWnd) << "the answer is the new tab";
}

TEST_F(HtmlManViewTest, TheAddressBarTakesThirtyPixelsAndTheBrowserTheRestTwoPixelsWider) {
    CUOHtmlManView* view = MakeView(frame, CRect(0, 0, 500, 400));
    view->OpenUrlInTab(Page("a.htm", "甲").c_str());
    view->SetPageRect(RECT{}, -1);
    CRect content;
    view->GetContentRect(&content);
    CRect bar;
    view->GetAddressBar()->GetWindowRect(&bar);
    view->ScreenToClient(&bar);
    EXPECT_EQ(bar, CRect(0, content.top, content.right, content.top + 30));
    CRect browser;
    view->GetHtmlView()->GetWindowRect(&browser);
    view->ScreenToClient(&browser);
    EXPECT_EQ(browser, CRect(0, 30, content.Width() + 2, content.Height()));
    view->SetHeaderSource(nullptr);
    EXPECT_EQ(view->GetAddressBar(), nullptr);
    view->GetHtmlView()->GetWindowRect(&browser);
    view->ScreenToClient(&browser);
    EXPECT_EQ(browser.top, 0) << "without the address bar the browser starts at the top";
}

TEST_F(HtmlManViewTest, TheAddressBoxFollowsThePageButNotTheDefaultPageAndTheTemplateTakesTheSearchText) {
    CUOHtmlManView* view = MakeView(frame);
    auto boxText = [&] {
        CString box;
        view->GetAddressBar()->GetAddressBox().GetWindowText(box);
        return std::string(box);
    };
    view->UpdateAddressText("http://127.0.0.1/q?code=600000&x=1");
    EXPECT_EQ(boxText(), "http://127.0.0.1/q?code=600000&x=1");
    EXPECT_EQ(view->GetAssociationTemplate(), "") << "no template to rebuild";
    CString defaultPage = GetUserPath(4, 0) + "default.htm";
    defaultPage.Replace(" ", "%20");
    view->UpdateAddressText(defaultPage);
    EXPECT_EQ(boxText(), "http://127.0.0.1/q?code=600000&x=1") << "the local default page is not shown";
    view->SetAssociation("行情", "http://127.0.0.1/old?%s");
    view->GetPageRecord()->SetName("600000");
    view->UpdateAddressText("http://127.0.0.1/q?code=600000&x=1");
    EXPECT_EQ(view->GetAssociationTemplate(), "http://127.0.0.1/q?code=%s&x=1");
    view->UpdateAddressText("http://127.0.0.1/other");
    EXPECT_EQ(view->GetAssociationTemplate(), "http://127.0.0.1/q?code=%s&x=1")
        << "an address without the search text keeps the template";
}

TEST_F(HtmlManViewTest, TheTypedAddressOpensFromTheGoButtonAndFromItsCommand) {
    CUOHtmlManView* view = MakeView(frame);
    CComboBoxExAddress& box = view->GetAddressBar()->GetAddressBox();
    const std::string first = Page("a.htm", "甲");
    box.SetWindowText(first.c_str());
    view->GetAddressBar()->SendMessage(WM_COMMAND, CDialogBarIE::kGoButtonId, 0);
    RunUntilIdle();
    EXPECT_EQ(view->GetCurrentUrl(), CString(first.c_str()));
    const std::string second = Page("b.htm", "乙");
    box.SetWindowText(second.c_str());
    view->SendMessage(WM_COMMAND, CUOHtmlManView::kGoToAddressCommand, 0);
    RunUntilIdle();
    EXPECT_EQ(view->GetCurrentUrl(), CString(second.c_str()));
    box.SetWindowText("");
    view->SendMessage(WM_COMMAND, CUOHtmlManView::kGoToAddressCommand, 0);
    EXPECT_EQ(view->GetCurrentUrl(), CString(second.c_str())) << "an empty box opens nothing";
    view->SendMessage(WM_COMMAND, CUOIEView::kBackCommand, 0);
    RunUntilIdle();
    EXPECT_EQ(view->GetCurrentUrl(), CString(first.c_str())) << "the page's back command reaches its browser";
}

TEST_F(HtmlManViewTest, TheBrowserMenuHasThirteenRowsAndTheCloseRowOnlyWithATabBar) {
    CUOHtmlManView* view = MakeView(frame);
    {
        platform::testing::ModalAnswers answers;
        EXPECT_EQ(view->ShowBrowserMenu(), 0);
        EXPECT_TRUE(answers.Requests().empty()) << "no menu without a browser tab";
    }
    view->OpenUrlInTab(Page("a.htm", "甲").c_str());
    for (const bool tabBar : {false, true}) {
        if (tabBar)
            view->AddState(CUOHtmlManView::kStyleTabBarShown, FALSE);
        platform::testing::ModalAnswers answers;
        std::vector<int> rows;
        ReadNextMenu(answers, &rows);
        view->ShowBrowserMenu();
        const std::vector<int> expected = {1, 2, 0, 3, 4, 0, 17, 6, 7, 0, -1, 0, 16};
        std::vector<int> withTabBar = expected;
        withTabBar.insert(withTabBar.end(), {0, 10});
        EXPECT_EQ(rows, tabBar ? withTabBar : expected);
    }
}

TEST_F(HtmlManViewTest, FontSizesZoomTheBrowserAndTheFlagIsToggledAndStored) {
    CUOHtmlManView* view = MakeView(frame);
    view->OpenUrlInTab(Page("a.htm", "甲").c_str());
    {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Menu, CUOHtmlManView::kLargestFontCommand);
        EXPECT_EQ(view->ShowBrowserMenu(), 1);
    }
    EXPECT_EQ(ZoomLevelOfFactor(Browser(view)->Zoom()), 4);
    {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Menu, 16);
        EXPECT_EQ(view->ShowBrowserMenu(), 1);
    }
    EXPECT_FALSE(view->AlwaysActivatesNewest());
    EXPECT_EQ(AfxGetApp()->GetProfileInt("ZovViewTab", "ActiveNewWnd", 1), 0);
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(ZoomLevelOfFactor(ZoomFactorOfLevel(level)), level);
}

TEST_F(HtmlManViewTest, FavouritesAreSubFoldersFirstThenLinksByNameAndEmptyFoldersAreDropped) {
    const std::string root = "Favs\\";
    WriteTestFile(root + "b.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/b\r\n");
    WriteTestFile(root + "A.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/a\r\n");
    WriteTestFile(root + "notes.txt", "x");
    WriteTestFile(root + "z\\c.url", "[InternetShortcut]\r\nURL=http://127.0.0.1/c\r\n");
    WriteTestFile(root + "e\\readme.txt", "x");
    CMenu menu;
    menu.CreatePopupMenu();
    CStringArray urls;
    const CString folder = GetAppPath() + "Favs";
    EXPECT_EQ(BuildFavoritesMenu(folder, 0, &menu, &urls), 3);
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "z");
    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(0), 3u);
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "A");
    EXPECT_EQ(menu.GetMenuItemID(1), 1u);
    EXPECT_EQ(menu.GetMenuItemID(2), 2u);
    ASSERT_EQ(urls.GetSize(), 3);
    EXPECT_EQ(urls[0], "http://127.0.0.1/a");
    EXPECT_EQ(urls[1], "http://127.0.0.1/b");
    EXPECT_EQ(urls[2], "http://127.0.0.1/c");
}

TEST_F(HtmlManViewTest, AddingTheShownPageWritesALinkTheFavouritesMenuOpens) {
    CUOHtmlManView* view = MakeView(frame);
    const std::string page = Page("a.htm", "甲页");
    view->OpenUrlInTab(page.c_str());
    RunUntilIdle();
    view->SendMessage(WM_COMMAND, CUOHtmlManView::kAddFavouriteCommand, 0);
    const CString link = UserFavouritesFolder() + "甲页.url";
    EXPECT_EQ(ReadInternetShortcutUrl(link), CString(page.c_str()));
    view->OpenUrlInTab(Page("b.htm", "乙").c_str());
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::Menu, 1);
    view->SendMessage(WM_COMMAND, CUOHtmlManView::kFavouritesMenuCommand, 0);
    EXPECT_EQ(view->GetCurrentUrl(), CString(page.c_str()));
}

TEST_F(HtmlManViewTest, TheFavouritesWindowsOrganiserOpensTheFavouritesFolderOnTheDesktop) {
    CUOHtmlManView* view = MakeView(frame);
    platform::testing::ShellOpenRecorder shell;
    view->SendMessage(WM_COMMAND, CUOHtmlManView::kFavouritesWindowCommand, 0);
    RunUntilIdle();
    const HWND window = ::FindWindow(nullptr, "收藏夹");
    ASSERT_NE(window, nullptr);
    const HWND organise = ::GetDlgItem(window, CUODialogFavHis::kOrganiseButton);
    ASSERT_NE(organise, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(organise));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, CUODialogFavHis::kOptionsButton)));
    ::SendMessage(organise, BM_CLICK, 0, 0);
    RunUntilIdle();
    ASSERT_EQ(shell.Opened().size(), 1u);
    EXPECT_TRUE(std::filesystem::equivalent(
        shell.Opened()[0], platform::NativePath(static_cast<LPCSTR>(UserFavouritesFolder()))))
        << shell.Opened()[0];
    ::SendMessage(window, WM_CLOSE, 0, 0);
    RunUntilIdle();
}

TEST_F(HtmlManViewTest, APageFileKeepsTheAddressAndTheAssociationAsTheTabText) {
    CUOTabManagerView* holder = MakeHolder();
    CUOHtmlManView* stored = AddToHolder(holder);
    ASSERT_NE(stored, nullptr);
    const std::string page = Page("a.htm", "甲");
    stored->OpenUrlInTab(page.c_str());
    stored->SetAssociation("关联", "http://127.0.0.1/q?%s");
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        stored->SerializePageState(ar);
        ar.Close();
    }
    holder->RemoveTab(0);
    CUOHtmlManView* loaded = AddToHolder(holder);
    ASSERT_NE(loaded, nullptr);
    memory.SeekToBegin();
    {
        CArchive ar(&memory, CArchive::load);
        loaded->SerializePageState(ar);
    }
    EXPECT_EQ(loaded->GetCurrentUrl(), CString(page.c_str()));
    EXPECT_EQ(loaded->GetAssociationText(), "关联");
    EXPECT_EQ(loaded->GetAssociationTemplate(), "http://127.0.0.1/q?%s");
    EXPECT_EQ(TabText(holder, 0), "关联");
}

TEST_F(HtmlManViewTest, ATextPageLinkDownloadsIntoOutTxtAndShowsTheFile) {
    peers::HttpPeer peer;
    peer.Serve("/note.txt", peers::HttpReply::Page("公告正文"));
    peer.Serve("/empty.txt", peers::HttpReply::Page("  \r\n"));
    CUOHtmlManView* view = MakeView(frame);
    view->OpenUrlInTab(Page("a.htm", "甲").c_str());
    const CString before = view->GetCurrentUrl();
    auto click = [&](const std::string& address) {
        return view->SendMessage(messages::HtmlClickUrlMessage(), 0,
                                 reinterpret_cast<LPARAM>(address.c_str()));
    };
    EXPECT_EQ(click("UOINFOUOURL&t"), 1) << "a marker at the start downloads nothing";
    EXPECT_EQ(click(peer.Url("/note.txt") + "?UOINFOUOURL"), 0) << "one piece only";
    EXPECT_EQ(click(peer.Url("/empty.txt") + "&UOINFOUOURL&e"), 0) << "an empty text is not shown";
    EXPECT_EQ(view->GetCurrentUrl(), before);
    EXPECT_EQ(click(peer.Url("/note.txt") + "&UOINFOUOURL&t"), 1);
    const CString file = GetUserPath(4, 0) + "OutTxt\\t.txt";
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(file))), "公告正文");
    EXPECT_EQ(view->GetCurrentUrl(), "file:\\" + file);
    EXPECT_EQ(view->SendMessage(messages::HtmlClickUrlMessage(), 0, 0), 1);
}

TEST_F(HtmlManViewTest, ACloseRequestClosesTheTabAndTheLastOneComesBackBlank) {
    CUOHtmlManView* view = MakeView(frame);
    view->OpenUrlInTab(Page("a.htm", "甲").c_str());
    view->SendMessage(WM_USER + 20, 1, 0);
    ASSERT_EQ(Tabs(view).GetItemCount(), 2);
    view->SendMessage(messages::HtmlClickUrlMessage(), messages::HtmlClickUrlMessage(), 0);
    EXPECT_EQ(Tabs(view).GetItemCount(), 1);
    view->SendMessage(messages::HtmlClickUrlMessage(), messages::HtmlClickUrlMessage(), 0);
    ASSERT_EQ(Tabs(view).GetItemCount(), 1) << "the last tab is replaced by a fresh one";
    ASSERT_NE(view->GetHtmlView(), nullptr);
    EXPECT_EQ(view->GetCurrentUrl(), "about:blank");
}

TEST_F(HtmlManViewTest, TheTabBarMenuSetsTheAssociationAsTheTabText) {
    CUOTabManagerView* holder = MakeHolder();
    CUOHtmlManView* view = AddToHolder(holder);
    ASSERT_NE(view, nullptr);
    platform::testing::ModalAnswers answers;
    std::vector<int> rows;
    ReadNextMenu(answers, &rows, CUOHtmlManView::kAssociationCommand);
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND dialog) {
            ::SetWindowText(::GetDlgItem(dialog, CUOIERelationStrSetDlg::kNameBox), "深圳");
            ::SetWindowText(::GetDlgItem(dialog, CUOIERelationStrSetDlg::kTextEdit), "http://127.0.0.1/s?%s");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CUOIERelationStrSetDlg::kTemplateId);
    view->SendMessage(WM_COMMAND, CUOHtmlManView::kTabBarMenuCommand, 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), static_cast<int>(CUOHtmlManView::kAssociationCommand));
    EXPECT_EQ(view->GetAssociationText(), "深圳");
    EXPECT_EQ(view->GetAssociationTemplate(), "http://127.0.0.1/s?%s");
    EXPECT_EQ(TabText(holder, 0), "深圳");
}

TEST_F(HtmlManViewTest, ABrowserTabWithTheFocusHandsThePageCommandsToThePageThatHoldsItsBrowserPage) {
    CUOTabManagerView* holder = MakeHolder();
    CUOHtmlManView* inner = AddToHolder(holder);
    ASSERT_NE(inner, nullptr);
    inner->OpenUrlInTab(Page("a.htm", "甲").c_str());
    ASSERT_NE(inner->GetHtmlView(), nullptr);
    frame->SetActiveViewRaw(inner->GetHtmlView());
    EXPECT_EQ(frame->GetCurrentView(), holder);

    // A browser page straight in the frame has no page around it: it takes the commands itself.
    CUOHtmlManView* alone = MakeView(frame);
    alone->OpenUrlInTab(Page("b.htm", "乙").c_str());
    ASSERT_NE(alone->GetHtmlView(), nullptr);
    frame->SetActiveViewRaw(alone->GetHtmlView());
    EXPECT_EQ(frame->GetCurrentView(), alone);
}

} // namespace
