// The order tool window of an order-entry line and its order dialogs, driven as a user does.
#include "lmr/tools/trading/draw_line_for_xia_dan_tools.h"

#include "lmr/tools/trading/contract_param_table.h"
#include "lmr/tools/trading/dialog_test_support.h"
#include "lmr/tools/trading/draw_line_for_xia_dan.h"
#include "lmr/tools/trading/order_line_file.h"

#include "common/config/config_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using namespace trading_testing;

class OrderToolTest : public platform::testing::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        UseTestProgramFolder();
        OrderToolRequest request;
        request.slot = &slot;
        slot = CDrawLineForXiaDanTools::Make(nullptr, request);
        ASSERT_NE(slot, nullptr);
        tool = slot->GetWindow();
    }
    void TearDown() override {
        platform::BringStatesToRest();
        AppWindowTest::TearDown();
    }
    void Press(UINT id) { ::SendMessage(tool, WM_COMMAND, id, 0); }

    CNotiFyBase* slot = nullptr;
    HWND tool = nullptr;
};

TEST_F(OrderToolTest, TheToolIsAHiddenStripOfFourOrderButtonsAndAnExit) {
    EXPECT_FALSE(::IsWindowVisible(tool));
    EXPECT_EQ(CDrawLineForXiaDanTools::GetOpenCount(), 1);
    std::vector<std::string> captions;
    for (UINT id : {10070u, 10064u, 10066u, 10065u, 1u})
        captions.push_back(ItemText(tool, id));
    EXPECT_EQ(captions, (std::vector<std::string>{"开多", "开空", "平多", "平空", "退出"}));
    EXPECT_STREQ(slot->Command(0, nullptr), "") << "a new line has no status";
    Press(IDOK);
    EXPECT_EQ(slot, nullptr) << "without a line the exit only closes the window";
    EXPECT_FALSE(::IsWindow(tool));
    EXPECT_EQ(CDrawLineForXiaDanTools::GetOpenCount(), 0);
}

TEST_F(OrderToolTest, EachConfirmedOpenOrderTakesALineNumberAndIsRefused) {
    std::string caption;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            caption = platform::testing::WindowCaption(dialog);
            EXPECT_EQ(::IsDlgButtonChecked(dialog, CDrawLineForXiaDan::kFirstDirection), BST_CHECKED);
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, CDrawLineForXiaDan::kStopLoss)));
            ::CheckDlgButton(dialog, CDrawLineForXiaDan::kStopLossCheck, BST_CHECKED);
            ::SendMessage(dialog, WM_COMMAND, CDrawLineForXiaDan::kStopLossCheck, 0);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, CDrawLineForXiaDan::kStopLoss)));
            ::SetDlgItemText(dialog, CDrawLineForXiaDan::kStopLoss, "-3");
            for (int i = 0; i < 3; ++i)
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(::IsWindowVisible(dialog));
            ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDrawLineForXiaDan::kOpenTemplateId);
    for (int i = 0; i < 3; ++i)
        answers.Return(ModalKind::MessageBox, IDOK);
    auto* tools = static_cast<CDrawLineForXiaDanTools*>(slot);
    Press(CDrawLineForXiaDanTools::kOpenLongButton);
    EXPECT_EQ(caption, "画线下单-开仓");
    EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>(3, "提交开仓数据到交易失败"));
    EXPECT_EQ(app.GetProfileInt("画线交易", "起始编号", 0), 3u);
    const OrderLineRecord& record = tools->GetRecord();
    EXPECT_EQ(+record.lineNumber, 3);
    EXPECT_EQ(+record.kind, 201);
    EXPECT_EQ(+record.direction, 0);
    EXPECT_EQ(+record.openFlags, 0x410000);
    EXPECT_EQ(+record.openQuantity, 1);
    EXPECT_FLOAT_EQ(+record.price, 0) << "left empty";
    EXPECT_FLOAT_EQ(+record.stopLoss, 0) << "a negative distance counts as none";
    EXPECT_STREQ(record.key, "0.");
}

// The price and the quantity are number fields: what is typed there is a number of the field's
// decimals, and the order takes it as typed.
TEST_F(OrderToolTest, ThePriceAndQuantityFieldsTakeOnlyNumbersOfTheirDecimals) {
    std::string shownPrice, shownQuantity;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            auto typeInto = [&](UINT id, std::string_view keys) {
                ::SetFocus(::GetDlgItem(dialog, static_cast<int>(id)));
                ::SendDlgItemMessage(dialog, static_cast<int>(id), EM_SETSEL, 0, -1);
                platform::testing::TypeText(keys);
            };
            EXPECT_EQ(ItemText(dialog, CDrawLineForXiaDan::kQuantity), "1");
            typeInto(CDrawLineForXiaDan::kPrice, "12a.5x");
            typeInto(CDrawLineForXiaDan::kQuantity, "3.7");
            shownPrice = ItemText(dialog, CDrawLineForXiaDan::kPrice);
            shownQuantity = ItemText(dialog, CDrawLineForXiaDan::kQuantity);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDrawLineForXiaDan::kOpenTemplateId);
    answers.Return(ModalKind::MessageBox, IDOK);
    Press(CDrawLineForXiaDanTools::kOpenLongButton);
    EXPECT_EQ(shownPrice, "12.50") << "letters are refused; without an instrument the price has two decimals";
    EXPECT_EQ(shownQuantity, "37") << "lots are whole: the point is refused";
    const OrderLineRecord& record = static_cast<CDrawLineForXiaDanTools*>(slot)->GetRecord();
    EXPECT_FLOAT_EQ(+record.price, 12.5f);
    EXPECT_EQ(+record.openQuantity, 37);
}

TEST_F(OrderToolTest, AnOrderIsKeyedByTheTradingCodeOfTheContractListAndSpinsByItsStep) {
    OrderLineRecord line{};
    line.market = 0x5000;
    std::memcpy(line.code, "AG2412", 6);
    slot->Command(2, &line);
    CodeRelateInfo contract;
    std::strcpy(contract.code, "AG2412");
    contract.priceStep = 5;
    std::memcpy(reinterpret_cast<char*>(&contract) + 61, "ag2412", 6);
    const std::filesystem::path list(
        platform::testing::InProgramFolder("Rorovozi/JySetting/MoniCodeData.dat"));
    std::filesystem::create_directories(list.parent_path());
    std::ofstream(list, std::ios::binary)
        << std::string(reinterpret_cast<const char*>(&contract), sizeof contract);
    UINT priceStep = 0;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            UDACCEL step{};
            ::SendMessage(::GetDlgItem(dialog, CDrawLineForXiaDan::kPriceSpin), UDM_GETACCEL, 1,
                          reinterpret_cast<LPARAM>(&step));
            priceStep = step.nInc;
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDrawLineForXiaDan::kCloseTemplateId);
    answers.Return(ModalKind::MessageBox, IDOK);
    Press(CDrawLineForXiaDanTools::kCloseLongButton);
    EXPECT_STREQ(static_cast<CDrawLineForXiaDanTools*>(slot)->GetRecord().key, "5000.ag2412");
    EXPECT_EQ(priceStep, 5u) << "the price spins by the contract's step";
}

TEST_F(OrderToolTest, ACloseOrderNeedsAClosableQuantity) {
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            EXPECT_EQ(::IsDlgButtonChecked(dialog, CDrawLineForXiaDan::kSecondDirection), BST_CHECKED);
            EXPECT_EQ(ItemText(dialog, CDrawLineForXiaDan::kSecondDirection), "买入");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDrawLineForXiaDan::kCloseTemplateId);
    answers.Return(ModalKind::MessageBox, IDOK);
    Press(CDrawLineForXiaDanTools::kCloseShortButton);
    EXPECT_EQ(answers.MessageBoxTexts(), std::vector<std::string>{"可平仓数为 0，无法平仓。"});
    EXPECT_EQ(static_cast<CDrawLineForXiaDanTools*>(slot)->GetRecord().closeFlags + 0, 0);
}

TEST_F(OrderToolTest, APlacedLineRelabelsItsButtonsOnceAndDeletesItsRecordsThenCloses) {
    OrderLineRecord stored;
    std::memset(&stored, 0, sizeof stored);
    stored.market = 0x1101;
    std::memcpy(stored.code, "600000", 6);
    stored.lineNumber = 7;
    stored.placed = 1;
    std::strcpy(stored.status, "已挂单");
    const std::filesystem::path file(platform::testing::InProgramFolder("DrawLineRorovozi/600000.rorovozi"));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(&stored), sizeof stored);

    CRect before;
    ::GetWindowRect(tool, &before);
    slot->Command(2, &stored);
    EXPECT_EQ(ItemText(tool, 10070), "撤单");
    EXPECT_EQ(ItemText(tool, 10064), "删除");
    EXPECT_STREQ(slot->Command(0, nullptr), "已挂单");
    CRect after, last;
    ::GetWindowRect(tool, &after);
    ::GetWindowRect(::GetDlgItem(tool, 10064), &last);
    EXPECT_EQ(after.right, last.right + 1);
    EXPECT_LT(after.Width(), before.Width());
    slot->Command(1, nullptr);
    EXPECT_EQ(static_cast<CDrawLineForXiaDanTools*>(slot)->GetRecord().placed + 0, 1);

    platform::testing::FakeClock clock;
    ModalAnswers answers;
    Press(CDrawLineForXiaDanTools::kOpenLongButton);
    EXPECT_TRUE(answers.Requests().empty()) << "撤单 reaches no order window";
    Press(CDrawLineForXiaDanTools::kOpenShortButton);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(::IsWindow(tool));
    clock.Advance(CDrawLineForXiaDanTools::kDeleteCloseMillis);
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(::IsWindow(tool));
    EXPECT_EQ(slot, nullptr);
}

TEST_F(OrderToolTest, ANewRecordWithoutPlacingOnlyRelabels) {
    slot->Command(2, nullptr);
    EXPECT_EQ(ItemText(tool, 10064), "删除");
    EXPECT_EQ(static_cast<CDrawLineForXiaDanTools*>(slot)->GetRecord().placed + 0, 0);
    slot->Close();
    EXPECT_EQ(slot, nullptr);
}

} // namespace
