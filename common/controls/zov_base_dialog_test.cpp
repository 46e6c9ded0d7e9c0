#include "common/controls/zov_base_dialog.h"

#include <gtest/gtest.h>

#include "common/controls/plain_dialog_test_support.h"
#include "common/controls/shade_button.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/string_table.h"
#include "platform/controls/button.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/load_image.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

constexpr UINT kManagedTemplate = 30901;
constexpr int kFlat = 301, kCheck = 302, kRadio = 303, kGroup = 304, kBound = 305, kUser = 306, kNested = 307;
constexpr UINT kShowExRequest = WM_APP + 1;

const platform::DialogResource managedTemplate(TerminalDialogTable(
    kManagedTemplate, "按钮", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 120,
    {
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 90, 40, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 60, 90, 40, 14},
        {kFlat, "Button", "平", WS_VISIBLE | BS_PUSHBUTTON | BS_FLAT, 110, 90, 40, 14},
        {kCheck, "Button", "选", WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 60, 10},
        {kRadio, "Button", "单", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, 10, 25, 60, 10},
        {kGroup, "Button", "组", WS_VISIBLE | BS_GROUPBOX | WS_GROUP, 80, 5, 100, 40},
        {kBound, "Button", "绑", WS_VISIBLE | BS_PUSHBUTTON, 10, 50, 40, 14},
        {kUser, "Button", "用", WS_VISIBLE | 0x8, 60, 50, 40, 14},
        {kNested, "#32770", "", WS_VISIBLE, 110, 50, 60, 30},
    }));

class CManagedDlg : public CZovBaseDialog {
public:
    CManagedDlg() : CZovBaseDialog(kManagedTemplate, nullptr) {}
    CButton m_bound;
    HWND m_inner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_ZovControl(pDX, kBound, m_bound); }
    BOOL OnInitDialog() override {
        m_inner = ::CreateWindowEx(0, "Button", "内", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 30, 12,
                                   ::GetDlgItem(m_hWnd, kNested), nullptr, nullptr, nullptr);
        return CZovBaseDialog::OnInitDialog();
    }
};

// Its bound item is already another object's window when the exchange comes to it.
class CUnbindableDlg : public CZovBaseDialog {
public:
    CUnbindableDlg() : CZovBaseDialog(kManagedTemplate, nullptr) {}
    CButton m_bound;
    CButton m_otherOwner;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_ZovControl(pDX, kBound, m_bound); }
    BOOL OnInitDialog() override {
        m_otherOwner.SubclassDlgItem(kBound, this);
        return CZovBaseDialog::OnInitDialog();
    }
};

// A dialog shown on demand; kShowExRequest asks it for ShowEx(wParam) from inside its loops, as
// code running while the dialog is up does.
class CShowDlg : public CZovBaseDialog {
public:
    CShowDlg() : CZovBaseDialog(kPlainDialogTemplate, nullptr) {}
    bool m_requestInLoop = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kShowExRequest) {
            m_requestInLoop = (m_nFlags & WF_MODALLOOP) != 0;
            return ShowEx(static_cast<int>(wParam));
        }
        return CZovBaseDialog::WindowProc(message, wParam, lParam);
    }
};

class ZovBaseDialogTest : public platform::testing::WindowTest {};

bool isShaded(HWND dialog, int id) {
    return dynamic_cast<CxShadeButton*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id))) != nullptr;
}

// The Shift state of every F1 press that reaches the focused control.
std::vector<bool> f1KeysAtFocus;
WNDPROC focusedControlProc = nullptr;
LRESULT CALLBACK countF1Keys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_F1)
        f1KeysAtFocus.push_back(::GetKeyState(VK_SHIFT) < 0);
    return ::CallWindowProc(focusedControlProc, hwnd, message, wParam, lParam);
}

TEST_F(ZovBaseDialogTest, ControlManagerShadesOnlyPlainPushButtonsAndReleasesThemAtTheEnd) {
    CManagedDlg dlg;
    std::vector<std::pair<int, bool>> shaded;
    bool innerShaded = true;
    size_t managed = 0;
    std::vector<bool> ownerDrawn;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND d) {
            for (int id : {IDOK, IDCANCEL, kUser, kFlat, kCheck, kRadio, kGroup, kBound, kNested})
                shaded.emplace_back(id, isShaded(d, id));
            innerShaded = CWnd::FromHandlePermanent(dlg.m_inner) != nullptr;
            managed = dlg.ControlManager().Count();
            // Moving the focus moves the default look; the shaded buttons stay owner-drawn.
            dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
            for (int id : {IDOK, IDCANCEL})
                ownerDrawn.push_back((::GetWindowLong(::GetDlgItem(d, id), GWL_STYLE) & 0xF) == BS_OWNERDRAW);
        },
        IDOK, kManagedTemplate);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::vector<std::pair<int, bool>> expected = {{IDOK, true},    {IDCANCEL, true}, {kUser, true},
                                                        {kFlat, false},  {kCheck, false},  {kRadio, false},
                                                        {kGroup, false}, {kBound, false},  {kNested, false}};
    EXPECT_EQ(shaded, expected);
    EXPECT_FALSE(innerShaded) << "a nested dialog's buttons stay its own";
    EXPECT_EQ(managed, 3u);
    EXPECT_EQ(ownerDrawn, (std::vector<bool>{true, true}));
    EXPECT_EQ(dlg.ControlManager().Count(), 0u);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(ZovBaseDialogTest, MissingTemplateAndQuitDuringTheLoopGiveMinusOne) {
    CZovBaseDialog missing(39999, nullptr);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.m_hWnd, nullptr);
    CZovBaseDialog none;
    EXPECT_EQ(none.DoModal(), -1);

    CShowDlg dlg;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog, [](HWND) { ::PostQuitMessage(7); }, IDOK, kPlainDialogTemplate);
    EXPECT_EQ(dlg.DoModal(), -1);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the quit goes on to the outer loop";
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ZovBaseDialogTest, ShowExShowsWithANestedLoopHidesWithoutDestroyingAndDestroysWhenClosed) {
    CShowDlg dlg;
    ASSERT_TRUE(dlg.Create(kPlainDialogTemplate));
    HWND h = dlg.m_hWnd;
    struct Step {
        int show;
        int then;
        bool visible, iconic, closed, exists;
    };
    const Step steps[] = {
        {SW_SHOW, SW_HIDE, false, false, false, true},
        {SW_SHOWNORMAL, SW_MINIMIZE, true, true, false, true},
        {SW_SHOW, CZovBaseDialog::kShowOK, true, false, true, true},
        {SW_SHOW, SW_HIDE, false, false, true, false}, // a closed dialog goes at its next show
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "show " << s.show << " then " << s.then);
        dlg.m_requestInLoop = false;
        EXPECT_EQ(dlg.ShowEx(s.show), 0);
        if (!s.exists) {
            EXPECT_FALSE(::IsWindow(h));
            break;
        }
        EXPECT_TRUE(::IsWindowVisible(h)) << "shown before the loop starts";
        ::PostMessage(h, kShowExRequest, s.then, 0);
        RunUntilIdle();
        EXPECT_TRUE(dlg.m_requestInLoop);
        EXPECT_EQ(dlg.m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL), 0u);
        EXPECT_EQ(::IsWindowVisible(h) != 0, s.visible);
        EXPECT_EQ(::IsIconic(h) != 0, s.iconic);
        EXPECT_EQ(dlg.IsClosed(), s.closed);
    }
}

TEST_F(ZovBaseDialogTest, FirstShowExRunsTheDialogModally) {
    CShowDlg dlg;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog, [](HWND d) { ::PostMessage(d, kShowExRequest, CZovBaseDialog::kShowCancel, 0); },
        IDOK, kPlainDialogTemplate);
    EXPECT_EQ(dlg.ShowEx(SW_HIDE), IDCANCEL);
    EXPECT_TRUE(dlg.IsClosed());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(ZovBaseDialogTest, AShownDialogsNestedLoopIsOfferedToTheModalAnswers) {
    CShowDlg dlg;
    ASSERT_TRUE(dlg.Create(kPlainDialogTemplate));
    ModalAnswers answers;
    HWND actedIn = nullptr;
    answers.Act(
        ModalKind::Dialog, [&](HWND d) { actedIn = d; }, IDOK, kPlainDialogTemplate);
    EXPECT_EQ(dlg.ShowEx(SW_SHOW), 0);
    RunUntilIdle();
    EXPECT_EQ(actedIn, dlg.m_hWnd) << "the act runs inside the loop, in the dialog";
    EXPECT_EQ(dlg.m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL), 0u) << "the loop ended after the act";
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    dlg.DestroyWindow();
}

TEST_F(ZovBaseDialogTest, ADialogItsActLeavesOpenEndsAtTheNextRestEvenWhenNothingElseComes) {
    // The clock stands still, and the act serves whatever was waiting: no message comes after it.
    platform::testing::FakeClock clock;
    CShowDlg dlg;
    ModalAnswers answers;
    bool shown = false;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND d) {
            shown = ::IsWindowVisible(d) != FALSE;
            RunUntilIdle();
        },
        IDRETRY, kPlainDialogTemplate);
    EXPECT_EQ(dlg.DoModal(), IDRETRY);
    EXPECT_TRUE(shown);
}

TEST_F(ZovBaseDialogTest, MinimisedDialogIsRestoredWhenShown) {
    CShowDlg dlg;
    ASSERT_TRUE(dlg.Create(kPlainDialogTemplate));
    dlg.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(dlg.m_hWnd));
    dlg.ShowDialogWindow(SW_SHOWMINNOACTIVE);
    EXPECT_FALSE(::IsIconic(dlg.m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    dlg.ShowDialogWindow(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(dlg.m_hWnd));
    dlg.DestroyWindow();
}

// The modal loop shows a dialog as ShowDialogWindow does: one made minimised comes up restored.
TEST_F(ZovBaseDialogTest, AModalLoopShowsAMinimisedDialogRestored) {
    constexpr UINT kMinimisedTemplate = 30902;
    platform::DialogTemplate minimised = *platform::FindDialogTemplate(kPlainDialogTemplate);
    minimised.id = kMinimisedTemplate;
    minimised.style |= WS_MINIMIZE;
    const platform::DialogResource resource(minimised);
    CZovBaseDialog dlg(kMinimisedTemplate, nullptr);
    ModalAnswers answers;
    bool shown = false, iconic = true;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND d) {
            shown = ::IsWindowVisible(d) != FALSE;
            iconic = ::IsIconic(d) != FALSE;
        },
        IDOK, kMinimisedTemplate);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(iconic);
}

// An item the binding cannot take is the program's error, not a refused entry: 确定 leaves the
// dialog up and the focus where the user had it, where a refused entry sends the user to the item.
TEST_F(ZovBaseDialogTest, AnItemThatCannotBeBoundKeepsTheDialogUpAndTheFocusWhereItWas) {
    CUnbindableDlg dlg;
    bool up = false;
    HWND focus = nullptr, cancel = nullptr, bound = nullptr;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND d) {
            cancel = ::GetDlgItem(d, IDCANCEL);
            bound = ::GetDlgItem(d, kBound);
            dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
            ::SendMessage(::GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
            up = ::IsWindowVisible(d) != FALSE;
            focus = ::GetFocus();
        },
        IDCANCEL, kManagedTemplate);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "确定 did not end the dialog";
    EXPECT_TRUE(up);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(focus, cancel);
    EXPECT_EQ(dlg.m_bound.m_hWnd, nullptr);
}

TEST_F(ZovBaseDialogTest, OwnerPointerModeDestroysTheDialogAndClearsTheOwnersPointer) {
    CZovBaseDialog* owned = new CShowDlg;
    ASSERT_TRUE(owned->Create(kPlainDialogTemplate));
    owned->SetExtraData(&owned);
    HWND h = owned->m_hWnd;
    ::SendMessage(h, WM_COMMAND, IDCANCEL, 0);
    RunUntilIdle();
    EXPECT_EQ(owned, nullptr);
    EXPECT_FALSE(::IsWindow(h));

    CShowDlg kept; // without an owner slot Cancel only ends the dialog
    ASSERT_TRUE(kept.Create(kPlainDialogTemplate));
    kept.ShowWindow(SW_SHOW);
    ::SendMessage(kept.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(kept.m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(kept.m_hWnd));
    kept.DestroyWindow();
}

TEST_F(ZovBaseDialogTest, F1IsSwallowedUnlessShiftIsDownAndTheIdentityNamesModuleAndTemplate) {
    CShowDlg dlg;
    f1KeysAtFocus.clear();
    CString identity;
    LRESULT answer = 0;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND d) {
            HWND ok = ::GetDlgItem(d, IDOK);
            ::SetFocus(ok);
            focusedControlProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtr(ok, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&countF1Keys)));
            platform::testing::TapKey(VK_F1);
            platform::InjectKey(VK_SHIFT, true);
            platform::testing::TapKey(VK_F1);
            platform::InjectKey(VK_SHIFT, false);
            answer = ::SendMessage(d, messages::OpenDataTipMessage(), 0, reinterpret_cast<LPARAM>(&identity));
        },
        IDOK, kPlainDialogTemplate);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(f1KeysAtFocus, std::vector<bool>{true});
    EXPECT_EQ(answer, reinterpret_cast<LRESULT>(&identity));
    EXPECT_STREQ(identity, "common_controls_test.exe-309");
}

class CIconDlg : public CZovBaseDialog {
public:
    CIconDlg() : CZovBaseDialog(kPlainDialogTemplate, nullptr) {}
    std::vector<std::pair<WPARAM, HICON>> m_icons;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETICON)
            m_icons.emplace_back(wParam, reinterpret_cast<HICON>(lParam));
        return CZovBaseDialog::WindowProc(message, wParam, lParam);
    }
};

class CIconTestApp : public CWinApp {
public:
    CIconTestApp() : CWinApp("IconTest") {}
};

TEST_F(ZovBaseDialogTest, TheApplicationsIconBecomesTheDialogsBigAndSmallIcon) {
    platform::DecodedImage picture;
    picture.frames.emplace_back(16, 16, 0xFFC00000u);
    std::string ico;
    ASSERT_TRUE(platform::EncodeIco(picture, false, ico));
    platform::testing::WriteTestFile("res/10111.ico", ico);

    {
        CIconDlg withoutApp;
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog, [](HWND) {}, IDOK, kPlainDialogTemplate);
        ASSERT_EQ(withoutApp.DoModal(), IDOK);
        EXPECT_TRUE(withoutApp.m_icons.empty()) << "no application to ask";
    }

    CIconTestApp app;
    CIconDlg dlg;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog, [](HWND) {}, IDOK, kPlainDialogTemplate);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(10111));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(dlg.m_icons, (std::vector<std::pair<WPARAM, HICON>>{{ICON_BIG, icon}, {ICON_SMALL, icon}}));
}

} // namespace
