/*
 * Checks that editing a table's list keeps three things in step: the code list, the rows and the
 * block file on disk. The fixture builds five instruments and shows them under a chosen list kind
 * and block name; a test then focuses a row, runs a method or menu command, and compares the
 * listed codes with the file. Modal boxes and file dialogs block their caller, so their answers
 * are queued before the call that opens them. Row 0 is the header, so row 3 is the third
 * instrument.
 */
#include "lmr/grid/block_file_test_support.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/config/block_file.h"
#include "common/messages/registered_messages.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_box.h"

#include <string>

namespace {

// Needs at least six characters, as exactly six are copied and no terminator is stored.
CodeInfo ShanghaiCode(const char* code) {
    CodeInfo key{};
    key.market = 0x1101;
    std::memcpy(key.code, code, 6);
    return key;
}

class SelfSelectTest : public GridTableTest {
protected:
    // The base fixture is set up first; the instruments then get codes 600000 to 600004, so the
    // last digit of a code tells its index in five.
    void SetUp() override {
        GridTableTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            five[i].code = ShanghaiCode(("60000" + std::to_string(i)).c_str());
            std::snprintf(five[i].name, sizeof(five[i].name), "股票%d", i);
        }
    }
    // A shown table listing the instruments under the list kind and block name.
    void ShowList(std::vector<StockUserInfo*> list, int kind, const char* block) {
        // The list kind and the name go in before the codes are listed, since the editing methods
        // later read both from the table's parameters.
        StockLinkParam param{};
        param.flags = kind;
        param.SetName(block);
        table->SetTableParam(&param);
        MakeColumns({10073, 10047, 10058, 10049});
        ShowTable(500, 300);
        ListCodes(list);
    }
    void Focus(int row) { Table()->SetFocusCell(row, Table()->GetFixedColumnCount()); }
    std::vector<StockUserInfo*> All() { return {&five[0], &five[1], &five[2], &five[3], &five[4]}; }

    StockUserInfo five[5];
};

using Codes = std::vector<std::string>;

// The next message box's texts are collected and the box is closed with OK.
void ReadNextBox(platform::testing::ModalAnswers& answers, std::string& texts) {
    answers.Act(platform::ModalKind::Dialog, [&texts](HWND box) {
        // Goes through the box's child windows and joins their texts, so a test can search for the
        // message without knowing which control holds it.
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            char text[256] = {};
            GetWindowText(child, text, sizeof text);
            texts += text;
        }
        SendMessage(box, WM_COMMAND, IDOK, 0);
    });
}

TEST_F(SelfSelectTest, DeletingARowRewritesTheBlockInDisplayOrderAndKeepsCodesTheTableCannotShow) {
    // 688999 is in the file but not in the table (its market is not loaded): it must survive.
    std::vector<CodeInfo> file;
    // The file starts in reverse order, so the expected ascending order can come only from the
    // rewrite and not from what was there.
    for (int i : {4, 3, 2, 1, 0})
        file.push_back(five[i].code);
    file.push_back(ShanghaiCode("688999"));
    ASSERT_TRUE(WriteBlockFile("自选商品", file));
    // The empty name sends the saved change to the self-selected block.
    ShowList(All(), 0x300, "");
    Focus(3);
    ASSERT_EQ(&five[2], Table()->GetFocusStock());
    EXPECT_EQ(1, Table()->RemoveFromSelfSelect(1, nullptr));
    EXPECT_EQ((Codes{"600000", "600001", "600003", "600004"}), ListedCodes(*Table()));
    EXPECT_EQ((Codes{"600000", "600001", "600003", "600004", "688999"}), BlockFileCodes("自选商品"));
    EXPECT_EQ(5, Table()->GetRowCount()) << "the rows follow the list";
    // Row 3 held five[2] before; after the removal the next instrument has moved up into it.
    EXPECT_EQ(&five[3], Table()->GetStockByRow(3));
}

TEST_F(SelfSelectTest, OnlyTheFirstOfTwiceListedInstrumentsGoesAndWithoutSaveTheFileStays) {
    ASSERT_TRUE(WriteBlockFile("我的", {five[0].code, five[1].code}));
    // The same pointer stands at both ends. Removing it takes the first place and leaves 600001,
    // 600000, while the file keeps its order because save is 0.
    ShowList({&five[0], &five[1], &five[0]}, 0x200, "我的");
    EXPECT_EQ(1, Table()->RemoveFromSelfSelect(0, &five[0]));
    EXPECT_EQ((Codes{"600001", "600000"}), ListedCodes(*Table()));
    EXPECT_EQ((Codes{"600000", "600001"}), BlockFileCodes("我的"));
}

TEST_F(SelfSelectTest, TheMainContractOfASystemBlockCannotBeDeleted) {
    StockUserInfo usd;
    usd.code.market = 0x8100;
    // The code is padded to six characters, so the check for USD has to work on trimmed text.
    std::memcpy(usd.code.code, "USD   ", 6);
    for (const char* block : {"综合板块", "悬浮看盘板块", "我的"}) {
        SCOPED_TRACE(block);
        // A new table per block name keeps one case's list out of the next.
        table = std::make_unique<CUOGridTable>();
        ShowList({&usd, &five[0]}, 0x200, block);
        platform::testing::ModalAnswers answers;
        std::string box;
        // Queued for the user's block too, where no box opens and the collected text must stay
        // empty.
        ReadNextBox(answers, box);
        const bool system = std::string(block) != "我的";
        EXPECT_EQ(system ? 0 : 1, Table()->RemoveFromSelfSelect(0, &usd));
        EXPECT_EQ(system ? 2u : 1u, ListedCodes(*Table()).size());
        EXPECT_EQ(system, box.find("系统板块主力商品不能删除!") != std::string::npos);
        EXPECT_EQ(system, !box.empty()) << "no box for a user's block";
        window.DestroyWindow();
        platform::testing::RunUntilIdle();
        shown = nullptr;
    }
}

// The message is due when the list shrinks to the header's place. After the first removal two
// places remain and the host hears nothing; after the second one remains, and it hears a single
// message with wParam 1.
TEST_F(SelfSelectTest, TheLastInstrumentGoneTheHostShowsItsReportAfresh) {
    struct Host : CWnd {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == messages::ActiveTabChangedMessage())
                heard.push_back(static_cast<int>(wParam));
            return CWnd::WindowProc(message, wParam, lParam);
        }
        std::vector<int> heard;
    };
    Host host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ShowList({&five[0], &five[1]}, 0x300, "我的");
    Table()->SetParent(&host);
    Table()->RemoveFromSelfSelect(0, &five[0]);
    EXPECT_TRUE(host.heard.empty());
    Table()->RemoveFromSelfSelect(0, &five[1]);
    EXPECT_EQ((std::vector<int>{1}), host.heard);
    // The table goes back to its first parent before the host is destroyed, because destroying a
    // window destroys its children too.
    Table()->SetParent(&window);
    host.DestroyWindow();
}

TEST_F(SelfSelectTest, MovingToTheFrontOrTheEndReordersListAndBlockAndFollowsTheInstrument) {
    ASSERT_TRUE(
        WriteBlockFile("我的", {five[0].code, five[1].code, five[2].code, five[3].code, five[4].code}));
    ShowList(All(), 0x200, "我的");
    Focus(3);
    Table()->MoveCurrentStock(1);
    EXPECT_EQ((Codes{"600002", "600000", "600001", "600003", "600004"}), ListedCodes(*Table()));
    EXPECT_EQ(ListedCodes(*Table()), BlockFileCodes("我的"));
    EXPECT_EQ(&five[2], Table()->GetFocusStock()) << "the focus follows the moved instrument";
    // After the first move row 2 holds 600000, so this step sends that one to the end. It starts
    // from the reordered list, not the original.
    Focus(2);
    Table()->MoveCurrentStock(2);
    EXPECT_EQ((Codes{"600002", "600001", "600003", "600004", "600000"}), ListedCodes(*Table()));
    EXPECT_EQ(ListedCodes(*Table()), BlockFileCodes("我的"));
    EXPECT_EQ(&five[0], Table()->GetFocusStock());
}

TEST_F(SelfSelectTest, TheMenuCommandsEditTheListTheTableShows) {
    ASSERT_TRUE(
        WriteBlockFile("我的", {five[0].code, five[1].code, five[2].code, five[3].code, five[4].code}));
    ShowList(All(), 0x200, "我的");
    const struct {
        int focusRow;
        UINT command;
        Codes listed;
    } cases[] = {
        {3, kMoveToFrontCommand, {"600002", "600000", "600001", "600003", "600004"}},
        {2, kMoveToEndCommand, {"600002", "600001", "600003", "600004", "600000"}},
        {1, kRemoveFromSelfSelectCommand, {"600001", "600003", "600004", "600000"}},
    };
    // The cases build on each other: each one starts from the list the previous one left, so their
    // order matters. In the last, row 1 holds 600002, moved to the front by the first case.
    for (const auto& c : cases) {
        Focus(c.focusRow);
        Table()->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(c.listed, ListedCodes(*Table())) << c.command;
        EXPECT_EQ(c.listed, BlockFileCodes("我的")) << c.command;
    }
    const std::string native = platform::testing::InProgramFolder("mine.txt");
    platform::testing::ModalAnswers answers;
    answers.Choose(platform::ModalKind::SaveFile, {platform::WindowsPathFromNative(native)});
    Table()->SendMessage(WM_COMMAND, kExportListCommand, 0);
    // The export follows the list as edited by the three commands, and 4353 is market 0x1101 in
    // decimal.
    EXPECT_EQ(
        std::string("4353 600001 股票1\r\n4353 600003 股票3\r\n4353 600004 股票4\r\n4353 600000 股票0\r\n"),
        platform::testing::ReadTestFile(native));
}

// A market's list is neither a code list nor a named block, so the commands are accepted but
// change nothing. The one code in the self-selected block shows that the file is not rewritten
// either.
TEST_F(SelfSelectTest, OnAMarketsListTheEditingCommandsLeaveTheListAndTheSelfSelectedBlockAlone) {
    ASSERT_TRUE(WriteBlockFile("自选商品", {five[4].code}));
    ShowList(All(), 0x100, "");
    for (UINT command : {kRemoveFromSelfSelectCommand, kMoveToFrontCommand, kMoveToEndCommand}) {
        Focus(3);
        Table()->SendMessage(WM_COMMAND, command, 0);
        EXPECT_EQ((Codes{"600000", "600001", "600002", "600003", "600004"}), ListedCodes(*Table()))
            << command;
        EXPECT_EQ((Codes{"600004"}), BlockFileCodes("自选商品")) << command;
    }
}

// Without a name the move reorders the list and leaves the self-selected block unwritten. Once the
// price column is sorted, the same call returns before touching the list.
TEST_F(SelfSelectTest, MovingDoesNothingInAServerSortedTableAndSavesNothingWithoutAName) {
    ShowList(All(), 0x300, "");
    Focus(3);
    Table()->MoveCurrentStock(1);
    EXPECT_EQ((Codes{"600002", "600000", "600001", "600003", "600004"}), ListedCodes(*Table()));
    EXPECT_TRUE(BlockFileCodes("自选商品").empty()) << "an unnamed list is not saved when moved";
    Table()->SetSortColumn(Table()->FindColumnIndex(10049), FALSE);
    // Row 5 holds the last instrument, so a move to the front would show in the listed codes.
    Focus(5);
    Table()->MoveCurrentStock(1);
    EXPECT_EQ((Codes{"600002", "600000", "600001", "600003", "600004"}), ListedCodes(*Table()));
}

TEST_F(SelfSelectTest, ExportWritesALinePerInstrumentWithSignedMarketWords) {
    StockUserInfo euro;
    euro.code.market = 0x8100;
    std::memcpy(euro.code.code, "EURUSD", 6);
    std::strcpy(euro.name, "欧元美元");
    ShowList({&five[0], &euro}, 0x300, "");
    const std::string native = platform::testing::InProgramFolder("list.txt");
    platform::testing::ModalAnswers answers;
    answers.Choose(platform::ModalKind::SaveFile, {platform::WindowsPathFromNative(native)});
    EXPECT_EQ(2, Table()->ExportCodeList());
    // 0x8100 has its top bit set and so comes out negative, while 0x1101 stays positive.
    EXPECT_EQ(std::string("4353 600000 股票0\r\n-32512 EURUSD 欧元美元\r\n"),
              platform::testing::ReadTestFile(native));
    // An empty choice stands for a cancelled dialog, which gives -1 and not a count of zero lines.
    answers.Choose(platform::ModalKind::SaveFile, {});
    EXPECT_EQ(-1, Table()->ExportCodeList());
}

// The target folder does not exist, so opening the file fails after the dialog has been accepted;
// the user is told and the result is -1.
TEST_F(SelfSelectTest, AnExportThatCannotBeWrittenSaysSo) {
    ShowList({&five[0]}, 0x300, "");
    platform::testing::ModalAnswers answers;
    std::string box;
    answers.Choose(
        platform::ModalKind::SaveFile,
        {platform::WindowsPathFromNative(platform::testing::InProgramFolder("missing/dir/list.txt"))});
    ReadNextBox(answers, box);
    EXPECT_EQ(-1, Table()->ExportCodeList());
    EXPECT_NE(std::string::npos, box.find("导出板块失败, 请重试!"));
}

} // namespace

namespace {

TEST_F(SelfSelectTest, DeletingTheSelectedRowsWritesTheBlockWithTheRest) {
    std::vector<CodeInfo> file;
    for (int i = 0; i < 5; ++i)
        file.push_back(five[i].code);
    // This code is in the file but not in the table, and it has to survive the rewrite, behind the
    // codes that are shown.
    file.push_back(ShanghaiCode("688999"));
    ASSERT_TRUE(WriteBlockFile("我的", file));
    ShowList(All(), 0x200, "我的");
    Table()->ModifyStyleFlags(kGridSelection, FALSE);
    // Rows 2 and 3 are 600001 and 600002. The range starts at column 0 because that cell's state
    // decides whether a row is chosen.
    Table()->SetSelectedRange(2, 0, 3, Table()->GetColumnCount() - 1, FALSE);
    EXPECT_EQ(0, Table()->RemoveSelectedFromBlock("我的"));
    EXPECT_EQ((Codes{"600000", "600003", "600004", "688999"}), BlockFileCodes("我的"));
    EXPECT_EQ((Codes{"600000", "600003", "600004"}), ListedCodes(*Table()));
    // Three instruments and the header are left.
    EXPECT_EQ(4, Table()->GetRowCount());
    // An empty block name returns before any row is looked at.
    EXPECT_EQ(0, Table()->RemoveSelectedFromBlock(""));
}

} // namespace
