#pragma once
// Help by context: a window carries the number of its help topic, and help asked for in a window
// is the topic of the window itself or of its nearest parent that has one. What showing a topic
// means is installed by the tool window (the help page beside the program).
#include <functional>

#include "platform/base/win_types.h"

namespace inkpane {

// The settings dialog's topic.
inline constexpr DWORD kHilfeEinstellungen = 100;

void HilfeKontextSetzen(HWND window, DWORD kontext);
// The topic of the window or its nearest parent with one; 0 when none has one.
DWORD HilfeKontext(HWND window);

using HilfeAnzeiger = std::function<void(HWND window, DWORD kontext)>;
// An empty function removes it.
void HilfeAnzeigerSetzen(HilfeAnzeiger anzeiger);
// Shows the topic for the window; false when there is none or nothing shows help.
bool HilfeZeigen(HWND window);

} // namespace inkpane
