/*
 * Swallows a WM_CHAR that OnKeyPress took; with no handler set, all messages reach the edit
 * control.
 */
#include "inkpane/text_box.h"

#include "platform/window/win_messages.h"

namespace inkpane {

LRESULT TTextBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && OnKeyPress && OnKeyPress(static_cast<char>(wParam)))
        return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
