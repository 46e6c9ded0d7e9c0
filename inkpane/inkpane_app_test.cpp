#include "inkpane/inkpane_app.h"

#include <gtest/gtest.h>

#include "inkpane/program_start.h"
#include "inkpane/tool_form.h"
#include "inkpane/tool_form_test_support.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

namespace inkpane {
namespace {

class InkpaneAppStart : public testing::ToolWindowTest {};

TEST_F(InkpaneAppStart, SecondInstanceSaysSoAndMakesNoWindow) {
    HANDLE running = CreateMutex(nullptr, TRUE, kEinzelInstanzMutex);
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    {
        InkpaneApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ToolForm(), nullptr);
    }
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "Die Anwendung läuft bereits.");
    EXPECT_EQ(answers.Requests()[0].caption, "Inkpane");
    CloseHandle(running);
}

TEST_F(InkpaneAppStart, FirstInstanceShowsTheToolWindowAsMainWindow) {
    platform::testing::ModalAnswers answers;
    InkpaneApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.ToolForm(), nullptr);
    EXPECT_EQ(app.m_pMainWnd, app.ToolForm());
    EXPECT_TRUE(::IsWindowVisible(app.ToolForm()->m_hWnd));
    EXPECT_EQ(app.ExeDir().back(), '\\');
    EXPECT_TRUE(answers.Requests().empty());
    app.ToolForm()->DestroyWindow();
}

class InkpaneAppKeys : public testing::ToolWindowTest {};

TEST_F(InkpaneAppKeys, EnterAndEscInTheToolWindowPressStartAndFertigButNotOnTheSurface) {
    platform::testing::ModalAnswers answers;
    InkpaneApp app;
    ASSERT_TRUE(app.InitInstance());
    TToolForm& tool = *app.ToolForm();
    const auto taste = [&](HWND ziel, UINT vk) {
        MSG msg{ziel, WM_KEYDOWN, vk, 0, 0, {0, 0}};
        if (!app.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    };
    taste(tool.StartFertigBtn().m_hWnd, VK_RETURN);
    EXPECT_EQ(tool.WinZustand(), 1) << "Enter on the button pressed Start";
    ASSERT_NE(tool.ScreenForm().m_hWnd, nullptr);
    taste(tool.ScreenForm().m_hWnd, VK_ESCAPE);
    EXPECT_EQ(tool.WinZustand(), 1) << "Esc on the surface is the surface's own";
    taste(tool.m_hWnd, VK_ESCAPE);
    EXPECT_EQ(tool.WinZustand(), 0) << "Esc in the tool window pressed Fertig";
    tool.DestroyWindow();
}

} // namespace
} // namespace inkpane
