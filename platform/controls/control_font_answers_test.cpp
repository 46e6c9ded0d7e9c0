// The font and background answers of controls that dialogs give a font and paint over: a control
// that draws text hands back the font it was given (null before any, never the default one) and
// redraws when asked to; one that draws no text keeps none. Each paints its whole area, so none
// lets its background be erased first.
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/hot_key.h"
#include "platform/controls/progress.h"
#include "platform/controls/static_control.h"
#include "platform/controls/trackbar.h"
#include "platform/controls/up_down.h"

namespace {

using namespace platform::testing;

class ControlFontAnswersTest : public ControlParentTest {};

TEST_F(ControlFontAnswersTest, AControlKeepsTheFontItWasGivenOnlyWhenItDrawsText) {
    const struct {
        LPCSTR cls;
        bool keepsFont;
    } cases[] = {
        {"STATIC", true},
        {HOTKEY_CLASS, true},
        {PROGRESS_CLASS, false},
        {UPDOWN_CLASS, false},
        {TRACKBAR_CLASS, false},
    };
    LOGFONT log{};
    log.lfHeight = -14;
    HFONT font = CreateFontIndirect(&log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        HWND control = Make(c.cls, "", 0, {10, 10, 110, 30}, 1);
        EXPECT_EQ(SendMessage(control, WM_GETFONT, 0, 0), 0);
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        EXPECT_FALSE(GetUpdateRect(control, nullptr, FALSE));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)),
                  c.keepsFont ? font : nullptr);
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EXPECT_EQ(GetUpdateRect(control, nullptr, FALSE) != FALSE, c.keepsFont);

        HDC dc = GetDC(control);
        EXPECT_EQ(SendMessage(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
        ReleaseDC(control, dc);
        DestroyWindow(control);
    }
    DeleteObject(font);
}

} // namespace
