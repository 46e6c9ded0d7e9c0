#pragma once
// What follows the colour style above the page frames (the news-flash pop-ups): the style command is
// handed on once the frame has put the new scheme in force.
#include "lmr/services/service_slot.h"

#include "platform/base/win_types.h"

inline ServiceSlot<void(UINT styleCommand)> ColourStyleFollower{"ColourStyleFollower"};
