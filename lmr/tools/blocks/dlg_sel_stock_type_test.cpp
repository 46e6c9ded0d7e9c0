/*
 * Clicks through the two-list market chooser and checks the name and word it leaves in its public
 * members. The clicks come in the order a user would make them, since the choice depends on which
 * list was in use when OK was pressed. The lists are read while the dialog runs, and the choice
 * after DoModal returns.
 */
#include "lmr/tools/blocks/dlg_sel_stock_type.h"

#include "lmr/tools/blocks/pickers_test_support.h"

#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pickers_testing;
using platform::ModalKind;

class SelStockTypeTest : public PickerTest {};

TEST_F(SelStockTypeTest, TheFamilyOrTheMarketRowTheUserWasInLastIsTheChoice) {
    struct Case {
        // Null means that no family is clicked, which checks the state the dialog opens in.
        const char* family;
        // The market row clicked before OK; none: OK right after the family.
        const char* market;
        std::vector<std::string> markets;
        std::string name;
        // Without a market click this is the family's own word from the table: 国内期货 gives 0x4510
        // although the one market listed is 大商所.
        int word;
    } cases[] = {
        // Unnamed and empty forex markets are left out; leading blanks are not shown.
        {nullptr, nullptr, {"直盘", "交叉盘"}, "外汇市场", 0x8100},
        {"国内期货", nullptr, {"大商所"}, "国内期货", 0x4510},
        {"外盘期货", "伦敦LME", {"伦敦LME"}, "伦敦LME", 0x5211},
        {"黄金市场", "工商银行", {"工商银行", "金店报价"}, "工商银行", 0x5601},
        {"黄金市场", "金店报价", {"工商银行", "金店报价"}, "金店报价", 0x5650},
        {"全球指数", nullptr, {}, "全球指数", 0x5110},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so neither the noted focus nor an earlier choice carries
        // over.
        CDlgSelStockType dialog(nullptr);
        std::string caption;
        std::vector<std::string> shown;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND hwnd) {
                caption = platform::testing::WindowCaption(hwnd);
                CListCtrl& families = dialog.FamilyList();
                if (c.family != nullptr)
                    ClickThrough(dialog, &families, RowCentre(families, RowOf(families, c.family)));
                // Read after the family click, which refills the list, and before a market is
                // chosen from it.
                shown = Rows(dialog.MarketList());
                if (c.market != nullptr)
                    ClickThrough(dialog, &dialog.MarketList(),
                                 RowCentre(dialog.MarketList(), RowOf(dialog.MarketList(), c.market)));
                ClickThrough(dialog, dialog.GetDlgItem(IDOK), Centre(dialog.GetDlgItem(IDOK)));
            },
            IDCANCEL, CDlgSelStockType::kTemplateId);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.name;
        EXPECT_EQ(caption, "选择板块");
        EXPECT_EQ(shown, c.markets) << c.name;
        EXPECT_EQ(std::string(dialog.typeName), c.name);
        EXPECT_EQ(dialog.typeMarket, c.word) << c.name;
    }
}

// The market row clicked in between must leave no trace. At the press of OK the focus is in the
// family list again, so row 1 of the table decides with 0x4510.
TEST_F(SelStockTypeTest, AMarketRowDoesNotDecideOnceTheUserWentBackToTheFamilies) {
    CDlgSelStockType dialog(nullptr);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            // The references stay good through all the clicks because a change of family refills
            // the same market list.
            CListCtrl& families = dialog.FamilyList();
            CListCtrl& markets = dialog.MarketList();
            ClickThrough(dialog, &families, RowCentre(families, RowOf(families, "外盘期货")));
            ClickThrough(dialog, &markets, RowCentre(markets, 0));
            // The family clicked again lists its markets afresh; the family decides.
            ClickThrough(dialog, &families, RowCentre(families, RowOf(families, "国内期货")));
            ClickThrough(dialog, dialog.GetDlgItem(IDOK), Centre(dialog.GetDlgItem(IDOK)));
        },
        IDCANCEL, CDlgSelStockType::kTemplateId);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.typeName), "国内期货");
    EXPECT_EQ(dialog.typeMarket, 0x4510);
}

// Act is given IDOK here, the opposite of the expected result, so IDCANCEL has to come from the
// click on the button.
TEST_F(SelStockTypeTest, CancelLeavesTheChoiceEmpty) {
    CDlgSelStockType dialog(nullptr);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) { ClickThrough(dialog, dialog.GetDlgItem(IDCANCEL), Centre(dialog.GetDlgItem(IDCANCEL))); },
        IDOK, CDlgSelStockType::kTemplateId);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The choice is written in OnOK, so after a cancel both members still hold their initial
    // values.
    EXPECT_TRUE(dialog.typeName.IsEmpty());
    EXPECT_EQ(dialog.typeMarket, 0);
}

} // namespace
