/*
 * Runs the wizard modally with scripted pages and checks its buttons, its active page and its
 * result. Each test adds its pages, then calls DoModal; meanwhile a lambda sends button commands
 * and records the wizard's look after the steps that matter. The looks are compared once DoModal
 * has returned. An answer of -5 means that nothing in the lambda ended the wizard.
 */
#include "common/controls/zov_new_wiz_dialog.h"

#include <gtest/gtest.h>

#include "common/controls/terminal_dialog_table.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_template.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

constexpr UINT kWizardTemplate = 30950;
constexpr UINT kFirstPage = 30951, kSecondPage = 30952, kThirdPage = 30953;
constexpr int kPlaceholder = 1100;

// Kept at namespace scope so the templates outlive every dialog the tests open.
const platform::DialogResource wizardTemplate(TerminalDialogTable(
    kWizardTemplate, "向导", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240, 140,
    {
        {kPlaceholder, "Static", "", WS_VISIBLE, 10, 10, 220, 90},
        {kWizardBackId, "Button", "上一步(&B)", WS_VISIBLE | WS_TABSTOP, 20, 115, 45, 14},
        {kWizardNextId, "Button", "下一步(&N)", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 115, 45, 14},
        {kWizardFinishId, "Button", "完成(&F)", WS_VISIBLE | WS_TABSTOP, 120, 115, 45, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 170, 115, 45, 14},
    }));

platform::DialogTemplate pageTemplate(UINT id) {
    // The child style is what lets a page sit inside the wizard's window.
    return TerminalDialogTable(id, "", WS_CHILD | DS_CONTROL, 220, 90,
                               {{100, "Edit", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 100, 12}});
}

const platform::DialogResource firstPageTemplate(pageTemplate(kFirstPage));
const platform::DialogResource secondPageTemplate(pageTemplate(kSecondPage));
const platform::DialogResource thirdPageTemplate(pageTemplate(kThirdPage));

// A page that says what it was asked and answers as the test sets it.
class CScriptedPage : public CZovNewWizPage {
public:
    // FALSE holds the page against every direction, and so against Finish as well as Next.
    BOOL m_leaves = TRUE;
    BOOL m_cancels = TRUE;
    // 0 goes to the neighbour, -1 stays, any other value is the template id to go to.
    int m_nextAnswer = 0;
    int m_cancelQuestions = 0;
    int m_finishQuestions = 0;

    BOOL OnKillActive(int) override { return m_leaves; }
    BOOL OnQueryCancel() override {
        ++m_cancelQuestions;
        return m_cancels;
    }
    int OnWizardNext() override { return m_nextAnswer; }
    BOOL OnWizardFinish() override {
        ++m_finishQuestions;
        return TRUE;
    }
};

// The state of Back, Next and Finish as "BNF" with '-' for a disabled button, and the active page.
struct WizardLook {
    std::string buttons;
    int activeIndex;
    // Needed to compare whole vectors of looks with EXPECT_EQ.
    bool operator==(const WizardLook&) const = default;
};

// Lets a failed comparison print as "BN- on page 1" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const WizardLook& look) {
    return out << look.buttons << " on page " << look.activeIndex;
}

// Reads the enabled state from the windows themselves, so it has to be called while the wizard is
// open.
WizardLook lookOf(CZovNewWizDialog& wizard) {
    auto state = [&](int id, char letter) {
        return ::IsWindowEnabled(::GetDlgItem(wizard.m_hWnd, id)) ? letter : '-';
    };
    return {std::string{state(kWizardBackId, 'B'), state(kWizardNextId, 'N'), state(kWizardFinishId, 'F')},
            wizard.GetActiveIndex()};
}

class ZovNewWizDialogTest : public platform::testing::WindowTest {
protected:
    // The wizard owns the page; the returned pointer is good only as long as the wizard lives.
    CScriptedPage* AddScriptedPage(CZovNewWizDialog& wizard, UINT id) {
        auto* page = new CScriptedPage;
        wizard.AddPage(page, id);
        return page;
    }
    // Sends the command straight to the wizard, so it works even when the button is disabled.
    void Press(CZovNewWizDialog& wizard, int id) { wizard.SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(ZovNewWizDialogTest, ButtonsFollowThePositionAndFinishEndsWithItsId) {
    CZovNewWizDialog wizard(kWizardTemplate, nullptr);
    wizard.SetPlaceholderId(kPlaceholder);
    CScriptedPage* first = AddScriptedPage(wizard, kFirstPage);
    AddScriptedPage(wizard, kSecondPage);
    CScriptedPage* third = AddScriptedPage(wizard, kThirdPage);
    std::vector<WizardLook> looks;
    bool laidOver = false;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            looks.push_back(lookOf(wizard));
            CRect place, page;
            ::GetWindowRect(::GetDlgItem(wizard.m_hWnd, kPlaceholder), &place);
            first->GetWindowRect(&page);
            // Both rectangles are in screen coordinates, so they can be compared directly.
            laidOver = place == page && first->IsWindowVisible();
            Press(wizard, kWizardNextId);
            looks.push_back(lookOf(wizard));
            Press(wizard, kWizardNextId);
            looks.push_back(lookOf(wizard));
            // Two steps back, from page 2 to page 0; the stop between them is not recorded.
            Press(wizard, kWizardBackId);
            Press(wizard, kWizardBackId);
            looks.push_back(lookOf(wizard));
            // Finish is disabled on the first page, yet the command still ends the wizard, because
            // only the pages are asked.
            Press(wizard, kWizardFinishId);
        },
        -5, kWizardTemplate);
    EXPECT_EQ(wizard.DoModal(), kWizardFinishId);
    const std::vector<WizardLook> expected = {{"-N-", 0}, {"BN-", 1}, {"B-F", 2}, {"-N-", 0}};
    EXPECT_EQ(looks, expected);
    EXPECT_TRUE(laidOver) << "the page lies exactly over the placeholder";
    // The third page is hidden by now but still created, and Finish asks created pages, not just
    // the visible one.
    EXPECT_EQ(third->m_finishQuestions, 1);
}

TEST_F(ZovNewWizDialogTest, OnePageOpensWithOnlyFinish) {
    CZovNewWizDialog wizard(kWizardTemplate, nullptr);
    wizard.SetPlaceholderId(kPlaceholder);
    AddScriptedPage(wizard, kFirstPage);
    WizardLook look;
    ModalAnswers answers;
    // The lambda only looks; the IDCANCEL answer then closes the wizard.
    answers.Act(
        ModalKind::Dialog, [&](HWND) { look = lookOf(wizard); }, IDCANCEL, kWizardTemplate);
    wizard.DoModal();
    EXPECT_EQ(look, (WizardLook{"--F", 0}));
}

TEST_F(ZovNewWizDialogTest, ARefusingPageOrAnUnknownTargetKeepsEverything) {
    CZovNewWizDialog wizard(kWizardTemplate, nullptr);
    wizard.SetPlaceholderId(kPlaceholder);
    CScriptedPage* first = AddScriptedPage(wizard, kFirstPage);
    AddScriptedPage(wizard, kSecondPage);
    std::vector<WizardLook> looks;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            // Next finds a target, but the first page will not leave, so the flag and the buttons
            // stay as they were.
            first->m_leaves = FALSE;
            Press(wizard, kWizardNextId);
            looks.push_back(lookOf(wizard));
            // Finish asks the active page to leave before anything else, so it is stopped here
            // too.
            Press(wizard, kWizardFinishId);
            first->m_leaves = TRUE;
            // No page has this id, so the step ends before the first page, now willing, is asked
            // to leave.
            first->m_nextAnswer = 99999;
            Press(wizard, kWizardNextId);
            looks.push_back(lookOf(wizard));
        },
        -5, kWizardTemplate);
    EXPECT_EQ(wizard.DoModal(), -5) << "Finish did not end the wizard";
    const std::vector<WizardLook> expected = {{"-N-", 0}, {"-N-", 0}};
    EXPECT_EQ(looks, expected);
}

TEST_F(ZovNewWizDialogTest, CancelAsksOnlyCreatedPagesAndEscapeInAPageDoesNothing) {
    CZovNewWizDialog wizard(kWizardTemplate, nullptr);
    wizard.SetPlaceholderId(kPlaceholder);
    CScriptedPage* first = AddScriptedPage(wizard, kFirstPage);
    CScriptedPage* second = AddScriptedPage(wizard, kSecondPage);
    CScriptedPage* never = AddScriptedPage(wizard, kThirdPage);
    bool stillRunning = false;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            // Creates the second page; the third is never reached and so never created.
            Press(wizard, kWizardNextId);
            // Escape inside a dialog arrives as this command. Sent to the page it must not reach
            // the wizard, which is why the first page is later asked only twice.
            second->SendMessage(WM_COMMAND, IDCANCEL, 0);
            second->m_cancels = FALSE;
            Press(wizard, IDCANCEL);
            // The flag stays set while the modal loop is to go on, so it has to be read before the
            // second cancel clears it.
            stillRunning = (wizard.m_nFlags & WF_CONTINUEMODAL) != 0;
            second->m_cancels = TRUE;
            Press(wizard, IDCANCEL);
        },
        -5, kWizardTemplate);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillRunning) << "a page refused the cancel";
    // Once for the refused cancel and once for the accepted one: the first page stands ahead of
    // the one that refuses.
    EXPECT_EQ(first->m_cancelQuestions, 2);
    EXPECT_EQ(never->m_cancelQuestions, 0) << "pages never shown are not asked";
}

} // namespace
