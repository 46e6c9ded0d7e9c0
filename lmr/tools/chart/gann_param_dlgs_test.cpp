// The Gann parameter dialogs as a user fills them: the record shown, typed numbers checked on OK,
// the refusals' messages and what reaches the record.
#include "lmr/tools/chart/gann_param_dlgs.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using platform::ModalKind;
using platform::testing::DialogItemText;
using platform::testing::ModalAnswers;

// Drives the real dialogs through scripted modal answers: Run registers what is to happen, then
// opens the dialog, and Refusal looks afterwards at the message boxes that were asked for.
class GannParamTest : public platform::testing::WindowTest {
protected:
    // Runs the dialog of the kind; act fills it, then OK is pressed; a refusal's message is answered
    // and the dialog left open is cancelled.
    int Run(int kind, void* record, const std::function<void(HWND dialog)>& act) {
        // Registered before the dialog opens, because EditGannParameters returns only once the
        // dialog has closed.
        modals->Act(ModalKind::Dialog, [&](HWND dialog) {
            act(dialog);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        modals->Return(ModalKind::MessageBox, IDOK);
        return EditGannParameters(nullptr, kind, record);
    }
    // Joins the text and the caption of the first message box, so one comparison covers both.
    std::string Refusal() const {
        for (const auto& request : modals->Requests())
            if (request.kind == ModalKind::MessageBox)
                return request.text + "|" + request.caption;
        return "";
    }
    // Answers of their own for the next run.
    void Fresh() {
        // The old answers are destroyed before new ones are made. A plain assignment would build
        // the new object first and have two of them alive at once.
        modals.reset();
        modals = std::make_unique<ModalAnswers>();
    }
    std::unique_ptr<ModalAnswers> modals = std::make_unique<ModalAnswers>();
};

TEST_F(GannParamTest, TheSquareShowsItsRecordAndTwentyFiveComesBackAsTwentyFive) {
    // Twenty-five is one of the two starred counts, so this record covers the way from number to
    // "25 *" and back.
    GannSquareSettings square{12.5, 0.1, 25, 1, 1, 1};
    std::string price, step, grid;
    EXPECT_EQ(Run(112, &square,
                  [&](HWND dialog) {
                      price = DialogItemText(dialog, CDlgGannSquareParam::kStartPrice);
                      step = DialogItemText(dialog, CDlgGannSquareParam::kStep);
                      grid = DialogItemText(dialog, CDlgGannSquareParam::kGridCount);
                  }),
              1);
    EXPECT_EQ(price, "12.500");
    EXPECT_EQ(step, "0.100");
    EXPECT_EQ(grid, "25 *");
    EXPECT_EQ(square.count, 25);
    EXPECT_EQ(square.support, 1);
    EXPECT_EQ(square.arrangement, 1);
    EXPECT_EQ(square.showNumbers, 1);
    EXPECT_EQ(Refusal(), "");
}

// "1,5" fails at the step, the first field read, so both numbers keep their 9. With "1" and "1e3"
// the step has already been stored as 1 when the price is refused, so only the price keeps its 9.
TEST_F(GannParamTest, TypedNumbersAreCheckedInOrderAndARefusalKeepsWhatPassedBeforeIt) {
    const struct {
        const char* step;
        const char* price;
        const char* refusal; // empty: accepted
        double storedStep;
        double storedPrice;
    } cases[] = {
        {"1.5", "10", "", 1.5, 10},
        {" 2.5 ", "-3", "", 2.5, -3},
        {"1,5", "10", "步长输入不合法!|提示", 9, 9},
        {"1", "1e3", "起始价格输入不合法!|提示", 1, 9},
        {"", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        Fresh();
        // The 9s mark fields that OnOK did not reach. As a grid count 9 is also in the list, so
        // the check between step and price passes.
        GannSquareSettings square{9, 9, 9, 0, 0, 0};
        const int result = Run(112, &square, [&](HWND dialog) {
            ::SetDlgItemText(dialog, CDlgGannSquareParam::kStep, c.step);
            ::SetDlgItemText(dialog, CDlgGannSquareParam::kStartPrice, c.price);
        });
        EXPECT_EQ(result, c.refusal[0] == '\0' ? 1 : 0) << c.step << " " << c.price;
        EXPECT_EQ(Refusal(), c.refusal) << c.step << " " << c.price;
        EXPECT_DOUBLE_EQ(square.factor, c.storedStep) << c.step;
        EXPECT_DOUBLE_EQ(square.startPrice, c.storedPrice) << c.price;
    }
}

// The same text can pass or fail by the decimals flag: "1.5" is 1.5 with it and refused without
// it. "3-4" passes because signs are allowed anywhere, and the reading stops at the second sign.
TEST_F(GannParamTest, TheNumberCheckTakesTheLeadingNumberOfAPlainText) {
    const struct {
        const char* text;
        bool decimals;
        bool passes;
        double value;
    } cases[] = {{"1.5", true, true, 1.5}, {"1.5", false, false, 0}, {"+7", false, true, 7},
                 {"", true, true, 0},      {"3-4", true, true, 3},   {"1e5", true, false, 0},
                 {" 25 ", false, true, 25}};
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(ReadGannNumber(c.text, c.decimals, &value), c.passes) << c.text;
        // A refused text writes no value, so there is nothing to compare.
        if (c.passes) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(GannParamTest, TheHexagonsDateComesBackUnchangedAndABadCoefficientIsRefused) {
    // January the fifth has a one-digit month and day, so a date put together without the factors
    // 10000 and 100 would not come back as 20250105.
    GannHexagonSettings hexagon{8.25, 0.01, 20250105};
    std::string price, coefficient;
    EXPECT_EQ(Run(113, &hexagon,
                  [&](HWND dialog) {
                      price = DialogItemText(dialog, CDlgGannHexagon::kStartPrice);
                      coefficient = DialogItemText(dialog, CDlgGannHexagon::kCoefficient);
                  }),
              1);
    EXPECT_EQ(price, "8.250");
    EXPECT_EQ(coefficient, "0.010");
    EXPECT_EQ(hexagon.startDate, 20250105);
    EXPECT_DOUBLE_EQ(hexagon.factor, 0.01);
    Fresh();
    // The price is read first and passes; the trailing letter then stops the coefficient, and the
    // result is 0.
    EXPECT_EQ(Run(113, &hexagon,
                  [&](HWND dialog) { ::SetDlgItemText(dialog, CDlgGannHexagon::kCoefficient, "0.1x"); }),
              0);
    EXPECT_EQ(Refusal(), "变换系数输入不合法!|提示");
    EXPECT_EQ(EditGannParameters(nullptr, 114, &hexagon), 0) << "no dialog for another kind";
}

} // namespace
