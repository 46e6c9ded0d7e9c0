#include "common/controls/zov_shade_button.h"

#include <gtest/gtest.h>

#include "common/controls/data_tip.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

constexpr UINT kExpertTemplate = 30970;
constexpr int kExpertButton = 401;

const platform::DialogResource expertTemplate(TerminalDialogTable(
    kExpertTemplate, "专家", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 160, 80,
    {{kExpertButton, "Button", "专家在线", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 80, 20}}));

class CExpertDlg : public CZovBaseDialog {
public:
    CExpertDlg() : CZovBaseDialog(kExpertTemplate, nullptr) {}
    CZovShadeButton m_button;
    std::vector<int> m_commands;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_ZovControl(pDX, kExpertButton, m_button); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.push_back(LOWORD(wParam));
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
};

class ZovShadeButtonTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dlg.Create(kExpertTemplate));
        dlg.ShowWindow(SW_SHOW);
        RunUntilIdle();
    }
    void TearDown() override {
        dlg.DestroyWindow();
        // The module's tip outlives dialogs; each test leaves with its windows gone.
        if (CUODataTip* tip = GetDataTip(nullptr))
            tip->DestroyWindow();
        RunUntilIdle();
    }
    POINT Screen(POINT client) {
        ClientToScreen(dlg.m_button.m_hWnd, &client);
        return client;
    }
    COLORREF Middle() { return platform::WindowPixel(dlg.m_button.m_hWnd, {4, 4}); }
    CExpertDlg dlg;
};

TEST_F(ZovShadeButtonTest, BoundButtonIsOwnerDrawnAndItsFocusedFaceIsTheTipColourUnlessPressed) {
    EXPECT_EQ(dlg.m_button.GetStyle() & 0xF, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(dlg.ControlManager().Count(), 0u) << "a bound button is not shaded";
    dlg.m_button.SetFocus();
    dlg.m_button.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(Middle(), GetSysColor(COLOR_INFOBK));
    platform::InjectMouse(WM_MOUSEMOVE, Screen({10, 10}));
    platform::InjectMouse(WM_LBUTTONDOWN, Screen({10, 10}));
    RunUntilIdle();
    EXPECT_EQ(Middle(), GetSysColor(COLOR_WINDOW)) << "pressed: the window colour";
    platform::InjectMouse(WM_LBUTTONUP, Screen({10, 10}));
    RunUntilIdle();
}

TEST_F(ZovShadeButtonTest, DraggingOffReleasesThePushedLookWithoutAClick) {
    platform::InjectMouse(WM_MOUSEMOVE, Screen({10, 10}));
    platform::InjectMouse(WM_LBUTTONDOWN, Screen({10, 10}));
    RunUntilIdle();
    EXPECT_TRUE(dlg.m_button.GetState() & BST_PUSHED);
    platform::InjectMouse(WM_MOUSEMOVE, Screen({300, 300}));
    RunUntilIdle();
    EXPECT_FALSE(dlg.m_button.GetState() & BST_PUSHED);
    platform::InjectMouse(WM_MOUSEMOVE, Screen({12, 10}));
    RunUntilIdle();
    EXPECT_TRUE(dlg.m_button.GetState() & BST_PUSHED);
    platform::InjectMouse(WM_MOUSEMOVE, Screen({300, 300}));
    platform::InjectMouse(WM_LBUTTONUP, Screen({300, 300}));
    RunUntilIdle();
    EXPECT_TRUE(dlg.m_commands.empty());
}

TEST_F(ZovShadeButtonTest, APressSentWithoutKeysAtTheOriginActsAsAClick) {
    dlg.m_button.SendMessage(WM_LBUTTONDOWN, 0, 0);
    dlg.m_button.SendMessage(WM_LBUTTONUP, 0, 0);
    RunUntilIdle();
    ASSERT_FALSE(dlg.m_commands.empty());
    EXPECT_EQ(dlg.m_commands.front(), kExpertButton);
}

} // namespace
