#pragma once
// What a top-level window's surface holds, pixel by pixel, for tests that compare two pictures of it.
#include "platform/base/win_types.h"

#include <cstdint>
#include <vector>

namespace platform::testing {

// The surface's pixels row after row; empty when the window has none.
std::vector<uint32_t> WindowPixels(HWND topLevel);

} // namespace platform::testing
