// The block commands on the comprehensive page of the shipped split layout, as a user meets them in
// the running program offline over the demo market's store: the page's chart follows the instrument
// chosen in its watch list while the page itself keeps the one it opened with.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/grid/tree_quote_control.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_add_block.h"
#include "lmr/tools/blocks/pickers_test_support.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"
#include "lmr/ui/vivid_tree.h"

#include "common/config/block_file.h"
#include "platform/testing/modal_answer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

std::string CodeText(const StockUserInfo* stock) {
    return stock != nullptr ? runners_testing::CodeText(stock->code) : std::string();
}

class ComprehensivePageBlocksRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        // As the program installs them: the watch list is a quote tree, and the block dialogs add
        // the instrument of the active frame's current page.
        services.Fill(TreeQuoteControlFactory, MakeVividTree);
        services.Fill(GetSettingsHooks().getSelectedStocks, [](StockInfoArray& selected) {
            CViewCutPage* page = ShownPage();
            StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : nullptr;
            if (stock != nullptr)
                selected.Add(stock);
            return stock != nullptr;
        });
        auto* documents = dynamic_cast<CUODocManager*>(app->m_pDocManager);
        ASSERT_NE(documents, nullptr);
        ASSERT_EQ(documents->OpenPageByName("拆分演示", &frame), 1);
        ASSERT_NE(frame, nullptr);
        for (CViewCutPage* page : runners_testing::WindowsUnder<CViewCutPage>(frame))
            if (page->IsComprehensivePage())
                owner = page;
        ASSERT_NE(owner, nullptr) << "the split layout's comprehensive page";
        tree = dynamic_cast<CGridTableTreeDisplay*>(owner->m_pWatchView);
        ASSERT_NE(tree, nullptr);
        ASSERT_FALSE(tree->GetGroupName().IsEmpty()) << "the group the watch list shows";
        // Two instruments down the list: the chart shows the third, the page its own.
        for (int step = 0; step < 2; ++step)
            tree->GetTree()->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        PumpAsTheProgram();
        ASSERT_NE(CodeText(owner->m_pMainView->GetCurrentStock(0)), CodeText(owner->GetCurrentStock(0)));
    }
    // Two presses on the chart, apart: the first only arms its tool cursor.
    void ClickChart() {
        CRect client;
        owner->m_pMainView->GetClientRect(&client);
        for (const CPoint& at : {client.CenterPoint(), client.CenterPoint() + CPoint(20, 20)}) {
            platform::testing::Click(owner->m_pMainView->m_hWnd, at);
            PumpAsTheProgram();
        }
    }

    CUOChildFrame* frame = nullptr;
    CViewCutPage* owner = nullptr;
    CGridTableTreeDisplay* tree = nullptr;
};

// 合约管理 from the chart of the page maintains the group its watch list shows, and the list shows
// the groups as they are after the wizard.
TEST_F(ComprehensivePageBlocksRoadTest, TheBlockWizardFromTheChartMaintainsTheWatchListsGroup) {
    ClickChart();
    ASSERT_EQ(ShownPage(), owner->m_pMainView) << "the chart is the current page";
    const std::string shown = tree->GetGroupName().GetString();
    std::string source, target;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            auto* wizard = dynamic_cast<WEPBlockWIZDlg*>(CWnd::FromHandlePermanent(window));
            ASSERT_NE(wizard, nullptr);
            source = wizard->m_groupName.GetString();
            target = wizard->m_blockName.GetString();
            // The user's wizard work made a new group of the watch list.
            WriteIniString(CGridTableTreeDisplay::kSection, "新的组", "82;300;6000;自选", ReportTabFile());
        },
        IDOK, WEPBlockWIZDlg::kTemplateId);
    Command(kBlockWizardCommand);
    ASSERT_EQ(answers.Pending(), 0u) << "the wizard opened";
    EXPECT_EQ(source, shown);
    EXPECT_EQ(target, shown);
    const auto& labels = tree->GetGroupLabels();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const stTreeParentName* label) {
        return label->name == "新的组";
    })) << "the watch list was built again";
}

// 加入到板块 while the page itself is current adds the instrument its chart shows, not the one the
// page opened with.
TEST_F(ComprehensivePageBlocksRoadTest, AddingToABlockFromThePageAddsTheInstrumentItsChartShows) {
    ASSERT_TRUE(WriteBlockFile("关注一", {}));
    WriteIniString("自定义板块", "关注一", "", GetBlockFolder() + "UsrDefblock.def");
    frame->ActivatePage(owner);
    ASSERT_EQ(ShownPage(), owner);
    const std::string charted = CodeText(owner->m_pMainView->GetCurrentStock(0));
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [](HWND window) { pickers_testing::ChooseBlockAndOk<CDlgAddBlock>(window, "关注一"); }, IDCANCEL,
        CDlgAddBlock::kTemplateId);
    Command(kAddToBlockCommand);
    ASSERT_EQ(answers.Pending(), 0u);
    std::vector<std::string> added;
    for (const BlockFileEntry& entry : LoadBlockFile("关注一").entries)
        added.push_back(runners_testing::CodeText(entry.code));
    EXPECT_EQ(added, std::vector<std::string>{charted});
}

} // namespace
