#include "inkpane/tool_form.h"

#include <gtest/gtest.h>

#include "platform/gdi/sys_metrics.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

std::string ToolFormButtonText(CButton& button) {
    char text[64] = {};
    ::GetWindowText(button.m_hWnd, text, sizeof text);
    return text;
}

TEST(InkpaneToolForm, StaysOnTopAtTheRightEdgeWithTheStartButton) {
    TToolForm form;
    ASSERT_TRUE(form.Erzeugen());
    char caption[32] = {};
    ::GetWindowText(form.m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Inkpane");
    EXPECT_TRUE(::GetWindowLong(form.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT client;
    ::GetClientRect(form.m_hWnd, &client);
    EXPECT_EQ(client.right, TToolForm::kClientBreite);
    RECT window;
    ::GetWindowRect(form.m_hWnd, &window);
    EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN) - 15);
    EXPECT_EQ(window.top, 5);
    EXPECT_EQ(ToolFormButtonText(form.StartFertigBtn()), "Start");
    EXPECT_EQ(form.Zustand().Modus, kStift);
    form.DestroyWindow();
}

TEST(InkpaneToolForm, FirstActivationTakesTheTranslatedStartText) {
    platform::testing::WriteTestFile("inkpane_translation.ini", "[inkpane_translation]\nbtn_start=Go\n");
    TToolForm form;
    ASSERT_TRUE(form.Erzeugen());
    form.ErsteAktivierung(platform::testing::TestProgramFolder());
    EXPECT_EQ(ToolFormButtonText(form.StartFertigBtn()), "Go");
    EXPECT_EQ(form.Texte().at("ToolForm.FertigText"), "Fertig");
    form.DestroyWindow();
}

TEST(InkpaneToolForm, ClosingTheToolWindowEndsTheLoop) {
    TToolForm form;
    ASSERT_TRUE(form.Erzeugen());
    form.DestroyWindow();
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
} // namespace inkpane
