#pragma once
// Serving the program's loop from the walk's side: messages pass the program's own filter (its
// PreTranslateMessage, keys and accelerators) as its loop gives them, and time passes on the real
// clock when the walk does not hold it.
#include "tools/tour/tour_clock.h"

#include <cstdint>

// Serves the loop for so many milliseconds of real time; false once the program is ending.
bool ServeForRealTime(uint32_t millis, const MessageFilter& filter);
