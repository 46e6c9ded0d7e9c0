#pragma once
// The scroll mode of the scrolling news bar, which lives in a window library above this one: the bar
// registers where it keeps its mode, and lower code asks through here.
#include "platform/base/win_types.h"

// The bar's mode field, or null when the bar goes away.
void RegisterNewsScrollMode(const LONG* mode);
// 1 when the bar's current scroll mode equals mode; 0 without a bar.
int IsNewsScrollMode(LONG mode);
