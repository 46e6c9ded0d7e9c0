#include "inkpane/inkpane_app.h"

#include <gtest/gtest.h>

#include "inkpane/program_start.h"
#include "inkpane/tool_form.h"
#include "inkpane/tool_form_test_support.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <utility>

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

// The program's own loop: every message passes the application's key handling first.
class InkpaneAppUndo : public testing::ToolWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance());
        tool = app.ToolForm();
        Chord(0, VK_RETURN);
        ASSERT_NE(tool->ScreenForm().m_hWnd, nullptr) << "Enter pressed Start";
    }
    void TearDown() override {
        if (tool->m_hWnd)
            tool->DestroyWindow();
        ToolWindowTest::TearDown();
    }
    void Pump() {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!app.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
    }
    // The modifier held while the key goes down and up; 0 for none.
    void Chord(UINT modifier, UINT key) {
        for (const auto& [vk, down] : {std::pair{modifier, true}, std::pair{key, true}, std::pair{key, false},
                                       std::pair{modifier, false}}) {
            if (vk != 0)
                platform::InjectKey(vk, down);
            Pump();
        }
    }
    void Drag(POINT from, POINT to) {
        platform::InjectMouse(WM_MOUSEMOVE, from);
        platform::InjectMouse(WM_LBUTTONDOWN, from);
        platform::InjectMouse(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        platform::InjectMouse(WM_MOUSEMOVE, to);
        platform::InjectMouse(WM_LBUTTONUP, to);
        Pump();
    }
    RECT Frame() { return tool->ScreenForm().BereichX1Pan.Lage(); }

    platform::testing::ModalAnswers answers;
    InkpaneApp app;
    TToolForm* tool = nullptr;
};

TEST_F(InkpaneAppUndo, UndoShowsTheSelectionFrameWhereTheRestoredAreaLies) {
    Chord(VK_MENU, 'B');
    ASSERT_EQ(tool->Zustand().Modus, kBereich);
    Drag({100, 200}, {300, 400});
    const RECT first = tool->Zustand().BereichRect;
    ASSERT_TRUE(tool->Zustand().AuswahlbereichAktiv());
    Drag({600, 500}, {700, 650});
    Chord(0, VK_RIGHT);
    ASSERT_EQ(tool->Zustand().BereichRect.left, 601) << "the arrow moved the second area";
    Chord(VK_CONTROL, VK_BACK);
    EXPECT_EQ(tool->Zustand().BereichRect.left, first.left);
    EXPECT_EQ(tool->Zustand().BereichRect.top, first.top);
    EXPECT_TRUE(tool->ScreenForm().BereichX1Pan.Sichtbar());
    EXPECT_EQ(Frame().left, first.left) << "the frame is at the area the output commands take";
    EXPECT_EQ(Frame().top, first.top);
    EXPECT_EQ(Frame().bottom, first.bottom);
    EXPECT_EQ(tool->ScreenForm().BereichInfoPan.Lage().left, first.left);
}

TEST_F(InkpaneAppUndo, UndoAfterChoosingTheMagnifierGivesThePenItsLookBack) {
    Chord(VK_MENU, 'S');
    Drag({900, 300}, {1000, 320});
    Chord(VK_MENU, 'U');
    ASSERT_EQ(tool->Zustand().Modus, kLupe);
    ASSERT_TRUE(tool->ScreenForm().Img2.Visible);
    Chord(VK_CONTROL, VK_BACK);
    EXPECT_EQ(tool->Zustand().Modus, kStift);
    EXPECT_FALSE(tool->ScreenForm().Img2.Visible) << "the magnifier's picture is gone with the tool";
}

} // namespace
} // namespace inkpane
