/*
 * Drives property sheets through their real modal loop. A test adds pages to a sheet, gives
 * ModalAnswers a callback for the sheet that comes up next, and calls DoModal; the callback runs
 * while the sheet's window exists, checks and operates it, and queues the key that will end it.
 * Logging pages append what is asked of them to the shared g_log, so the order of showing,
 * leaving, applying and resetting is compared as one list once the sheet has closed.
 */
#include "platform/controls/property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr UINT kPageA = 31001, kPageB = 31002, kPageC = 31003;
constexpr int kEditA = 401, kEditB = 402;

// A page template with a single edit field. The width is a parameter so that pages differ in size,
// 150, 180 and 120 units, and the sheet has to find room for the largest.
DialogTemplate pageTable(UINT id, const char* caption, int edit, short cx) {
    return DialogTemplate{id,
                          caption,
                          WS_CHILD | WS_CAPTION,
                          0,
                          0,
                          0,
                          cx,
                          80,
                          "宋体",
                          9,
                          {{edit, "Edit", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 80, 12}}};
}
// The pages refer to their templates by id alone, so these objects must exist before a sheet
// creates a page.
const DialogResource pageA(pageTable(kPageA, "常规", kEditA, 150));
const DialogResource pageB(pageTable(kPageB, "高级", kEditB, 180));
const DialogResource pageC(pageTable(kPageC, "完成", kEditB, 120));

std::vector<std::string> g_log;

// Each override logs before it decides, so a refused leave still shows up in g_log. OnApply and
// OnReset do not call the base class, which keeps OnOK and OnCancel out of these tests.
class CLoggingPage : public CPropertyPage {
public:
    CLoggingPage(UINT id, const char* name) : CPropertyPage(id), m_name(name) {}
    std::string m_name;
    BOOL m_allowLeave = TRUE;
    BOOL m_applyOk = TRUE;

    BOOL OnSetActive() override {
        g_log.push_back("set " + m_name);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        g_log.push_back("kill " + m_name);
        // With m_allowLeave FALSE the base class is not reached, so a refused leave neither saves
        // nor checks the controls.
        return m_allowLeave && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        g_log.push_back("apply " + m_name);
        return m_applyOk;
    }
    void OnReset() override { g_log.push_back("reset " + m_name); }
};

class PropertySheetTest : public ::testing::Test {
protected:
    // The log is global and would otherwise carry entries over from the test before.
    void SetUp() override { g_log.clear(); }
    static bool enabled(HWND sheet, int id) { return IsWindowEnabled(GetDlgItem(sheet, id)) != FALSE; }
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownAndSwitchingAsksTheActivePage) {
    CLoggingPage a(kPageA, "A"), b(kPageB, "B");
    CPropertySheet sheet("选项");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ModalAnswers answers;
    answers.Act(ModalKind::PropertySheet, [&](HWND hwnd) {
        EXPECT_EQ(sheet.m_hWnd, hwnd);
        EXPECT_NE(a.m_hWnd, nullptr);
        // Page B has been added but not shown, so it has no window yet.
        EXPECT_EQ(b.m_hWnd, nullptr);
        for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW})
            EXPECT_NE(GetDlgItem(hwnd, id), nullptr) << id;
        EXPECT_EQ(GetDlgItem(hwnd, IDHELP), nullptr);
        EXPECT_FALSE(enabled(hwnd, ID_APPLY_NOW));
        EXPECT_EQ(GetFocus(), GetDlgItem(a.m_hWnd, kEditA));

        // A refusal must leave the active index where it was; the second attempt, with leaving
        // allowed, goes through.
        a.m_allowLeave = FALSE;
        EXPECT_FALSE(sheet.SetActivePage(1));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        a.m_allowLeave = TRUE;
        EXPECT_TRUE(sheet.SetActivePage(&b));
        EXPECT_TRUE(IsWindowVisible(b.m_hWnd));
        EXPECT_FALSE(IsWindowVisible(a.m_hWnd));
        EXPECT_EQ(sheet.GetActivePage(), &b);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(hwnd, PSM_GETCURRENTPAGEHWND, 0, 0)), b.m_hWnd);
        // The page sits inside the sheet, below the tabs.
        RECT page, client;
        GetWindowRect(b.m_hWnd, &page);
        // The RECT is converted from screen to client coordinates as two points, its top left and
        // bottom right corners.
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&page), 2);
        GetClientRect(hwnd, &client);
        EXPECT_GT(page.top, 10);
        EXPECT_LT(page.right, client.right);
        QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The first "kill A" is the refused switch, the second the successful one. Cancel then resets
    // both pages, since both have been created, and does not ask the active page to leave.
    EXPECT_EQ(g_log, (std::vector<std::string>{"set A", "kill A", "kill A", "set B", "reset A", "reset B"}));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, ApplyAndOkLeaveTheActivePageThenApplyEveryShownPageInOrder) {
    CLoggingPage a(kPageA, "A"), b(kPageB, "B"), c(kPageC, "C");
    // The sheet starts on index 1, so B is shown first and A is created only by the switch in the
    // callback. C is never shown.
    CPropertySheet sheet("选项", nullptr, 1);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    ModalAnswers answers;
    answers.Act(ModalKind::PropertySheet, [&](HWND hwnd) {
        sheet.SetActivePage(0);
        // B is changed while A is active: the Apply button follows any page's flag, not just the
        // active one's.
        b.SetModified();
        EXPECT_TRUE(enabled(hwnd, ID_APPLY_NOW));
        g_log.push_back("--");
        sheet.PressButton(PSBTN_APPLYNOW);
        EXPECT_FALSE(enabled(hwnd, ID_APPLY_NOW));
        // CLoggingPage::OnApply does not touch the flag, so it is the sheet that clears it after a
        // successful apply.
        EXPECT_FALSE(b.IsModified());
        g_log.push_back("--");
        b.m_applyOk = FALSE; // a page that refuses keeps the sheet open and comes to the front
        sheet.PressButton(PSBTN_OK);
        EXPECT_EQ(sheet.GetActivePage(), &b);
        b.m_applyOk = TRUE;
        g_log.push_back("--");
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // In the OK group B refuses after A has applied, so the sheet leaves A a second time to bring
    // B forward. The Return that follows starts over with A, although A has applied before. C has
    // no window and does not appear at all.
    EXPECT_EQ(g_log, (std::vector<std::string>{"set B", "kill B", "set A", "--", "kill A", "apply A",
                                               "apply B", "--", "kill A", "apply A", "apply B", "kill A",
                                               "set B", "--", "kill B", "apply A", "apply B"}));
}

TEST_F(PropertySheetTest, DataOfPagesIsExchangedWhenTheyAreLeftAndAnsweredSheetsRunNothing) {
    class CNamePage : public CPropertyPage {
    public:
        CNamePage() : CPropertyPage(kPageA) {}
        CString m_name = "初始";
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEditA, m_name); }
    } page;
    CPropertySheet sheet("名称");
    sheet.AddPage(&page);
    ModalAnswers answers;
    // A canned answer makes DoModal return at once without creating any page, hence the null
    // handle below.
    answers.Return(ModalKind::PropertySheet, IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(page.m_hWnd, nullptr);

    answers.Act(ModalKind::PropertySheet, [&](HWND) {
        char text[32];
        GetDlgItemText(page.m_hWnd, kEditA, text, sizeof text);
        EXPECT_GBK_EQ(text, "初始");
        SetDlgItemText(page.m_hWnd, kEditA, "改过");
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The page's window is gone by now; the text was carried into m_name when OK left the page.
    EXPECT_GBK_EQ(std::string(page.m_name), "改过");
}

TEST_F(PropertySheetTest, WizardMovesWithBackAndNextAndEndsWithFinish) {
    CLoggingPage a(kPageA, "A"), b(kPageB, "B");
    CPropertySheet sheet("向导");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.SetWizardMode();
    ModalAnswers answers;
    answers.Act(ModalKind::PropertySheet, [&](HWND hwnd) {
        EXPECT_EQ(GetDlgItem(hwnd, AFX_IDC_TAB_CONTROL), nullptr);
        // No buttons have been chosen yet, so the initial PSWIZB_NEXT applies and Back is
        // disabled.
        EXPECT_FALSE(enabled(hwnd, ID_WIZBACK));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, ID_WIZNEXT)));
        sheet.PressButton(PSBTN_NEXT);
        EXPECT_EQ(sheet.GetActivePage(), &b);
        // PSWIZB_FINISH puts Finish in the place of Next. The choice outlasts the page changes
        // below, so Finish still answers the Return key at the end.
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, ID_WIZNEXT)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, ID_WIZFINISH)));
        sheet.PressButton(PSBTN_BACK);
        EXPECT_EQ(sheet.GetActivePage(), &a);
        sheet.SetActivePage(1);
        QueueKey(VK_RETURN); // Finish is the default button now
    });
    // A finished wizard returns the id of its Finish button, not IDOK.
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
}

TEST_F(PropertySheetTest, TreeSheetPutsThePagesRightOfTheTreeWithoutApply) {
    CLoggingPage a(kPageA, "A"), b(kPageB, "B");
    CTreePropSheet sheet("通讯设置");
    // The flag has to be set before DoModal, because the buttons are made together with the sheet.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.SetTreeViewMode(TRUE, TRUE, TRUE);
    sheet.SetTreeWidth(120);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ModalAnswers answers;
    answers.Act(ModalKind::PropertySheet, [&](HWND hwnd) {
        EXPECT_EQ(GetDlgItem(hwnd, ID_APPLY_NOW), nullptr);
        EXPECT_EQ(GetDlgItem(hwnd, AFX_IDC_TAB_CONTROL), nullptr);
        RECT page;
        GetWindowRect(a.m_hWnd, &page);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&page), 2);
        // The tree is 120 wide, so a page must start at 120 or further right.
        EXPECT_GE(page.left, 120);
        sheet.SetActivePage(1);
        EXPECT_TRUE(IsWindowVisible(b.m_hWnd));
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(g_log, (std::vector<std::string>{"set A", "kill A", "set B", "kill B", "apply A", "apply B"}));
}

// A key with Ctrl (and Shift) held, for the loop that runs next to see.
void QueueCtrlKey(UINT vk, bool shift = false) {
    // The modifiers go down before the key and up after it, so that a plain key queued next, such
    // as the Tab in the page turning test, is not taken for a Ctrl combination.
    InjectKey(VK_CONTROL, true);
    if (shift)
        InjectKey(VK_SHIFT, true);
    QueueKey(vk);
    if (shift)
        InjectKey(VK_SHIFT, false);
    InjectKey(VK_CONTROL, false);
}

TEST_F(PropertySheetTest, CtrlTabAndCtrlPageKeysTurnThePagesRoundTheEnds) {
    CLoggingPage a(kPageA, "A"), b(kPageB, "B"), c(kPageC, "C");
    CPropertySheet sheet("选项");
    for (CPropertyPage* page : {&a, &b, &c})
        sheet.AddPage(page);
    ModalAnswers answers;
    answers.Act(ModalKind::PropertySheet, [&](HWND) {
        QueueCtrlKey(VK_TAB);       // A to B
        QueueCtrlKey(VK_NEXT);      // B to C
        QueueCtrlKey(VK_TAB);       // C to A
        QueueCtrlKey(VK_TAB, true); // A to C
        QueueCtrlKey(VK_PRIOR);     // C to B
        QueueKey(VK_TAB);           // without Ctrl only the focus moves
        QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Five turns give five kill and set pairs, and the plain Tab adds nothing. The resets follow
    // page order, A, B, C, although B is the active page.
    EXPECT_EQ(g_log, (std::vector<std::string>{"set A", "kill A", "set B", "kill B", "set C", "kill C",
                                               "set A", "kill A", "set C", "kill C", "set B", "reset A",
                                               "reset B", "reset C"}));

    // A page that refuses to be left keeps the sheet on it.
    g_log.clear();
    b.m_allowLeave = FALSE;
    // The sheet has no window here, so this only picks the page that the next DoModal starts on;
    // nothing is logged for it.
    sheet.SetActivePage(1);
    answers.Act(ModalKind::PropertySheet, [&](HWND hwnd) {
        QueueCtrlKey(VK_TAB);
        QueueCtrlKey(VK_PRIOR, true);
        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), 0); // shows who is active
        QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The three "kill B" entries are the two page keys and Apply. Because B refuses, no "apply"
    // follows. Only B was created in this run, so only B is reset.
    EXPECT_EQ(g_log, (std::vector<std::string>{"set B", "kill B", "kill B", "kill B", "reset B"}));
}

TEST_F(PropertySheetTest, CtrlTabTurnsTheTreeSheetButNotAWizard) {
    CLoggingPage a(kPageA, "A"), b(kPageB, "B");
    CTreePropSheet tree("通讯设置");
    tree.AddPage(&a);
    tree.AddPage(&b);
    ModalAnswers answers;
    answers.Act(ModalKind::PropertySheet, [&](HWND) {
        QueueCtrlKey(VK_TAB);
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(tree.DoModal(), IDOK);
    EXPECT_EQ(g_log, (std::vector<std::string>{"set A", "kill A", "set B", "kill B", "apply A", "apply B"}));

    g_log.clear();
    CPropertySheet wizard("向导");
    CLoggingPage c(kPageA, "C"), d(kPageB, "D");
    wizard.AddPage(&c);
    wizard.AddPage(&d);
    wizard.SetWizardMode();
    answers.Act(ModalKind::PropertySheet, [&](HWND) {
        QueueCtrlKey(VK_TAB);
        QueueCtrlKey(VK_NEXT);
        QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    // Had either key turned the page, a "kill C" would stand between these two entries.
    EXPECT_EQ(g_log, (std::vector<std::string>{"set C", "reset C"}));
}

} // namespace
