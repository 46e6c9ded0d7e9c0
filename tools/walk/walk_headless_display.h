#pragma once
// The walk's headless display: input injected into the window system phase by phase, the screen's
// picture the windows' surfaces laid over each other.
#include "tools/tour/tour_display.h"

#include <memory>

std::unique_ptr<TourDisplay> MakeHeadlessDisplay();
