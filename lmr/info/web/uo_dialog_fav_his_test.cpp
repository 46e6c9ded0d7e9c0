/*
 * Runs the favourites and history window over a small folder tree written afresh for each test. A
 * selection is judged by the requests the fixture's frame collects in pageRequests, so no page has
 * to load. Other tests cover the recording of visits, the place the window reopens at and the
 * case-blind sort. Files and shell folders must be in place before Open, because the window fills
 * its tree while it is being made.
 */
#include "lmr/info/web/uo_dialog_fav_his.h"

#include "lmr/frame/address_secrets.h"
#include "lmr/info/web/url_history.h"
#include "lmr/info/web/web_test_support.h"

#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/controls/shell_namespace.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace web_testing;
using platform::ModalKind;

std::string Shortcut(const std::string& url) {
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

class FavHisTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The files cover the edges of the listing: names and extensions in mixed case, a file of
        // another type, a shortcut without an address, a folder with only a dot file, one with
        // only a text file, and a shortcut two folders down.
        WriteTestFile("Fav\\b.url", Shortcut("http://127.0.0.1/b"));
        WriteTestFile("Fav\\A.URL", Shortcut("http://127.0.0.1/a"));
        WriteTestFile("Fav\\c.txt", "not a shortcut");
        WriteTestFile("Fav\\empty.url", "[InternetShortcut]\r\n");
        WriteTestFile("Fav\\z\\.hidden", "h");
        WriteTestFile("Fav\\y\\note.txt", "n");
        WriteTestFile("Fav\\x\\Sites\\News.url", Shortcut("http://127.0.0.1/news"));
        root = std::string(GetAppPath()) + "Fav";
    }
    void TearDown() override {
        // The pointer is null when a test has closed the window itself. A window still open is
        // destroyed before the base class takes down its surroundings.
        if (window != nullptr && window->m_hWnd != nullptr)
            window->DestroyWindow();
        platform::BringStatesToRest();
        WebViewTest::TearDown();
    }
    void Open() {
        // The fixture's own pointer serves as the owner slot, so it turns null when the window
        // closes and Open can be called again.
        window = new CUODialogFavHis(frame, &window);
        // The root must be set before Create, since OnInitDialog fills the tree from it.
        window->m_rootFolder = root.c_str();
        ASSERT_TRUE(window->Create(CUODialogFavHis::kTemplateId, frame));
        window->ShowWindow(SW_SHOWNORMAL);
        RunUntilIdle();
    }
    // The texts of the items under the item (the top level for null), with "+" for an expand button.
    std::vector<std::string> Items(HTREEITEM parent = nullptr) {
        CUODirTreeCtrl& tree = window->Tree();
        std::vector<std::string> texts;
        for (HTREEITEM item = parent != nullptr ? tree.GetChildItem(parent) : tree.GetRootItem();
             item != nullptr; item = tree.GetNextSiblingItem(item))
            texts.push_back(std::string(tree.GetItemText(item)) + (tree.ItemHasChildren(item) ? "+" : ""));
        return texts;
    }
    // Looks through one level only, so a nested item is found by passing its parent, as with
    // "Sites" under "x". Null means no item has exactly this text.
    HTREEITEM Find(const std::string& text, HTREEITEM parent = nullptr) {
        CUODirTreeCtrl& tree = window->Tree();
        for (HTREEITEM item = parent != nullptr ? tree.GetChildItem(parent) : tree.GetRootItem();
             item != nullptr; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == text.c_str())
                return item;
        return nullptr;
    }
    std::string root;
    CUODialogFavHis* window = nullptr;
};

TEST_F(FavHisTest, FoldersThenShortcutsInOrderWithoutOtherFilesAndButtonsOnlyWhereThereIsSomething) {
    Open();
    // Folders come first, then shortcuts without their extension, ordered regardless of case. The
    // text file c.txt is left out. The folder z has no button because it holds only a dot file,
    // while the text file in y is enough to give it one.
    EXPECT_EQ(Items(), (std::vector<std::string>{"x+", "y+", "z", "A", "b", "empty"}));
    // A folder holding only a file that is no shortcut expands to nothing.
    window->Tree().Expand(Find("y"), TVE_EXPAND);
    EXPECT_TRUE(Items(Find("y")).empty());
    window->Tree().Expand(Find("x"), TVE_EXPAND);
    EXPECT_EQ(Items(Find("x")), std::vector<std::string>{"Sites+"});
    HTREEITEM sites = Find("Sites", Find("x"));
    window->Tree().Expand(sites, TVE_EXPAND);
    HTREEITEM news = Find("News", sites);
    ASSERT_NE(news, nullptr);
    // The path carries the file's extension although the item's text is just "News"; OnSelChanged
    // needs the full path to read the shortcut.
    EXPECT_EQ(window->Tree().ItemPath(news), CString((root + "\\x\\Sites\\News.url").c_str()));
    EXPECT_EQ(window->Tree().ItemPath(sites), CString((root + "\\x\\Sites").c_str()));
}

TEST_F(FavHisTest, ChoosingAShortcutOpensItsAddressAndOneWithoutSaysItCannot) {
    // Set up before the window opens, so that the message box raised below is recorded as a
    // request that can be checked.
    platform::testing::ModalAnswers answers;
    Open();
    // Selecting an item notifies the dialog before SelectItem returns, so the request can be
    // checked on the next line.
    window->Tree().SelectItem(Find("A"));
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_EQ(frame->pageRequests[0].first, 4107u);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "http://127.0.0.1/a");
    window->Tree().SelectItem(Find("empty"));
    // The count stays at one: a shortcut without an address leads to the message box and sends
    // nothing to the frame.
    EXPECT_EQ(frame->pageRequests.size(), 1u);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(answers.Requests()[0].text, "不能打开！");
    // A folder is expanded, not opened.
    window->Tree().SelectItem(Find("x"));
    EXPECT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_NE(window->Tree().GetItemState(Find("x"), TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
}

TEST_F(FavHisTest, HistoryListsNewestFirstKeepingTiesAndNamesUntitledPagesByAddress) {
    // Entries 1 and 3 share one time to test ties, entry 2 has an empty title and entry 4 has no
    // address.
    WriteTestFile("Setting\\UrlHistory.ini",
                  "[0]\r\nURL=http://127.0.0.1/old\r\nTitle=旧\r\nLastUpdated=20260101090000\r\n"
                  "[1]\r\nURL=http://127.0.0.1/tie1\r\nTitle=甲\r\nLastUpdated=20260301090000\r\n"
                  "[2]\r\nURL=http://127.0.0.1/new\r\nTitle=\r\nLastUpdated=20260302090000\r\n"
                  "[3]\r\nURL=http://127.0.0.1/tie2\r\nTitle=乙\r\nLastUpdated=20260301090000\r\n"
                  "[4]\r\nTitle=无址\r\n");
    Open();
    // The high word of the WPARAM is zero, which is BN_CLICKED, so this equals a click on the
    // button.
    window->SendMessage(WM_COMMAND, CUODialogFavHis::kHistoryButton);
    // Entry 2 is newest and appears by its address, the tied 甲 and 乙 keep their order in the file,
    // and the entry without an address is not listed.
    EXPECT_EQ(Items(), (std::vector<std::string>{"http://127.0.0.1/new", "甲", "乙", "旧"}));
    EXPECT_TRUE(frame->pageRequests.empty()) << "refilling opens nothing";
    window->Tree().SelectItem(Find("乙"));
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "http://127.0.0.1/tie2");
    window->SendMessage(WM_COMMAND, CUODialogFavHis::kFavouritesButton);
    EXPECT_EQ(Items().front(), "x+");
}

TEST_F(FavHisTest, AVisitedPageIsRecordedOnceWithItsNewestTitle) {
    RecordUrlVisit("http://127.0.0.1/a", "一");
    RecordUrlVisit("http://127.0.0.1/b", "二");
    // The repeated visit adds no third record: it replaces the title and moves the page behind the
    // other one, so it is found at index 1.
    RecordUrlVisit("http://127.0.0.1/a", "一改");
    const auto history = LoadUrlHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_STREQ(history[0]->address, "http://127.0.0.1/b");
    EXPECT_STREQ(history[1]->title, "一改");
    // The time is a fourteen-digit number with the year first, such as 20260301090000. A double
    // holds whole numbers of that size exactly.
    EXPECT_GT(history[1]->lastUpdated, 20000000000000.0);
}

TEST_F(FavHisTest, AVisitedPageFilledWithASecretIsRecordedWithoutIt) {
    // The secret has to be noted before the visit, since the address is stripped when it is
    // recorded.
    NoteAddressSecret("pw9");
    RecordUrlVisit("https://127.0.0.1/a?u=bob&p=pw9", "资讯");
    const auto history = LoadUrlHistory();
    ASSERT_EQ(history.size(), 1u);
    // Only the secret's text is cut out; the parameter's name and the other parameter stay.
    EXPECT_STREQ(history[0]->address, "https://127.0.0.1/a?u=bob&p=");
    // The file itself is searched too, because the loaded list alone would not show what was
    // written to disk.
    EXPECT_EQ(platform::testing::ReadTestFile(InProgramFolder("Setting/UrlHistory.ini")).find("pw9"),
              std::string::npos);
    platform::BringStatesToRest();
}

TEST_F(FavHisTest, TheWindowOpensWhereItWasClosedUnlessItWasMinimised) {
    Open();
    // With no place stored yet, the dialog's fallback edges apply.
    EXPECT_EQ(CRect(400, 200, 650, 500), [&] {
        CRect rect;
        window->GetWindowRect(&rect);
        return rect;
    }());
    // MoveWindow takes a size while the profile keeps edges: 10 + 300 gives the right edge 310 and
    // 20 + 400 the bottom edge 420 expected after reopening.
    window->MoveWindow(10, 20, 300, 400);
    window->SendMessage(WM_CLOSE);
    RunUntilIdle();
    EXPECT_EQ(window, nullptr) << "the owner's slot is cleared";
    Open();
    CRect rect;
    window->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(10, 20, 310, 420));
    // Closing while minimised must not overwrite the stored place, so the third opening repeats
    // the second one's rectangle.
    window->ShowWindow(SW_MINIMIZE);
    window->SendMessage(WM_CLOSE);
    RunUntilIdle();
    Open();
    window->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(10, 20, 310, 420));
}

TEST_F(FavHisTest, WithoutARootTheTopFoldersStandForTheDrives) {
    // With an empty root these folders form the top level. They are set before Open, and each
    // appears by its own name rather than its path.
    platform::SetShellRootFolders(
        {std::string(GetAppPath()) + "Fav\\x", std::string(GetAppPath()) + "Fav\\z"});
    root.clear();
    Open();
    EXPECT_EQ(Items(), (std::vector<std::string>{"x+", "z"}));
    EXPECT_EQ(window->Tree().GetRoot(), CString());
}

TEST(SortStringArrayTest, SortsIgnoringCaseAndKeepsEqualsInOrder) {
    CSortStringArray names;
    for (const char* name : {"b", "A", "a", "C", "B"})
        names.Add(name);
    names.Sort();
    std::vector<std::string> sorted;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        sorted.emplace_back(names[i]);
    // "A" stays before "a" and "b" before "B" because that is the order they were added in; an
    // unstable sort could swap such equal names.
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "a", "b", "B", "C"}));
}

} // namespace
