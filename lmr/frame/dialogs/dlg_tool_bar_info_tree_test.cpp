/*
 * Checks the information tree bar by writing INI files, opening the bar through its function,
 * commands or page frame, and comparing trees, tabs and visibility with expected text.
 * InfoTreeBarTest supplies the file writer and the text outline; InfoTreeTipTest adds a recording
 * tip prompter, and InfoTreePagesTest loads the formula library and speaks for the tab strip.
 * Options, services and tree files have to be in place before the step that reads them. The login
 * account, the service tables and the formula library outlive a single test, so the fixtures put
 * them back in TearDown.
 */
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"

#include "lmr/chart/framework/login_account.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/info_service_page.h"
#include "lmr/frame/received_data.h"
#include "lmr/settings/login_deal_task.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/controls/zov_base_dialog.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/tree_view.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_template.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

class InfoTreeBarTest : public frame_testing::PageProgramTest<CUOChildFrame, CMainFrame> {
protected:
    // Writing the file does not touch a tree that is already open. Tests use that: they change the
    // file first, then show by the outline whether an action read it again.
    static void WriteTreeFile(const char* name, const std::string& text) {
        platform::testing::WriteTestFile(std::string("Setting\\") + name, text);
    }
    // Looks the bar up on each call, so it gives null before the bar is made and follows what the
    // main window's bar map holds now.
    CDlgToolBarInfoTree* Bar() {
        return dynamic_cast<CDlgToolBarInfoTree*>(FindControlBar(main->GetBarMap(), kInfoTreeBarId));
    }
    // The tree as text: each item indented by its depth, with its record's kind.
    static std::string Outline(CNewsTreeCtrl* tree) {
        std::string text;
        Walk(tree, tree->GetRootItem(), 0, text);
        return text;
    }
    // Goes along siblings in the loop and down to children by recursion, so parents come before
    // their children. A category has no record and prints its text alone; an item at depth 3 gets
    // six blanks, then text, kind and target.
    static void Walk(CNewsTreeCtrl* tree, HTREEITEM item, int depth, std::string& text) {
        for (; item != nullptr; item = tree->GetNextSiblingItem(item)) {
            text += std::string(static_cast<size_t>(depth) * 2, ' ') + tree->GetItemText(item).GetString();
            if (const NewsTreeNode* record = CDlgToolBarInfoTree::RecordOf(tree, item))
                text += " " + std::to_string(record->kind) + " " + record->target.GetString();
            text += "\n";
            Walk(tree, tree->GetChildItem(item), depth + 1, text);
        }
    }
    // The server's announcement of new tree files, naming one of them.
    void AnnounceTreeFiles(CDlgToolBarInfoTree* bar, const char* fileName, size_t length) {
        // The zero fill also ends the file name copied in below, as long as the name is shorter
        // than its 192-byte field.
        std::vector<char> packet(length, 0);
        const WORD type = CDlgToolBarInfoTree::kTreeFilesPacket;
        std::memcpy(packet.data(), &type, sizeof(type));
        // The name field runs from byte 224 to 416. A shorter packet, such as the 300-byte case,
        // goes out with its type but no name, which also keeps the copy inside the buffer.
        if (length >= 224 + 192)
            std::memcpy(packet.data() + 224, fileName, std::strlen(fileName));
        DeliverWholePacket(*bar, packet);
    }
};

TEST_F(InfoTreeBarTest, TheTreeFileBuildsNestedCategoriesAndItsItems) {
    // Dashes in a section name make levels, and the second section joins the 新闻 root that the
    // first one made. The rest covers what must leave no trace: a menu separator, the 添加主菜单一 and
    // _系统信息_ sections, and an entry without a semicolon.
    WriteTreeFile("InfoTree.ini", "[新闻-财经-要闻]\n"
                                  "早报=news/morning;资讯\n"
                                  "网站=http://127.0.0.1/;URL\n"
                                  "[新闻-公告]\n"
                                  "公告一=notice;资讯\n"
                                  "菜单分割条1=x;资讯\n"
                                  "[添加主菜单一]\n"
                                  "菜单=a;b\n"
                                  "[_系统信息_]\n"
                                  "服务=a;b\n"
                                  "[其它]\n"
                                  "无分号=nothing\n"
                                  "空类=target;\n");
    ASSERT_NE(ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, 1, InfoTreeShowing::OpenSelectedItem), nullptr);
    CDlgToolBarInfoTree* bar = Bar();
    ASSERT_NE(bar, nullptr);
    CNewsTreeCtrl* tree = bar->GetInfoTree();
    ASSERT_NE(tree, nullptr);
    // The word after the semicolon decides the kind: 资讯 gives 4, URL gives 6 and an empty word
    // gives 255. The target is the part before the semicolon.
    EXPECT_EQ(Outline(tree), "新闻\n"
                             "  财经\n"
                             "    要闻\n"
                             "      早报 4 news/morning\n"
                             "      网站 6 http://127.0.0.1/\n"
                             "  公告\n"
                             "    公告一 4 notice\n"
                             "其它\n"
                             "  空类 255 target\n");
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), CString("早报")) << "the deepest first item";

    // The user's own group survives a rebuild; the rest follows the file.
    tree->InsertItem(CDlgToolBarInfoTree::kMyInfoGroup);
    WriteTreeFile("InfoTree.ini", "[公告]\n公告二=n2;资讯\n");
    bar->LoadTreeFromIni(tree, kInfoTreeFileName, nullptr);
    // The kept group comes first because the old roots before it were removed and the new ones
    // were added after it.
    EXPECT_EQ(Outline(tree), "我的资讯\n公告\n  公告二 4 n2\n");
}

TEST_F(InfoTreeBarTest, AnAcceptedQuoteLoginBuildsTheInformationTreeAnew) {
    WriteTreeFile("InfoTree.ini", "[公告]\n公告一=n1;资讯\n");
    ASSERT_NE(ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, 1, InfoTreeShowing::OpenSelectedItem), nullptr);
    CNewsTreeCtrl* tree = Bar()->GetInfoTree();
    ASSERT_NE(tree, nullptr);
    WriteTreeFile("InfoTree.ini", "[公告]\n公告二=n2;资讯\n");
    // Builds a login reply that carries a copy of the current rights, so the login flags are what
    // varies between calls. release() gives up ownership, so the test must not touch the task
    // after the call.
    const auto reply = [this](BOOL stockLogin, BOOL accepted) {
        auto task = std::make_unique<LoginDealTask>();
        task->rights = std::make_unique<UserRights>();
        task->rights->CopyFrom(*GetPublicData()->m_userRights);
        task->stockLogin = stockLogin;
        task->accepted = accepted;
        task->answerKind = stockLogin ? 0x0102 : 0x0103;
        frame->OnServerLoginReply(task.release());
    };
    // The file already holds 公告二 here, so an outline that still shows 公告一 proves that neither
    // reply read it. Only a stock login that was also accepted may do so.
    reply(FALSE, TRUE);
    reply(TRUE, FALSE);
    EXPECT_EQ(Outline(tree), "公告\n  公告一 4 n1\n") << "another login, or a refused one";
    reply(TRUE, TRUE);
    EXPECT_EQ(Outline(tree), "公告\n  公告二 4 n2\n");
    RunUntilIdle();
}

TEST_F(InfoTreeBarTest, TheTreeCommandShowsAndHidesTheBarOnASingleTab) {
    frame->SendMessage(WM_COMMAND, kInfoTreeCommand, 0);
    RunUntilIdle();
    CDlgToolBarInfoTree* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    ASSERT_NE(bar->GetTabs(), nullptr);
    EXPECT_EQ(bar->GetTabs()->GetItemCount(), 1) << "one tab at a time";
    // The strip has one tab, and the page shown has to be the one that tab stands for.
    EXPECT_EQ(bar->GetCurrentPage(), bar->GetInfoTree());
    CRect place;
    bar->GetWindowRect(&place);
    EXPECT_EQ(place.Width(), 127);

    bar->CloseBar();
    RunUntilIdle();
    // The same pointer must come back: closing hides the window and leaves the bar in the map, so
    // the next command shows it again instead of making another.
    EXPECT_EQ(Bar(), bar) << "hiding keeps the bar";
    EXPECT_FALSE(bar->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, kInfoTreeCommand, 0);
    EXPECT_TRUE(bar->IsWindowVisible());
}

TEST_F(InfoTreeBarTest, TheTabStripsToggleReadsTheTreeFileAgain) {
    WriteTreeFile("InfoTree.ini", "[甲]\na=1;资讯\n");
    frame->SendMessage(WM_COMMAND, kInfoTreeBarCommand, 0);
    CDlgToolBarInfoTree* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible()) << "made and shown";
    // The file changes while the bar is shown, and the toggle that follows hides the bar. The
    // outline must still be the new one, so the reading does not depend on the bar ending up
    // visible.
    WriteTreeFile("InfoTree.ini", "[乙]\nb=2;资讯\n");
    frame->SendMessage(WM_COMMAND, kInfoTreeBarCommand, 0);
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_EQ(Outline(bar->GetInfoTree()), "乙\n  b 4 2\n");
}

TEST_F(InfoTreeBarTest, AnnouncedTreeFilesRebuildTheTreesTheyName) {
    // Written before the bar opens, because the test needs the selection tree to exist and the bar
    // gets its pages from these options.
    WriteIniInt(CDlgToolBarInfoTree::kOptionsSection, "左边选股页签-是否显示", 1, GetAdvanceFileCfgPath());
    WriteTreeFile("InfoTree.ini", "[甲]\na=1;资讯\n");
    WriteTreeFile("SelectStockTree.ini", "[乙]\nb=2;选股\n");
    ASSERT_NE(ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, 1, InfoTreeShowing::OpenSelectedItem), nullptr);
    CDlgToolBarInfoTree* bar = Bar();
    ASSERT_NE(bar->GetSelectionTree(), nullptr);
    // An item of the 选股 class has kind 7, unlike the 资讯 items of the information tree with kind 4.
    EXPECT_EQ(Outline(bar->GetSelectionTree()), "乙\n  b 7 2\n");

    // Only the selection tree has an expected flag, since the information tree must be rebuilt in
    // each of the three rounds, whatever the packet names.
    struct Case {
        const char* named;
        size_t length;
        bool selectionRebuilt;
    };
    int round = 0;
    // The second name differs from the file's in case and has trailing blanks, yet must match. The
    // third is the right name in a packet too short to hold it, so the selection tree stays as it
    // was.
    for (const Case& c : {Case{"InfoTree.ini", 416, false}, Case{"selectstocktree.ini  ", 416, true},
                          Case{"SelectStockTree.ini", 300, false}}) {
        ++round;
        // Both files get a new root name each round, so a rebuild cannot go unnoticed. In round 2
        // the selection tree goes from 乙 to 乙2; in round 3 the file says 乙3 but the tree keeps 乙2.
        const std::string mark = std::to_string(round);
        WriteTreeFile("InfoTree.ini", "[甲" + mark + "]\na=1;资讯\n");
        WriteTreeFile("SelectStockTree.ini", "[乙" + mark + "]\nb=2;选股\n");
        const std::string before = Outline(bar->GetSelectionTree());
        AnnounceTreeFiles(bar, c.named, c.length);
        EXPECT_EQ(Outline(bar->GetInfoTree()), "甲" + mark + "\n  a 4 1\n") << c.named;
        EXPECT_EQ(Outline(bar->GetSelectionTree()) != before, c.selectionRebuilt)
            << c.named << " " << c.length;
    }
}

// A page without a left tab bar of its own has its frame show the main window's information tree,
// and a page with one hides it; hiding makes no bar that was never made.
TEST_F(InfoTreeBarTest, ThePagesFrameShowsTheTreeForAPageWithoutLeftTabsAndHidesItForOneWith) {
    WriteTreeFile("InfoTree.ini", "[公告]\n公告一=n1;资讯\n");
    frame->ShowMainLeftBar(FALSE);
    // Null here means that the hide request returned without making a bar.
    EXPECT_EQ(Bar(), nullptr);
    frame->ShowMainLeftBar(TRUE);
    ASSERT_NE(Bar(), nullptr);
    // Reads the bar's own style bit, because IsWindowVisible would also depend on its parent
    // windows being shown.
    EXPECT_NE(Bar()->GetStyle() & WS_VISIBLE, 0u);
    frame->ShowMainLeftBar(TRUE);
    EXPECT_NE(Bar()->GetStyle() & WS_VISIBLE, 0u) << "shown stays shown";
    frame->ShowMainLeftBar(FALSE);
    EXPECT_EQ(Bar()->GetStyle() & WS_VISIBLE, 0u);
    RunUntilIdle();
}

} // namespace

TEST_F(InfoTreeBarTest, PushedInformationItemsThatThePageFramesHearGoToTheInstalledPopUp) {
    std::vector<WORD> heard;
    // The handle is kept for the whole test so that the sink stays installed. It is declared after
    // the vector its callback writes to, so it is destroyed first.
    const ServiceHandle infoPushSink = CDlgToolBarInfoTree::InfoPushSink.Fill(
        [&](const CommNotifyRecord* record) { heard.push_back(*static_cast<const WORD*>(record->pData)); });
    ASSERT_NE(ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, 1, InfoTreeShowing::OpenSelectedItem), nullptr);
    // Packet and record are locals of the lambda, so a receiver has to read them during the
    // broadcast. The sink above copies the type out at once and keeps no pointer.
    auto broadcast = [](WORD type, size_t length) {
        std::vector<char> packet(length, 0);
        std::memcpy(packet.data(), &type, sizeof type);
        CommNotifyRecord record = WholePacketRecord(packet);
        BroadcastToDataWindows(0, &record);
    };
    // The three packets differ in type and length; the tree-files packet and 0x0502 reach the same
    // windows but must not reach the sink.
    broadcast(CDlgToolBarInfoTree::kInfoPushPacket, 340);
    broadcast(CDlgToolBarInfoTree::kTreeFilesPacket, 416);
    broadcast(0x0502, 420);
    EXPECT_EQ(heard, std::vector<WORD>{CDlgToolBarInfoTree::kInfoPushPacket}) << "only the pushed item";

    // A bar that went hears nothing more.
    Bar()->DestroyWindow();
    broadcast(CDlgToolBarInfoTree::kInfoPushPacket, 340);
    EXPECT_EQ(heard.size(), 1u);
}

namespace {

// A sized tip becomes text;width;height;item, and an empty one gives the item's name alone.
// Reading stops at the first part that fails: "Hello" has no width, so 400 and 300 stay and the
// text is empty, while "250" sets the width and keeps the height of 300. In the last case 198
// bytes are taken, and the next two-byte step would make 200, above the limit of 199.
TEST(InfoTreeTipText, TheServicesTipGivesTheTextItsSizeAndTheItem) {
    const std::string longWord(198, 'a');
    const struct {
        const char* name;
        std::string serviceTip;
        std::string tip;
    } cases[] = {
        {"sized", "300,200,Hello", "Hello;300;200;项目"},
        {"no tip of its own", "", "项目"},
        {"the text ends at a blank", "300,200,Hello World", "Hello;300;200;项目"},
        {"no size", "Hello", ";400;300;项目"},
        {"a width alone", "250", ";250;300;项目"},
        {"overlong text cut before a character that does not fit", "1,2," + longWord + "中文",
         longWord + ";1;2;项目"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CDlgToolBarInfoTree::ComposeTip(c.serviceTip.c_str(), "项目").GetString()),
                  c.tip)
            << c.name;
}

// The tips the bar asks to show, as the prompt window would get them.
class RecordingTips : public CDlgToolBarInfoTree::TipPrompter {
public:
    void Show(CWnd*, const CString& tip) override { shown.emplace_back(tip.GetString()); }
    void Close() override { ++closed; }
    std::vector<std::string> shown;
    int closed = 0;
};

// Three root items cover the lookup: 甲组 is in the group table with a tip, 乙组 is in the service
// table with an empty tip, and 丙组 is in neither. Time and mouse are driven by hand, so no test
// waits for the real delay.
class InfoTreeTipTest : public InfoTreeBarTest {
protected:
    void SetUp() override {
        InfoTreeBarTest::SetUp();
        services.Fill(CDlgToolBarInfoTree::InfoTreeTips, tips);
        // OnGetInfoTip returns at once while this is zero, so without it no test here would see a
        // tip.
        GetLoginAccount().starLevels = TRUE;
        InfoGroupTable()["甲组"].tip = "300,200,Hello";
        InfoServiceTable()["乙组"].tip = "";
        WriteTreeFile("InfoTree.ini",
                      "[甲组]\n早报=news/a;资讯\n[乙组]\n晚报=news/b;资讯\n[丙组]\n周报=news/c;资讯\n");
        bar = ShowInfoTreeBar(CDlgToolBarInfoTree::kInfoTab, 1, InfoTreeShowing::OpenSelectedItem);
        ASSERT_NE(bar, nullptr);
        tree = bar->GetInfoTree();
        ASSERT_NE(tree, nullptr);
        tree->SelectItem(nullptr);
    }
    // The tables and the account are shared by the whole program, so entries left behind would
    // give tips to items of later tests.
    void TearDown() override {
        InfoGroupTable().clear();
        InfoServiceTable().clear();
        GetLoginAccount().starLevels = FALSE;
        InfoTreeBarTest::TearDown();
    }
    // Searches the root level only, which is where the three groups are. A missing name fails the
    // test and gives null, a value OnGetInfoTip ignores.
    HTREEITEM Item(const char* text) {
        for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = tree->GetNextSiblingItem(item))
            if (tree->GetItemText(item) == text)
                return item;
        ADD_FAILURE() << "no item " << text;
        return nullptr;
    }
    // The tree asks for the item's tip, as it does while the mouse is on the item.
    void AskTip(HTREEITEM item) {
        // The request can live on the stack because SendMessage returns only after the bar has
        // handled it.
        NMTVGETINFOTIP request{};
        request.hdr.hwndFrom = tree->m_hWnd;
        request.hdr.idFrom = CDlgToolBarInfoTree::kTreeId;
        request.hdr.code = TVN_GETINFOTIP;
        request.hItem = item;
        bar->SendMessage(WM_NOTIFY, CDlgToolBarInfoTree::kTreeId, reinterpret_cast<LPARAM>(&request));
    }
    // TRUE asks for the rectangle of the text alone, the same one ShowTipIfStillOver tests the
    // cursor against, so the centre counts as being on the item.
    void PointAt(HTREEITEM item) {
        CRect rect;
        ASSERT_TRUE(tree->GetItemRect(item, &rect, TRUE));
        platform::testing::MoveMouse(tree->m_hWnd, rect.CenterPoint());
    }
    // Calls the timer's handler directly. If no item is pending, the handler shows nothing.
    void TipTimeComes() { bar->SendMessage(WM_TIMER, CDlgToolBarInfoTree::kTipTimer, 0); }

    RecordingTips tips;
    CDlgToolBarInfoTree* bar = nullptr;
    CNewsTreeCtrl* tree = nullptr;
    // Declared after tips and so destroyed before it, which keeps the set from outliving the
    // prompter it was filled with.
    ServiceSet services;
};

TEST_F(InfoTreeTipTest, AServicesItemShowsItsTipOnceWhileTheMouseStaysOnIt) {
    PointAt(Item("甲组"));
    AskTip(Item("甲组"));
    TipTimeComes();
    EXPECT_EQ(tips.shown, std::vector<std::string>{"Hello;300;200;甲组"});
    // OnTimer clears the hovered item but keeps its text, so this request matches the remembered
    // text and sets no new tip.
    AskTip(Item("甲组"));
    TipTimeComes();
    EXPECT_EQ(tips.shown.size(), 1u) << "the same item again shows nothing more";

    // The mouse moves on to another service before its time comes, and away from it.
    AskTip(Item("乙组"));
    PointAt(Item("丙组"));
    TipTimeComes();
    EXPECT_EQ(tips.shown.size(), 1u) << "the mouse left the item";
    // The passing visit to 甲组 is needed. 乙组 is still the remembered text from the missed tip
    // above, so asking for it again directly would be ignored; 甲组 replaces that text, and 乙组 then
    // counts as new.
    PointAt(Item("甲组"));
    AskTip(Item("甲组"));
    PointAt(Item("乙组"));
    AskTip(Item("乙组"));
    TipTimeComes();
    EXPECT_EQ(tips.shown.back(), "乙组") << "the last item hovered, with no tip of its own";
    EXPECT_EQ(tips.shown.size(), 2u);

    // The lookup finds no service and returns before changing any state, so the timer message that
    // follows has no item to show.
    AskTip(Item("丙组"));
    TipTimeComes();
    EXPECT_EQ(tips.shown.size(), 2u) << "an item of no service";
    bar->DestroyWindow();
    EXPECT_GE(tips.closed, 1) << "the tip goes with the bar";
}

TEST_F(InfoTreeTipTest, AnAccountWithoutTheInformationServiceGetsNoTips) {
    // SetUp has already opened the bar with the flag on. Turning it off now still works because
    // the flag is read at each request.
    GetLoginAccount().starLevels = FALSE;
    PointAt(Item("甲组"));
    AskTip(Item("甲组"));
    TipTimeComes();
    EXPECT_TRUE(tips.shown.empty());
}

// The bar's pages with the formula library loaded as the program loads it.
class InfoTreePagesTest : public InfoTreeBarTest {
protected:
    void SetUp() override {
        InfoTreeBarTest::SetUp();
        // The formula page shows the library's tree, so the library is loaded before a test opens
        // the bar.
        ASSERT_EQ(GetApiCompile().Load(), 1);
    }
    void TearDown() override {
        // Closes the library and runs the pending messages while the windows still exist; the base
        // TearDown comes last.
        GetApiCompile().CloseCompile(0);
        RunUntilIdle();
        InfoTreeBarTest::TearDown();
    }
    // Call it before OpenByCommand, since the pages are expected to follow the options found when
    // the bar is made.
    static void SetOption(const char* key, const char* value) {
        WriteIniString(CDlgToolBarInfoTree::kOptionsSection, key, value, GetAdvanceFileCfgPath());
    }
    // A notice of the bar's tab strip, in the form the strip sends it.
    static LRESULT Notify(CDlgToolBarInfoTree* bar, int code, WPARAM wParam) {
        // A right click beside the tabs travels under its own registered message, and the other
        // codes share the tab-changed one. The code is repeated in the structure, which has to
        // last only for the call.
        TabNotifyInfo info{code, bar->GetTabs()};
        const UINT message = code == kTabNotifyRightClickOutside ? messages::ActiveTabRightUpMessage()
                                                                 : messages::ActiveTabChangedMessage();
        return bar->SendMessage(message, wParam, reinterpret_cast<LPARAM>(&info));
    }
    // Ends each text with a semicolon, so one tab reads "资讯;" and a strip without tabs gives an
    // empty string.
    static std::string TabTexts(CDlgToolBarInfoTree* bar) {
        std::string texts;
        for (int i = 0; i < bar->GetTabs()->GetItemCount(); ++i)
            texts += std::string(bar->GetTabs()->GetTCItem(i)->text.GetString()) + ";";
        return texts;
    }
    CDlgToolBarInfoTree* OpenByCommand() {
        frame->SendMessage(WM_COMMAND, kInfoTreeCommand, 0);
        RunUntilIdle();
        return Bar();
    }
    ServiceSet services;
};

TEST_F(InfoTreePagesTest, TheFormulaTabShowsTheFormulaLibrarysTreeInTheBar) {
    CDlgToolBarInfoTree* bar = OpenByCommand();
    ASSERT_NE(bar, nullptr);
    auto* formulas = dynamic_cast<CTreeCtrl*>(bar->GetFormulaPage());
    ASSERT_NE(formulas, nullptr) << "the default options give the formula page";
    EXPECT_EQ(formulas->GetParent(), bar);
    EXPECT_EQ(TabTexts(bar), "资讯;") << "the tree command asks for the information tab";

    bar->SelectTabKind(CDlgToolBarInfoTree::kFormulaTab);
    // The formula tab replaces the information tab, so it takes index 0 and the strip never shows
    // both.
    EXPECT_EQ(TabTexts(bar), "公式;");
    EXPECT_EQ(bar->GetTabs()->GetCurSel(), 0);
    EXPECT_EQ(bar->GetCurrentPage(), formulas);
    EXPECT_TRUE(formulas->IsWindowVisible());
    EXPECT_FALSE(bar->GetInfoTree()->IsWindowVisible());
    EXPECT_TRUE(bar->GetInfoTree()->IsWindowEnabled() == FALSE) << "the pages not shown take no input";
    CRect page;
    formulas->GetWindowRect(&page);
    // Turns the screen rectangle into the bar's coordinates, so its top can be compared with the
    // height of the strip.
    bar->ScreenToClient(&page);
    EXPECT_EQ(page.top, bar->GetTabs()->GetBarHeight()) << "below the strip";
    CRect client;
    bar->GetClientRect(&client);
    EXPECT_EQ(page.Width(), client.Width());

    // Back on the information tab the formula tree is put away.
    bar->SelectTabKind(CDlgToolBarInfoTree::kInfoTab);
    EXPECT_EQ(TabTexts(bar), "资讯;");
    EXPECT_FALSE(formulas->IsWindowVisible());
}

TEST_F(InfoTreePagesTest, WithoutTheFormulaOptionTheFormulaKindShowsNoTab) {
    SetOption("左边公式页签-是否显示", "0");
    CDlgToolBarInfoTree* bar = OpenByCommand();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetFormulaPage(), nullptr);
    // Asking for a kind that has no page still removes the earlier tab, which leaves zero items
    // and a selection of -1.
    bar->SelectTabKind(CDlgToolBarInfoTree::kFormulaTab);
    EXPECT_EQ(bar->GetTabs()->GetItemCount(), 0);
    EXPECT_EQ(bar->GetTabs()->GetCurSel(), -1);
}

// The hypertext panels as the program's maker would make them, with the addresses they are sent to.
constexpr UINT kTestPanelTemplate = 10275;
// Defined at namespace scope, so the template exists before a test creates a panel from it.
const platform::DialogResource testPanelTemplate(platform::DialogTemplate{
    kTestPanelTemplate, "", WS_CHILD, 0, 0, 0, 200, 100, "MS Shell Dlg", 9, {}});

class RecordingHyperTextPages : public CDlgToolBarInfoTree::HyperTextPageKit {
public:
    // Hands the bar's slot to the panel as extra data; the test below expects the bar's pointer to
    // be null once the panel's window is destroyed. If creation fails, the panel is deleted here
    // and the caller gets null.
    CZovBaseDialog* Make(CWnd* bar, CZovBaseDialog** slot, const CString& address) override {
        made.emplace_back(address.GetString());
        auto* panel = new CZovBaseDialog(kTestPanelTemplate, bar);
        panel->SetExtraData(slot);
        if (!panel->Create(kTestPanelTemplate, bar)) {
            delete panel;
            return nullptr;
        }
        return panel;
    }
    // Notes the address without loading it, so a test can count the visits.
    void Revisit(CZovBaseDialog*, const CString& address) override {
        visited.emplace_back(address.GetString());
    }
    std::vector<std::string> made;
    std::vector<std::string> visited;
};

TEST_F(InfoTreePagesTest, TheStripsNoticesBringUpThePageTheyName) {
    SetOption("左边超文本页签-是否显示", "1");
    SetOption("左边超文本页签-名称", "要闻");
    RecordingHyperTextPages pages;
    // The kit has to be installed before the bar opens, because the panel is made then and not
    // when its tab is first chosen.
    services.Fill(CDlgToolBarInfoTree::HyperTextPages, pages);
    CDlgToolBarInfoTree* bar = OpenByCommand();
    ASSERT_NE(bar, nullptr);
    CZovBaseDialog* hyperText = bar->GetHyperTextPage();
    ASSERT_NE(hyperText, nullptr);
    EXPECT_EQ(hyperText->GetParent(), bar);
    EXPECT_EQ(pages.made, std::vector<std::string>{"leftInfo.htm"}) << "the default address";
    ASSERT_EQ(bar->GetCurrentPage(), bar->GetInfoTree());

    // The strip's own items, and notices that show nothing.
    ZovTCItem own;
    own.id = 8192;
    // The result tells whether the notice was taken, not whether the page changed: this click and
    // the double click give 1, hover and index -1 give 0, and the information tree stays in front
    // throughout.
    EXPECT_EQ(Notify(bar, kTabNotifyLeadingClick, reinterpret_cast<WPARAM>(&own)), 1);
    EXPECT_EQ(Notify(bar, kTabNotifyHover, 0), 0);
    EXPECT_EQ(Notify(bar, kTabNotifySelect, static_cast<WPARAM>(-1)), 0);
    EXPECT_EQ(Notify(bar, kTabNotifyDoubleClick, 0), 1);
    EXPECT_EQ(bar->GetCurrentPage(), bar->GetInfoTree());
    EXPECT_TRUE(pages.visited.empty());

    // An item that carries the hypertext page shows it and loads its address again.
    ZovTCItem item;
    item.id = CDlgToolBarInfoTree::kHyperTextTab;
    // The cast to CWnd* comes first because reinterpret_cast does not adjust a pointer, so the
    // number carried is the address of the CWnd part.
    item.param = reinterpret_cast<LPARAM>(static_cast<CWnd*>(hyperText));
    EXPECT_EQ(Notify(bar, kTabNotifyLeadingClick, reinterpret_cast<WPARAM>(&item)), 1);
    EXPECT_EQ(bar->GetCurrentPage(), hyperText);
    EXPECT_TRUE(hyperText->IsWindowVisible());
    EXPECT_FALSE(bar->GetInfoTree()->IsWindowVisible());
    EXPECT_EQ(pages.visited, std::vector<std::string>{"leftInfo.htm"});

    // The strip's tab, by its index; a right click beside the tabs is the strip's own.
    EXPECT_EQ(Notify(bar, kTabNotifySelect, 0), 1);
    // Index 0 still stands for the information tab, although the leading click had brought another
    // page to the front.
    EXPECT_EQ(bar->GetCurrentPage(), bar->GetInfoTree());
    EXPECT_EQ(Notify(bar, kTabNotifyRightClickOutside, static_cast<WPARAM>(kTabNotifyRightClickOutside)), 1);
    // Still one visit: going back to the information tab and the right click load no address.
    EXPECT_EQ(pages.visited.size(), 1u);

    // A panel that closes itself is forgotten; the bar goes on with its other pages.
    EXPECT_EQ(Notify(bar, kTabNotifyLeadingClick, reinterpret_cast<WPARAM>(&item)), 1);
    // From here on item.param refers to a panel whose window is gone, so the item must not be sent
    // again.
    hyperText->DestroyWindow();
    EXPECT_EQ(bar->GetHyperTextPage(), nullptr);
    bar->SelectTabKind(CDlgToolBarInfoTree::kInfoTab);
    EXPECT_EQ(bar->GetCurrentPage(), bar->GetInfoTree());
    EXPECT_TRUE(bar->GetInfoTree()->IsWindowVisible());

    // Closing the tab closes the bar through the main window.
    EXPECT_EQ(Notify(bar, kTabNotifyClose, 0), 1);
    // The visibility is checked only after pending messages have run, since the closing goes by
    // way of the main window.
    RunUntilIdle();
    EXPECT_FALSE(bar->IsWindowVisible());
}

} // namespace
