#pragma once
// The "Compile Data" codes the picking windows and the program exchange (wParam), and the
// "Compile Drag Data" code that opens the result block.
#include "platform/base/win_types.h"

namespace pick_code {
// To a picking window.
inline constexpr WPARAM RangeChosen = 1; // lParam: the new range list
inline constexpr WPARAM RunNamed = 2;    // lParam: the address of the run's name
inline constexpr WPARAM AskRange = 3;    // answer: the window's range list
inline constexpr WPARAM Progress = 4;    // lParam: a SelectProgress
inline constexpr WPARAM RunEnded = 5;    // lParam: the options word
inline constexpr WPARAM BatchEnded = 4;  // to the intelligent picking window
inline constexpr WPARAM StartBatch = 8;  // the intelligent picking window to itself
// To the program.
inline constexpr WPARAM ToBlock = 1;     // lParam: the picking window
inline constexpr WPARAM ChangeRange = 2; // lParam: the range dialog
inline constexpr WPARAM AddToBlock = 8;  // lParam: the window whose report's instruments go
inline constexpr WPARAM StopRun = 9;
inline constexpr WPARAM StockOfCode = 19;   // lParam: the code looked up; answer: the instrument
inline constexpr WPARAM ShowStocks = 21;    // lParam: the list of instruments for the result report
inline constexpr WPARAM SelectionGrid = 37; // lParam: the window the result report goes into
inline constexpr WPARAM PickerClosed = 20;
inline constexpr WPARAM IntelligentBatch = 48;
inline constexpr WPARAM Run = 29864;
inline constexpr WPARAM RunIndicator = 29866;
inline constexpr WPARAM UpdateData = 29867;
// "Compile Drag Data": lParam a PageOpenParam naming the block to show.
inline constexpr WPARAM ShowBlock = 4103;
} // namespace pick_code
