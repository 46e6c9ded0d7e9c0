/*
 * Tests CDialog and the data exchange functions mostly through one registered settings template,
 * with CSettingsDlg tying its controls to members and counting the calls of OnInitDialog and OnOK.
 * The modal tests set up a ModalAnswers before DoModal, because that call does not return until
 * the dialog has been answered. The others create modeless dialogs and drive them directly, the
 * last one from a binary template built in memory.
 */
#include "platform/window/dialog_wnd.h"

#include <string>

#include "platform/backend/headless_testing.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr UINT kTemplate = 30001;
constexpr int kName = 201, kCount = 202, kRatio = 203, kAgree = 204, kFirst = 205, kSecond = 206,
              kThird = 207, kLater = 208;

// The values follow the member order of DialogTemplate: id, caption, style, extended style,
// position, size, face, point size, items. Item order is also the tab order. WS_GROUP on kFirst
// opens the radio group and WS_GROUP on kLater closes it, so the group is exactly kFirst, kSecond
// and kThird.
const DialogResource settingsTemplate(DialogTemplate{
    kTemplate,
    "设置",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    180,
    100,
    "宋体",
    9,
    {
        {kName, "Edit", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 80, 12},
        {kCount, "Edit", "", WS_VISIBLE | WS_TABSTOP, 5, 20, 80, 12},
        {kRatio, "Edit", "", WS_VISIBLE | WS_TABSTOP, 5, 35, 80, 12},
        {kAgree, "Button", "同意", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 100, 5, 60, 10},
        {kFirst, "Button", "一", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 100, 20, 60, 10},
        {kSecond, "Button", "二", WS_VISIBLE | BS_AUTORADIOBUTTON, 100, 32, 60, 10},
        {kThird, "Button", "三", WS_VISIBLE | BS_AUTORADIOBUTTON, 100, 44, 60, 10},
        {kLater, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 100, 60, 60, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 30, 80, 40, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 90, 80, 40, 14},
    },
});

class CSettingsDlg : public CDialog {
public:
    CSettingsDlg() : CDialog(kTemplate) {}
    CString m_name = "张三";
    int m_count = 5;
    double m_ratio = 0.25;
    int m_agree = 1;
    // Zero-based position in the radio group, so 2 checks kThird.
    int m_choice = 2;
    int m_initCalls = 0;
    int m_okCalls = 0;

protected:
    // Each check directly follows the transfer of its own control, since it tests the value just
    // taken and a failure puts the focus on that control. The first failure ends the exchange, so
    // a name that is too long leaves the count, ratio and buttons unread.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kName, m_name);
        // The limit counts bytes: in GBK four Chinese characters fill it.
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, kCount, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 10);
        DDX_Text(pDX, kRatio, m_ratio);
        DDX_Check(pDX, kAgree, m_agree);
        DDX_Radio(pDX, kFirst, m_choice);
    }
    BOOL OnInitDialog() override {
        ++m_initCalls;
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        ++m_okCalls;
        CDialog::OnOK();
    }
};

class DialogWndTest : public WindowTest {};

TEST_F(DialogWndTest, ModalRoundTripLoadsControlsAndSavesThemOnOk) {
    CSettingsDlg dlg;
    ModalAnswers answers;
    std::string shownName, shownCount, shownRatio;
    UINT shownAgree = 0, shownThird = 0;
    // The function runs while the dialog is up. It copies what the controls show into locals,
    // because the window no longer exists when the checks below run.
    answers.Act(ModalKind::Dialog, [&](HWND dialog) {
        shownName = DialogItemText(dialog, kName);
        shownCount = DialogItemText(dialog, kCount);
        shownRatio = DialogItemText(dialog, kRatio);
        shownAgree = IsDlgButtonChecked(dialog, kAgree);
        shownThird = IsDlgButtonChecked(dialog, kThird);
        SetDlgItemText(dialog, kName, "李四");
        // The blanks are deliberate: the number must be read as 7 in spite of them.
        SetDlgItemText(dialog, kCount, " 7 ");
        SetDlgItemText(dialog, kRatio, "1.5");
        CheckDlgButton(dialog, kAgree, 0);
        CheckRadioButton(dialog, kFirst, kThird, kFirst);
        // Queued rather than sent, so that the modal loop takes the key and the dialog manager
        // turns Enter into the default button, IDOK.
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(answers.Requests().at(0).templateId, kTemplate);
    EXPECT_EQ(dlg.m_initCalls, 1);
    EXPECT_EQ(dlg.m_okCalls, 1);
    EXPECT_GBK_EQ(shownName, "张三");
    EXPECT_EQ(shownCount, "5");
    EXPECT_EQ(shownRatio, "0.25");
    EXPECT_EQ(shownAgree, 1u);
    EXPECT_EQ(shownThird, 1u);
    EXPECT_GBK_EQ(std::string(dlg.m_name), "李四");
    EXPECT_EQ(dlg.m_count, 7);
    EXPECT_DOUBLE_EQ(dlg.m_ratio, 1.5);
    EXPECT_EQ(dlg.m_agree, 0);
    // kFirst was checked, which is position 0.
    EXPECT_EQ(dlg.m_choice, 0);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogWndTest, FailedValidationTellsTheUserAndKeepsTheDialogOpen) {
    // "abc" is no number, so m_count keeps its initial 5. "11" converts and is stored before the
    // range check refuses it, leaving 11. Five Chinese characters take ten bytes, over the limit
    // of 8, and the name is exchanged first, so the valid "3" is never read and the count stays 5.
    struct Case {
        const char* count;
        const char* name;
        const char* message;
        int countAfter; // a range check comes after the value was taken, as DDX then DDV run
    } cases[] = {
        {"abc", "王五", "请输入一个整数。", 5},
        {"11", "王五", "请输入一个介于 1 和 10 之间的整数。", 11},
        {"3", "一二三四五", "在此字段中输入的字符不能超过 8 个。", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CSettingsDlg dlg;
        ModalAnswers answers;
        HWND focusAfter = nullptr;
        // Only the message about length contains this word, so it tells which control should have
        // the focus.
        int expectedFocus = std::string(c.message).find("字符") != std::string::npos ? kName : kCount;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                SetDlgItemText(dialog, kCount, c.count);
                SetDlgItemText(dialog, kName, c.name);
                // Sent, not posted: validation and its message box are over before the focus is
                // read.
                SendMessage(dialog, WM_COMMAND, IDOK, 0);
                focusAfter = GetFocus();
                EXPECT_EQ(focusAfter, GetDlgItem(dialog, expectedFocus));
            },
            IDCANCEL);
        // The refused OK did not end the dialog, so the result is the IDCANCEL given to Act.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The dialog itself is request 0 and the validation message request 1.
        ASSERT_EQ(answers.Requests().size(), 2u);
        EXPECT_EQ(answers.Requests()[1].kind, ModalKind::MessageBox);
        EXPECT_GBK_EQ(answers.Requests()[1].text, c.message);
        EXPECT_EQ(dlg.m_count, c.countAfter);
    }
}

TEST_F(DialogWndTest, AnsweredWithoutShowingRunsNoInitialisation) {
    CSettingsDlg dlg;
    ModalAnswers answers;
    // Without an action DoModal returns the value before it creates a window.
    answers.Return(ModalKind::Dialog, IDOK, kTemplate);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_initCalls, 0);
}

TEST_F(DialogWndTest, ModelessDialogNavigatesThroughPreTranslateMessage) {
    CSettingsDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    EXPECT_EQ(dlg.m_initCalls, 1);
    // The base OnInitDialog returns TRUE, so the first tab stop gets the focus.
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kName)->m_hWnd);
    dlg.NextDlgCtrl();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kCount)->m_hWnd);
    dlg.PrevDlgCtrl();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kName)->m_hWnd);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(kLater));
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(kLater)->m_hWnd);

    MSG msg{dlg.GetDlgItem(kLater)->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    // The next tab stop after kLater in item order is the OK button.
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDOK)->m_hWnd);
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    MSG paint{dlg.m_hWnd, WM_PAINT, 0, 0, 0, {}};
    // Painting is outside the keyboard range and is left to normal dispatching.
    EXPECT_FALSE(dlg.PreTranslateMessage(&paint));
    dlg.DestroyWindow();
}

TEST_F(DialogWndTest, DataExchangeForListsCombosAndControls) {
    DialogTemplate t;
    t.style = WS_POPUP;
    t.cx = 100;
    t.cy = 100;
    t.items = {{301, "ComboBox", "", WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 60, 60},
               {302, "ComboBox", "", WS_VISIBLE | CBS_DROPDOWN, 0, 20, 60, 60},
               {303, "ListBox", "", WS_VISIBLE, 0, 40, 60, 40}};
    std::vector<BYTE> bytes = BuildDialogTemplate(t);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
    for (int id : {301, 302})
        for (const char* item : {"上海", "深圳", "香港"})
            dlg.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const char* item : {"甲", "乙"})
        dlg.SendDlgItemMessage(303, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

    int index = 1;
    CString dropList = "香港", dropDown = "北京", listText = "乙";
    CWnd list;
    CDataExchange load(&dlg, FALSE);
    DDX_CBIndex(&load, 301, index);
    EXPECT_EQ(dlg.SendDlgItemMessage(301, CB_GETCURSEL), 1);
    // The string replaces the selection made by index: "香港" is the third entry, so the selection
    // moves from 1 to 2.
    DDX_CBString(&load, 301, dropList);
    EXPECT_EQ(dlg.SendDlgItemMessage(301, CB_GETCURSEL), 2);
    DDX_CBString(&load, 302, dropDown); // not in the list: the edit field takes it
    DDX_LBString(&load, 303, listText);
    DDX_Control(&load, 303, list);
    EXPECT_EQ(list.m_hWnd, dlg.GetDlgItem(303)->m_hWnd);

    CDataExchange save(&dlg, TRUE);
    CString a, b, c;
    // Starts at a value no list position can have, so the 1 checked below must come from the
    // exchange.
    int lbIndex = -5;
    DDX_CBString(&save, 301, a);
    DDX_CBString(&save, 302, b);
    DDX_LBString(&save, 303, c);
    DDX_LBIndex(&save, 303, lbIndex);
    EXPECT_GBK_EQ(std::string(a), "香港");
    EXPECT_GBK_EQ(std::string(b), "北京");
    EXPECT_GBK_EQ(std::string(c), "乙");
    EXPECT_EQ(lbIndex, 1);
    // DDX_Control subclassed the list box for this object; it lets go before the dialog destroys
    // the control.
    list.UnsubclassWindow();
    dlg.DestroyWindow();
}

} // namespace
