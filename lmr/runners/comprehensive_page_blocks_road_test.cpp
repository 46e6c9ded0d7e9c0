// The block commands on the comprehensive page of the shipped split layout, as a user meets them in
// the running program offline over the demo market's store: the page's chart follows the instrument
// chosen in its watch list while the page itself keeps the one it opened with.
#include "lmr/runners/comprehensive_page_road_test_support.h"

#include "lmr/grid/tree_display_files.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_add_block.h"
#include "lmr/tools/blocks/pickers_test_support.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"

#include "common/config/block_file.h"
#include "platform/testing/modal_answer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using runners_testing::ShownPage;

class ComprehensivePageBlocksRoadTest : public runners_testing::ComprehensivePageRoadTest {
protected:
    void SetUp() override {
        ComprehensivePageRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        // As the program installs it: the block dialogs add the instrument of the active frame's
        // current page.
        services.Fill(GetSettingsHooks().getSelectedStocks, [](StockInfoArray& selected) {
            CViewCutPage* page = ShownPage();
            StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : nullptr;
            if (stock != nullptr)
                selected.Add(stock);
            return stock != nullptr;
        });
    }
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
    const std::string charted = runners_testing::CodeOf(owner->m_pMainView->GetCurrentStock(0));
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
