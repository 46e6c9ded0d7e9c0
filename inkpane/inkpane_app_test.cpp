/*
 * Tests the application object from its start to its key handling, with real windows and recorded
 * answers for message boxes. The first tests call InitInstance directly; the later fixtures inject
 * keys and mouse input and pump the queue the way the program's loop does, through
 * PreTranslateMessage first. InkpaneAppUndo starts each test with the surface already open, and
 * InkpaneAppFolders adds a screenshot folder and a recorder for what the shell is asked to open.
 * Modal answers must be queued before the input that raises the box.
 */
#include "inkpane/inkpane_app.h"

#include <gtest/gtest.h>

#include "inkpane/output.h"
#include "inkpane/program_start.h"
#include "inkpane/tool_form.h"
#include "inkpane/tool_form_test_support.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/native_path.h"
#include "platform/base/sync.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace inkpane {
namespace {

class InkpaneAppStart : public testing::ToolWindowTest {};

TEST_F(InkpaneAppStart, SecondInstanceSaysSoAndMakesNoWindow) {
    // Holding the mutex under the program's own name plays the part of an instance that is already
    // running.
    HANDLE running = CreateMutex(nullptr, TRUE, kEinzelInstanzMutex);
    platform::testing::ModalAnswers answers;
    // The answer is queued in advance, so the message box returns IDOK instead of waiting for a
    // user.
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    {
        // The inner block ends the application object before the requests are checked and the
        // first mutex is closed.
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
    // Paths are built by appending to this folder, so the trailing backslash is part of its
    // contract.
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
    // Sends one key press through the same two steps as the message loop: PreTranslateMessage
    // first, and dispatch only if it did not consume the message. The target window is set
    // directly, so the keyboard focus plays no part.
    const auto taste = [&](HWND ziel, UINT vk) {
        MSG msg{ziel, WM_KEYDOWN, vk, 0, 0, {0, 0}};
        if (!app.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    };
    // The button is a child, but its root window is the tool window, and the Enter rule goes by
    // the root.
    taste(tool.StartFertigBtn().m_hWnd, VK_RETURN);
    EXPECT_EQ(tool.WinZustand(), 1) << "Enter on the button pressed Start";
    ASSERT_NE(tool.ScreenForm().m_hWnd, nullptr);
    // Here the root is the surface, so the Start/Fertig rule does not apply and the state stays 1.
    taste(tool.ScreenForm().m_hWnd, VK_ESCAPE);
    EXPECT_EQ(tool.WinZustand(), 1) << "Esc on the surface is the surface's own";
    taste(tool.m_hWnd, VK_ESCAPE);
    EXPECT_EQ(tool.WinZustand(), 0) << "Esc in the tool window pressed Fertig";
    tool.DestroyWindow();
}

// The program's own loop: every message passes the application's key handling first.
class InkpaneAppUndo : public testing::ToolWindowTest {
protected:
    // Enter presses Start, so every test of this fixture begins with the surface open.
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance());
        tool = app.ToolForm();
        Chord(0, VK_RETURN);
        ASSERT_NE(tool->ScreenForm().m_hWnd, nullptr) << "Enter pressed Start";
    }
    // A test may have closed the tool window itself; it is destroyed here only if it still exists,
    // and before the base class tears down.
    void TearDown() override {
        if (tool->m_hWnd)
            tool->DestroyWindow();
        ToolWindowTest::TearDown();
    }
    // Handles everything waiting and returns when the queue is empty; GetMessage would block
    // there.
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
        // Chord(VK_MENU, 'B') gives Alt down, B down, B up, Alt up. The queue is pumped after each
        // step, so the key is handled while the modifier is still held. With modifier 0 only the
        // key's own two steps are injected.
        for (const auto& [vk, down] : {std::pair{modifier, true}, std::pair{key, true}, std::pair{key, false},
                                       std::pair{modifier, false}}) {
            if (vk != 0)
                platform::InjectKey(vk, down);
            Pump();
        }
    }
    // Each step is handled before the next comes, as a user's hand gives them: moves left waiting
    // would be merged into one that sees the button already up.
    void Drag(POINT from, POINT to) {
        // A drag from {100, 200} to {300, 400} passes through the midpoint {200, 300}, so the
        // surface sees a move on the way and not just the end points.
        const std::pair<UINT, POINT> steps[] = {{WM_MOUSEMOVE, from},
                                                {WM_LBUTTONDOWN, from},
                                                {WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}},
                                                {WM_MOUSEMOVE, to},
                                                {WM_LBUTTONUP, to}};
        for (const auto& [message, at] : steps) {
            platform::InjectMouse(message, at);
            Pump();
        }
    }
    // The panel of one edge stands for the whole selection frame.
    RECT Frame() { return tool->ScreenForm().BereichX1Pan.Lage(); }

    // Declared before `app`, so it is in place before the application object is built and is
    // destroyed after it.
    platform::testing::ModalAnswers answers;
    InkpaneApp app;
    TToolForm* tool = nullptr;
};

TEST_F(InkpaneAppUndo, UndoShowsTheSelectionFrameWhereTheRestoredAreaLies) {
    Chord(VK_MENU, 'B');
    ASSERT_EQ(tool->Zustand().Modus, kBereich);
    Drag({100, 200}, {300, 400});
    // Kept as the expected result: the undo has to bring back exactly this area.
    const RECT first = tool->Zustand().BereichRect;
    ASSERT_TRUE(tool->Zustand().AuswahlbereichAktiv());
    Drag({600, 500}, {700, 650});
    Chord(0, VK_RIGHT);
    ASSERT_EQ(tool->Zustand().BereichRect.left, 601) << "the arrow moved the second area";
    // A single undo goes back past both the arrow move and the second drag to the first area. The
    // checks that follow compare the stored area with the panels on screen, since the two could
    // drift apart.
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
    // A stroke with the pen gives the undo something to take back before the tool changes.
    Drag({900, 300}, {1000, 320});
    Chord(VK_MENU, 'U');
    ASSERT_EQ(tool->Zustand().Modus, kLupe);
    ASSERT_TRUE(tool->ScreenForm().Img2.Visible);
    // One undo restores the tool along with the picture: the mode is the pen again.
    Chord(VK_CONTROL, VK_BACK);
    EXPECT_EQ(tool->Zustand().Modus, kStift);
    EXPECT_FALSE(tool->ScreenForm().Img2.Visible) << "the magnifier's picture is gone with the tool";
}

TEST_F(InkpaneAppUndo, TheAreaFollowsItsInfoPanelDraggedAndStopsAtTheScreenEdge) {
    Chord(VK_MENU, 'B');
    Drag({100, 200}, {300, 400});
    // The right and bottom edges are exclusive: a drag from 100 to 300 covers 201 pixels and ends
    // at 301.
    ASSERT_EQ(CRect(tool->Zustand().BereichRect), CRect(100, 200, 301, 401));
    const RECT panel = tool->ScreenForm().BereichInfoPan.Lage();
    ASSERT_EQ(panel.bottom, 200) << "the panel sits on the area";
    // The panel is gripped 10 pixels in and 5 down and moved by 50 both ways, so the area goes
    // from (100, 200) to (150, 250) with its size unchanged. The panel's text names the last pixel
    // inside, 350, not the exclusive edge 351.
    Drag({panel.left + 10, panel.top + 5}, {panel.left + 60, panel.top + 55});
    EXPECT_EQ(CRect(tool->Zustand().BereichRect), CRect(150, 250, 351, 451));
    EXPECT_EQ(tool->ScreenForm().BereichInfoPan.Text(), " (150,250) - (350,450)  B:201 H:201");
    EXPECT_EQ(Frame().left, 150);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const RECT moved = tool->ScreenForm().BereichInfoPan.Lage();
    // The pointer is sent 300 pixels past the screen, but the area stops at the edge and keeps its
    // width of 201. On a screen 1920 wide it lies from 1719 to 1920. The pointer's height does not
    // change, so the top stays 250.
    Drag({moved.left + 10, moved.top + 5}, {screenWidth + 300, moved.top + 5});
    EXPECT_EQ(tool->Zustand().BereichRect.right, screenWidth);
    EXPECT_EQ(tool->Zustand().BereichRect.left, screenWidth - 201);
    EXPECT_EQ(tool->Zustand().BereichRect.top, 250);
}

// The folder and mail commands by their keys, with the desktop's opener watched.
class InkpaneAppFolders : public InkpaneAppUndo {
protected:
    // The folder is set with the placeholder for the program folder, so the tests also cover its
    // replacement by the real path.
    void SetUp() override {
        InkpaneAppUndo::SetUp();
        tool->OptionenAendern().ScreenshotDir = std::string(kExeDirPlatzhalter) + "\\Bilder\\Abgelegt";
    }
    // The expected folder in the form of the file system the test runs on, as the recorder and
    // std::filesystem use it.
    std::string Folder() const { return platform::NativePath(tool->ExeDir() + "Bilder\\Abgelegt"); }

    platform::testing::ShellOpenRecorder shell;
};

TEST_F(InkpaneAppFolders, CtrlOMakesAndOpensTheScreenshotFolderAndCtrlEStartsAMailFirst) {
    Chord(VK_CONTROL, 'O');
    ASSERT_EQ(shell.Opened(), std::vector<std::string>{Folder()});
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));
    Chord(VK_CONTROL, 'E');
    // The recorder keeps adding up: the first entry is still from Ctrl+O, and Ctrl+E adds the mail
    // and then the folder.
    EXPECT_EQ(shell.Opened(), (std::vector<std::string>{Folder(), "mailto:?subject=Screenshot", Folder()}));
    EXPECT_TRUE(answers.Requests().empty());
}

TEST_F(InkpaneAppFolders, AFolderThatCannotBeMadeIsNamedAndNothingOpens) {
    std::filesystem::create_directories(platform::NativePath(tool->ExeDir() + "Bilder"));
    // A plain file already has the folder's name, so the directory cannot be created.
    platform::testing::WriteTestFile("Bilder\\Abgelegt", "x");
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    Chord(VK_CONTROL, 'O');
    ASSERT_EQ(answers.Requests().size(), 1u);
    // The message shows the path with the placeholder already replaced, so the user sees the real
    // folder.
    EXPECT_EQ(answers.Requests()[0].text, "Screenshot-Ordner konnte nicht erstellt werden:\n" +
                                              tool->ExeDir() + "Bilder\\Abgelegt" +
                                              "\nKorrigieren Sie ggf. den Ordner in den Einstellungen.");
    EXPECT_TRUE(shell.Opened().empty());
}

} // namespace
} // namespace inkpane
