// The block dialogs the formula library asks the page frame for with "Compile Data".
#include "lmr/runners/block_runners.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/view_suspension_page.h"
#include "lmr/info/pages/view_muti_info.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/tools/blocks/dlg_block_manager.h"
#include "lmr/tools/blocks/dlg_inclued_stock.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/tools/blocks/pickers_test_support.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"
#include "lmr/ui/view_user_def_index.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/controls/list_box_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The frame reaches the block dialogs through what RegisterBlockRunners puts into this set, so a
// test can also clear the set and watch the same requests go unanswered.
class LibraryBlockDialogsTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterBlockRunners(runners);
    }
    void TearDown() override {
        // The set is emptied while the frame still stands, the reverse of the order in SetUp.
        runners.Clear();
        PageFrameTest::TearDown();
    }
    CommandRunnerSet runners;
};

TEST_F(LibraryBlockDialogsTest, TheLibrarysBlockRequestsOpenTheirDialogs) {
    // Its address travels in an LPARAM, so it is declared outside the loop and outlives the
    // SendMessage that carries it.
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const struct {
        // The kind decides what data means: the first two cases pass a window handle, the third a
        // pointer to the instrument's code.
        WPARAM kind;
        LPARAM data;
        UINT templateId;
    } cases[] = {
        {compile_code::BlockManager, reinterpret_cast<LPARAM>(frame->m_hWnd), CDlgBlockManager::kTemplateId},
        {compile_code::IncludeStock, reinterpret_cast<LPARAM>(frame->m_hWnd), CDlgIncluedStock::kTemplateId},
        {compile_code::AddToChosenBlock, reinterpret_cast<LPARAM>(&code), CDlgBlockManager::kTemplateId},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps Requests() down to the dialogs of that case alone.
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::Dialog, IDCANCEL);
        EXPECT_EQ(frame->SendMessage(messages::CompileDataMessage(), c.kind, c.data), 0);
        // This must stop the test on failure, because the next line reads element 0. The first and
        // third kinds share one template, so the pair of checks tells which dialog opened but not
        // what it was opened for.
        ASSERT_EQ(answers.Requests().size(), 1u) << c.kind;
        EXPECT_EQ(answers.Requests()[0].templateId, c.templateId) << c.kind;
    }
    // Without the runners the requests open nothing.
    runners.Clear();
    platform::testing::ModalAnswers answers;
    // The answer is 0 with runners as well as without them, so only the empty request list below
    // shows that no dialog came up.
    EXPECT_EQ(frame->SendMessage(messages::CompileDataMessage(), compile_code::BlockManager, 0), 0);
    EXPECT_TRUE(answers.Requests().empty());
}

// 创建板块 through the frame's routing: the name the dialog took must not be empty, nor name a block
// whose file is in the block folder in any letter case; a folder of that name is no block file.
TEST_F(LibraryBlockDialogsTest, CreatingABlockRefusesAnEmptyNameAndOneWhoseFileIsThereInAnyCase) {
    GetPublicData()->InitDefaults();
    const std::filesystem::path folder = platform::NativePath(static_cast<LPCSTR>(GetBlockFolder()));
    // "Kept.blk" is made as a directory on purpose. The call also creates the block folder above
    // it, which the stream on the next line needs because it makes no directories itself.
    std::filesystem::create_directories(folder / "Kept.blk");
    // The file is lower case while the case below types "Test", so a comparison that minds letter
    // case would let the name through.
    std::ofstream(folder / "test.blk") << "";
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {{"Test", "板块命名重复!"}, {"", "输入不能为空!"}, {"Kept", nullptr}, {"新的", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::testing::ModalAnswers answers;
        // The action runs while the dialog is open, inside the SendMessage below, so capturing c
        // by reference is sound. It fills in the name and then sends the command an OK button
        // sends: IDOK in the low word and 0, a click, in the high word.
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                ::SetDlgItemText(dialog, CDlgNewBlock::kNameEdit, c.typed);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgNewBlock::kTemplateId);
        frame->SendMessage(WM_COMMAND, kCreateBlockCommand, 0);
        const std::vector<std::string> told = answers.MessageBoxTexts();
        // Comparing the whole list checks both directions: a refused name brings exactly one
        // message, an accepted one brings none.
        EXPECT_EQ(told,
                  c.refusal != nullptr ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
        // The default is empty, so a missing entry and an empty value read alike; an accepted name
        // therefore has to be stored with some text.
        const CString tab = ReadIniText(kSelfSelectSection, c.typed, "", ReportTabFile());
        EXPECT_EQ(!tab.IsEmpty(), c.refusal == nullptr) << "only an accepted name gets its report tab";
    }
}

// The library's instrument goes into the block the user chooses with OK; a code the tables do not
// know adds nothing.
TEST_F(LibraryBlockDialogsTest, TheLibrarysInstrumentJoinsTheBlockChosenWithOk) {
    // The demo tables decide which codes count as known; FreeAllBourseInfo at the end takes them
    // down again.
    RegisterDemoMarkets();
    const CodeInfo first{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const CodeInfo added{0x1101, {'6', '0', '0', '0', '0', '4'}};
    const CodeInfo unknown{0x1101, {'9', '9', '9', '9', '9', '9'}};
    ASSERT_TRUE(WriteBlockFile("关注一", {first}));
    // The user's blocks are those its definition file lists.
    const std::filesystem::path definitions =
        platform::NativePath(static_cast<LPCSTR>(GetBlockFolder() + "UsrDefblock.def"));
    // Binary mode writes the line ends as they stand; text mode on Windows would turn each "\r\n"
    // into "\r\r\n".
    std::ofstream(definitions, std::ios::binary) << "[自定义板块]\r\n关注一=\r\n";
    auto chooseAndOk = [](HWND window) {
        pickers_testing::ChooseBlockAndOk<CDlgBlockManager>(window, "关注一");
    };
    // The unknown code goes first. Had it been added, it would stand between the other two in the
    // final list.
    for (const CodeInfo* code : {&unknown, &added}) {
        platform::testing::ModalAnswers answers;
        answers.Act(platform::ModalKind::Dialog, chooseAndOk, IDCANCEL, CDlgBlockManager::kTemplateId);
        frame->SendMessage(messages::CompileDataMessage(), compile_code::AddToChosenBlock,
                           reinterpret_cast<LPARAM>(code));
        // No answer left over means the dialog did open and was dealt with, for the unknown code
        // too, so its absence from the block is not due to a dialog that never came.
        EXPECT_EQ(answers.Pending(), 0u);
    }
    std::vector<CodeInfo> codes;
    for (const BlockFileEntry& entry : LoadBlockFile("关注一").entries)
        codes.push_back(entry.code);
    // Vector equality checks order as well: the new instrument follows the one already there.
    EXPECT_EQ(codes, (std::vector<CodeInfo>{first, added}));
    FreeAllBourseInfo();
}

// The floating board's contract window lists the floating-watch block as it is now after the
// board's refresh, which "加入到板块..." runs when the user chose that block.
TEST_F(LibraryBlockDialogsTest, TheBoardsRefreshListsTheFloatWatchBlockAsItIsNow) {
    RegisterDemoMarkets();
    UseBuiltInSettingsOnce();
    const CodeInfo first{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const CodeInfo second{0x1201, {'0', '0', '0', '0', '0', '1'}};
    ASSERT_TRUE(WriteBlockFile("悬浮看盘板块", {first}));
    auto* board = AddPage<CViewSuspensionPage>();
    board->OnInitialUpdate();
    // Work the page left in the message queue has to run before its sub-views are looked up.
    platform::testing::RunUntilIdle();
    auto* info = dynamic_cast<CViewMutiInfo*>(board->m_pSubPage1);
    ASSERT_NE(nullptr, info) << "the board's left view";
    auto* contracts = dynamic_cast<CViewUserDefIndex*>(info->PanelWindow(CViewMutiInfo::kWatchList));
    ASSERT_NE(nullptr, contracts);
    // Asks the window anew at each call and copies the codes out of the pointers at once, so the
    // results before and after a refresh can be compared.
    auto listed = [&] {
        std::vector<StockUserInfo*> stocks;
        contracts->AppendStocks(&stocks);
        std::vector<CodeInfo> codes;
        for (const StockUserInfo* stock : stocks)
            codes.push_back(stock->code);
        return codes;
    };
    RefreshMutiInfoUserDef(board);
    EXPECT_EQ(listed(), (std::vector<CodeInfo>{first}));
    ASSERT_TRUE(WriteBlockFile("悬浮看盘板块", {first, second}));
    // Writing the block file alone does not reach the window. This check makes the next one
    // meaningful, since otherwise the second instrument could have come from the write.
    EXPECT_EQ(listed(), (std::vector<CodeInfo>{first})) << "until the board refreshes";
    RefreshMutiInfoUserDef(board);
    EXPECT_EQ(listed(), (std::vector<CodeInfo>{first, second}));
    // A null board is a permitted argument; the call only has to return.
    RefreshMutiInfoUserDef(nullptr);
    board->DestroyWindow();
    FreeAllBourseInfo();
}

// A page's table host whose report grid shows a block.
class BlockReportHost : public QuietTableHost<CWnd> {
public:
    // The grid is a member, so the pointer handed out is good only as long as the host lives.
    CWnd* GetContentGrid() override { return &grid; }
    CUOGridTable grid;
};

// 合约管理 on a block's report opens the wizard on that block, whether it is a system block that
// the definitions list under its own name or one of the user's own.
TEST_F(LibraryBlockDialogsTest, TheBlockWizardMaintainsTheBlockTheReportShows) {
    UseTestProgramFolder();
    EmptyBourseRegistry();
    const std::vector<TradingPeriod> day = {{540, 690}, {810, 900}};
    CUOBourseInfo* market = BuildDemoMarket(
        0x8100, "直盘", {{0x8100, "直盘", {{"EURUSD", "欧元美元", "OYMY"}, {"USDJPY", "美元日元", "MYRY"}}, day}});
    // The registry owns the market once it accepts it; on refusal ownership stays here, hence the
    // delete.
    if (!RegisterBourseInfo(market))
        delete market;
    const CodeInfo euro{0x8100, {'E', 'U', 'R', 'U', 'S', 'D'}};
    const CodeInfo yen{0x8100, {'U', 'S', 'D', 'J', 'P', 'Y'}};
    // The two definition files cover both kinds of block: here the section bears the block's own
    // name, while the user's block below is an entry in a shared section.
    platform::testing::WriteTestFile("Block\\block.def", "[悬浮看盘板块]\r\n悬浮看盘板块=1\r\n");
    platform::testing::WriteTestFile("Block\\UsrDefblock.def", "[自定义板块]\r\n我的=1\r\n");
    ASSERT_TRUE(WriteBlockFile("悬浮看盘板块", {euro, yen}));
    ASSERT_TRUE(WriteBlockFile("我的", {yen}));
    // This block holds just the euro, which matches neither expected list, so a wizard opened on
    // it instead of the shown block would fail both cases.
    ASSERT_TRUE(WriteBlockFile("自选商品", {euro}));
    auto* page = AddPage<CViewCutPage>();
    BlockReportHost host;
    // The page now points at a local object; the pointer is cleared again before this body ends.
    page->m_pTableWnd = &host;
    const struct {
        const char* block;
        std::vector<std::string> contracts;
    } cases[] = {{"悬浮看盘板块", {"EURUSD 欧元美元", "USDJPY 美元日元"}}, {"我的", {"USDJPY 美元日元"}}};
    for (const auto& c : cases) {
        StockLinkParam shown{};
        shown.SetName(c.block);
        // The grid gets a pointer to a local of this iteration, which stays alive through the menu
        // command below.
        host.grid.SetTableParam(&shown);
        std::vector<std::string> contracts;
        platform::testing::ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND window) {
                auto* wizard = dynamic_cast<WEPBlockWIZDlg*>(CWnd::FromHandle(window));
                ASSERT_NE(wizard, nullptr);
                // The rows are read while the wizard is open and compared after it has closed. If
                // the assertion above fails it leaves only this lambda, and the empty list then
                // fails the comparison too.
                contracts = platform::testing::ListBoxRows(wizard->ContractPage().Chosen());
            },
            IDCANCEL, WEPBlockWIZDlg::kTemplateId);
        EXPECT_EQ(frame->RunMenuCommand(kBlockWizardCommand, {CommandSource::Kind::Menu, nullptr}),
                  CommandResult::Taken)
            << c.block;
        EXPECT_EQ(contracts, c.contracts) << c.block;
    }
    // The page still exists here while the host dies with this body, so the pointer must not stay
    // behind.
    page->m_pTableWnd = nullptr;
    FreeAllBourseInfo();
}

} // namespace
