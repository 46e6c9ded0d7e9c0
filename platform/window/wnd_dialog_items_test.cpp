#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless_testing.h"
#include "platform/window/message_box.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

namespace {

enum : int { kEdit = 20, kFirstRadio = 10, kSecondRadio = 11, kThirdRadio = 12, kCheck = 30 };

// A plain window (not a dialog) holding controls: the item helpers work on it all the same.
class WndDialogItems : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                  nullptr, nullptr));
        Child("EDIT", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 10, kEdit);
        Child("BUTTON", WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON, 40, kFirstRadio);
        Child("BUTTON", BS_RADIOBUTTON, 60, kSecondRadio);
        Child("BUTTON", BS_RADIOBUTTON, 80, kThirdRadio);
        Child("BUTTON", WS_TABSTOP | WS_GROUP | BS_CHECKBOX, 100, kCheck);
    }
    void TearDown() override { host.DestroyWindow(); }

    void Child(LPCSTR cls, DWORD style, int y, int id) {
        CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, 10, y, 150, 18, host, ToMenu(id), nullptr,
                       nullptr);
    }
    static HMENU ToMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

    CWnd host;
};

TEST_F(WndDialogItems, TextsAndNumbersGoThroughTheItems) {
    host.SetDlgItemInt(kEdit, static_cast<UINT>(-42), TRUE);
    BOOL translated = FALSE;
    EXPECT_EQ(static_cast<int>(host.GetDlgItemInt(kEdit, &translated, TRUE)), -42);
    EXPECT_TRUE(translated);
    char buffer[3];
    EXPECT_EQ(host.GetDlgItemText(kEdit, buffer, sizeof buffer), 2); // cut to the buffer
    EXPECT_STREQ(buffer, "-4");

    host.SetDlgItemText(kEdit, "上证");
    CString text;
    EXPECT_EQ(host.GetDlgItemText(kEdit, text), 4);
    EXPECT_GBK_EQ(std::string(text), "上证");
    host.GetDlgItemInt(kEdit, &translated, TRUE);
    EXPECT_FALSE(translated);
    EXPECT_EQ(host.SendDlgItemMessage(kEdit, WM_GETTEXTLENGTH), 4);
}

TEST_F(WndDialogItems, ButtonsAreCheckedAndRadioGroupsRead) {
    EXPECT_EQ(host.GetCheckedRadioButton(kFirstRadio, kThirdRadio), 0);
    host.CheckRadioButton(kFirstRadio, kThirdRadio, kSecondRadio);
    EXPECT_EQ(host.GetCheckedRadioButton(kFirstRadio, kThirdRadio), kSecondRadio);
    host.CheckRadioButton(kFirstRadio, kThirdRadio, kThirdRadio);
    EXPECT_EQ(host.IsDlgButtonChecked(kSecondRadio), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(host.GetCheckedRadioButton(kFirstRadio, kThirdRadio), kThirdRadio);

    host.CheckDlgButton(kCheck, BST_CHECKED);
    EXPECT_EQ(host.IsDlgButtonChecked(kCheck), static_cast<UINT>(BST_CHECKED));
    host.CheckDlgButton(kCheck, BST_UNCHECKED);
    EXPECT_EQ(host.IsDlgButtonChecked(kCheck), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(WndDialogItems, TabAndGroupOrderFollowTheStyles) {
    CWnd* edit = host.GetDlgItem(kEdit);
    CWnd* first = host.GetDlgItem(kFirstRadio);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host.GetNextDlgTabItem(edit)->GetDlgCtrlID(), kFirstRadio);
    EXPECT_EQ(host.GetNextDlgTabItem(edit, TRUE)->GetDlgCtrlID(), kCheck); // wraps backwards
    EXPECT_EQ(host.GetNextDlgGroupItem(first)->GetDlgCtrlID(), kSecondRadio);
    EXPECT_EQ(host.GetNextDlgGroupItem(first, TRUE)->GetDlgCtrlID(), kThirdRadio); // the group's last
}

TEST_F(WndDialogItems, MessageBoxIsOwnedByTheWindowAndCaptionedByDefault) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDYES);
    answers.Return(platform::ModalKind::MessageBox, IDCANCEL);
    EXPECT_EQ(host.MessageBox("保存修改吗?", "提示", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(host.MessageBox("连接已断开"), IDCANCEL);
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_GBK_EQ(answers.Requests()[0].text, "保存修改吗?");
    EXPECT_GBK_EQ(answers.Requests()[0].caption, "提示");
    EXPECT_EQ(answers.Requests()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    // No caption: the application's name, never the system's "错误".
    EXPECT_EQ(answers.Requests()[1].caption, "");
    EXPECT_EQ(answers.Requests()[1].type, static_cast<UINT>(MB_OK));
}

} // namespace
