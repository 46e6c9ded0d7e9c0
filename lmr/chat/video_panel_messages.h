#pragma once
// What every video panel does with a message before its own handling: Esc and Return never end the
// panel and a double click stays with the player (FALSE), the right button does nothing (TRUE).
#include "platform/window/win_messages.h"

#include <optional>

// The panel's answer for such a message; none for any other, which the panel handles itself.
std::optional<BOOL> VideoPanelFixedAnswer(const MSG& msg);
