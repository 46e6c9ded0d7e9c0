/*
 * Drives the add-to-block dialog through real clicks and commands, then checks what it leaves
 * behind: the block file, the names sent to the opener, the two stored keys of the combined page
 * and the tab the page was asked to show. The fixture's page, notify window and queued dialog
 * answers stand in for the program around the dialog.
 */
#include "lmr/tools/blocks/dlg_add_block.h"

#include "lmr/tools/blocks/blocks_test_support.h"
#include "lmr/tools/blocks/dlg_block_manager.h"

#include "lmr/grid/tree_display_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace blocks_testing;
using pickers_testing::Rows;

class AddBlockTest : public BlockDialogTest {
protected:
    void SetUp() override {
        BlockDialogTest::SetUp();
        // The base fixture shows an instrument of the follow block. An own-selection one takes its
        // place, so that adding it to 关注一 shows up as one more code at the end.
        shown = DemoSelfSelectCodes(model)[0];
        page->stock = Stock(shown);
    }
    static std::string Combined(const char* key) {
        // The default "?" tells a key that was never written from one written with an empty text.
        return ReadIniText("综合选中", key, "?", MultiSettingsFile()).GetString();
    }
    CodeInfo shown{};
};

TEST_F(AddBlockTest, OkAddsThePageInstrumentUnlessTheOpenerTakesTheBlock) {
    const std::vector<CodeInfo> follow = Codes("关注一");
    // No opener, and an opener answering 0, both let the instrument be added; an answer of 1 means
    // the opener took the block, and the file must stay as it was.
    const struct {
        bool withNotify;
        LRESULT answer;
        bool added;
    } cases[] = {{false, 0, true}, {true, 0, true}, {true, 1, false}};
    for (const auto& c : cases) {
        // Puts the block back to its first content, since the round before may have added the
        // instrument, and the records of the page and the opener are emptied for the same reason.
        ASSERT_TRUE(WriteBlockFile("关注一", follow));
        page->shownTabs.clear();
        notify.named.clear();
        notify.answer = c.answer;
        CDlgAddBlock dialog(CBlockChoiceDialog::kAddCurrentMode, c.withNotify ? &notify : nullptr);
        ASSERT_EQ(Run(dialog,
                      [&] {
                          Choose(dialog.BlockList(), "关注一");
                          Press(dialog, IDOK);
                      }),
                  IDOK);
        std::vector<CodeInfo> expected = follow;
        if (c.added)
            expected.push_back(shown);
        EXPECT_EQ(Codes("关注一"), expected) << c.withNotify << c.answer;
        EXPECT_EQ(notify.named,
                  c.withNotify ? std::vector<std::string>{"关注一"} : std::vector<std::string>{});
        EXPECT_EQ(std::string(dialog.GetPickedName()), "关注一");
        EXPECT_EQ(Combined("1"), "关注一");
        EXPECT_EQ(Combined("2"), Stock(shown)->GetName());
        EXPECT_EQ(page->shownTabs, std::vector<std::string>{"自选"});
    }
}

TEST_F(AddBlockTest, TheCombinedAndFloatingBlocksAreListedAndTheFloatingOneLeavesNoChoice) {
    for (const char* block : {"综合板块", "悬浮看盘板块"}) {
        ASSERT_TRUE(WriteBlockFile(block, {}));
        // The key name is what lists the block; its value can stay empty.
        WriteIniString("自定义板块", block, "", UserDefinitions());
    }
    // The opener takes the block, so the page's instrument is not written into it.
    notify.answer = 1;
    CDlgAddBlock dialog(CBlockChoiceDialog::kAddCurrentMode, &notify);
    std::vector<std::string> rows;
    Run(dialog, [&] {
        rows = Rows(dialog.BlockList());
        Choose(dialog.BlockList(), "悬浮看盘板块");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"自选商品", "关注一", "综合板块", "悬浮看盘板块"}));
    EXPECT_EQ(notify.named, std::vector<std::string>{"悬浮看盘板块"});
    // Still the default: the floating block must not replace the combined page's stored choice,
    // nor bring up its tab.
    EXPECT_EQ(Combined("1"), "?");
    EXPECT_TRUE(page->shownTabs.empty());
}

TEST_F(AddBlockTest, OnlyTheOperandChoiceHasItsOwnCaption) {
    for (const auto& [mode, caption] : {std::pair<DWORD, std::string>{2, "加入到板块"},
                                        {CDlgAddBlock::kChooseTargetMode, "加入到板块"},
                                        {CDlgAddBlock::kChooseOperandMode, "选择到板块"}}) {
        CDlgAddBlock dialog(mode, nullptr);
        CString shownCaption;
        // The callback only reads the caption, so Run cancels the dialog and nothing is stored
        // between the modes.
        Run(dialog, [&] { dialog.GetWindowText(shownCaption); });
        EXPECT_EQ(std::string(shownCaption), caption) << mode;
    }
}

TEST_F(AddBlockTest, OkWithoutABlockNamesNothingButStillRemembersThePageChoice) {
    WriteIniString("自定义板块", "关注一", nullptr, UserDefinitions());
    // Without the own-selection bits no block is listed at all.
    CDlgAddBlock dialog(0x80, &notify);
    ASSERT_EQ(Run(dialog, [&] { Press(dialog, IDOK); }), IDOK);
    EXPECT_TRUE(notify.named.empty());
    // Empty rather than "?", so the key was written although no block was chosen.
    EXPECT_EQ(Combined("1"), "");
    EXPECT_EQ(page->shownTabs, std::vector<std::string>{"自选"});
}

TEST_F(AddBlockTest, TheSettingsButtonOpensTheBlockManagerAndTheListFollowsIt) {
    CDlgAddBlock dialog(CBlockChoiceDialog::kAddCurrentMode, nullptr);
    std::vector<std::string> rows;
    Run(dialog, [&] {
        // The manager runs modally inside the button press, so its answer has to be queued before
        // Press; in the same way the new block's name is queued before kNewBlock is pressed.
        answers.Act(
            ModalKind::Dialog,
            [this](HWND window) {
                auto* manager = static_cast<CDlgBlockManager*>(CWnd::FromHandlePermanent(window));
                AnswerName("关注二");
                Press(*manager, CDlgBlockManager::kNewBlock);
                Press(*manager, IDOK);
            },
            IDCANCEL, CDlgBlockManager::kTemplateId);
        Press(dialog, CDlgAddBlock::kBlockSettings);
        // Read after Press returns, when the manager has closed with OK and the list has been
        // filled again.
        rows = Rows(dialog.BlockList());
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"自选商品", "关注一", "关注二"}));
}

} // namespace
