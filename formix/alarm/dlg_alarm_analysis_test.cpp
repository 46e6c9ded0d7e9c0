/*
 * Drives the alarm analysis dialog through window messages and compares its rows and export with
 * fixed texts. Each test queues answers for the modal windows first, because DoModal returns only
 * after the dialog has been closed from within an answer. The fixture supplies three hits and a
 * clock set to 2 March 2026, on which the date filter depends. Checks on the rows are collected
 * while the dialog is open and compared after it has closed.
 */
#include "formix/alarm/dlg_alarm_analysis.h"

#include "common/formula/alarm_records.h"
#include "formix/alarm/alarm_test_support.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

// Copies exactly six characters of the code and no terminator, so the code passed in must have at
// least six.
std::unique_ptr<AlarmDisplayData> Hit(const char* alarm, const char* code, LONG time,
                                      std::vector<double> values, const char* description = "") {
    auto hit = std::make_unique<AlarmDisplayData>();
    hit->alarmName = alarm;
    std::memcpy(hit->code.code, code, 6);
    hit->time = time;
    hit->values = std::move(values);
    hit->description = description;
    return hit;
}

CDlgAlarmAnalysis& Analysis(HWND dialog) {
    return *static_cast<CDlgAlarmAnalysis*>(CWnd::FromHandlePermanent(dialog));
}

std::vector<std::string> Column(HWND dialog, int column) {
    return platform::testing::ColumnTexts(Analysis(dialog).Rows(), column);
}

// The year is the fake clock's, so only month and day decide whether a date lies in the future.
void SetDay(CDateTimeCtrl& picker, int month, int day) {
    SYSTEMTIME date{};
    date.wYear = 2026;
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    picker.SetTime(&date);
}

// Sends only the close notification and leaves the date alone, so a test calls SetDay first.
void ClosePicker(HWND dialog, int id) {
    NMHDR header{::GetDlgItem(dialog, id), static_cast<UINT_PTR>(id), DTN_CLOSEUP};
    ::SendMessage(dialog, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

// CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it the
// filter would not run.
void Choose(HWND dialog, int comboId, int item) {
    HWND combo = ::GetDlgItem(dialog, comboId);
    ::SendMessage(combo, CB_SETCURSEL, item, 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

class AlarmAnalysisTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        hits.push_back(Hit("A", "600000", AlarmHitTime(2, 20, 14, 0), {1}));
        // This hit has three values and a two-line description, so it covers rounding (3.456 is
        // exported as 3.46) and the treatment of line ends.
        hits.push_back(Hit("A", "600000", AlarmHitTime(3, 1, 9, 5), {1, 2.5, 3.456}, "up\r\ndown"));
        hits.push_back(Hit("b", "000001", AlarmHitTime(3, 2, 10, 0), {}));
    }
    // The dialog on the hits, its export pressed and the file chooser answered with the path.
    void Export(ModalAnswers& modal, const std::string& path) {
        // Both answers are queued before DoModal: the first presses export and then cancel, the
        // second supplies the path when the file chooser opens in between.
        modal.Act(
            ModalKind::Dialog,
            [&](HWND h) {
                alarm_testing::Press(h, CDlgAlarmAnalysis::kExportButton);
                alarm_testing::Press(h, IDCANCEL);
            },
            IDCANCEL, CDlgAlarmAnalysis::kTemplate);
        modal.Choose(ModalKind::SaveFile, {path});
        CDlgAlarmAnalysis dialog(hits, nullptr);
        dialog.DoModal();
    }
    // Today is 2 March.
    platform::testing::FakeClock clock{2026, 3, 2, 15, 0, 0};
    // The dialog keeps a reference to this list, so the list has to outlive it.
    AlarmHitList hits;
};

TEST_F(AlarmAnalysisTest, TheCombosDropTheRangeThePickersBringItBackAndAFutureEndIsRefused) {
    std::vector<std::vector<std::string>> listed;
    std::string description;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            listed.push_back(Column(h, 0));
            CDlgAlarmAnalysis& dialog = Analysis(h);
            // The range 1 to 2 March leaves out the hit of 20 February. The preset "B" then leaves
            // only "b", so the name is matched without regard to case.
            SetDay(dialog.StartPicker(), 3, 1);
            SetDay(dialog.EndPicker(), 3, 2);
            ClosePicker(h, CDlgAlarmAnalysis::kEndPicker);
            // The preset name filters now, within the range.
            listed.push_back(Column(h, 1));
            // Item 0 removes the alarm filter and also the range, which brings the February hit
            // back. Closing a picker afterwards applies the range again.
            Choose(h, CDlgAlarmAnalysis::kAlarmCombo, 0);
            listed.push_back(Column(h, 2));
            ClosePicker(h, CDlgAlarmAnalysis::kStartPicker);
            listed.push_back(Column(h, 2));
            // 3 March is one day after the clock's date, so the rows must stay as they are and the
            // picker must return to 2 March.
            SetDay(dialog.EndPicker(), 3, 3);
            ClosePicker(h, CDlgAlarmAnalysis::kEndPicker);
            listed.push_back(Column(h, 2));
            SYSTEMTIME end{};
            dialog.EndPicker().GetTime(&end);
            listed.push_back({std::to_string(end.wMonth) + "-" + std::to_string(end.wDay)});
            // Row 0 is now the hit of 1 March. Its CR becomes a space and its LF a semicolon,
            // giving "up ;down".
            description = dialog.Rows().GetItemText(0, 6).GetString();
        },
        IDCANCEL, CDlgAlarmAnalysis::kTemplate);
    CDlgAlarmAnalysis dialog(hits, nullptr, "B");
    dialog.DoModal();

    // Stops the test here if a step was missed, since the checks below index up to 5.
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(listed[0], (std::vector<std::string>{"600000", "600000", "000001"}))
        << "a preset does not filter at first";
    EXPECT_EQ(listed[1], (std::vector<std::string>{"b"}));
    EXPECT_EQ(listed[2], (std::vector<std::string>{"02-20 14:00", "03-01 09:05", "03-02 10:00"}));
    EXPECT_EQ(listed[3], (std::vector<std::string>{"03-01 09:05", "03-02 10:00"}));
    EXPECT_EQ(listed[4], listed[3]);
    EXPECT_EQ(listed[5], (std::vector<std::string>{"3-2"})) << "the end picker went back";
    EXPECT_EQ(description, "up ;down");
}

TEST_F(AlarmAnalysisTest, EachHitIsExportedInTheLineOfItsValueCount) {
    // Together with the fixture's hits this covers zero to four values; a count of four is
    // exported with empty value fields, like zero.
    hits.push_back(Hit("c", "000002", AlarmHitTime(3, 2, 11, 0), {1, 2}));
    hits.push_back(Hit("d", "000003", AlarmHitTime(3, 2, 11, 1), {1, 2, 3, 4}));
    const std::string path = platform::testing::InProgramFolder("out.txt");
    ModalAnswers modal;
    Export(modal, path);

    const std::string expected =
        "股票代码\t预警名称\t预警时间(月-日 时:分)\t五日平均\t十日平均\t二十日平均\t预警描述\r\n"
        "600000\t\tA\t02-20 14:00\t\t1.00\t\t\t\t\t\t\r\n"
        "600000\t\tA\t03-01 09:05\t\t1.00\t\t2.50\t\t3.46\t\tup\r\ndown\r\n"
        "000001\t\tb\t03-02 10:00\t\t\t\t\t\t\t\t\r\n"
        "000002\t\tc\t03-02 11:00\t\t1.00\t\t2.00\t\t\t\t\r\n"
        "000003\t\td\t03-02 11:01\t\t\t\t\t\t\t\t\r\n";
    EXPECT_EQ(platform::testing::ReadTestFile(path), expected);
}

TEST_F(AlarmAnalysisTest, AnExportThatCannotBeCreatedIsReported) {
    const std::string path = platform::testing::InProgramFolder("no such folder/out.txt");
    ModalAnswers modal;
    modal.Return(ModalKind::MessageBox, IDOK);
    Export(modal, path);

    // The three requests are the dialog, the file chooser and, at index 2, the error message.
    ASSERT_EQ(modal.Requests().size(), 3u);
    EXPECT_EQ(modal.Requests()[2].kind, ModalKind::MessageBox);
    EXPECT_EQ(modal.Requests()[2].text, "不能创建文件!");
}

} // namespace
