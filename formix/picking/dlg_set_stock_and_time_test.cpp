#include "formix/picking/dlg_set_stock_and_time.h"
#include "formix/picking/picking_test_support.h"

#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::PickingTest;
using picking_testing::RunThenCancel;
using platform::ModalKind;
using platform::testing::ModalAnswers;

class RangeDialogTest : public PickingTest {
protected:
    void SetUp() override {
        PickingTest::SetUp();
        request.options = PickHistoryPeriod | PickMarkOnChart;
        request.startDate = 20260105;
        request.endDate = 20260210;
    }
    void TearDown() override {
        FreeStockAreas(range);
        FreeStockAreas(chosen);
        PickingTest::TearDown();
    }

    // Runs the dialog; act plays the user, then the dialog is closed with its button.
    INT_PTR Run(std::function<void(CDlgSetStockAndTime&)> act) {
        CDlgSetStockAndTime dialog(nullptr, &range, &request);
        return RunThenCancel(answers, dialog, CDlgSetStockAndTime::kTemplate, act);
    }
    static void Click(CDlgSetStockAndTime& dialog, int id) {
        CWnd* box = dialog.GetDlgItem(id);
        box->SendMessage(BM_CLICK, 0, 0);
    }
    static void SetPicker(CDlgSetStockAndTime& dialog, int id, WORD year, WORD month, WORD day) {
        SYSTEMTIME time{};
        time.wYear = year;
        time.wMonth = month;
        time.wDay = day;
        dialog.GetDlgItem(id)->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    }
    static std::string Text(CDlgSetStockAndTime& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }

    ModalAnswers answers;
    StockAreaList range;
    StockAreaList chosen;
    StockPickRequest request;
};

TEST_F(RangeDialogTest, OpensOnTheRequestAndWritesTheChoiceToTheProfile) {
    Run([&](CDlgSetStockAndTime& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgSetStockAndTime::kHistoryBox));
        EXPECT_TRUE(dialog.GetDlgItem(CDlgSetStockAndTime::kStartPicker)->IsWindowEnabled());
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgSetStockAndTime::kMarkBox));
        // Checked whatever the request holds; only a click changes the bit.
        EXPECT_TRUE(dialog.IsDlgButtonChecked(CDlgSetStockAndTime::kExRightsBox));
        EXPECT_EQ(Text(dialog, CDlgSetStockAndTime::kRangeText), "上海Ａ股,深圳Ａ股");
        Click(dialog, CDlgSetStockAndTime::kExRightsBox);
        Click(dialog, CDlgSetStockAndTime::kExRightsBox);
        Click(dialog, CDlgSetStockAndTime::kMarkBox);
    });
    EXPECT_EQ(request.options, PickHistoryPeriod | PickExactExRights);
    EXPECT_EQ(request.startDate, 20260105);
    EXPECT_EQ(request.endDate, 20260210);
    EXPECT_EQ(Profile("时间"), "20260105;20260210");
    EXPECT_EQ(Profile("选项"), std::to_string(PickHistoryPeriod | PickExactExRights));
    EXPECT_EQ(Profile("股票范围"), "");
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(RangeDialogTest, TheProgramsRangeReplacesTheEntries) {
    auto* area = new StockArea;
    area->name = "自选股";
    area->code = 77;
    chosen.Add(area);
    host->chosenRange = &chosen;
    Run([&](CDlgSetStockAndTime& dialog) {
        Click(dialog, CDlgSetStockAndTime::kChangeRange);
        EXPECT_EQ(Text(dialog, CDlgSetStockAndTime::kRangeText), "自选股");
        EXPECT_EQ(dialog.SendMessage(messages::CompileDataMessage(), pick_code::AskRange, 0),
                  reinterpret_cast<LRESULT>(&range));
    });
    ASSERT_EQ(range.GetSize(), 1);
    EXPECT_NE(range[0], area);
    EXPECT_EQ(range[0]->name, "自选股");
    EXPECT_EQ(Profile("股票范围"), "77,自选股;");
}

TEST_F(RangeDialogTest, HistoryDatesAreCheckedAndForgottenWhenUnticked) {
    struct Case {
        const char* what;
        bool untick;
        WORD startDay;
        int stays; // message boxes before the dialog closes
        LONG start;
    } cases[] = {
        {"same day", false, 10, 0, 20260210},
        {"start after end", false, 11, 1, 20260105},
        {"history off", true, 11, 0, 0},
    };
    for (const Case& c : cases) {
        request.startDate = 20260105;
        request.options = PickHistoryPeriod;
        ModalAnswers boxes;
        CDlgSetStockAndTime dialog(nullptr, &range, &request);
        boxes.Act(
            ModalKind::Dialog,
            [&](HWND) {
                SetPicker(dialog, CDlgSetStockAndTime::kStartPicker, 2026, 2, c.startDay);
                SetPicker(dialog, CDlgSetStockAndTime::kEndPicker, 2026, 2, 10);
                if (c.untick)
                    Click(dialog, CDlgSetStockAndTime::kHistoryBox);
                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
                if (c.stays) {
                    // Still open: put the start right and close again.
                    SetPicker(dialog, CDlgSetStockAndTime::kStartPicker, 2026, 1, 5);
                    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
                }
            },
            IDCANCEL, CDlgSetStockAndTime::kTemplate);
        dialog.DoModal();
        int shown = 0;
        for (const auto& asked : boxes.Requests())
            if (asked.kind == ModalKind::MessageBox) {
                EXPECT_EQ(asked.text, "起始时间设置错误。") << c.what;
                ++shown;
            }
        EXPECT_EQ(shown, c.stays) << c.what;
        EXPECT_EQ(request.startDate, c.start) << c.what;
        EXPECT_EQ(request.endDate, 20260210) << c.what;
    }
}

} // namespace
