/*
 * Drives CMoveCostDlg with window messages and checks what its edits leave in the record behind
 * GetMoveCostGlobal and in the profile's "MoveCostData" entry. A test first queues the answers to
 * the coming prompts with Type or answers.Return, then calls Run, which opens the dialog, lets a
 * lambda press buttons and closes it. That order matters, because DoModal returns after the dialog
 * has closed and prompts raised meanwhile take their answers from the queue. The record and the
 * options are process-wide, so the fixture puts them back. The last two tests call the sorting and
 * parsing functions without a window.
 */
#include "lmr/tools/chart/move_cost_dlg.h"

#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/dialogs/dlg_public_input.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/program_utilities.h"
#include "common/formula/output_line.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;

namespace {

// Points the profile calls at the ini file that SetUp blanks, so Stored reads the file the dialog
// writes. The new name comes from strdup because the name it replaces is released with free, and
// the new one has to be releasable the same way.
class CMoveCostDlgTestApp : public CWinApp {
public:
    CMoveCostDlgTestApp() : CWinApp("MoveCostDlgTest") {
        std::free(const_cast<char*>(m_pszProfileName));
        m_pszProfileName = strdup("Setting\\Quillmere.ini");
    }
};

// Takes the texts from the list's records. The cast holds while the dialog's own CUOListBox is
// attached to the control, since FromHandle then returns that object, so the dialog must be open.
std::vector<std::string> Rows(HWND dialog) {
    std::vector<std::string> rows;
    auto* list = static_cast<CUOListBox*>(CWnd::FromHandle(::GetDlgItem(dialog, CMoveCostDlg::kDayList)));
    for (int i = 0; i < list->GetCount(); ++i)
        rows.emplace_back(list->GetRecord(i)->text);
    return rows;
}

CUOListBox* List(HWND dialog) {
    return static_cast<CUOListBox*>(CWnd::FromHandle(::GetDlgItem(dialog, CMoveCostDlg::kDayList)));
}

// SendMessage returns after the handler has finished, so a prompt opened by the add button is
// already answered when the next line runs. The notification alone is sent: the button itself is
// not clicked, so a radio button does not move its own check mark.
void Press(HWND dialog, int id) {
    HWND button = ::GetDlgItem(dialog, id);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Looks for the whole row text; without a match the selection stays as it was.
void SelectRow(HWND dialog, const std::string& text) {
    const std::vector<std::string> rows = Rows(dialog);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text)
            List(dialog)->SetCurSel(static_cast<int>(i));
}

// Builds the expected row texts: 30 with the suffix "内" gives "30天内成本分布".
std::vector<std::string> DayRows(std::initializer_list<int> days, const char* suffix) {
    std::vector<std::string> rows;
    for (int n : days)
        rows.push_back(std::to_string(n) + "天" + suffix + "成本分布");
    return rows;
}

class MoveCostDlgTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseBuiltInSettingsInTestFolder();
        GetPublicData()->ClearOptionBits(0x3800000, 0);
        // Starting from an empty profile, Stored().empty() proves that a test wrote no record.
        WriteTestFile("Setting\\Quillmere.ini", "");
    }
    // Both the record and the form options outlive the fixture object, so they are put back here
    // before the settings are reset.
    void TearDown() override {
        *GetMoveCostGlobal() = saved;
        GetPublicData()->ClearOptionBits(0x3800000, 0);
        RunUntilIdle();
        platform::BringStatesToRest();
        ResetPublicData();
        WindowTest::TearDown();
    }
    // The next input prompt gets the text typed and OK.
    void Type(const char* text) {
        answers.Act(
            ModalKind::Dialog,
            [this, text](HWND prompt) {
                char caption[64] = {};
                ::GetWindowText(prompt, caption, sizeof caption);
                // The caption has to be read before IDOK closes the prompt; the vector then lists
                // the prompts in the order they were answered.
                promptCaptions.emplace_back(caption);
                ::SetDlgItemText(prompt, CDlgPublicInput::kEditId, text);
                ::SendMessage(prompt, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgPublicInput::kTemplateId);
    }
    // Runs the dialog with act inside it, then closes it.
    void Run(std::function<void(HWND)> act) {
        // The dialog is left with IDCANCEL, so a change found afterwards was made by the button
        // handlers without an OK.
        answers.Act(
            ModalKind::Dialog,
            [act](HWND dialog) {
                act(dialog);
                ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CMoveCostDlg::kTemplateId);
        CMoveCostDlg dialog;
        dialog.DoModal();
    }
    // The bytes of the stored record, or an empty vector when the entry cannot be read. The array
    // comes from GetProfileBinary and is freed here; raw starts as null, which delete[] accepts.
    std::vector<BYTE> Stored() {
        BYTE* raw = nullptr;
        UINT size = 0;
        std::vector<BYTE> bytes;
        if (app.GetProfileBinary("UserData", "MoveCostData", &raw, &size))
            bytes.assign(raw, raw + size);
        delete[] raw;
        return bytes;
    }

    // Copied while the fixture is constructed, before SetUp runs, so it holds the record from
    // before the test.
    const MoveCostData saved = *GetMoveCostGlobal();
    CMoveCostDlgTestApp app;
    ModalAnswers answers;
    std::vector<std::string> promptCaptions;
};

// Deleting 30, the third of ten rows, frees a place; 35 then sorts in between 20 and 40 and fills
// the list again. The second add still asks for a number and is refused after 15 has been typed,
// so the record keeps ten counts.
TEST_F(MoveCostDlgTest, DeletingAndAddingEditsTheActivityListAndStoresIt) {
    MoveCostData stored = *GetMoveCostGlobal();
    // A record is stored and loaded first, so here the edits replace an existing entry, while the
    // other dialog tests begin with the blank profile.
    app.WriteProfileBinary("UserData", "MoveCostData", reinterpret_cast<LPBYTE>(&stored), sizeof stored);
    ASSERT_EQ(LoadMoveCostData(), 1);
    std::vector<std::string> opened, afterDelete, afterAdd, tabs;
    int shownTab = -1;
    Type("35");
    Type("15");
    answers.Return(ModalKind::MessageBox, IDOK);
    Run([&](HWND dialog) {
        char caption[64] = {};
        ::GetWindowText(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "成本分布设置");
        shownTab = static_cast<int>(::SendDlgItemMessage(dialog, CMoveCostDlg::kTabs, TCM_GETCURSEL, 0, 0));
        opened = Rows(dialog);
        SelectRow(dialog, "30天内成本分布");
        Press(dialog, CMoveCostDlg::kDeleteButton);
        afterDelete = Rows(dialog);
        EXPECT_EQ(List(dialog)->GetCurSel(), 1) << "the row before the deleted one";
        Press(dialog, CMoveCostDlg::kAddButton);
        afterAdd = Rows(dialog);
        Press(dialog, CMoveCostDlg::kAddButton);
        EXPECT_EQ(Rows(dialog), afterAdd) << "a full list takes nothing more";
    });
    EXPECT_EQ(shownTab, 1) << "without a form option the dialog opens on the activity list";
    EXPECT_EQ(opened, DayRows({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, "内"));
    EXPECT_EQ(afterDelete, DayRows({10, 20, 40, 50, 60, 70, 80, 90, 100}, "内"));
    EXPECT_EQ(afterAdd, DayRows({10, 20, 35, 40, 50, 60, 70, 80, 90, 100}, "内"));
    // The requests are the dialog, the prompt answered 35, the prompt answered 15 and the message
    // box, which puts the limit text at index 3.
    ASSERT_EQ(answers.Requests().size(), 4u);
    EXPECT_EQ(promptCaptions, (std::vector<std::string>{"添加成本分布", "添加成本分布"}));
    EXPECT_EQ(answers.Requests()[3].text, "现在最多只能设置10组数据");
    EXPECT_TRUE(answers.Unanswered().empty());

    const MoveCostData& now = *GetMoveCostGlobal();
    EXPECT_EQ(now.countAfter, 10);
    EXPECT_EQ(now.daysAfter[2], 35);
    const std::vector<BYTE> bytes = Stored();
    ASSERT_EQ(bytes.size(), sizeof(MoveCostData));
    EXPECT_EQ(std::memcmp(bytes.data(), &now, sizeof now), 0) << "the record as it stands, byte for byte";
}

TEST_F(MoveCostDlgTest, TheFormInForceChoosesTheFirstTabAndTheRowColours) {
    FindChartColor("火焰山")->colour = RGB(200, 10, 20);
    FindChartColor("活跃度")->colour = RGB(30, 40, 250);
    struct Case {
        DWORD option;
        int tab;
        COLORREF secondRow;
    };
    // Without an option the second row has the entry's colour unchanged, (30, 40, 250). The flame
    // form turns green from 10 to 28, the plain form adds 20 to all three channels of (200, 10,
    // 20), and the activity form turns (30, 40, 250) into (30, 28, 227).
    const Case cases[] = {
        {0, 1, RGB(30, 40, 250)},
        {kChipFlameForm, 0, RGB(200, 28, 20)},
        {kChipPlainForm, 0, RGB(220, 30, 40)},
        {kChipActivityForm, 1, RGB(30, 28, 227)},
    };
    for (const Case& c : cases) {
        // SetOptionBits adds to what is set, so the form of the previous case has to be cleared
        // first.
        GetPublicData()->ClearOptionBits(0x3800000, 0);
        GetPublicData()->SetOptionBits(c.option, 0);
        int tab = -1;
        COLORREF colour = 0;
        std::string first;
        Run([&](HWND dialog) {
            tab = static_cast<int>(::SendDlgItemMessage(dialog, CMoveCostDlg::kTabs, TCM_GETCURSEL, 0, 0));
            colour = static_cast<COLORREF>(List(dialog)->GetRecord(1)->value1);
            first = Rows(dialog).at(0);
        });
        EXPECT_EQ(tab, c.tab) << c.option;
        EXPECT_EQ(first, tab == 0 ? "10天前成本分布" : "10天内成本分布") << c.option;
        EXPECT_EQ(colour, c.secondRow) << c.option;
    }
}

TEST_F(MoveCostDlgTest, UnusableAnswersChangeNothing) {
    // "30" is a usable count but already in the list; "10001" is one above the highest count
    // taken, and the last text is far beyond it.
    for (const char* typed : {"", "0", "-5", "abc", "30", "10001", "99999999999"}) {
        // One slot is freed for each text, so the refusal comes from the text and not from a full
        // list.
        GetMoveCostGlobal()->daysAfter[9] = -1;
        GetMoveCostGlobal()->countAfter = 9;
        const MoveCostData before = *GetMoveCostGlobal();
        Type(typed);
        Run([](HWND dialog) { Press(dialog, CMoveCostDlg::kAddButton); });
        EXPECT_EQ(std::memcmp(&before, GetMoveCostGlobal(), sizeof before), 0) << typed;
        EXPECT_TRUE(Stored().empty()) << typed;
    }
}

// After a deletion the row before is selected, but row 0 has none before it, so the selection
// stays at 0 and lands on 20, the new first row. The first press comes with no selection and must
// leave all ten rows.
TEST_F(MoveCostDlgTest, DeletingTheFirstRowSelectsTheNewFirstAndNothingSelectedDeletesNothing) {
    std::vector<std::string> rows;
    int selected = -1;
    Run([&](HWND dialog) {
        Press(dialog, CMoveCostDlg::kDeleteButton);
        EXPECT_EQ(Rows(dialog).size(), 10u);
        List(dialog)->SetCurSel(0);
        Press(dialog, CMoveCostDlg::kDeleteButton);
        rows = Rows(dialog);
        selected = List(dialog)->GetCurSel();
    });
    EXPECT_EQ(rows, DayRows({20, 30, 40, 50, 60, 70, 80, 90, 100}, "内"));
    EXPECT_EQ(selected, 0);
    // The nine remaining counts moved forward, which leaves the last slot free.
    EXPECT_EQ(GetMoveCostGlobal()->daysAfter[9], -1);
    EXPECT_EQ(GetMoveCostGlobal()->countAfter, 9);
}

// The mode changes in the process-wide record at once, 2 for the even spread and 1 for the
// triangle, but unlike an added or deleted day it does not reach the profile.
TEST_F(MoveCostDlgTest, TheAlgorithmButtonsSetTheModeWithoutStoringIt) {
    int checkedAtOpen = 0;
    Run([&](HWND dialog) {
        checkedAtOpen = ::IsDlgButtonChecked(dialog, CMoveCostDlg::kTriangleRadio);
        Press(dialog, CMoveCostDlg::kEvenRadio);
    });
    EXPECT_EQ(checkedAtOpen, BST_CHECKED);
    EXPECT_EQ(GetMoveCostGlobal()->mode, 2);
    EXPECT_TRUE(Stored().empty());
    Run([](HWND dialog) { Press(dialog, CMoveCostDlg::kTriangleRadio); });
    EXPECT_EQ(GetMoveCostGlobal()->mode, 1);
}

// A free slot is -1 and would sort before the day counts, so a plain ascending sort is not enough.
// The cases cover a hole left by a deletion, a new count 35 in the last slot that moves to index
// 2, a single count in the last slot, and no counts at all.
TEST(MoveCostDaysTest, CompactionKeepsTheUsedCountsAscendingAtTheFront) {
    struct Case {
        std::vector<LONG> days;
        LONG count;
        std::vector<LONG> compacted;
    };
    const Case cases[] = {
        {{10, 20, -1, 40, 50, 60, 70, 80, 90, 100}, 9, {10, 20, 40, 50, 60, 70, 80, 90, 100, -1}},
        {{10, 20, 40, 50, 60, 70, 80, 90, 100, 35}, 10, {10, 20, 35, 40, 50, 60, 70, 80, 90, 100}},
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1, 5}, 1, {5, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        std::vector<LONG> days = c.days;
        CompactMoveCostDays(days.data(), c.count);
        EXPECT_EQ(days, c.compacted) << c.count;
    }
}

// Text after the digits is ignored, so "35天" gives 35, and a leading blank is skipped. Zero,
// negative numbers, text without a number and values above 10000 all give 0, which callers can
// take as "no count".
TEST(MoveCostDaysTest, TheLeadingNumberOfATextIsItsDayCount) {
    struct Case {
        const char* text;
        LONG days;
    };
    const Case cases[] = {{"35", 35}, {"35天", 35}, {" 7", 7},        {"", 0},      {"0", 0},
                          {"-5", 0},  {"abc", 0},   {"10000", 10000}, {"10001", 0}, {"99999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseMoveCostDays(c.text), c.days) << c.text;
}

} // namespace
