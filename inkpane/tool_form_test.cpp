/*
 * Runs a real tool window through creation, first activation and closing, and checks its place,
 * its button text, the chosen tool and the stored settings. Erzeugen has to come before the window
 * handle is used, and ErsteAktivierung is the step after which translated texts and stored
 * settings are expected to show.
 */
#include "inkpane/tool_form.h"
#include "inkpane/tool_form_test_support.h"

#include <gtest/gtest.h>

#include "platform/base/last_error.h"
#include "platform/base/registry.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

namespace inkpane {
namespace {

std::string ToolFormButtonText(CButton& button) {
    // Zeroed, so a failed call reads as an empty string; a caption over 63 characters comes back
    // cut, as the last byte holds the terminator.
    char text[64] = {};
    ::GetWindowText(button.m_hWnd, text, sizeof text);
    return text;
}

class InkpaneToolForm : public testing::ToolFormTest {};

TEST_F(InkpaneToolForm, StaysOnTopAtTheRightEdgeWithTheStartButton) {
    ASSERT_TRUE(form_.Erzeugen());
    EXPECT_EQ(platform::testing::WindowCaption(form_.m_hWnd), "Inkpane");
    EXPECT_TRUE(::GetWindowLong(form_.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT client;
    ::GetClientRect(form_.m_hWnd, &client);
    EXPECT_EQ(client.right, TToolForm::kClientBreite);
    RECT window;
    ::GetWindowRect(form_.m_hWnd, &window);
    EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN) - 15);
    EXPECT_EQ(window.top, 5);
    EXPECT_EQ(ToolFormButtonText(form_.StartFertigBtn()), "Start");
    EXPECT_EQ(form_.Zustand().Modus, kStift);
}

TEST_F(InkpaneToolForm, FirstActivationTakesTheTranslatedStartText) {
    // The file names a single key, so the Start text changes while the Fertig text has to keep its
    // built-in wording.
    platform::testing::WriteTestFile("inkpane_translation.ini", "[inkpane_translation]\nbtn_start=Go\n");
    ASSERT_TRUE(form_.Erzeugen());
    form_.ErsteAktivierung(platform::testing::TestProgramFolder());
    EXPECT_EQ(ToolFormButtonText(form_.StartFertigBtn()), "Go");
    EXPECT_EQ(form_.Texte().at("ToolForm.FertigText"), "Fertig");
}

TEST_F(InkpaneToolForm, ClosingTheToolWindowEndsTheLoop) {
    ASSERT_TRUE(form_.Erzeugen());
    form_.DestroyWindow();
    MSG msg;
    // The quit message must already be waiting once DestroyWindow has returned; PM_REMOVE also
    // takes it off the queue.
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
} // namespace inkpane

namespace inkpane {
namespace {

class InkpaneToolFormSettings : public testing::ToolFormTest {};

TEST_F(InkpaneToolFormSettings, StoredStateIsTakenAndWrittenBackAtClose) {
    Einstellungen stored;
    // The position 5000, -300 must not be taken over: the checks below expect the default place,
    // 15 pixels from the right edge and 5 from the top.
    stored.WinPosLeft = 5000;
    stored.WinPosTop = -300;
    stored.StiftdickeMode = 1;
    stored.FarbMode = 16;
    stored.WerkzeugMode = kPfeil;
    EinstellungenSpeichern(stored);

    ASSERT_TRUE(form_.Erzeugen());
    form_.ErsteAktivierung(platform::testing::TestProgramFolder());
    EXPECT_EQ(form_.Zustand().Sdicke, 3);
    EXPECT_EQ(form_.Zustand().Scol, 0x000000u);
    EXPECT_EQ(form_.Zustand().Modus, kPfeil);
    RECT window;
    ::GetWindowRect(form_.m_hWnd, &window);
    EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN) - 15);
    EXPECT_EQ(window.top, 5);

    ::MoveWindow(form_.m_hWnd, 300, 200, window.right - window.left, window.bottom - window.top, FALSE);
    ::SendMessage(form_.m_hWnd, WM_CLOSE, 0, 0);
    Einstellungen after;
    EinstellungenLaden(after);
    EXPECT_EQ(after.WinPosLeft, 300);
    EXPECT_EQ(after.WinPosTop, 200);
    EXPECT_EQ(after.WerkzeugMode, kPfeil);
}

TEST_F(InkpaneToolFormSettings, ClosingBeforeTheFirstActivationStoresNothing) {
    ASSERT_TRUE(form_.Erzeugen());
    ::SendMessage(form_.m_hWnd, WM_CLOSE, 0, 0);
    HKEY key = nullptr;
    // Opening a key for reading does not create it, so a failure here shows that the close wrote
    // no settings.
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, kEinstellungenSchluessel, 0, KEY_READ, &key), ERROR_SUCCESS);
}

} // namespace
} // namespace inkpane
