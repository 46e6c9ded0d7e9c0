/*
 * Runs both pickers as real modal dialogs and checks what their callers get back. Each test first
 * registers an answer that acts on the dialog once it is open, then starts the picker. The
 * instrument picker is called directly; the family picker is reached through the table host's
 * hook, by a click on the custom item of a tab bar.
 */
#include "lmr/tools/blocks/stock_pickers.h"

#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/tools/blocks/dlg_sel_stock_type.h"
#include "lmr/tools/blocks/pickers_test_support.h"

#include "lmr/grid/table_host_test_support.h"

#include "common/formula/stock_link_param.h"
#include "platform/backend/headless_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pickers_testing;
using platform::ModalKind;

class StockPickersTest : public PickerTest {};

TEST_F(StockPickersTest, OnlyAnInstrumentPickedWithOkCountsAsAChoice) {
    enum class Gesture { DoubleClickRow, OkWithoutRow, Cancel };
    struct Case {
        Gesture gesture;
        bool picked;
        std::string code;
    } cases[] = {
        {Gesture::DoubleClickRow, true, "GBPUSD"},
        {Gesture::OkWithoutRow, false, ""},
        {Gesture::Cancel, false, ""},
    };
    for (const Case& c : cases) {
        StockLinkParam picked{};
        // Registered before the call below, since PickInstrumentCode does not return until its
        // dialog has closed.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND hwnd) {
                auto* dialog = static_cast<CDlgSelStock*>(CWnd::FromHandlePermanent(hwnd));
                CListCtrl& list = dialog->StockList();
                // Row 1 is GBPUSD, the second instrument of the first forex market registered for
                // the tests, so a pick that fell back to the first row would show up as EURUSD.
                if (c.gesture == Gesture::DoubleClickRow)
                    platform::testing::DoubleClick(list.m_hWnd, RowCentre(list, 1));
                else
                    ::SendMessage(hwnd, WM_COMMAND, c.gesture == Gesture::Cancel ? IDCANCEL : IDOK, 0);
            },
            IDCANCEL, CDlgSelStock::kTemplateId);
        EXPECT_EQ(PickInstrumentCode(nullptr, &picked), c.picked);
        // The record starts empty, so the refused cases also show that no code was left in it.
        EXPECT_EQ(std::string(CodeInfoToText(&picked.code)), c.code);
    }
}

class CustomMarketTest : public TableHostTest {
protected:
    platform::testing::ModalAnswers answers;
};

TEST_F(CustomMarketTest, TheCustomItemRecordsTheMarketChosenInTheFamilyPicker) {
    StartPage("自选");
    Tabs("我的板块", {{"我的板块", "82;300;6000;自选"}, {"上海A股", "82;8100;1101"}});
    Tabs("自选", {{"上海A股", "82;8100;1101"}});
    Tabs("链表", {{"期货", "4510,4110"}});
    // This entry ties market 4510 to the text 中金所, the name expected on the new tab at the end.
    Tabs("期货", {{"中金所", "82;8100;4510"}});
    RegisterSmallReport();
    StockLinkParam pageParam{};
    pageParam.type = kReportQuote;
    const ServiceHandle activePageRecord =
        GetTableHostHooks().activePageRecord.Fill([&pageParam] { return &pageParam; });
    // Puts the function under test behind the hook, so the click on the bar reaches the real
    // picker.
    const ServiceHandle selectStockType = GetTableHostHooks().selectStockType.Fill(&PickStockType);
    ServiceHandle customMarketChooser = CustomMarketChooser.Fill(&CTableBaseWnd::ChooseCustomMarket);
    CZovCoolTab* bar = MakeHostWithCustomItem(&pageParam);
    ASSERT_NE(bar, nullptr);
    answers.Act(
        ModalKind::Dialog,
        [](HWND hwnd) {
            auto* dialog = static_cast<CDlgSelStockType*>(CWnd::FromHandlePermanent(hwnd));
            CListCtrl& families = dialog->FamilyList();
            // The clicks pass through the dialog's own pre-translation, as they would in its modal
            // loop: first the family row, then OK.
            ClickThrough(*dialog, &families, RowCentre(families, RowOf(families, "国内期货")));
            ClickThrough(*dialog, dialog->GetDlgItem(IDOK), Centre(dialog->GetDlgItem(IDOK)));
        },
        IDCANCEL, CDlgSelStockType::kTemplateId);
    // Painted at once, before the custom item's rectangle is used as the place to click.
    bar->Invalidate();
    bar->UpdateWindow();
    ZovTCItem* custom = bar->GetLeadingItem(0);
    ASSERT_NE(custom, nullptr);
    platform::testing::Click(bar->m_hWnd, custom->rect.CenterPoint());
    customMarketChooser.Reset();
    // Nothing pending means the answer was used, so the family dialog did open.
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(pageParam.code.market, 0x4510);
    // The chosen market comes after the two entries the section started with, and those stay as
    // they were.
    EXPECT_EQ(KeysOf("我的板块"), (std::vector<std::string>{"我的板块", "上海A股", "中金所"}));
    ASSERT_NE(bar->GetCurTCItem(), nullptr);
    EXPECT_EQ(std::string(bar->GetCurTCItem()->text), "中金所");
}

} // namespace
