#pragma once
// The "Compile Data" codes the picking windows and the program exchange (wParam), and the
// "Compile Drag Data" code that opens the result block.
#include "platform/base/win_types.h"

namespace pick_code {
// To a picking window.
inline constexpr WPARAM RangeChosen = 1;  // lParam: the new range list
inline constexpr WPARAM RunNamed = 2;     // lParam: the address of the run's name
inline constexpr WPARAM AskRange = 3;     // answer: the window's range list
inline constexpr WPARAM Progress = 4;     // lParam: a SelectProgress
inline constexpr WPARAM RunEnded = 5;     // lParam: the options word
// To the program.
inline constexpr WPARAM ToBlock = 1;      // lParam: the picking window
inline constexpr WPARAM ChangeRange = 2;  // lParam: the range dialog
inline constexpr WPARAM StopRun = 9;
inline constexpr WPARAM PickerClosed = 20;
inline constexpr WPARAM IntelligentBatch = 48;
inline constexpr WPARAM Run = 29864;
inline constexpr WPARAM RunIndicator = 29866;
inline constexpr WPARAM UpdateData = 29867;
// "Compile Drag Data": lParam a PageOpenParam naming the block to show.
inline constexpr WPARAM ShowBlock = 4103;
} // namespace pick_code
