// The futures calculator and its rate settings as a user meets them: typed prices, the buttons
// clicked, the results read from the dialog, the settings file written when it closes.
#include "lmr/tools/trading/dialog_test_support.h"
#include "lmr/tools/trading/dlg_futures_calc.h"
#include "lmr/tools/trading/dlg_futures_setting.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using namespace trading_testing;

// Gives each test a program folder of its own with a settings file of two varieties, which a
// calculator made without a file name loads.
class FuturesCalcDialogTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        // Asked for after the program folder is set, so that the path lies in the test's folder.
        file = GetUserPath(kUserPathSettings, 0) + "FuturesCalc.ini";
        // Margin rate, fee and units per hand come first, then the flag that makes the fee an
        // amount per hand. The first variety has 10 % margin, 1 per mille and 10 units; the second
        // 8 %, 5 yuan a hand and 10 units. Market 0 selects the first.
        std::ofstream(platform::testing::InProgramFolder("Setting/FuturesCalc.ini"), std::ios::binary)
            << "[futures]\r\n铜=10;1;10;0;0;0\r\n豆粕=8;5;10;1;0;0\r\n[system]\r\nMarket=0\r\n";
    }
    CString file;
};

TEST_F(FuturesCalcDialogTest, TheCalculationShowsTheRoundTripOfTheSelectedVariety) {
    std::vector<std::string> shown;
    ModalAnswers answers;
    // The steps are queued before the dialog exists and run inside it once DoModal has opened it,
    // so the texts are collected there and compared afterwards.
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            TypeInto(dialog, CDlgFuturesCalc::kOpenPrice, "3000");
            TypeInto(dialog, CDlgFuturesCalc::kClosePrice, "3100");
            TypeInto(dialog, CDlgFuturesCalc::kHands, "1");
            // Opening is 3000 x 10 = 30000 and closing 31000; at 1 per mille of both the fee is 30
            // + 31 = 61, which leaves a profit of 1000 - 61 = 939.
            ClickItem(dialog, IDOK);
            for (UINT id : {CDlgFuturesCalc::kOpenValue, CDlgFuturesCalc::kCloseValue, CDlgFuturesCalc::kFee,
                            CDlgFuturesCalc::kProfit, CDlgFuturesCalc::kBreakEven})
                shown.push_back(ItemText(dialog, id));
            // The second variety charges 5 yuan per hand and side.
            TypeInto(dialog, CDlgFuturesCalc::kHands, "2");
            // This click takes the two hands, as a change of variety reads no fields. CB_SETCURSEL
            // does not notify the dialog, so the selection notice is sent by hand.
            ClickItem(dialog, IDOK);
            ::SendMessage(::GetDlgItem(dialog, CDlgFuturesCalc::kVarieties), CB_SETCURSEL, 1, 0);
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CDlgFuturesCalc::kVarieties, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CDlgFuturesCalc::kVarieties)));
            // The fee is 5 yuan x 2 hands x 2 sides = 20.
            shown.push_back(ItemText(dialog, CDlgFuturesCalc::kFee));
            ClickItem(dialog, CDlgFuturesCalc::kClearButton);
            shown.push_back(ItemText(dialog, CDlgFuturesCalc::kProfit));
            ClickItem(dialog, IDCANCEL);
        },
        IDCANCEL, CDlgFuturesCalc::kTemplateId);
    CDlgFuturesCalc calculator;
    EXPECT_EQ(calculator.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<std::string>{"30000", "31000", "61", "939", "3061", "20", "0"}));
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(FuturesCalcDialogTest, NoHandsOrNoVarietySayTheCalculationFailedAndChangeNothing) {
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            // Hands are left at 0, which is what makes the calculation fail.
            TypeInto(dialog, CDlgFuturesCalc::kOpenPrice, "3000");
            ClickItem(dialog, IDOK);
            EXPECT_EQ(ItemText(dialog, CDlgFuturesCalc::kBreakEven), "0");
            ClickItem(dialog, IDCANCEL);
        },
        IDCANCEL, CDlgFuturesCalc::kTemplateId);
    answers.Return(ModalKind::MessageBox, IDOK);
    CDlgFuturesCalc calculator;
    calculator.DoModal();
    // The first request is the calculator itself, the second its notice.
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "计算失败");
    EXPECT_EQ(answers.Requests()[1].caption, "提示");
}

TEST_F(FuturesCalcDialogTest, TheRateSettingsAddAVarietyKeepARefusedFieldOpenAndAreSavedOnClosing) {
    std::vector<std::string> settingsShown;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            // The click returns only when the rate dialog, handled by the next queued answer, has
            // closed; the cancel then closes the calculator.
            ClickItem(dialog, CDlgFuturesCalc::kEditButton);
            ClickItem(dialog, IDCANCEL);
        },
        IDCANCEL, CDlgFuturesCalc::kTemplateId);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            for (UINT id : {CDlgFuturesSetting::kMarginRate, CDlgFuturesSetting::kFee,
                            CDlgFuturesSetting::kUnitsPerHand})
                settingsShown.push_back(ItemText(dialog, id));
            // The name exists already, so the first notice appears and no variety is added.
            TypeInto(dialog, CDlgFuturesSetting::kVarieties, "铜");
            ClickItem(dialog, CDlgFuturesSetting::kAddButton);
            TypeInto(dialog, CDlgFuturesSetting::kVarieties, "金");
            // The new variety becomes the current one, so the values typed next belong to it.
            ClickItem(dialog, CDlgFuturesSetting::kAddButton);
            TypeInto(dialog, CDlgFuturesSetting::kMarginRate, "12.5");
            TypeInto(dialog, CDlgFuturesSetting::kFee, "2a");
            // The margin of 12.5 is taken, then the letter in the fee stops the rest.
            ClickItem(dialog, IDOK);
            EXPECT_TRUE(::IsWindowVisible(dialog)) << "a refused field keeps the dialog open";
            TypeInto(dialog, CDlgFuturesSetting::kFee, " 2 ");
            TypeInto(dialog, CDlgFuturesSetting::kUnitsPerHand, "1000");
            ClickItem(dialog, IDOK);
        },
        IDCANCEL, CDlgFuturesSetting::kTemplateId);
    answers.Return(ModalKind::MessageBox, IDOK);
    answers.Return(ModalKind::MessageBox, IDOK);
    {
        // The inner scope ends the calculator, which saves the settings, before the file is read
        // below.
        CDlgFuturesCalc calculator;
        calculator.DoModal();
        EXPECT_EQ(calculator.GetSettings().GetCount(), 3);
    }
    EXPECT_EQ(settingsShown, (std::vector<std::string>{"10", "1", "10"}));
    const std::vector<std::string> texts = answers.MessageBoxTexts();
    // Back in the calculator the variety at the stored index is calculated, without hands.
    EXPECT_EQ(texts, (std::vector<std::string>{"对不起，此名称已使用!", "不合法的交易手续费!", "计算失败"}));
    // Margin rate, fee, units and the per-hand flag, then the hidden T+0 fee with its own flag.
    EXPECT_EQ(std::string(ReadIniText("futures", "金", "", file)), "12.500;2.000;1000.000000;0;0.000;0");
}

} // namespace
