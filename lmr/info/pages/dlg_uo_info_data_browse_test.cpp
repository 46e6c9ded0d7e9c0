// The floating information browser and the information search as a user meets them: favourites
// files listed with their own titles and buttons, rows deleted from the file they came from, the
// information mines of an instrument by day, the selected item asked of the server and its answer
// shown, items kept as favourites and saved as files; and searches by keyword and by date that
// write their result file and open it.
#include "lmr/info/pages/dlg_uo_info_data_browse.h"

#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/account/prompt_list_file.h"
#include "lmr/chart/framework/login_account.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/info/pages/dlg_info_search.h"
#include "lmr/info/pages/info_browser_opener.h"
#include "lmr/info/pages/info_file_nodes.h"
#include "lmr/info/pages/pages_test_support.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/publish/info_publish_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_notify_record.h"
#include "common/config/comm_notify_test_support.h"
#include "common/config/info_favourites.h"
#include "common/config/info_index_test_support.h"
#include "common/config/info_list_entry.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/data_head.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;
using platform::testing::ServeUntil;

using Browser = CDlgUOInfoDataBrowse;

// Fixture of the browser tests. A test writes a favourites file or builds a request, opens the
// floating window, then acts through window messages or public methods and checks rows, title
// line, content pane, files and the requests the frame recorded. Server replies are built by hand
// in Answer from the request that KeepLastRequest saved.
class InfoBrowserTest : public pages_testing::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The settings folder is made first so that both ini files have a place. Each entry is
        // keyed by source and list name, and its value holds an index file name, a semicolon and
        // an address pattern. InfoSearchTest lays its index files out under folders with these
        // same source and list names.
        const CString settings = GetUserPath(kUserPathSettings, 0);
        ::CreateDirectory(settings, nullptr);
        WriteIniString("上证", "公告", "gg.idx;http://127.0.0.1:9/%s", settings + "infopath.ini");
        WriteIniString("深证", "新闻", "xw.idx;http://127.0.0.1:9/%s", settings + "InfoTree.ini");
    }
    void TearDown() override {
        // The floating window outlives the call that opened it, so it is destroyed here if the
        // test opened one. The idle run afterwards handles messages still queued while the page
        // frame of PageTest exists, before the base class takes it down.
        if (Browser* browser = FloatingInfoBrowser())
            browser->DestroyWindow();
        RunUntilIdle();
        PageTest::TearDown();
    }
    static std::string FileText(const CString& path) {
        return platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(path)));
    }
    static bool ButtonEnabled(Browser* browser, UINT command) {
        return browser->ToolBar().GetToolBarCtrl().IsButtonEnabled(static_cast<int>(command)) != FALSE;
    }
    static std::vector<std::string> RowTexts(Browser* browser) {
        return platform::testing::ColumnTexts(browser->TitleList(), 0);
    }
    // A page item of the publishing system, as its lists carry it: its kind first, its form last.
    static InfoIndex PublishedItem(const char* title) {
        // Bytes 0 and 255 are overwritten in a finished record, so the title and date from
        // MakeInfoRecord stay elsewhere in it. The item goes back by value, which lets a test
        // patch further bytes, such as the flag word at 207, before it copies the item to the
        // heap.
        InfoIndex item = MakeInfoRecord(20240105, 93000, title);
        BYTE* head = reinterpret_cast<BYTE*>(&item);
        head[0] = published_item::kKind;
        head[255] = published_item::kFormHtml;
        return item;
    }
    // A request for the featured list of an information source, the records given.
    static InfoBrowseRequest FeaturedListRequest(const char* caption, const char* sourcePath,
                                                 const char* sourceName, const char* configFile,
                                                 const InfoIndexArray& list) {
        InfoBrowseRequest request;
        request.caption = caption;
        request.listName = "%s特色资讯路径";
        request.sourcePath = sourcePath;
        request.sourceName = sourceName;
        request.configFile = configFile;
        // The request holds a pointer to the caller's list, not a copy. The list has to live until
        // ShowInfoList has run with this request, so a temporary array must not be passed.
        request.indexList = &list;
        return request;
    }
    // The browser as the publishing frame opens it on the list, whose records are deleted after.
    static Browser* ShowPublishedList(InfoIndexArray& list) {
        // The records are deleted before the window is handed back. A test that then reads rows or
        // asks for an item therefore also shows that the browser works from its own copies, which
        // Row keeps by value.
        Browser* browser = ShowInfoBrowser(FeaturedListRequest("发布", "上证", "公告", "infopath.ini", list));
        DeleteInfoRecords(list);
        return browser;
    }
    static CString FavouritesFile(const char* name) { return GetFavoritesPath("") + name; }
    // A favourites file of the items, each appended as the browser would.
    static CString WriteFavourites(const char* name, const std::vector<InfoIndex>& items) {
        // The items are appended in the order given, and the tests rely on that order for the row
        // numbers. The four source texts come back joined by semicolons as the record's
        // descriptor, "%s特色资讯路径;上证;公告;infopath.ini". EXPECT is used because an ASSERT cannot stand
        // in a function that returns a value.
        const CString path = FavouritesFile(name);
        for (const InfoIndex& item : items)
            EXPECT_EQ(AppendFavourite(&item, nullptr, "%s特色资讯路径", "上证", "公告", "infopath.ini", path),
                      1);
        return path;
    }
    Browser* OpenFile(const CString& caption, const CString& path) {
        // Opening may leave messages queued, so the loop runs until idle before the window is
        // looked at. The result can be null when nothing opened, which is why the callers assert
        // on it first.
        EXPECT_TRUE(OpenFavoritesFile(caption, path));
        RunUntilIdle();
        return FloatingInfoBrowser();
    }
    // The answer of the server to the browser's last request, as the frame hands it on.
    static void Answer(Browser* browser, WORD type, const std::string& data) {
        // The packet is a 420-byte head followed by the data, with the data length as a 32-bit
        // number at 416. An answer of 82 bytes, for instance, makes a packet of 502 bytes with 82
        // stored at 416.
        std::vector<BYTE> packet(420 + data.size());
        AskDataHead head{};
        head.type = type;
        head.serial = browser->AskSerial();
        std::memcpy(packet.data(), &head, sizeof head);
        // Bytes 4 to 7 are copied back from the request after the head is written, so they win
        // over what the head put there. KeepLastRequest must have run in the same test: the saved
        // request is empty at first, and later could be one left by an earlier test.
        std::memcpy(packet.data() + 4, s_lastRequest.data() + 4, 4);
        const auto length = static_cast<int32_t>(data.size());
        std::memcpy(packet.data() + 416, &length, sizeof length);
        std::memcpy(packet.data() + 420, data.data(), data.size());
        DeliverWholePacket(*browser, packet);
    }
    static std::vector<BYTE>& lastRequest() { return s_lastRequest; }
    static CString Caption(CWnd* window) {
        CString caption;
        window->GetWindowText(caption);
        return caption;
    }
    void KeepLastRequest() {
        // Calling back() on an empty vector is undefined, so an absent request has to stop here.
        // The ASSERT leaves just this function, and callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_FALSE(frame->requests.empty());
        s_lastRequest = frame->requests.back();
    }
    // Static because Answer and lastRequest are static too. It is shared by the tests of the
    // program run and is not cleared between them.
    static inline std::vector<BYTE> s_lastRequest;
};

// Both files are opened in turn within one test, so the second pass also checks that a new list
// replaces the rows and button states of the first. Only the file that receives newly added
// favourites, 最近收藏.fav, has its add button disabled.
TEST_F(InfoBrowserTest, AFavouritesFileListsItsOwnTitlesAndTheRecentFileCannotBeAddedToItself) {
    struct Case {
        const char* file;
        bool addEnabled;
    };
    for (const Case& c : {Case{"最近收藏.fav", false}, Case{"我的.fav", true}}) {
        // The two items cover both forms of a row's text. Date 20240506 with time 93000 becomes
        // "2024年05月06日09:30:00", three blanks and the title; a record with date 0 shows its title
        // alone, with no blanks in front.
        const CString path = WriteFavourites(
            c.file, {MakeInfoRecord(20240506, 93000, "年报公告"), MakeInfoRecord(0, 0, "无日期的资讯")});
        Browser* browser = OpenFile("收藏", path);
        ASSERT_NE(browser, nullptr) << c.file;
        EXPECT_EQ(RowTexts(browser),
                  (std::vector<std::string>{"2024年05月06日09:30:00   年报公告", "无日期的资讯"}))
            << c.file;
        EXPECT_EQ(ButtonEnabled(browser, Browser::kAddToFavourites), c.addEnabled) << c.file;
        EXPECT_TRUE(ButtonEnabled(browser, Browser::kDeleteMenu)) << c.file;
        EXPECT_FALSE(ButtonEnabled(browser, Browser::kUnused)) << c.file;
        CString caption;
        browser->GetWindowText(caption);
        EXPECT_EQ(caption, CString("收藏"));
        ASSERT_NE(browser->RowEntry(0), nullptr);
        EXPECT_EQ(browser->RowEntry(0)->GetLocation(), CString("%s特色资讯路径;上证;公告;infopath.ini"));
    }
}

TEST_F(InfoBrowserTest, DeletingSelectedRowsRewritesTheFavouritesFileWithTheOthers) {
    const CString path =
        WriteFavourites("最近收藏.fav", {MakeInfoRecord(20240501, 1, "一"), MakeInfoRecord(20240502, 2, "二"),
                                         MakeInfoRecord(20240503, 3, "三")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    // The selection is set for each row, not just for row 1, because opening a list may already
    // have selected one, and a second selected row would be deleted as well.
    for (int row = 0; row < 3; ++row)
        browser->TitleList().SetItemState(row, row == 1 ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                                          LVIS_SELECTED | LVIS_FOCUSED);
    browser->DeleteSelectedRows();
    EXPECT_EQ(browser->TitleList().GetItemCount(), 2);
    // The file is a plain run of fixed-size records with no head of its own, so its size divided
    // by the record size gives the number of items left.
    EXPECT_EQ(FileText(path).size(), 2 * sizeof(InfoFavouriteRecord));
    int count = 0;
    InfoFavouriteRecord* records = ReadFavouriteRecords(count, path);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(records[0].info.szTitle, "一");
    EXPECT_STREQ(records[1].info.szTitle, "三");
    // ReadFavouriteRecords hands over an array that the caller must release with delete[]. After
    // the deletion "三" has moved up from row 2 to row 1, the place that had the focus, which is
    // why it is the title expected next.
    delete[] records;
    // The focused row's place is selected again and shows.
    EXPECT_EQ(browser->TitleLineText(), CString("  三"));
}

// Checks the order inside a deletion: the rows may leave the list only once the file has been
// rewritten. If they were dropped first, a failed write would leave the window showing less than
// the file holds.
TEST_F(InfoBrowserTest, AFailedRewriteKeepsTheList) {
    const CString path =
        WriteFavourites("只读.fav", {MakeInfoRecord(20240501, 1, "一"), MakeInfoRecord(20240502, 2, "二")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    // The file's folder is gone: the rewrite cannot make its temporary file beside it.
    InfoBrowseRequest moved;
    moved.mode = InfoBrowseRequest::kFavourites;
    const std::string bytes = FileText(path);
    // The request points into this local string, so the string must stay alive and unchanged until
    // ShowInfoList has returned. The rows come from these bytes, while a later rewrite goes to
    // sourcePath; that split lets the list show although the named folder does not exist.
    moved.records = reinterpret_cast<const BYTE*>(bytes.data());
    moved.recordCount = 2;
    moved.recordSize = sizeof(InfoFavouriteRecord);
    moved.sourcePath = GetFavoritesPath("") + "没有的文件夹\\只读.fav";
    browser->ShowInfoList(moved);
    browser->TitleList().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    browser->DeleteSelectedRows();
    EXPECT_EQ(browser->TitleList().GetItemCount(), 2);
}

TEST_F(InfoBrowserTest, DeletingAllAsksFirstAndNoKeepsTheFile) {
    const CString path = WriteFavourites("全部.fav", {MakeInfoRecord(20240501, 1, "一")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    {
        // The inner scope ends the first set of answers before the second is made, so each part
        // has its own scripted reply and the count of one request belongs to the first question
        // alone.
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDNO);
        browser->DeleteAllRows();
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].text, "是否清空所有数据?");
        // The second button, No, has to be the default, so that pressing Enter by habit does not
        // wipe the file.
        EXPECT_EQ(answers.Requests()[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    }
    EXPECT_EQ(browser->TitleList().GetItemCount(), 1);
    EXPECT_EQ(::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES, true);
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDYES);
    browser->DeleteAllRows();
    EXPECT_EQ(browser->TitleList().GetItemCount(), 0);
    // Deleting everything removes the file itself; an empty file left on disk would fail here.
    EXPECT_EQ(::GetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
}

// The groups are added oldest first and must come out newest first. The records also show both
// time forms: 143000 is written as "14:30:00", while time 0 leaves the date alone in front of the
// title.
TEST_F(InfoBrowserTest, MineDaysListNewestFirstAndAnEmptyingRequestLeavesTheColumns) {
    InfoIndexSub older;
    older.lGroupKey = 20240501;
    older.arrRecords.Add(new InfoIndex(MakeInfoRecord(20240501, 0, "旧闻")));
    InfoIndexSub newer;
    newer.lGroupKey = 20240506;
    newer.arrRecords.Add(new InfoIndex(MakeInfoRecord(20240506, 143000, "新闻")));
    InfoIndexSubArray days;
    days.Add(&older);
    days.Add(&newer);
    InfoBrowseRequest request;
    request.mineDays = &days;
    request.caption = "历史信息地雷";
    Browser* browser = ShowInfoBrowser(request);
    // The array holds the addresses of two stack objects. They are taken out once the window is
    // shown, and the rows are read after that, so the window must not depend on the array.
    days.RemoveAll();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(RowTexts(browser),
              (std::vector<std::string>{"2024年05月06日14:30:00   新闻", "2024年05月01日   旧闻"}));
    EXPECT_EQ(browser->TitleList().GetNextItem(-1, LVNI_SELECTED), 0);
    // The column count is kept from the filled list and compared after the emptying request. A
    // request of kind kEmptyOnly has to drop the rows without rebuilding or removing the header.
    const int columns = browser->TitleList().GetHeaderCtrl()->GetItemCount();
    InfoBrowseRequest empty;
    empty.mode = InfoBrowseRequest::kEmptyOnly;
    browser->ShowInfoList(empty);
    EXPECT_EQ(browser->TitleList().GetItemCount(), 0);
    EXPECT_EQ(browser->TitleList().GetHeaderCtrl()->GetItemCount(), columns);
}

TEST_F(InfoBrowserTest, TheSelectedItemIsAskedOfTheServerAndItsAnswerShows) {
    const CString path = WriteFavourites("问.fav", {MakeInfoRecord(20240506, 93000, "年报公告")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    // Opening the file may already have asked for the first row. Clearing the record first makes
    // sure that the request kept below was caused by the event sent here.
    frame->requests.clear();
    // The event carries the row's item data, which makes that row the item on show: its title
    // appears with two blanks in front and one request goes out. The same event with 0 at the end
    // of the test takes the title away again.
    browser->SendMessage(Browser::kListEvent, 21, static_cast<LPARAM>(browser->TitleList().GetItemData(0)));
    ASSERT_NO_FATAL_FAILURE(KeepLastRequest());
    WORD type = 0;
    // The request begins with its type as a 16-bit word. The answer must carry the same type, the
    // browser's current serial and the echoed bytes 4 to 7 to be matched to this item.
    std::memcpy(&type, lastRequest().data(), sizeof type);
    EXPECT_EQ(type, 1283);
    EXPECT_EQ(browser->TitleLineText(), CString("  年报公告"));
    Answer(browser, 1283, "公司年报全文");
    CString shown;
    int webMode = -1;
    browser->ContentPane()->GetDisplayedText(shown, &webMode);
    EXPECT_EQ(shown, CString("公司年报全文"));
    EXPECT_EQ(webMode, 0);
    browser->SendMessage(Browser::kListEvent, 21, 0);
    EXPECT_EQ(browser->TitleLineText(), CString(""));
}

TEST_F(InfoBrowserTest, AColumnsTitlesOnTheTreePageSelectThePushedItemOnceByItsPlace) {
    Browser* browser = nullptr;
    // The constructor creates the window and writes its address into the slot, so the value of new
    // is not needed. The embedded window is not the floating one that TearDown removes, and the
    // test therefore destroys it itself.
    new Browser(frame, &browser, nullptr, Browser::kEmbeddedTemplate, TRUE);
    ASSERT_NE(browser, nullptr);
    InfoIndexArray titles;
    for (const InfoIndex& item :
         {MakeInfoRecord(20240105, 93000, "丙 成交放大"), MakeInfoRecord(20240105, 100000, "甲 板块轮动"),
          MakeInfoRecord(20240105, 103000, "乙 资金流入")})
        titles.Add(new InfoIndex(item));
    InfoBrowseRequest column =
        FeaturedListRequest("_系统信息_-要闻", "_系统信息_", "要闻", "InfoTree.ini", titles);
    // Two wishes compete here: the request names titles[0], "丙 成交放大", while the pushed index names
    // place 1, "甲 板块轮动". The pushed index has to win, and it is reset to -1 so that it cannot
    // steer the next list.
    column.itemToSelect = titles[0];
    auto selectedTitle = [&] {
        const int selected = browser->TitleList().GetNextItem(-1, LVNI_SELECTED);
        return selected >= 0 ? std::string(browser->TitleList().GetItemText(selected, 0).GetString())
                             : std::string();
    };
    SelectedPushInfoIndex = 1;
    browser->ShowInfoList(column);
    ASSERT_EQ(browser->TitleList().GetItemCount(), 3);
    EXPECT_EQ(selectedTitle(), "甲 板块轮动") << "the pushed item's place in the server's list";
    EXPECT_EQ(SelectedPushInfoIndex, -1) << "taken once";

    // Without a pushed item waiting, another column selects its first row.
    column.sourceName = "公告";
    browser->ShowInfoList(column);
    EXPECT_EQ(selectedTitle(), "丙 成交放大");
    // The request still points at this array and at its first record, so the records can go only
    // after the second ShowInfoList. This embedded window also shows titles without a date in
    // front, although the records are dated.
    DeleteInfoRecords(titles);
    browser->DestroyWindow();
}

TEST_F(InfoBrowserTest, AWebListIsDownloadedOneAtATimeAndItsPageShowsInTheContentPane) {
    peers::HttpPeer server;
    peers::HttpReply slow = peers::HttpReply::Page("要闻一\r\n要闻二");
    // The delay keeps the first download under way while the second list is asked for. Without it
    // the first could finish early, and the second would then be fetched rightly, which would
    // break the count of one request.
    slow.delayMs = 300;
    server.Serve("/list.txt", slow);
    server.Serve("/other.txt", peers::HttpReply::Page("别的"));
    server.Serve("/gone.txt", peers::HttpReply::Status(404, "Not Found", "没有"));
    const std::string address = server.Url("/list.txt");
    InfoPopupRequest popup;
    popup.textOrWebList = address.c_str();
    popup.caption = "资讯 - 要闻";
    ASSERT_EQ(OpenInfoPopupInBrowser(popup), 1);
    Browser* browser = FloatingInfoBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_STREQ(Caption(browser), "资讯 - 要闻");
    EXPECT_TRUE(IsWebListDownloadPending());
    // A second list while the first is on its way is not fetched.
    const std::string other = server.Url("/other.txt");
    popup.textOrWebList = other.c_str();
    OpenInfoPopupInBrowser(popup);
    auto shown = [&] {
        CString text;
        browser->ContentPane()->GetDisplayedText(text, nullptr);
        return std::string(text.GetString());
    };
    ASSERT_TRUE(ServeUntil([&] { return shown().find("要闻二") != std::string::npos; }));
    EXPECT_FALSE(IsWebListDownloadPending());
    EXPECT_EQ(browser->GetDisplayState(), Browser::kWebListDisplay);
    // A single request at the server is the proof that the second list was dropped, not queued: by
    // now the first page has arrived and the pending flag is down, so a waiting one would have had
    // its chance.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");

    // A page that is not there changes nothing shown.
    const std::string gone = server.Url("/gone.txt");
    popup.textOrWebList = gone.c_str();
    OpenInfoPopupInBrowser(popup);
    ASSERT_TRUE(ServeUntil([&] { return !IsWebListDownloadPending(); }));
    // The flag can fall before the window has handled the last message of the download. The loop
    // is run once more so that a wrong change to the pane would be visible to the check below.
    RunUntilIdle();
    EXPECT_NE(shown().find("要闻二"), std::string::npos);

    // A text that is no address shows as it stands.
    popup.textOrWebList = "今日无更新";
    OpenInfoPopupInBrowser(popup);
    // No wait is needed here: text that is not an address goes straight into the pane within the
    // call and starts no download.
    EXPECT_EQ(shown(), "今日无更新");
    EXPECT_FALSE(IsWebListDownloadPending());
}

TEST_F(InfoBrowserTest, AWebListOfTheInformationTreeShowsItsPageAndTheRowsAskNothingUntilTheNextList) {
    peers::HttpPeer server;
    server.Serve("/end.htm", peers::HttpReply::Page("<p>收盘点评</p><!--NewsEnd-->"));
    server.Serve("/list.htm", peers::HttpReply::Page("<p>今日要闻</p>"));
    const CString tree = GetUserPath(kUserPathSettings, 0) + "InfoTree.ini";
    // In these entries the address stands before the semicolon, where the entries of the fixture
    // have an index file name. That is what makes the tree items web lists in this test.
    WriteIniString("网页", "收盘", CString(server.Url("/end.htm").c_str()) + ";", tree);
    WriteIniString("网页", "要闻", CString(server.Url("/list.htm").c_str()) + ";", tree);
    const ServiceHandle opener = InfoPopupOpener.Fill(&OpenInfoPopupInBrowser);
    const CString path = WriteFavourites("网页前.fav", {MakeInfoRecord(20240506, 93000, "年报公告"),
                                                        MakeInfoRecord(20240507, 93000, "季报公告")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    // The second row is selected on purpose. With row 0 selected, "left as it was" and "first row
    // selected" would look the same, and the two pages could not be told apart.
    browser->TitleList().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    RunUntilIdle();

    // "资讯树" (Ctrl+F1) shows the tree bar; a press on an item's label opens it.
    frame->SendMessage(WM_COMMAND, kInfoTreeCommand, 0);
    RunUntilIdle();
    // Taken after the loop is idle, so requests caused by the earlier selection are already
    // counted. Later checks compare against this number to see whether a selection asked the
    // server for anything.
    const size_t asked = frame->requests.size();
    CDlgToolBarInfoTree* bar = MainInfoTreeBar();
    ASSERT_NE(bar, nullptr);
    CNewsTreeCtrl* items = bar->GetInfoTree();
    ASSERT_NE(items, nullptr);
    // The pages are HTML: the content pane's browser shows the page file it wrote.
    auto shown = [&] {
        const std::vector<std::string> pages =
            pages_testing::BrowserCalls(CViewInfo::SharedBrowser(), "Navigate file://");
        return pages.empty() ? std::string() : platform::testing::ReadTestFile(pages.back());
    };
    // Opens a tree item the way a user does. The item must be made visible first, since an item
    // under a closed parent has no rectangle, and the TRUE limits the rectangle to the label. A
    // failed ASSERT in here leaves the lambda, not the test.
    auto open = [&](const char* caption, const char* text) {
        HTREEITEM item = items->FindItemByText(caption);
        ASSERT_NE(item, nullptr) << caption;
        items->EnsureVisible(item);
        CRect label;
        ASSERT_TRUE(items->GetItemRect(item, &label, TRUE));
        platform::testing::Click(items->m_hWnd, label.CenterPoint());
        EXPECT_TRUE(ServeUntil([&] { return shown().find(text) != std::string::npos; })) << caption;
        EXPECT_EQ(browser->ContentPane()->GetWebMode(), 1);
    };
    auto selected = [&] { return browser->TitleList().GetNextItem(-1, LVNI_SELECTED); };

    // A page that ends the news leaves the selection as it was.
    open("收盘", "收盘点评");
    EXPECT_EQ(FloatingInfoBrowser(), browser);
    EXPECT_EQ(browser->GetDisplayState(), Browser::kWebListDisplay);
    EXPECT_EQ(RowTexts(browser).size(), 2u) << "the rows stay listed";
    EXPECT_EQ(selected(), 1);

    // Any other page selects the first row, which does not take the page away.
    open("要闻", "今日要闻");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(frame->requests.size(), asked) << "a row selected under a web page asks nothing";

    // The next list shows its items again.
    OpenFile("收藏", path);
    EXPECT_EQ(browser->GetDisplayState(), Browser::kNormalDisplay);
    EXPECT_GT(frame->requests.size(), asked) << "the selected row of the new list is asked for";
    EXPECT_NE(browser->TitleLineText().Find("年报公告"), -1);
}

TEST_F(InfoBrowserTest, MaximisedFromItsCaptionTheBrowserCoversThePageFrame) {
    const CString path = WriteFavourites("大.fav", {MakeInfoRecord(20240506, 93000, "年报公告")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    // A double click on the caption, just above the client area.
    platform::testing::DoubleClick(browser->m_hWnd, {40, -8});
    ASSERT_TRUE(browser->IsZoomed());
    CRect expected;
    frame->GetWindowRect(&expected);
    expected.left += 4;
    expected.top += 2;
    CRect placed;
    browser->GetWindowRect(&placed);
    EXPECT_EQ(placed, expected);
    CRect client;
    browser->GetClientRect(&client);
    CRect content;
    browser->ContentPane()->GetWindowRect(&content);
    EXPECT_EQ(content.Width(), client.Width()) << "the panes follow the new size";
}

TEST_F(InfoBrowserTest, SavingWritesTheShownTextAndTheEmbeddedWindowRefuses) {
    const CString path = WriteFavourites("存.fav", {MakeInfoRecord(20240506, 93000, "年报公告")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    // The text is put straight into the pane, so saving is tested without a server answer: what is
    // written is the text on show, not something fetched again.
    browser->ContentPane()->ShowInfoText("要保存的文字", 0, nullptr);
    const CString target = GetUserPath(kUserPathInfoData, 0) + "saved";
    // A longer file of the same name is replaced whole, not written over at its start.
    platform::testing::WriteTestFile("InfoData\\saved.txt", "一段比要保存的文字长得多的旧文字");
    {
        ModalAnswers answers;
        // The chosen name has no extension, and the file is then looked for with ".txt" behind it,
        // so the save has to add the extension itself.
        answers.Choose(ModalKind::SaveFile, {platform::NativePath(static_cast<LPCSTR>(target))});
        browser->SendMessage(WM_COMMAND, Browser::kSaveAs, 0);
    }
    EXPECT_EQ(FileText(target + ".txt"), "要保存的文字");

    // The embedded window gets no owner slot, so this pointer is the one way to reach it and the
    // test must destroy it. The single request expected below also shows that the refusal comes
    // before any file dialog opens.
    auto* embedded = new Browser(main, nullptr, nullptr, Browser::kEmbeddedTemplate, TRUE);
    ModalAnswers answers;
    answers.Return(ModalKind::MessageBox, IDOK);
    embedded->SendMessage(WM_COMMAND, Browser::kSaveAs, 0);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "无权保存。");
    // Asked with its own template number as the event, the embedded window answers with that
    // number.
    EXPECT_EQ(embedded->SendMessage(Browser::kListEvent, Browser::kEmbeddedTemplate, 0),
              static_cast<LRESULT>(Browser::kEmbeddedTemplate));
    embedded->DestroyWindow();
}

TEST_F(InfoBrowserTest, AddingRowsToFavouritesWritesTheRecentFileOnce) {
    const CString path = WriteFavourites("来源.fav", {MakeInfoRecord(20240506, 93000, "年报公告")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    ModalAnswers answers;
    // Two answers are queued because the second attempt shows a message too. Only the first text
    // is checked; that the second attempt added nothing follows from the file holding exactly one
    // record.
    answers.Return(ModalKind::MessageBox, IDOK).Return(ModalKind::MessageBox, IDOK);
    browser->AddSelectedToFavourites();
    browser->AddSelectedToFavourites();
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[0].text, "成功加入资讯收藏夹!");
    const std::string recent = FileText(FavouritesFile("最近收藏.fav"));
    ASSERT_EQ(recent.size(), sizeof(InfoFavouriteRecord));
    InfoFavouriteRecord record;
    std::memcpy(&record, recent.data(), sizeof record);
    EXPECT_STREQ(record.info.szTitle, "年报公告");
    // The stored descriptor is the item's original source, not the file 来源.fav it was listed from,
    // so the copied favourite can still be asked of the server.
    EXPECT_STREQ(record.szDescriptor, "%s特色资讯路径;上证;公告;infopath.ini");
}

TEST_F(InfoBrowserTest, FunctionKeysAndWizardShortcutsAreTakenBeforeTheDialog) {
    const CString path = WriteFavourites("键.fav", {MakeInfoRecord(20240506, 93000, "年报公告")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    // Each key must be consumed before the dialog sees it, but only F12 may send the help command
    // to the frame. The two Enter cases come with text typed in the key wizard and are taken
    // without that command.
    struct Case {
        WPARAM key;
        LPARAM flags;
        const char* typed;
        bool helpCommand;
    };
    for (const Case& c : {Case{VK_F12, 0, "", true}, Case{VK_RETURN, 0x1000, "07", false},
                          Case{VK_RETURN, 0x1000, "123", false}}) {
        CString typed = c.typed;
        // The wizard is given the address of a local string. It is set back to null at the end of
        // each pass, before the string is destroyed, so that no later key handling reads a dead
        // object.
        SetKeyWizardText(&typed);
        frame->commands.clear();
        MSG msg{browser->TitleList().m_hWnd, WM_KEYDOWN, c.key, c.flags, 0, {}};
        EXPECT_TRUE(browser->PreTranslateMessage(&msg)) << c.typed;
        const bool asked =
            std::find(frame->commands.begin(), frame->commands.end(), 28912u) != frame->commands.end();
        EXPECT_EQ(asked, c.helpCommand) << c.typed;
        SetKeyWizardText(nullptr);
    }
}

TEST_F(InfoBrowserTest, AnAttachmentOfThePublishedItemOnShowComesThroughTheDownloadDialog) {
    // The dialog makes a connection of its own.
    std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
    // A published page item with one attachment.
    InfoIndex item = PublishedItem("年报");
    // The number is written into the raw record at byte 211, as a published item carries it,
    // before the record is copied into the list.
    const int32_t stamp = 5001;
    std::memcpy(reinterpret_cast<BYTE*>(&item) + 211, &stamp, sizeof stamp);
    InfoIndexArray list;
    list.Add(new InfoIndex(item));
    Browser* browser = ShowPublishedList(list);
    ASSERT_NE(browser, nullptr);
    frame->requests.clear();
    browser->SendMessage(Browser::kListEvent, 21, static_cast<LPARAM>(browser->TitleList().GetItemData(0)));
    ASSERT_NO_FATAL_FAILURE(KeepLastRequest());
    // An attachment slot is 82 bytes: the name padded with zeros to 80, then a carriage return and
    // a line feed. In the answer it follows the page text and a line break, and the link
    // "UOINFOATTATCH&0" picks it as number 0.
    std::string slot(82, '\0');
    std::memcpy(slot.data(), "说明.txt", std::strlen("说明.txt"));
    slot[80] = '\r';
    slot[81] = '\n';
    Answer(browser, 1283, "<p>年报正文</p>\r\n" + slot);
    frame->requests.clear();
    browser->SendMessage(messages::HtmlClickUrlMessage(), 0, reinterpret_cast<LPARAM>("UOINFOATTATCH&0"));
    EXPECT_TRUE(frame->requests.empty()) << "the page frame sends nothing: the dialog asks on its own";
    HWND shown = ::FindWindow(nullptr, "下载附件");
    ASSERT_NE(shown, nullptr);
    // FromHandlePermanent returns just windows that have a lasting object and makes no temporary
    // one, so the cast either yields the real dialog or null.
    auto* dialog = dynamic_cast<CDlgDownloadAttachFile*>(CWnd::FromHandlePermanent(shown));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_mode, static_cast<int>(CDlgDownloadAttachFile::kAttachmentTemplate));
    EXPECT_STREQ(dialog->m_itemName, "说明.txt");
    dialog->DestroyWindow();
    RunUntilIdle();
}

TEST_F(InfoBrowserTest, PublishedItemsShowTheirStarsAndAnItemWithoutFlagsTheUsersOwn) {
    LoginAccountRecord& account = GetLoginAccount();
    // The account is set before the list is filled, because the star texts are made from it. Role
    // 0x01000000 gives the user two stars, which the item with flag word 0 must take over.
    account.accountId = 7;
    account.starLevels = TRUE;
    account.role = 0x01000000;
    struct Case {
        const char* title;
        DWORD flags;
        const char* stars;
    };
    // A flag word of 0 falls back on the user's stars, but 0x00000010 is not 0 and has no star
    // bit, so it shows nothing. The blanks belong to the text: counting a star as two places, four
    // stars and two blanks, or two stars and six, both make ten.
    const Case cases[] = {
        {"四星", 0x01000000 | 0x04000000, "★★★★  "},
        {"无标记", 0, "★★      "},
        {"无星", 0x00000010, ""},
    };
    InfoIndexArray list;
    for (const Case& c : cases) {
        InfoIndex item = PublishedItem(c.title);
        BYTE* head = reinterpret_cast<BYTE*>(&item);
        // A published item names itself at 11 and keeps its flag word at 207.
        std::memcpy(head + 11, c.title, std::strlen(c.title));
        std::memcpy(head + 207, &c.flags, sizeof c.flags);
        list.Add(new InfoIndex(item));
    }
    Browser* browser = ShowPublishedList(list);
    // Cleared before the first assertion that can end the test, so the global account does not
    // reach other tests even when one fails. The star texts are already in the rows by now.
    ClearLoginAccount();
    ASSERT_NE(browser, nullptr);
    auto& rows = browser->TitleList();
    ASSERT_EQ(rows.GetItemCount(), 3);
    for (const Case& c : cases) {
        int row = 0;
        // The row is found by its title, since the order of the list is not the point here. If no
        // row matches, the count is reached and the ASSERT below stops before a wrong row is read.
        while (row < rows.GetItemCount() && rows.GetItemText(row, 0).Find(c.title) < 0)
            ++row;
        ASSERT_LT(row, rows.GetItemCount()) << c.title;
        EXPECT_EQ(rows.GetItemText(row, 3), CString(c.stars)) << c.title;
    }
}

TEST_F(InfoBrowserTest, TheToolBarsButtonsNameThemselvesInTheirTips) {
    Browser* browser =
        OpenFile("收藏", WriteFavourites("提示.fav", {MakeInfoRecord(20240506, 93000, "年报")}));
    ASSERT_NE(browser, nullptr);
    auto tipOf = [&](UINT command) {
        // The structure starts zeroed, so a text pointer still null after the call means that the
        // window supplied no tip. The helper turns that into "(none)" to keep it apart from an
        // empty text.
        NMTTDISPINFO tip{};
        tip.hdr.hwndFrom = browser->ToolBar().m_hWnd;
        tip.hdr.idFrom = command;
        tip.hdr.code = TTN_NEEDTEXT;
        browser->SendMessage(WM_NOTIFY, command, reinterpret_cast<LPARAM>(&tip));
        return std::string(tip.lpszText != nullptr ? tip.lpszText : "(none)");
    };
    EXPECT_EQ(tipOf(Browser::kAddToFavourites), "加入资讯收藏夹");
    EXPECT_EQ(tipOf(Browser::kOpenSearch), "资讯检索");
    EXPECT_EQ(tipOf(Browser::kUnused), "(none)") << "the unused button has no text";
}

TEST_F(InfoBrowserTest, AnAttachmentLinkWithoutItsNumberAsksNothing) {
    const CString path = WriteFavourites("附件.fav", {MakeInfoRecord(20240506, 93000, "年报公告")});
    Browser* browser = OpenFile("收藏", path);
    ASSERT_NE(browser, nullptr);
    frame->requests.clear();
    // The link name is recognised without regard to what follows, but here the "&" and the number
    // are absent. No attachment can be chosen, and nothing may be sent.
    browser->SendMessage(messages::HtmlClickUrlMessage(), 0, reinterpret_cast<LPARAM>("uoinfoattatch"));
    EXPECT_TRUE(frame->requests.empty());
}

// Adds two index files to the browser fixture for the search window to look through, placed under
// the sources and list names that the base class wrote into the two ini files.
class InfoSearchTest : public InfoBrowserTest {
protected:
    void SetUp() override {
        InfoBrowserTest::SetUp();
        // The titles and dates are chosen so that each search has hits in both sources and misses
        // beside them. Changing one of these records changes the expected counts in the tests
        // below.
        WriteIndexFile("上证\\公告\\gg.idx",
                       {MakeInfoRecord(20240501, 1, "a公司b合同"), MakeInfoRecord(20240502, 2, "只有a"),
                        MakeInfoRecord(20240601, 3, "六月")});
        WriteIndexFile("深证\\新闻\\xw.idx", {MakeInfoRecord(20240503, 4, "b和a都在")});
    }
    static void WriteIndexFile(const char* relative, const std::vector<InfoIndex>& records) {
        platform::testing::WriteTestFile(std::string("InfoData\\") + relative,
                                         MakeInfoBlock(records, "uoinfo"));
    }
    // Runs the search window to its end: the worker's messages come back through the loop.
    static void RunUntilSearchEnds() {
        // The state is shared with the worker, while its messages need this thread's loop, so the
        // two are served in turn with a short sleep. The last idle run handles what was still
        // queued when the state became idle.
        while (CDlgInfoSearch::State() != CDlgInfoSearch::kIdle) {
            RunUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        RunUntilIdle();
    }
    // The slot handed to the search window. It is set while the window lives and returns to null
    // when the window is destroyed, so the tests can tell from it whether the search closed its
    // window.
    CDlgInfoSearch* search = nullptr;
};

TEST_F(InfoSearchTest, KeywordsJoinedByPlusFindTitlesHoldingAllAndOpenTheResultFile) {
    new CDlgInfoSearch(main, &search);
    ASSERT_NE(search, nullptr);
    // The blanks around the plus are dropped, as the result file "a+b.fav" shows. "a公司b合同" and
    // "b和a都在" hold both words in either order; "只有a" lacks the second and "六月" has neither.
    search->SetDlgItemText(CDlgInfoSearch::kKeywordBox, "a + b");
    search->OnOK();
    RunUntilSearchEnds();
    EXPECT_EQ(search, nullptr);
    const CString result = GetSearchPath() + "a+b.fav";
    int count = 0;
    InfoFavouriteRecord* records = ReadFavouriteRecords(count, result);
    ASSERT_EQ(count, 2);
    std::vector<std::string> titles{records[0].info.szTitle, records[1].info.szTitle};
    // Sorted because the hits come from two index files, and the test does not fix which is
    // searched first.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"a公司b合同", "b和a都在"}));
    delete[] records;
    Browser* browser = FloatingInfoBrowser();
    ASSERT_NE(browser, nullptr);
    CString caption;
    browser->GetWindowText(caption);
    EXPECT_EQ(caption, CString("资讯检索结果 - a+b"));
    EXPECT_EQ(browser->TitleList().GetItemCount(), 2);
    EXPECT_TRUE(ButtonEnabled(browser, Browser::kAddToFavourites));
    EXPECT_EQ(RowTexts(browser)[0].rfind("2024年05月", 0), 0u);
}

TEST_F(InfoSearchTest, ADateSearchKeepsTheRangeAndNamesItsFileByTheDates) {
    new CDlgInfoSearch(main, &search);
    search->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgInfoSearch::kByDate, BN_CLICKED), 0);
    EXPECT_EQ(search->SearchKind(), static_cast<UINT>(CDlgInfoSearch::kByDate));
    auto& from = *static_cast<CDateTimeCtrl*>(search->GetDlgItem(CDlgInfoSearch::kFromPicker));
    auto& to = *static_cast<CDateTimeCtrl*>(search->GetDlgItem(CDlgInfoSearch::kToPicker));
    // Both ends and both sources are tried: 20240502 lies exactly on the first day and counts,
    // 20240503 comes from the other index file, while 20240501 and 20240601 fall outside. That
    // leaves two records.
    const CTime first(2024, 5, 2, 0, 0, 0), last(2024, 5, 31, 0, 0, 0);
    from.SetTime(&first);
    to.SetTime(&last);
    search->OnOK();
    RunUntilSearchEnds();
    const CString result = GetSearchPath() + "时间查找：从20240502到20240531.fav";
    int count = 0;
    InfoFavouriteRecord* records = ReadFavouriteRecords(count, result);
    ASSERT_EQ(count, 2);
    delete[] records;
    // A date search's file is not offered as keywords.
    new CDlgInfoSearch(main, &search);
    EXPECT_EQ(static_cast<CComboBox*>(search->GetDlgItem(CDlgInfoSearch::kKeywordBox))->GetCount(), 0);
    search->DestroyWindow();
}

TEST_F(InfoSearchTest, BadInputIsToldAndNothingStarts) {
    struct Case {
        UINT kind;
        const char* message;
    };
    for (const Case& c : {Case{CDlgInfoSearch::kByKeyword, "请输入关键字!"},
                          Case{CDlgInfoSearch::kByDate, "日期输入不合法!"}}) {
        new CDlgInfoSearch(main, &search);
        search->SetSearchKind(c.kind);
        // The keyword case needs no preparation, as the box is empty in a new window. For the date
        // case the range is turned round, from June 2 to June 1, which has to be refused before a
        // search starts.
        if (c.kind == CDlgInfoSearch::kByDate) {
            const CTime later(2024, 6, 2, 0, 0, 0), earlier(2024, 6, 1, 0, 0, 0);
            static_cast<CDateTimeCtrl*>(search->GetDlgItem(CDlgInfoSearch::kFromPicker))->SetTime(&later);
            static_cast<CDateTimeCtrl*>(search->GetDlgItem(CDlgInfoSearch::kToPicker))->SetTime(&earlier);
        }
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDOK);
        search->OnOK();
        ASSERT_EQ(answers.Requests().size(), 1u) << c.message;
        EXPECT_EQ(answers.Requests()[0].text, c.message);
        EXPECT_EQ(CDlgInfoSearch::State().load(), CDlgInfoSearch::kIdle);
        search->DestroyWindow();
        EXPECT_EQ(search, nullptr);
    }
}

TEST_F(InfoSearchTest, AStopAnsweredNoKeepsTheSearchGoingAndYesAsksItToStop) {
    new CDlgInfoSearch(main, &search);
    for (const INT_PTR answer : {IDNO, IDYES}) {
        // The running state is set by hand together with the button text, so no worker is involved
        // and the answer to the question is the one thing that can change them. No leaves both
        // alone; Yes moves the state to kStopAsked and the button back to its starting text.
        CDlgInfoSearch::State() = CDlgInfoSearch::kRunning;
        search->SetDlgItemText(IDOK, "停止检索");
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, answer);
        search->OnOK();
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].text, "是否停止检索?");
        CString button;
        search->GetDlgItemText(IDOK, button);
        EXPECT_EQ(CDlgInfoSearch::State().load(),
                  answer == IDNO ? CDlgInfoSearch::kRunning : CDlgInfoSearch::kStopAsked);
        EXPECT_EQ(button, CString(answer == IDNO ? "停止检索" : "开始检索"));
    }
    // With no worker to end the search, the state would stay at kStopAsked. It is static and
    // outlives the window, so it is put back to idle for the tests that follow.
    CDlgInfoSearch::State() = CDlgInfoSearch::kIdle;
    search->DestroyWindow();
}

TEST_F(InfoSearchTest, NoHitsSaysSoAndWritesNoFile) {
    new CDlgInfoSearch(main, &search);
    search->SetDlgItemText(CDlgInfoSearch::kKeywordBox, "不存在的词");
    search->OnOK();
    RunUntilSearchEnds();
    // Unlike a search with hits, which closes its window and opens the browser, this one must stay
    // open so that the user can read the status line and try other words.
    ASSERT_NE(search, nullptr);
    CString status;
    search->GetDlgItemText(CDlgInfoSearch::kStatusLine, status);
    EXPECT_EQ(status, CString("没有找到任何数据!"));
    EXPECT_EQ(::GetFileAttributes(GetSearchPath() + "不存在的词.fav"), INVALID_FILE_ATTRIBUTES);
    CString button;
    search->GetDlgItemText(IDOK, button);
    EXPECT_EQ(button, CString("开始检索"));
    search->DestroyWindow();
}

} // namespace
