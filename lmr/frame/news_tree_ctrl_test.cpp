/*
 * Tests the tree control both inside the real left bar and as a bare child window of a page frame.
 * The fixture makes a recording frame the active child, so what an item opens or requests lands in
 * two lists instead of reaching pages or servers. Tests write their tree files first, build the
 * bar through BarTree, press or open items, and then compare the lists, the files written or the
 * items left. Trees created on the stack are destroyed explicitly, so OnDestroy runs while the
 * object is still whole.
 */
#include "lmr/frame/news_tree_ctrl.h"

#include "lmr/frame/condition_request.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/received_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/config/comm_notify_test_support.h"
#include "common/config/info_favourites.h"
#include "common/config/info_request.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/bourse_test_support.h"
#include "common/stock/data_head.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "platform/backend/headless_testing.h"

#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

// A page frame that keeps what the tree hands it: requests, page openings and its current instrument.
class TreeWatchingFrame : public CUOChildFrame {
public:
    // A null stock plays the part of a page without a current instrument.
    StockUserInfo* GetCurrentStock() override { return stock; }
    void SendRequest(const BYTE* request, int length, DWORD, int) override {
        // The bytes are copied, so a test can read them after the sender has released its buffer.
        requests.emplace_back(request, request + length);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Page openings are recorded and answered with 1 instead of being passed on, so no real
        // page is built. The name is copied at once because the parameter belongs to the sender.
        if (message == messages::CompileDragDataMessage() && lParam != 0) {
            opened.emplace_back(wParam, reinterpret_cast<const PageOpenParam*>(lParam)->name);
            return 1;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    StockUserInfo* stock = nullptr;
    std::vector<std::vector<BYTE>> requests;
    std::vector<std::pair<WPARAM, std::string>> opened;
};

// Holds the application, the main window and one recording frame, plus the instrument 600000 of
// market 0x1101 that tests hand to the frame when they need a current one.
class NewsTreeTest : public frame_testing::PageFrameTest<CMainFrame, TreeWatchingFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The tree reaches its page through the main window's active child, so both links must
        // stand before an item is pressed.
        app.m_pMainWnd = main;
        main->MDIActivate(frame);
        // Copies the six digits without a terminator; the rest of the code field is zero from the
        // member's initialiser.
        std::memcpy(stock.code.code, "600000", 6);
        stock.code.market = 0x1101;
        std::strcpy(stock.name, "浦发银行");
    }
    void TearDown() override {
        // Bourses a test registered are global state and would otherwise carry over into the next
        // test.
        FreeAllBourseInfo();
        app.m_pMainWnd = nullptr;
        PageFrameTest::TearDown();
    }
    static void WriteSettingFile(const char* name, const std::string& text) {
        platform::testing::WriteTestFile(std::string("Setting\\") + name, text);
    }
    // The left bar's tree of the tab, built from the tree file.
    CNewsTreeCtrl* BarTree(bool selection) {
        // The selection tab is switched on in the settings before the bar is made, since the bar
        // reads them while building its tabs.
        if (selection)
            WriteIniInt(CDlgToolBarInfoTree::kOptionsSection, "左边选股页签-是否显示", 1,
                        GetAdvanceFileCfgPath());
        CDlgToolBarInfoTree* bar =
            ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, 1, InfoTreeShowing::OpenSelectedItem);
        // EXPECT is used because ASSERT can't return from a function with a value; the null case
        // is handled at the return.
        EXPECT_NE(bar, nullptr);
        // A shown bar opens its selected item once. Tests press different items one after the
        // other: two presses at one place make a double click.
        RunUntilIdle();
        // Drops what the bar's own first opening recorded, so tests count from empty lists.
        frame->opened.clear();
        frame->requests.clear();
        return bar == nullptr ? nullptr : selection ? bar->GetSelectionTree() : bar->GetInfoTree();
    }
    static HTREEITEM Item(CNewsTreeCtrl* tree, const char* caption) { return tree->FindItemByText(caption); }
    // Presses the mouse on the item's label, as a user opening it does.
    static void ClickLabel(CNewsTreeCtrl* tree, HTREEITEM item) {
        // An item scrolled out of view or inside a collapsed folder has no label rectangle, so it
        // is brought into view first.
        tree->EnsureVisible(item);
        CRect label;
        // A failed assertion leaves only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(tree->GetItemRect(item, &label, TRUE));
        platform::testing::Click(tree->m_hWnd, label.CenterPoint());
        RunUntilIdle();
    }
    // An answer to a condition request: its head, then the text at the fixed offset.
    static std::vector<BYTE> ConditionAnswer(WORD type, BYTE serial, DWORD key, const std::string& text) {
        // The extra byte stays zero and ends the text; the bytes between head and text are zero
        // too.
        std::vector<BYTE> packet(kConditionAnswerTextOffset + text.size() + 1, 0);
        AnsDataHead head{};
        head.type = type;
        head.serial = serial;
        head.key = key;
        std::memcpy(packet.data(), &head, sizeof(head));
        std::memcpy(packet.data() + kConditionAnswerTextOffset, text.data(), text.size());
        return packet;
    }
    static LRESULT Deliver(CWnd* window, const std::vector<BYTE>& packet) {
        return DeliverWholePacket(*window, packet);
    }
    static WORD TypeOf(const std::vector<BYTE>& packet) {
        WORD type = 0;
        // The type is the first two bytes of a packet; copying them avoids a misaligned read.
        std::memcpy(&type, packet.data(), sizeof(type));
        return type;
    }

    CUOControlApp app;
    StockUserInfo stock{};
};

// Covers an address with an instrument, one without, where "%s" stays as it is, and one with other
// percent sequences, which must come through untouched.
TEST_F(NewsTreeTest, AddressItemsTakeTheCodeOnlyInPlaceOfPercentS) {
    WriteSettingFile("InfoTree.ini", "[网站]\n"
                                     "行情=http://127.0.0.1/q?code=%s;url\n"
                                     "行情二=http://127.0.0.1/q?code=%s;url\n"
                                     "怪址=http://127.0.0.1/%d%n%s;url\n");
    CNewsTreeCtrl* tree = BarTree(false);
    ASSERT_NE(tree, nullptr);
    struct Case {
        const char* caption;
        bool withStock;
        const char* opened;
    };
    for (const Case& c : {Case{"行情", true, "http://127.0.0.1/q?code=600000"},
                          Case{"行情二", false, "http://127.0.0.1/q?code=%s"},
                          Case{"怪址", true, "http://127.0.0.1/%d%n600000"}}) {
        // Each case starts with an empty list, so the size check below counts just its own press.
        frame->opened.clear();
        frame->stock = c.withStock ? &stock : nullptr;
        ClickLabel(tree, Item(tree, c.caption));
        ASSERT_EQ(frame->opened.size(), 1u) << c.caption;
        EXPECT_EQ(frame->opened[0].first, 0x100Bu);
        EXPECT_EQ(frame->opened[0].second, c.opened);
    }
    EXPECT_TRUE(frame->requests.empty()) << "an address asks the servers nothing";
}

// Checks the request of a category field by field, then that a plain text and a folder send
// nothing.
TEST_F(NewsTreeTest, ACategoryItemAsksForTheCategorysIndex) {
    // The part after the semicolon decides the kind: with "资讯" the item is a category, with
    // nothing it is a plain text. The section name "新闻-要闻" makes nested folders.
    WriteSettingFile("InfoTree.ini", "[新闻-要闻]\n早报=news/morning;资讯\n纯文=只是文字;\n");
    CNewsTreeCtrl* tree = BarTree(false);
    ASSERT_NE(tree, nullptr);
    // Read before the press, because sending takes the next serial. The comparison below casts to
    // a byte, so 255 is followed by 0.
    const BYTE before = CurrentAskSerial();
    ClickLabel(tree, Item(tree, "早报"));
    ASSERT_EQ(frame->requests.size(), 1u);
    const std::vector<BYTE>& request = frame->requests[0];
    ASSERT_EQ(request.size(), kInfoRecordSize);
    EXPECT_EQ(TypeOf(request), kInfoIndexRequest2);
    EXPECT_EQ(request[2], static_cast<BYTE>(before + 1)) << "a fresh serial";
    DWORD requester = 0;
    std::memcpy(&requester, request.data() + 4, sizeof requester);
    EXPECT_EQ(requester, frame->RequesterKey()) << "the frame shows the titles that come back";
    const char* descriptor = reinterpret_cast<const char*>(request.data() + kInfoDescriptorOffset);
    // The text is read no further than its field's width, so a missing terminator can't run past
    // it.
    EXPECT_EQ(std::string(descriptor, strnlen(descriptor, kInfoDescriptorWidth)),
              "%s特色资讯路径;新闻-要闻;早报;InfoTree.ini")
        << "the category's key pattern, section, caption and tree file";

    ClickLabel(tree, Item(tree, "纯文"));
    // The count stays at the one request sent before; the list is not cleared between these
    // presses.
    EXPECT_EQ(frame->requests.size(), 1u) << "a plain text asks nothing";
    ClickLabel(tree, Item(tree, "新闻"));
    EXPECT_EQ(frame->requests.size(), 1u) << "a folder carries no node";
}

// A report page lets the main window show its left bar beside it: the tree comes, and its selected
// item stays closed, so no titles come back to open the information page over the report. The user
// who asks for the tree (资讯树) gets the selected item opened.
TEST_F(NewsTreeTest, AReportPageShowsTheTreeAndOnlyTheTreeCommandOpensItsSelectedItem) {
    WriteSettingFile("InfoTree.ini", "[财经资讯]\n要闻精选=news/top;资讯\n");
    AddPage<CViewReport>()->UpdateLeftTab();
    // Lets posted messages run, so a request the bar might send late would show up in the check
    // below.
    RunUntilIdle();
    const CWnd* bar = FindControlBar(main->GetBarMap(), kInfoTreeBarId);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible()) << "the tree stands beside the report";
    EXPECT_TRUE(frame->requests.empty()) << "the report asked nothing of the tree";

    // The bar is already visible, so the first command hides it and the second shows it again;
    // only that showing opens the selected item, hence exactly one request.
    for (int press = 0; press < 2; ++press) {
        frame->SendMessage(WM_COMMAND, kInfoTreeCommand, 0);
        RunUntilIdle();
    }
    EXPECT_TRUE(bar->IsWindowVisible());
    ASSERT_EQ(frame->requests.size(), 1u) << "hidden and shown again, the tree opens its item";
    EXPECT_EQ(TypeOf(frame->requests[0]), kInfoIndexRequest2);
}

TEST_F(NewsTreeTest, ATreeOutsideTheLeftBarOpensNothing) {
    CNewsTreeCtrl tree;
    // Set before Create, because OnCreate looks at the mode.
    tree.SetMode(CNewsTreeCtrl::kTreesPage);
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), frame, 77));
    HTREEITEM item = tree.AddNode("", "网站", CNewsTreeCtrl::kWebAddress, "链接", FALSE);
    // AddNode stores the caption as target, so the address is filled in by hand.
    tree.NodeOf(item)->target = "http://127.0.0.1/";
    ClickLabel(&tree, item);
    // The item has a valid address and was really pressed, so the empty list comes from the tree's
    // mode alone.
    EXPECT_TRUE(frame->opened.empty());
    tree.DestroyWindow();
}

TEST_F(NewsTreeTest, AddNodeRefusesACaptionItsParentHasAndFallsBackToTheRoot) {
    CNewsTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, 77));
    // Inserted directly, so the group has a caption but no node; AddNode finds parents by caption
    // alone.
    HTREEITEM group = tree.InsertItem("我的收藏");
    HTREEITEM first = tree.AddNode("我的收藏", "最近收藏", CNewsTreeCtrl::kFavourites, "a.fav", TRUE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tree.GetParentItem(first), group);
    EXPECT_EQ(tree.GetSelectedItem(), first);
    // The refusal must leave the first item's node untouched, which the section "a.fav" below
    // proves.
    EXPECT_EQ(tree.AddNode("我的收藏", "最近收藏", CNewsTreeCtrl::kFavourites, "b.fav", FALSE), nullptr);
    EXPECT_EQ(tree.NodeOf(first)->section, CString("a.fav")) << "the first stays";
    int image = 0;
    int selected = 0;
    tree.GetItemImage(first, image, selected);
    EXPECT_EQ(image, CNewsTreeCtrl::kNodeImage);
    EXPECT_EQ(selected, CNewsTreeCtrl::kNodeSelectedImage);

    // No item has this parent caption, so the new item falls back to root level and is not lost.
    HTREEITEM orphan = tree.AddNode("没有的父项", "孤儿", CNewsTreeCtrl::kCategory, "", FALSE);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(tree.GetParentItem(orphan), nullptr) << "root level";
    EXPECT_EQ(tree.FindItemByText("孤儿"), orphan);
    // An empty text finds nothing, though a tree walk would otherwise start at the root.
    EXPECT_EQ(tree.FindItemByText(""), nullptr);
    tree.DestroyWindow();
}

// Adds the same entry twice and checks the tree and the file separately, since the two refuse
// duplicates independently.
TEST_F(NewsTreeTest, AFavouriteGoesToTheRecentFileAndItsItemUnderTheGroup) {
    CNewsTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, 77));
    tree.InsertItem(CNewsTreeCtrl::kFavouritesGroup);
    InfoIndex entry{};
    entry.lGroupKey = 20261218;
    std::strcpy(entry.szTitle, "年报摘要");
    // Four parts separated by semicolons: key pattern, section, key and ini file, which
    // AddFavorite splits before writing the record.
    std::strcpy(entry.szPath, "%sF10资讯路径;F10;上海;infopath.ini");
    HTREEITEM item = tree.AddFavorite(&entry, FALSE);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(tree.GetItemText(item), CString("最近收藏"));
    const CString file = GetFavoritesPath(nullptr) + "最近收藏.fav";
    EXPECT_EQ(tree.NodeOf(item)->section, file);
    int count = 0;
    // The reader hands over an array the caller must free, and reports the number of records
    // through count.
    std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, file));
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(records[0].info.szTitle, "年报摘要");
    // Null here means the item exists already; the file was still asked to take the entry, so its
    // count is checked again below.
    EXPECT_EQ(tree.AddFavorite(&entry, FALSE), nullptr) << "the file's item is there already";
    records.reset(ReadFavouriteRecords(count, file));
    EXPECT_EQ(count, 1) << "an entry already kept is not added again";
    tree.DestroyWindow();
}

TEST_F(NewsTreeTest, AnEmptyFavouritesItemIsReportedAndRemovedFromTheBar) {
    CNewsTreeCtrl* tree = BarTree(false);
    ASSERT_NE(tree, nullptr);
    tree->InsertItem(CNewsTreeCtrl::kFavouritesGroup);
    // Nothing writes this file, so the favourites item has no records to show.
    const CString file = GetFavoritesPath(nullptr) + "空的.fav";
    HTREEITEM item =
        tree->AddNode(CNewsTreeCtrl::kFavouritesGroup, "空的", CNewsTreeCtrl::kFavourites, file, TRUE);
    ASSERT_NE(item, nullptr);
    std::vector<std::string> toldPages;
    // The lambda refers to a local list, so the handle is reset before the test ends.
    ServiceHandle emptyFavouritesSink = CNewsTreeCtrl::EmptyFavouritesSink.Fill(
        [&](const CString& caption) { toldPages.push_back(caption.GetString()); });
    platform::testing::ModalAnswers answers;
    // The answer is queued before the press, because the message box opens while the press is
    // being handled.
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    ClickLabel(tree, item);
    emptyFavouritesSink.Reset();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "没有数据,名称将被自动删除!");
    // Opening removed the item, so the handle from AddNode must not be used from here on.
    EXPECT_EQ(tree->FindItemByText("空的"), nullptr);
    EXPECT_EQ(toldPages, std::vector<std::string>{"空的"}) << "the information frame's tree pages are told";
}

// Follows a condition from opening the item, through refused and accepted answers, to the written
// block file and the page that opens with it.
TEST_F(NewsTreeTest, AConditionAnswerBecomesABlockFileThatOpens) {
    // A block line is written only for an instrument the stock tables know, so 600000 is
    // registered under market 0x1101.
    RegisterBourse(0x1100, {{"上证A股", 0x1101, 1}}, 0);
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    shanghai->SetStockCount(1);
    shanghai->GetStockAt(0)->code = stock.code;
    std::strcpy(shanghai->GetStockAt(0)->name, "浦发银行");
    shanghai->AddStockKeys("600000", "浦发银行", "PFYH", 0);
    // SH maps to the hexadecimal market 1101, and type A to the word shown in brackets.
    WriteSettingFile("SelectStockType.ini", "[交易所代码]\nSH=1101\n[类型代号]\nA=低估\n");
    WriteSettingFile("SelectStockTree.ini", "[选股]\n低价股=price<5;选股\n");
    CNewsTreeCtrl* tree = BarTree(true);
    ASSERT_NE(tree, nullptr);
    HTREEITEM item = Item(tree, "低价股");
    ASSERT_NE(item, nullptr);
    // Opening the item gives its node the requester key that the answer has to carry.
    tree->OpenNode(item);
    const NewsTreeNode* node = tree->NodeOf(item);
    ASSERT_NE(node->requesterKey, 0u);
    // Read after the opening, so it is the serial of the request just made.
    const BYTE serial = CurrentAskSerial();

    // Answers of another serial, type or requester are not this tree's.
    const std::string lines = "A,SH,600000 ,加注\r\nA,SH\r\nA,SH,999999\r\n";
    // Each packet differs from the right one in a single field, so each check in the tree is
    // proved on its own.
    for (const std::vector<BYTE>& other :
         {ConditionAnswer(kConditionRequest, static_cast<BYTE>(serial + 1), node->requesterKey, lines),
          ConditionAnswer(0x0505, serial, node->requesterKey, lines),
          ConditionAnswer(kConditionRequest, serial, node->requesterKey + 1, lines)})
        EXPECT_EQ(Deliver(tree, other), 0);
    EXPECT_TRUE(frame->opened.empty());

    // The answer comes as every packet does, to the windows that hear them all.
    const std::vector<BYTE> answer = ConditionAnswer(kConditionRequest, serial, node->requesterKey, lines);
    CommNotifyRecord record = WholePacketRecord(answer);
    // Goes through the list of registered windows and not straight to the tree, which also proves
    // that OnCreate registered the selection tree.
    BroadcastToDataWindows(0, &record);
    ASSERT_EQ(frame->opened.size(), 1u);
    EXPECT_EQ(frame->opened[0].first, 0x1007u);
    // The page gets the bare caption, while the file carries the extension ".blk".
    EXPECT_EQ(frame->opened[0].second, "低价股");
    const std::string path = platform::NativePath(static_cast<LPCSTR>(GetBlockFolder() + "低价股.blk"));
    // Market, code and name come from the lookup key and the stock table; the brackets join the
    // mapped type and the fourth field.
    EXPECT_EQ(platform::testing::ReadTestFile(path), "SELF\r\n1101.600000=浦发银行 [低估-加注]\r\n")
        << "the short line and the unknown instrument are skipped";
}

TEST_F(NewsTreeTest, AConditionItemSendsItsConditionToTheQuoteServers) {
    WriteSettingFile("SelectStockTree.ini", "[选股]\n低价股=price<5;选股\n");
    CNewsTreeCtrl* tree = BarTree(true);
    ASSERT_NE(tree, nullptr);
    std::vector<std::vector<BYTE>> sent;
    tree->OpenNode(Item(tree, "低价股"));
    // The request does not leave at once, so the loop gives it up to 100 rounds of 10 ms, about a
    // second, and stops as soon as one arrives.
    for (int round = 0; round < 100 && frame->requests.empty(); ++round) {
        RunUntilIdle();
        Sleep(10);
    }
    ASSERT_EQ(frame->requests.size(), 1u) << "one container";
    const std::vector<BYTE>& container = frame->requests[0];
    const std::string bytes(container.begin(), container.end());
    // The condition text is searched for inside the container, so the test does not depend on the
    // container's own head.
    const size_t at = bytes.find("price<5");
    ASSERT_NE(at, std::string::npos);
    // Guards the subtraction below: with fewer bytes before the text the read would start outside
    // the buffer.
    ASSERT_GE(at, 28u);
    WORD type = 0;
    std::memcpy(&type, container.data() + at - 28, sizeof(type));
    EXPECT_EQ(type, kConditionRequest) << "head, key and length before the text";
}

TEST_F(NewsTreeTest, ABlockNameThatWouldLeaveTheBlockFolderWritesNothing) {
    // No window is needed, since writing a block uses just the node and the answer.
    CNewsTreeCtrl tree;
    // A step to the parent folder, a path separator and a control character; each is refused
    // although the answer itself has a line.
    for (const char* caption : {"..\\x", "a/b", "a\x01"}) {
        NewsTreeNode node;
        node.caption = caption;
        EXPECT_EQ(tree.WriteConditionBlock(&node, "A,SH,600000\r\n"), CString()) << caption;
    }
    NewsTreeNode node;
    // This name is acceptable, so the empty result comes from the answer having no lines.
    node.caption = "空答";
    EXPECT_EQ(tree.WriteConditionBlock(&node, ""), CString()) << "no lines, no block";
}

// Announces tree files to the bar twice, once with the file unchanged and once after rewriting it.
TEST_F(NewsTreeTest, OnlyAChangedTreeFileRebuildsTheTree) {
    WriteSettingFile("InfoTree.ini", "[甲]\na=1;资讯\n");
    CNewsTreeCtrl* tree = BarTree(false);
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->IsTreeFileChanged()) << "the checksum is kept at load";
    // The handle is kept to tell a tree left alone from one rebuilt with the same captions.
    HTREEITEM kept = Item(tree, "a");
    std::vector<char> announcement(416, 0);
    const WORD type = CDlgToolBarInfoTree::kTreeFilesPacket;
    std::memcpy(announcement.data(), &type, sizeof(type));
    // Delivered to the bar that holds the tree, since the bar decides about reloading.
    Deliver(tree->GetParent(), std::vector<BYTE>(announcement.begin(), announcement.end()));
    EXPECT_EQ(Item(tree, "a"), kept) << "the same file keeps its tree";

    WriteSettingFile("InfoTree.ini", "[乙]\nb=2;资讯\n");
    // Checked before the second announcement: reloading stores the new checksum, and the
    // difference would be gone.
    EXPECT_TRUE(tree->IsTreeFileChanged());
    Deliver(tree->GetParent(), std::vector<BYTE>(announcement.begin(), announcement.end()));
    EXPECT_EQ(Item(tree, "a"), nullptr);
    EXPECT_NE(Item(tree, "b"), nullptr);
}

// Two trees that share a tree file name stand for two runs of the program.
TEST_F(NewsTreeTest, TheSelectedCaptionIsKeptFromOneRunToTheNext) {
    {
        CNewsTreeCtrl tree;
        // The name is also the key of the stored caption, so both trees must use the same one.
        tree.SetTreeFile("baseinfotree.ini");
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, 77));
        tree.AddNode("", "研报", CNewsTreeCtrl::kCategory, "机构", FALSE);
        // The second item is selected, so restoring can't pass by simply taking the first.
        tree.SelectItem(tree.AddNode("", "公告", CNewsTreeCtrl::kCategory, "机构", FALSE));
        // Destroying the window is what writes the caption to the profile.
        tree.DestroyWindow();
    }
    EXPECT_EQ(app.GetProfileString("UserData", "baseinfotree.ini", ""), CString("公告"));
    CNewsTreeCtrl tree;
    tree.SetTreeFile("baseinfotree.ini");
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, 77));
    tree.AddNode("", "研报", CNewsTreeCtrl::kCategory, "机构", FALSE);
    // Handles do not outlive a window, so the new item is recognised by its caption.
    HTREEITEM notice = tree.AddNode("", "公告", CNewsTreeCtrl::kCategory, "机构", FALSE);
    EXPECT_EQ(tree.RestoreSelection(), notice);
    EXPECT_EQ(tree.GetSelectedItem(), notice);
    tree.DestroyWindow();
}

TEST_F(NewsTreeTest, TheProtectedTreesRestoreTheValueTheyExpectBeforeAsking) {
    // The file holds a value different from the one the node expects, which the request has to put
    // right.
    WriteSettingFile("secrettree.ini", "[机构]\n内参=被改过\n");
    CNewsTreeCtrl tree;
    tree.SetTreeFile("secrettree.ini");
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, 77));
    // Selected on creation, because BuildCategoryRequest works on the selected item.
    HTREEITEM item = tree.AddNode("", "内参", CNewsTreeCtrl::kCategory, "机构", TRUE);
    // AddNode leaves the expected value empty, so the test sets it.
    tree.NodeOf(item)->storedValue = "inner;资讯";
    WORD length = 0;
    std::unique_ptr<BYTE[]> request = tree.BuildCategoryRequest(nullptr, 9, &length);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(length, kInfoRecordSize);
    WORD type = 0;
    std::memcpy(&type, request.get(), sizeof(type));
    EXPECT_EQ(type, kInfoIndexRequest) << "the secret tree asks with the first index type";
    // Starts at 1, so the zero checked below must come from the request itself.
    DWORD requester = 1;
    std::memcpy(&requester, request.get() + 4, sizeof requester);
    EXPECT_EQ(requester, 0u) << "the page that asks shows the answer";
    // Read back from the file: the expected value has replaced the altered one.
    EXPECT_EQ(ReadIniStringDefault("机构", "内参", "", GetUserPath(kUserPathSettings, 0) + "secrettree.ini"),
              CString("inner;资讯"));
    tree.DestroyWindow();
}

TEST_F(NewsTreeTest, EnterOpensALeafAndTogglesAFolder) {
    WriteSettingFile("InfoTree.ini", "[新闻]\n网站=http://127.0.0.1/;url\n");
    CNewsTreeCtrl* tree = BarTree(false);
    ASSERT_NE(tree, nullptr);
    HTREEITEM folder = Item(tree, "新闻");
    // Starts collapsed, so Enter has to expand the folder and the state check can tell that it
    // did.
    tree->Expand(folder, TVE_COLLAPSE);
    tree->SelectItem(folder);
    tree->SetFocus();
    tree->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_NE(tree->GetItemState(folder, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
    // Toggling a folder must not open anything.
    EXPECT_TRUE(frame->opened.empty());
    tree->SelectItem(Item(tree, "网站"));
    // The same key on an item without children opens it, as a press on its label would.
    tree->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(frame->opened.size(), 1u);
    EXPECT_EQ(frame->opened[0].second, "http://127.0.0.1/");
}

} // namespace

namespace {

TEST_F(NewsTreeTest, AnItemWithoutATypeHandsItsTextToTheInformationWindow) {
    // Both values are addresses; only the second has the type "url" after the semicolon, so only
    // that one counts as a web address.
    WriteSettingFile("InfoTree.ini",
                     "[公告]\n今日提示=http://127.0.0.1:9/list.htm;\n站点=http://127.0.0.1:9/;url\n");
    // Static, so the lambda can use the list without capturing it; cleared next because it
    // outlives a single run of the test.
    static std::vector<std::string> shown;
    shown.clear();
    ServiceHandle opener = InfoPopupOpener.Fill([](const InfoPopupRequest& request) {
        shown.push_back(std::string(request.textOrWebList) + "|" + request.caption);
        return 1;
    });
    CNewsTreeCtrl* tree = BarTree(false);
    ASSERT_NE(tree, nullptr);
    // Building the bar opens its selected item, which may already have filled the list.
    shown.clear();
    // The typed address is pressed first and must add nothing to the list.
    ClickLabel(tree, Item(tree, "站点"));
    ClickLabel(tree, Item(tree, "今日提示"));
    opener.Reset();
    // Exactly one entry: the item's text, then a caption made of its section and its own caption.
    EXPECT_EQ(shown, std::vector<std::string>{"http://127.0.0.1:9/list.htm|公告 - 今日提示"});
    EXPECT_TRUE(frame->requests.empty());
}

} // namespace
