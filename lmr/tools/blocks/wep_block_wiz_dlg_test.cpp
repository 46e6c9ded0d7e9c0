/*
 * Runs the wizard modally against demo markets and block files in a test folder, driving it with
 * the commands its buttons would send. Each test gives Run a callback that acts while the dialog
 * is open and copies what it sees into locals, and the expectations follow once the dialog has
 * ended. Saved results are checked by reading the block files back.
 */
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"

#include "lmr/views/views_test_support.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "platform/controls/list_box_test_support.h"
#include "platform/testing/modal_answer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ListBoxRows;
using platform::testing::RunUntilIdle;

const std::vector<TradingPeriod> kDay = {{540, 690}, {810, 900}};

// A descriptor the registry accepts is left to it and freed by FreeAllBourseInfo in TearDown; a
// refused one is deleted here.
void RegisterMarket(WORD key, const DemoKind& kind) {
    CUOBourseInfo* bourse = BuildDemoMarket(key, kind.name, {kind});
    if (!RegisterBourseInfo(bourse))
        delete bourse;
}

// Reads the block back from its file, so it shows what was saved and not what the wizard's lists
// hold. The order is that of the file.
std::vector<std::string> BlockCodes(const char* name) {
    std::vector<std::string> codes;
    for (const BlockFileEntry& entry : LoadBlockFile(name).entries)
        codes.emplace_back(entry.code.code, strnlen(entry.code.code, sizeof entry.code.code));
    return codes;
}

// Foreign exchange (直盘) and Dalian futures, the blocks "悬浮看盘板块" (a system block with a
// protected first contract) and "我的", a group "外汇板块" of two blocks and an empty group.
class BlockWizardTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The folder is switched before any file is written, and the registry emptied before the
        // two markets are added, so that no other market appears in the lists.
        UseTestProgramFolder();
        EmptyBourseRegistry();
        RegisterMarket(
            0x8100, {0x8100, "直盘", {{"EURUSD", "欧元美元", "OYMY"}, {"USDJPY", "美元日元", "MYRY"}}, kDay});
        RegisterMarket(0x4110, {0x4110, "大连商品", {{"A2501", "豆一2501", "DY"}}, kDay});
        platform::testing::WriteTestFile("Block\\block.def", "[悬浮看盘板块]\r\n悬浮看盘板块=1\r\n"
                                                             "[外汇板块]\r\n甲组=1\r\n乙组=1\r\n[空组]\r\n");
        platform::testing::WriteTestFile("Block\\UsrDefblock.def", "[自定义板块]\r\n我的=1\r\n");
        WriteBlockFile("悬浮看盘板块", {MakeCode(0x8100, "EURUSD"), MakeCode(0x8100, "USDJPY")});
        WriteBlockFile("我的", {MakeCode(0x8100, "EURUSD")});
    }
    void TearDown() override {
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // Runs the wizard on the group and block; act sees it open. Its end code.
    INT_PTR Run(WEPBlockWIZDlg& wizard, const char* group, const char* block, std::function<void()> act) {
        wizard.m_groupName = group;
        wizard.m_blockName = block;
        // Queued before DoModal, which does not return until the dialog ends. That also keeps the
        // locals captured by reference in act alive while it runs.
        answers.Act(
            ModalKind::Dialog, [act](HWND) { act(); }, IDCANCEL, WEPBlockWIZDlg::kTemplateId);
        return wizard.DoModal();
    }
    // Sends the command straight to the parent window, so it also works for a hidden page and does
    // not test whether the button is enabled.
    static void Press(CWnd& window, UINT id) {
        window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        RunUntilIdle();
    }
    static BOOL Enabled(CWnd& window, UINT id) { return window.GetDlgItem(id)->IsWindowEnabled(); }
    // Covers the message boxes for which a test prepared no answer. A test that prepares one reads
    // MessageBoxTexts instead.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const platform::ModalRequest& request : answers.Unanswered())
            if (request.kind == ModalKind::MessageBox)
                texts.push_back(request.text);
        return texts;
    }

    platform::testing::ModalAnswers answers;
};

// Tries both ways of displacing the first contract and expects one message for each, with the list
// and the file unchanged.
TEST_F(BlockWizardTest, ASystemBlockOpensOnItsContractsWithTheMainContractProtected) {
    WEPBlockWIZDlg wizard(nullptr);
    std::string caption;
    int page = -1;
    BOOL removeAllEnabled = TRUE, finishEnabled = FALSE;
    std::vector<std::string> chosen, found;
    const INT_PTR result = Run(wizard, "悬浮看盘板块", "悬浮看盘板块", [&] {
        CString text;
        wizard.GetWindowText(text);
        caption = text;
        page = wizard.GetCurrentPage();
        WEPBlockPPageT& contracts = wizard.ContractPage();
        removeAllEnabled = Enabled(contracts, WEPBlockPPageT::kRemoveAll);
        finishEnabled = Enabled(wizard, IDOK);
        found = ListBoxRows(contracts.Found());
        contracts.Chosen().SetCurSel(0);
        Press(contracts, WEPBlockPPageT::kRemove);
        // Moving row 1 up would put it at row 0, so it is refused although the selected entry is
        // not the main contract.
        contracts.Chosen().SetCurSel(1);
        Press(contracts, WEPBlockPPageT::kMoveUp);
        chosen = ListBoxRows(contracts.Chosen());
        Press(wizard, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ("合约管理", caption);
    EXPECT_EQ(1, page);
    EXPECT_FALSE(removeAllEnabled);
    EXPECT_TRUE(finishEnabled);
    EXPECT_EQ((std::vector<std::string>{"EURUSD 欧元美元", "USDJPY 美元日元"}), found)
        << "直盘, the first exchange";
    EXPECT_EQ((std::vector<std::string>{"EURUSD 欧元美元", "USDJPY 美元日元"}), chosen);
    EXPECT_EQ((std::vector<std::string>{"系统板块主力商品不能删除", "系统板块主力商品不能移动位置"}),
              Messages());
    EXPECT_EQ((std::vector<std::string>{"EURUSD", "USDJPY"}), BlockCodes("悬浮看盘板块"))
        << "cancel writes nothing";
}

// Covers a listed block, an unlisted one, a user block and an empty group name, for which the
// user's own group is expected.
TEST_F(BlockWizardTest, TheBlockMaintainedIsTheOneSelectedInItsGroup) {
    struct Case {
        const char* group;
        const char* block;
        const char* maintained;
    };
    const Case cases[] = {
        {"外汇板块", "乙组", "乙组"},
        // A block its group does not list: the group's first.
        {"外汇板块", "不存在", "甲组"},
        {"自定义板块", "我的", "我的"},
        {"", "我的", "我的"},
    };
    for (const Case& c : cases) {
        WEPBlockWIZDlg wizard(nullptr);
        std::string group;
        Run(wizard, c.group, c.block, [&] {
            // Read from the page while it is open: the wizard's own m_groupName is not updated
            // until finishing.
            group = wizard.BlockPage().m_groupName;
            Press(wizard, IDCANCEL);
        });
        // The name is there even after a cancel, because OnNext stored it while the dialog was
        // starting.
        EXPECT_EQ(c.maintained, std::string(wizard.m_blockName)) << c.group << "/" << c.block;
        EXPECT_EQ(std::string(c.group).empty() ? "自定义板块" : c.group, group);
    }
}

// With no name to read, OnNext shows its message during start-up and leaves the wizard on page 0,
// where finishing is disabled because the last page is 1.
TEST_F(BlockWizardTest, AGroupWithoutBlocksAsksForOneAndOnlyCancelIsLeft) {
    WEPBlockWIZDlg wizard(nullptr);
    int page = -1;
    BOOL finishEnabled = TRUE;
    Run(wizard, "空组", "", [&] {
        page = wizard.GetCurrentPage();
        finishEnabled = Enabled(wizard, IDOK);
        Press(wizard, IDCANCEL);
    });
    EXPECT_EQ(0, page);
    EXPECT_FALSE(finishEnabled);
    EXPECT_EQ((std::vector<std::string>{"请输入或选择维护的板块"}), Messages());
}

// Follows the two instruments through add, move, remove all and add all, recording the lists in
// five snapshots that are compared in one go at the end.
TEST_F(BlockWizardTest, ContractsMoveBetweenTheListsOnceAndFinishRewritesTheBlockInOrder) {
    WEPBlockWIZDlg wizard(nullptr);
    std::vector<std::vector<std::string>> steps;
    const INT_PTR result = Run(wizard, "自定义板块", "我的", [&] {
        WEPBlockPPageT& contracts = wizard.ContractPage();
        // EURUSD is in the block already: it leaves the found list without a second copy.
        contracts.Found().SetCurSel(0);
        Press(contracts, WEPBlockPPageT::kAdd);
        steps.push_back(ListBoxRows(contracts.Found()));
        steps.push_back(ListBoxRows(contracts.Chosen()));
        // USDJPY is now the sole found entry. Adding it leaves the found list empty and the new
        // entry selected in the chosen list.
        contracts.Found().SetCurSel(0);
        Press(contracts, WEPBlockPPageT::kAdd);
        // No selection is needed first: the added entry is at row 1 and moves to row 0, giving
        // USDJPY, EURUSD.
        Press(contracts, WEPBlockPPageT::kMoveUp);
        steps.push_back(ListBoxRows(contracts.Chosen()));
        // The found list is empty by now, so it receives the entries in the order they had in the
        // block.
        Press(contracts, WEPBlockPPageT::kRemoveAll);
        steps.push_back(ListBoxRows(contracts.Found()));
        Press(contracts, WEPBlockPPageT::kAddAll);
        // Adding all selects row 0, from which a move up does nothing, so row 1 is selected to
        // bring EURUSD back to the front.
        contracts.Chosen().SetCurSel(1);
        Press(contracts, WEPBlockPPageT::kMoveUp);
        steps.push_back(ListBoxRows(contracts.Chosen()));
        Press(wizard, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    const std::vector<std::vector<std::string>> expected = {
        {"USDJPY 美元日元"},
        {"EURUSD 欧元美元"},
        {"USDJPY 美元日元", "EURUSD 欧元美元"},
        {"USDJPY 美元日元", "EURUSD 欧元美元"},
        {"EURUSD 欧元美元", "USDJPY 美元日元"},
    };
    EXPECT_EQ(expected, steps);
    EXPECT_EQ((std::vector<std::string>{"EURUSD", "USDJPY"}), BlockCodes("我的"));
    EXPECT_EQ("我的", std::string(wizard.m_blockName));
}

// The two cases differ in whether contracts are added. Both names are given back by the wizard,
// but the group's section lists just the block with contracts.
TEST_F(BlockWizardTest, ANewBlockIsRegisteredInItsGroupOnlyWithContracts) {
    struct Case {
        const char* name;
        bool withContracts;
        bool registered;
    };
    const Case cases[] = {{"新组合", true, true}, {"空组合", false, false}};
    for (const Case& c : cases) {
        WEPBlockWIZDlg wizard(nullptr);
        Run(wizard, "外汇板块", "甲组", [&] {
            // The wizard opens on its second page, so the test goes back to name the new block.
            Press(wizard, WEPBlockWIZDlg::kBack);
            WEPBlockPPageBlock& blocks = wizard.BlockPage();
            Press(blocks, WEPBlockPPageBlock::kNewBlock);
            blocks.SetDlgItemText(WEPBlockPPageBlock::kNameEdit, c.name);
            // The contract page is hidden at this point, but its found list was filled when the
            // wizard started. SetUp writes no file for 甲组, so the chosen list holds just what is
            // added here.
            if (c.withContracts)
                Press(wizard.ContractPage(), WEPBlockPPageT::kAddAll);
            Press(wizard, IDOK);
        });
        EXPECT_EQ(c.name, std::string(wizard.m_blockName));
        const std::vector<std::string> contracts = {"EURUSD", "USDJPY"};
        EXPECT_EQ(c.withContracts ? contracts : std::vector<std::string>(), BlockCodes(c.name));
        CStringArray keys;
        // In block.def a section is a group and its keys are the names of its blocks, so a
        // registered block shows up as a key.
        ReadIniKeyNames("外汇板块", keys, GetBlockFolder() + "block.def");
        bool listed = false;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            listed = listed || keys[i] == c.name;
        EXPECT_EQ(c.registered, listed) << c.name;
    }
}

// Checks that a failed save shows the error and leaves the dialog visible, to be ended by a
// separate cancel.
TEST_F(BlockWizardTest, ABlockThatCannotBeWrittenIsToldAndTheWizardStaysOpen) {
    // A folder where the block's file would go: the write cannot replace it.
    platform::testing::WriteTestFile("Block\\锁住.blk\\keep", "");
    WEPBlockWIZDlg wizard(nullptr);
    bool openAfterFinish = false;
    // Prepared in advance so that the error box raised inside OnOK is answered and control returns
    // to the callback.
    answers.Return(ModalKind::MessageBox, IDOK);
    const INT_PTR result = Run(wizard, "外汇板块", "甲组", [&] {
        Press(wizard, WEPBlockWIZDlg::kBack);
        WEPBlockPPageBlock& blocks = wizard.BlockPage();
        Press(blocks, WEPBlockPPageBlock::kNewBlock);
        blocks.SetDlgItemText(WEPBlockPPageBlock::kNameEdit, "锁住");
        Press(wizard.ContractPage(), WEPBlockPPageT::kAddAll);
        Press(wizard, IDOK);
        // Sampled between finishing and cancelling; after the cancel the window would be gone in
        // either case.
        openAfterFinish = ::IsWindow(wizard.m_hWnd) && wizard.IsWindowVisible();
        Press(wizard, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(openAfterFinish);
    const std::vector<std::string> told = answers.MessageBoxTexts();
    EXPECT_EQ(std::vector<std::string>{"板块保存失败！"}, told);
    // The other blocks keep what they held.
    EXPECT_EQ((std::vector<std::string>{"EURUSD"}), BlockCodes("我的"));
}

// Each case covers one way of matching: part of a code, part of a name, digits inside a code, and
// the start of the initials. The lower-case "oy" has to find nothing.
TEST_F(BlockWizardTest, TheSearchMatchesCodesNamesAndUpperCaseInitials) {
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"US", {"EURUSD 欧元美元", "USDJPY 美元日元"}},
        {"美元", {"EURUSD 欧元美元", "USDJPY 美元日元"}},
        // The code keeps its six characters, blank-padded.
        {"25", {"A2501  豆一2501"}},
        {"OY", {"EURUSD 欧元美元"}},
        {"oy", {}},
    };
    WEPBlockWIZDlg wizard(nullptr);
    std::vector<std::vector<std::string>> results;
    Run(wizard, "自定义板块", "我的", [&] {
        WEPBlockPPageT& contracts = wizard.ContractPage();
        for (const Case& c : cases) {
            // Setting the text already triggers a search through EN_CHANGE, and the button runs it
            // again. The list is cleared at each search, so entries are not doubled.
            contracts.SetDlgItemText(WEPBlockPPageT::kSearchEdit, c.text);
            Press(contracts, WEPBlockPPageT::kSearch);
            results.push_back(ListBoxRows(contracts.Found()));
        }
        Press(wizard, IDCANCEL);
    });
    // Stops the test if the callback did not run for each case; otherwise the loop below would
    // compare fewer results, or none, and still pass.
    ASSERT_EQ(std::size(cases), results.size());
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(cases[i].found, results[i]) << cases[i].text;
}

// Opens the gold market class twice, before and after the bank's market is registered. Without a
// descriptor the bank has no row; with one, its row carries 0x5601 although the market was
// registered under 0x5600.
TEST_F(BlockWizardTest, TheFirstBankIsListedUnderItsFirstKindsMarketWordWhenItsMarketExists) {
    RegisterMarket(0x5900, {0x5900, "上海黄金", {{"AU9999", "黄金9999", "HJ"}}, kDay});
    std::vector<std::pair<std::string, WORD>> withoutBank, withBank;
    auto goldExchanges = [](WEPBlockWIZDlg& wizard, std::vector<std::pair<std::string, WORD>>& out) {
        WEPBlockPPageT& contracts = wizard.ContractPage();
        // Row 3 is the gold market in the class combo. SetCurSel sends no notification, so the
        // selection change is sent by hand to refill the exchanges.
        contracts.MarketClasses().SetCurSel(3);
        contracts.SendMessage(WM_COMMAND, MAKEWPARAM(WEPBlockPPageT::kMarketClass, CBN_SELCHANGE),
                              reinterpret_cast<LPARAM>(contracts.MarketClasses().m_hWnd));
        for (int i = 0; i < contracts.Exchanges().GetCount(); ++i) {
            CString text;
            contracts.Exchanges().GetLBText(i, text);
            out.emplace_back(text.GetString(), static_cast<WORD>(contracts.Exchanges().GetItemData(i)));
        }
        Press(wizard, IDCANCEL);
    };
    {
        WEPBlockWIZDlg wizard(nullptr);
        Run(wizard, "自定义板块", "我的", [&] { goldExchanges(wizard, withoutBank); });
    }
    // Registered after the first wizard has closed, so the second one finds the bank when it fills
    // its exchanges.
    RegisterMarket(0x5600, {0x5600, "工商银行", {{"ICBCAU", "工行金", "GHJ"}}, kDay});
    WEPBlockWIZDlg wizard(nullptr);
    Run(wizard, "自定义板块", "我的", [&] { goldExchanges(wizard, withBank); });
    using Entries = std::vector<std::pair<std::string, WORD>>;
    EXPECT_EQ((Entries{{"上海黄金交易所", 0x5900}}), withoutBank);
    EXPECT_EQ((Entries{{"上海黄金交易所", 0x5900}, {"工商银行", 0x5601}}), withBank);
}

} // namespace
