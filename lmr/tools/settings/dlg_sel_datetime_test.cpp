/*
 * Runs the dialog modally over parameters and ranges owned by the fixture, then checks the result
 * code and what was written back to them. Run covers most cases: it registers a callback that acts
 * on the open dialog, and it collects the texts of message boxes. The last test goes through
 * EditAnalysisJobDates instead, to see the same rules applied to a job.
 */
#include "lmr/tools/settings/dlg_sel_datetime.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

using namespace platform::testing;
using platform::ModalKind;

namespace {

class AnalysisRangeTest : public WindowTest {
protected:
    // The fixture owns whatever the array holds at the end, which after an OK is the set of copies
    // the dialog handed over.
    void TearDown() override {
        for (INT_PTR i = 0; i < areas.GetSize(); ++i)
            delete areas[i];
        areas.RemoveAll();
        WindowTest::TearDown();
    }
    void AddArea(const char* name, LONG code) { areas.Add(new StockArea{name, code}); }
    // Runs the dialog with act inside it; its result and the message boxes it showed.
    INT_PTR Run(AnalysisRangeParams& params, const std::function<void(HWND)>& act) {
        ModalAnswers modals;
        // The callback may end the dialog itself with Ok; IDCANCEL is there for a dialog left
        // open.
        modals.Act(ModalKind::Dialog, act, IDCANCEL, CDlgSelDatetime::kTemplateId);
        CDlgSelDatetime dialog(nullptr, &params, &areas);
        const INT_PTR result = dialog.DoModal();
        const std::vector<std::string> shown = modals.MessageBoxTexts();
        messages.insert(messages.end(), shown.begin(), shown.end());
        return result;
    }
    static void Ok(HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDOK, 0); }
    static bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }

    // Passed to the dialog as its target array, so an OK replaces these entries and pointers taken
    // earlier are stale.
    CDlgSelDatetime::Areas areas;
    std::vector<std::string> messages;
};

TEST_F(AnalysisRangeTest, ASingleDateShowsOnePickerAndOkWithoutAChangeIsACancel) {
    // The flag is set beforehand because the box opens checked; starting from 0, OK would count as
    // a change.
    AnalysisRangeParams params{CDlgSelDatetime::kExactExRights, 20240105, 0};
    AddArea("上证A股", 0x1101);
    bool start = true;
    bool end = false;
    EXPECT_EQ(Run(params,
                  [&](HWND dialog) {
                      start = Visible(dialog, CDlgSelDatetime::kStartPicker);
                      end = Visible(dialog, CDlgSelDatetime::kEndPicker);
                      Ok(dialog);
                  }),
              IDCANCEL);
    EXPECT_FALSE(start);
    EXPECT_TRUE(end);
    // Even an OK that ends as a cancel swaps in the copies, so the one entry must still be there.
    ASSERT_EQ(areas.GetSize(), 1);
    EXPECT_EQ(areas[0]->name, CString("上证A股")) << "the report gets the dialog's equal copy";
}

TEST_F(AnalysisRangeTest, TheBoxOpensCheckedSoOkSetsTheExactExRightsFlag) {
    // Flags of 0 make the checked box the single difference, which is enough to turn the result
    // into IDOK.
    AnalysisRangeParams params{0, 20240105, 0};
    bool checked = false;
    EXPECT_EQ(Run(params,
                  [&](HWND dialog) {
                      checked =
                          ::IsDlgButtonChecked(dialog, CDlgSelDatetime::kExactExRightsBox) == BST_CHECKED;
                      Ok(dialog);
                  }),
              IDOK);
    EXPECT_TRUE(checked);
    EXPECT_EQ(params.flags, CDlgSelDatetime::kExactExRights);
}

TEST_F(AnalysisRangeTest, AStartThatIsNotBeforeTheEndIsRefused) {
    // Start and end are the same day, the edge of the start >= end test.
    AnalysisRangeParams params{CDlgSelDatetime::kExactExRights, 20240105, 20240105};
    bool open = false;
    Run(params, [&](HWND dialog) {
        Ok(dialog);
        // Sampled inside the callback, straight after OK, to show that the refusal leaves the
        // dialog on screen.
        open = ::IsWindowVisible(dialog) != FALSE;
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(messages, (std::vector<std::string>{"起始时间设置错误。"}));
    EXPECT_EQ(params.startDate, 20240105);
}

TEST_F(AnalysisRangeTest, TheChooserReplacesTheCopyWhichOkHandsToTheReport) {
    AnalysisRangeParams params{CDlgSelDatetime::kExactExRights, 20240105, 0};
    AddArea("上证A股", 0x1101);
    // Leads into the dialog object, which is gone once Run returns, so afterwards it is only
    // compared with null.
    CDlgSelDatetime::Areas* asked = nullptr;
    EXPECT_EQ(
        Run(params,
            [&](HWND dialog) {
                // These entries live on the stack: the dialog has to copy them, since it deletes
                // the entries it holds.
                StockArea block{"自选股", -1};
                StockArea shenzhen{"深证A股", 0x1201};
                CDlgSelDatetime::Areas chosen;
                chosen.Add(&block);
                chosen.Add(&shenzhen);
                ::SendMessage(dialog, messages::CompileDataMessage(), 1, reinterpret_cast<LPARAM>(&chosen));
                asked = reinterpret_cast<CDlgSelDatetime::Areas*>(
                    ::SendMessage(dialog, messages::CompileDataMessage(), 3, 0));
                // The chooser may hand the dialog's own copy back.
                ::SendMessage(dialog, messages::CompileDataMessage(), 1, reinterpret_cast<LPARAM>(asked));
                Ok(dialog);
            }),
        IDOK);
    ASSERT_NE(asked, nullptr);
    // Two entries after being handed its own array show that the contents were neither lost nor
    // doubled.
    ASSERT_EQ(areas.GetSize(), 2);
    EXPECT_EQ(areas[0]->name, CString("自选股"));
    EXPECT_EQ(areas[1]->code, 0x1201);
}

TEST_F(AnalysisRangeTest, AReportsJobIsEditedInPlaceAndOnlyAChangeCountsAsOk) {
    CalcJobParam job{};
    // Preset for the same reason as above: the checked box must not look like an edit.
    job.flags = CDlgSelDatetime::kExactExRights;
    job.endDate = 20240105;
    job.beginDate = 20231201;
    AddArea("上证A股", 0x1101);
    ModalAnswers modals;
    modals.Act(ModalKind::Dialog, &AnalysisRangeTest::Ok, IDCANCEL, CDlgSelDatetime::kTemplateId);
    EXPECT_FALSE(EditAnalysisJobDates(job, areas)) << "nothing changed";
    // The unchanged job comes back with its begin date, passed through the parameters and the
    // picker.
    EXPECT_EQ(static_cast<LONG>(job.beginDate), 20231201);
    modals.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            // Moves the start picker to 2 November 2023, which OnOK must read back as 20231102.
            SYSTEMTIME start{};
            start.wYear = 2023;
            start.wMonth = 11;
            start.wDay = 2;
            ::SendMessage(::GetDlgItem(dialog, CDlgSelDatetime::kStartPicker), DTM_SETSYSTEMTIME, GDT_VALID,
                          reinterpret_cast<LPARAM>(&start));
            Ok(dialog);
        },
        IDCANCEL, CDlgSelDatetime::kTemplateId);
    EXPECT_TRUE(EditAnalysisJobDates(job, areas));
    EXPECT_EQ(static_cast<LONG>(job.beginDate), 20231102);
    // Only the start was moved, so the end date must come through untouched.
    EXPECT_EQ(static_cast<LONG>(job.endDate), 20240105);
    ASSERT_EQ(areas.GetSize(), 1);
    EXPECT_EQ(areas[0]->name, CString("上证A股"));
    // Turns the same job into a single-date one; the dialog must not put a date into the empty
    // field.
    job.beginDate = 0;
    modals.Act(ModalKind::Dialog, &AnalysisRangeTest::Ok, IDCANCEL, CDlgSelDatetime::kTemplateId);
    EXPECT_FALSE(EditAnalysisJobDates(job, areas));
    EXPECT_EQ(static_cast<LONG>(job.beginDate), 0) << "a single-date job stays one";
}

} // namespace
