/*
 * Works out a child window's place in its parent and fetches a window's text.
 */
#include "inkpane/window_helpers.h"

#include "platform/window/window_api.h"

namespace inkpane {

RECT LageImEltern(HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    // Just the corner is converted; width and height carry over from the screen rectangle.
    POINT topLeft = {r.left, r.top};
    ::ScreenToClient(::GetParent(child), &topLeft);
    return {topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
}

std::string FensterText(const CWnd& window) {
    const int length = window.GetWindowTextLength();
    // One character more for the terminating zero that GetWindowText writes; the resize drops it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    window.GetWindowText(text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace inkpane
