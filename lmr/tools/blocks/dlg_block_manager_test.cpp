/*
 * Drives the block manager through real list, edit and key messages and checks what is left in the
 * block files, the definition file and the profile. Each test opens a dialog with a mode word, and
 * Run carries out the steps while its windows exist. Answers to modal boxes are queued before the
 * press that opens them, because the press returns only when the box has closed. What the dialog
 * shows is copied into locals inside the steps, and most of it is compared after closing.
 */
#include "lmr/tools/blocks/dlg_block_manager.h"

#include "lmr/tools/blocks/blocks_test_support.h"

#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/config_files.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace blocks_testing;
using pickers_testing::KeyThrough;
using pickers_testing::Rows;

class BlockManagerTest : public BlockDialogTest {
protected:
    // The title line as the user reads it.
    static std::string Title(CBlockChoiceDialog& dialog) {
        return platform::testing::DialogItemText(dialog.m_hWnd, CBlockChoiceDialog::kTitle);
    }
    // Gives the report tabs of the own selection as "key=value" lines in file order, so that one
    // comparison covers names, values and order.
    std::vector<std::string> TabLines() {
        std::vector<std::string> lines;
        for (const std::string& key : Keys("自选", ReportTabFile()))
            lines.push_back(key + "=" + ReadIniText("自选", key.c_str(), "", ReportTabFile()).GetString());
        return lines;
    }
};

// Takes one block through its whole life in a single dialog, so each step builds on the files the
// step before has left. The notices are counted over the whole run.
TEST_F(BlockManagerTest, ABlockIsMadeFilledFromTheCodeEntryEmptiedOfOneRenamedAndDeleted) {
    // This user starts with the own selection alone.
    GetPublicData()->UpdateBlock("关注一", Delete, nullptr, "", FALSE);
    const std::vector<CodeInfo> typed = DemoFollowBlockCodes(model);
    CDlgBlockManager dialog(8, nullptr);
    std::vector<std::string> rows;
    std::vector<std::string> afterNew;
    std::string titleAfterRemoval;
    std::vector<CodeInfo> afterRemoval;
    ASSERT_EQ(Run(dialog,
                  [&] {
                      rows = Rows(dialog.BlockList());
                      // The name has to wait for the dialog already, since the press below runs
                      // DoModal to its end.
                      AnswerName("关注一");
                      Press(dialog, CDlgBlockManager::kNewBlock);
                      afterNew = Rows(dialog.BlockList());
                      EXPECT_TRUE(BlockFileExists("关注一"));
                      EXPECT_TRUE(Codes("关注一").empty());
                      // The "?" default would come back if the key were missing, so this proves
                      // that the block is registered and not merely that it has no value.
                      EXPECT_EQ(ReadIniText("自定义板块", "关注一", "?", UserDefinitions()), CString(""));
                      EXPECT_EQ(app.GetProfileString("报表TAB对应的抬头", "关注一", ""), CString("缺省"));
                      EXPECT_EQ(frame->notices, (std::vector<std::pair<WPARAM, LPARAM>>{{2, 0}}));
                      // An unknown code is answered with 0 as well, so the result alone does not
                      // show that an instrument was added; the comparison of the codes below does.
                      for (int i = 0; i < 3; ++i)
                          EXPECT_EQ(TypeCode(dialog, typed[static_cast<size_t>(i)]), 0);
                      EXPECT_EQ(Codes("关注一"), (std::vector<CodeInfo>{typed[0], typed[1], typed[2]}));
                      // The second instrument goes with the Delete key, without a question.
                      Choose(dialog.ContractList(), Stock(typed[1])->GetName());
                      // The Delete key acts on the list that has the focus: here it removes an
                      // instrument, in the category list it would ask for the category.
                      dialog.ContractList().SetFocus();
                      KeyThrough(dialog, VK_DELETE);
                      titleAfterRemoval = Title(dialog);
                      afterRemoval = Codes("关注一");
                      // Renamed in place.
                      CEdit* edit =
                          dialog.BlockList().EditLabel(pickers_testing::RowOf(dialog.BlockList(), "关注一"));
                      // EditLabel is called on the list directly, so this path passes the checks
                      // of the label edit but not those of the rename button. Return ends the edit
                      // and sets off the rename.
                      ASSERT_NE(edit, nullptr);
                      edit->SetWindowText("关注二");
                      platform::testing::PressKey(VK_RETURN);
                      EXPECT_FALSE(BlockFileExists("关注一"));
                      // The instruments move with the file: of the three typed, the first and
                      // third are left after the removal.
                      EXPECT_EQ(Codes("关注二"), (std::vector<CodeInfo>{typed[0], typed[2]}));
                      EXPECT_EQ(Keys("自定义板块", UserDefinitions()),
                                (std::vector<std::string>{"自选商品", "关注二"}));
                      EXPECT_EQ(Rows(dialog.BlockList()), (std::vector<std::string>{"自选商品", "关注二"}));
                      // And deleted after the question.
                      answers.Return(ModalKind::MessageBox, IDYES);
                      Choose(dialog.BlockList(), "关注二");
                      Press(dialog, CDlgBlockManager::kDeleteBlocks);
                      EXPECT_FALSE(BlockFileExists("关注二"));
                      EXPECT_EQ(Keys("自定义板块", UserDefinitions()),
                                (std::vector<std::string>{"自选商品"}));
                  }),
              IDCANCEL);
    EXPECT_EQ(rows, (std::vector<std::string>{"自选商品"}));
    EXPECT_EQ(afterNew, (std::vector<std::string>{"自选商品", "关注一"}));
    // The count is padded to four places by "%4d": three instruments less one gives 2 with three
    // spaces before it.
    EXPECT_EQ(titleAfterRemoval, "关注一 股票数:   2只");
    EXPECT_EQ(afterRemoval, (std::vector<CodeInfo>{typed[0], typed[2]}));
    // Adding and removing instruments sends no notice, so the three typed codes and the Delete key
    // do not count.
    EXPECT_EQ(frame->notices.size(), 3u) << "made, renamed, deleted";
    // Cancel wrote the tabs of the list as it stood.
    EXPECT_EQ(TabLines(), (std::vector<std::string>{"自选商品=82;300;6000;自选"}));
}

// Opens the dialog once per mode and compares everything that depends on the mode word alone.
TEST_F(BlockManagerTest, EveryModeShowsItsCaptionAndLayout) {
    // The sorted column follows bit 0x04, which only mode 4 has: the low byte 0xF3 is 11110011 and
    // lacks it. The two modes that show the category list both contain 0x40. 0x00F300F3 also
    // contains 0x02, 0x10 and 0x40 and still has the settings caption, so the caption does not
    // follow from a single bit.
    const struct {
        DWORD mode;
        const char* caption;
        bool hint;
        bool categories;
        bool sorted;
        bool editable;
        const char* wizardText;
        std::vector<std::string> blocks;
    } cases[] = {
        {2, "添加到板块...", false, false, false, true, "合约管理", {"自选商品", "关注一"}},
        {4, "查看系统板块", false, false, true, false, "合约管理", {"关注一"}},
        {8, "板块设置", true, false, false, true, "合约管理", {"自选商品", "关注一"}},
        {16, "保存到板块...", false, false, false, true, "合约管理", {"自选商品", "关注一"}},
        {0x40, "选股至板块", false, true, false, true, "板块向导", {"自选商品", "关注一"}},
        {0x00F300F3, "板块设置", true, true, false, true, "板块向导", {"自选商品", "关注一"}},
        // No mode bit lists a category, so no block is listed either.
        {0x80, "板块设置", true, false, false, true, "合约管理", {}},
    };
    for (const auto& c : cases) {
        CDlgBlockManager dialog(c.mode, nullptr);
        CString caption;
        CString wizard;
        bool hint = false;
        bool categories = false;
        DWORD style = 0;
        std::vector<std::string> blocks;
        // The windows are gone once Run returns, so the state is copied out here and compared
        // below.
        Run(dialog, [&] {
            dialog.GetWindowText(caption);
            dialog.GetDlgItemText(CDlgBlockManager::kBlockWizard, wizard);
            hint = dialog.GetDlgItem(CDlgBlockManager::kKeyboardHint)->IsWindowVisible() != FALSE;
            categories = dialog.CategoryList().IsWindowVisible() != FALSE;
            style = dialog.BlockList().GetStyle();
            blocks = Rows(dialog.BlockList());
        });
        // The mode is printed with a failure in decimal, so 0x40 appears as 64 and 0x00F300F3 as
        // 15925491.
        EXPECT_EQ(std::string(caption), c.caption) << c.mode;
        EXPECT_EQ(hint, c.hint) << c.mode;
        EXPECT_EQ(categories, c.categories) << c.mode;
        EXPECT_EQ((style & LVS_SORTASCENDING) != 0, c.sorted) << c.mode;
        EXPECT_EQ((style & LVS_EDITLABELS) != 0, c.editable) << c.mode;
        EXPECT_EQ(std::string(wizard), c.wizardText) << c.mode;
        EXPECT_EQ(blocks, c.blocks) << c.mode;
    }
}

// The notified window hears of the block in each mode. Its answer matters in mode 2: 0 lets the
// dialog add the page's instrument, 1 keeps the block as it was. Mode 8 adds nothing even with 0,
// and only 0x40 hands the name back through GetChosenBlock.
TEST_F(BlockManagerTest, OkHandsTheBlockOnAsTheModeSays) {
    const CodeInfo shown = DemoSelfSelectCodes(model)[0];
    page->stock = Stock(shown);
    const std::vector<CodeInfo> follow = Codes("关注一");
    const struct {
        DWORD mode;
        LRESULT answer;
        bool added;
        const char* chosen;
    } cases[] = {
        {2, 1, false, ""},
        {2, 0, true, ""},
        {8, 0, false, ""},
        {0x40, 0, false, "关注一"},
    };
    for (const auto& c : cases) {
        // The file is written anew for each case, because the second case adds an instrument that
        // would otherwise still be there in the third.
        ASSERT_TRUE(WriteBlockFile("关注一", follow));
        notify.named.clear();
        notify.answer = c.answer;
        CDlgBlockManager dialog(c.mode, &notify);
        ASSERT_EQ(Run(dialog,
                      [&] {
                          Choose(dialog.BlockList(), "关注一");
                          Press(dialog, IDOK);
                      }),
                  IDOK)
            << c.mode;
        EXPECT_EQ(notify.named, std::vector<std::string>{"关注一"}) << c.mode;
        // An added instrument is expected at the end, after the codes the block already had.
        std::vector<CodeInfo> expected = follow;
        if (c.added)
            expected.push_back(shown);
        EXPECT_EQ(Codes("关注一"), expected) << c.mode;
        EXPECT_EQ(std::string(dialog.GetChosenBlock()), c.chosen) << c.mode;
    }
}

// A double click that is not OK leaves the dialog open, and Run then ends it with IDCANCEL. The
// chosen block stays empty in that case, even in mode 0x40, where OK would set it.
TEST_F(BlockManagerTest, ADoubleClickIsOkOnlyWhereTheModeSaysSo) {
    for (const auto& [mode, closes] :
         {std::pair<DWORD, bool>{0x00F300F3, true}, {0x40, false}, {0x00F2, false}}) {
        CDlgBlockManager dialog(mode, nullptr);
        const INT_PTR result = Run(dialog, [&] {
            CListCtrl& list = dialog.BlockList();
            platform::testing::DoubleClick(
                list.m_hWnd, pickers_testing::RowCentre(list, pickers_testing::RowOf(list, "关注一")));
        });
        EXPECT_EQ(result, closes ? IDOK : IDCANCEL) << mode;
        EXPECT_EQ(std::string(dialog.GetChosenBlock()), closes ? "关注一" : "") << mode;
    }
}

// The name of a system block is typed while the user blocks are listed, which shows that the
// question depends on the file and not on the visible rows.
TEST_F(BlockManagerTest, AnExistingBlockFileIsEmptiedOnlyAfterTheOverwriteQuestion) {
    const CString system = DemoBlockGroups()[0].second[0].c_str();
    const std::vector<CodeInfo> members = Codes(system);
    // With an empty block the IDNO case could not be told from the IDYES case.
    ASSERT_FALSE(members.empty());
    // The refusal has to come first, since the accepted question empties the block for good.
    for (const auto& [answer, emptied] : {std::pair<int, bool>{IDNO, false}, {IDYES, true}}) {
        CDlgBlockManager dialog(8, nullptr);
        Run(dialog, [&] {
            AnswerName(system);
            answers.Return(ModalKind::MessageBox, answer);
            Press(dialog, CDlgBlockManager::kNewBlock);
        });
        EXPECT_EQ(answers.Requests().back().text,
                  " \"" + std::string(system) + "\" 已经存在，请确认是否覆盖？");
        EXPECT_EQ(Codes(system).empty(), emptied);
    }
}

// No step is carried out: opening the dialog is enough to create the file, and it starts without
// codes.
TEST_F(BlockManagerTest, TheOwnSelectionFileIsMadeWhenMissing) {
    ASSERT_TRUE(::DeleteFile(GetBlockFilePath("自选商品")));
    CDlgBlockManager dialog(8, nullptr);
    Run(dialog, [] {});
    EXPECT_TRUE(BlockFileExists("自选商品"));
    EXPECT_TRUE(Codes("自选商品").empty());
}

// Removing an instrument takes its code out of the file. Writing the file from the visible rows
// instead would lose the code that has no row.
TEST_F(BlockManagerTest, RemovingInstrumentsKeepsTheCodesTheTablesDoNotKnow) {
    CodeInfo unknown{};
    unknown.market = 0x1101;
    // Six characters are copied without a terminator; the braces above have already set the other
    // bytes to zero, so the comparison by value holds.
    std::memcpy(unknown.code, "699999", 6);
    const std::vector<CodeInfo> follow = DemoFollowBlockCodes(model);
    // The unknown code stands between two known ones, so the check at the end covers its place as
    // well as its presence.
    ASSERT_TRUE(WriteBlockFile("关注一", {follow[0], unknown, follow[1]}));
    CDlgBlockManager dialog(8, nullptr);
    Run(dialog, [&] {
        Choose(dialog.BlockList(), "关注一");
        EXPECT_EQ(Rows(dialog.ContractList()).size(), 2u) << "an unknown code has no row";
        Choose(dialog.ContractList(), Stock(follow[0])->GetName());
        dialog.ContractList().SetFocus();
        KeyThrough(dialog, VK_DELETE);
    });
    EXPECT_EQ(Codes("关注一"), (std::vector<CodeInfo>{unknown, follow[1]}));
}

// Both blocks are refused for different reasons, one for being protected and one for its
// characters. Deleting asks first and refuses after the Yes, while renaming refuses at once, which
// makes three messages per block and six in all.
TEST_F(BlockManagerTest, AProtectedOrUnsafeBlockIsNeitherDeletedNorRenamed) {
    // A name from the user's own file that can be no file name stays listed, and nothing acts on it.
    WriteIniString("自定义板块", "..\\外面", "", UserDefinitions());
    CDlgBlockManager dialog(8, nullptr);
    std::vector<std::string> told;
    Run(dialog, [&] {
        EXPECT_GE(pickers_testing::RowOf(dialog.BlockList(), "..\\外面"), 0);
        for (const char* block : {"自选商品", "..\\外面"}) {
            Choose(dialog.BlockList(), block);
            answers.Return(ModalKind::MessageBox, IDYES);
            Press(dialog, CDlgBlockManager::kDeleteBlocks);
            Press(dialog, CDlgBlockManager::kRenameBlock);
            // The refusal comes before EditLabel, so no edit box may be open.
            EXPECT_EQ(dialog.BlockList().GetEditControl(), nullptr) << block;
        }
        told = answers.MessageBoxTexts();
    });
    EXPECT_EQ(told,
              (std::vector<std::string>{"请确认是否删除？", "系统板块不能删除!", "系统板块不能改名!",
                                        "请确认是否删除？", "板块名称不允许有 \\ / : * ? \" < > | 等特殊字符",
                                        "板块名称不允许有 \\ / : * ? \" < > | 等特殊字符"}));
    EXPECT_TRUE(BlockFileExists("自选商品"));
    EXPECT_EQ(ReadIniText("自定义板块", "..\\外面", "?", UserDefinitions()), CString(""));
}

// The name check compares with the other rows only. Without the edited row these are just "自选商品",
// so "关注二" is accepted and the failure comes from the file in the way.
TEST_F(BlockManagerTest, ARenameWhoseFileCannotMoveKeepsTheOldNameEverywhere) {
    // A file of the new name that no list shows stands in the way.
    ASSERT_TRUE(WriteBlockFile("关注二", {}));
    CDlgBlockManager dialog(8, nullptr);
    std::vector<std::string> rows;
    Run(dialog, [&] {
        CEdit* edit = dialog.BlockList().EditLabel(pickers_testing::RowOf(dialog.BlockList(), "关注一"));
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText("关注二");
        platform::testing::PressKey(VK_RETURN);
        rows = Rows(dialog.BlockList());
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"自选商品", "关注一"}));
    EXPECT_EQ(Codes("关注一"), DemoFollowBlockCodes(model));
    EXPECT_EQ(Keys("自定义板块", UserDefinitions()), (std::vector<std::string>{"自选商品", "关注一"}));
    // RenameBlock returns before NotifyBlocksChanged when the file does not move.
    EXPECT_TRUE(frame->notices.empty());
    // Calling back() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(answers.Requests().empty());
    EXPECT_EQ(answers.Requests().back().kind, ModalKind::MessageBox) << "the file error is shown";
}

// With the two sections written here the box holds "缺省" at 0, "行情" at 1 and "财务" at 2. The stored
// "缺省" is found last, after the search has wrapped round, and a block without an entry shows "行情".
TEST_F(BlockManagerTest, ABlockWithoutAFieldGroupShowsTheFirstGroupAndAChoiceIsKept) {
    ::WritePrivateProfileString("行情", "1", "x", GetConfigFilePath(kConfigColumnGroups));
    ::WritePrivateProfileString("财务", "1", "x", GetConfigFilePath(kConfigColumnGroups));
    app.WriteProfileString("报表TAB对应的抬头", "自选商品", "缺省");
    CDlgBlockManager dialog(0x40, nullptr);
    std::vector<std::string> shown;
    Run(dialog, [&] {
        CComboBox& groups = dialog.FieldGroupBox();
        auto current = [&] {
            CString text;
            groups.GetLBText(groups.GetCurSel(), text);
            return std::string(text);
        };
        Choose(dialog.BlockList(), "自选商品");
        shown.push_back(current());
        Choose(dialog.BlockList(), "关注一");
        shown.push_back(current());
        // SetCurSel tells the dialog nothing, so the notice a user's choice would cause is sent by
        // hand. Without it "财务" would be shown but not stored.
        groups.SetCurSel(2);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgBlockManager::kFieldGroupBox, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(groups.m_hWnd));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"缺省", "行情"}));
    EXPECT_EQ(app.GetProfileString("报表TAB对应的抬头", "关注一", ""), CString("财务"));
}

TEST_F(BlockManagerTest, BlocksDropOnlyOnAUserCategoryAndSystemCategoriesStay) {
    CDlgBlockManager dialog(0x40, nullptr);
    std::vector<std::string> categories;
    Run(dialog, [&] {
        categories = Rows(dialog.CategoryList());
        Choose(dialog.BlockList(), "关注一");
        CListCtrl& list = dialog.CategoryList();
        // Drops at the centre of a row, or for -1 in a strip two pixels high at the bottom of the
        // list, where no row lies. The point is turned into screen coordinates, as CategoryRowAt
        // turns it back.
        auto dropOn = [&](int row) {
            CRect rect;
            if (row >= 0)
                list.GetItemRect(row, &rect, LVIR_BOUNDS);
            else
                list.GetClientRect(&rect), rect.top = rect.bottom - 2;
            CPoint point = rect.CenterPoint();
            list.ClientToScreen(&point);
            return dialog.SendMessage(messages::CompileDragDataMessage(), drag_code::ListDropped,
                                      reinterpret_cast<LPARAM>(&point));
        };
        // Row 0 is the user category, so row 1 is the first section of "block.def".
        EXPECT_EQ(dropOn(1), 0) << "a system category";
        EXPECT_EQ(dropOn(-1), 0) << "empty space";
        // The category list's Delete key refuses the system categories.
        Choose(list, categories[1].c_str());
        list.SetFocus();
        KeyThrough(dialog, VK_DELETE);
    });
    std::vector<std::string> expected{"自定义板块"};
    for (const auto& [group, names] : DemoBlockGroups())
        expected.push_back(group);
    // The start merges the user's own sections into "block.def"; the favourites remain of them.
    expected.push_back("常用板块");
    EXPECT_EQ(categories, expected);
    // A refused drop must leave the registration alone: the block is neither taken out of its
    // category nor listed twice.
    EXPECT_EQ(Keys("自定义板块", UserDefinitions()), (std::vector<std::string>{"自选商品", "关注一"}));
    EXPECT_EQ(answers.Requests().back().text, "对不起，\"" + expected[1] + "\"分类不能删除！");
}

} // namespace
