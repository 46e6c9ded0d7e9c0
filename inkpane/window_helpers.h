#pragma once
// Small questions the forms ask of their controls.
#include <string>

#include "platform/window/wnd.h"

namespace inkpane {

// Where a child window lies in its parent's client area.
RECT LageImEltern(HWND child);
// The whole text of a window or control.
std::string FensterText(const CWnd& window);

} // namespace inkpane
