#pragma once
// The set of held modifier keys and mouse buttons that every surface event carries.
#include "platform/base/win_types.h"

namespace inkpane {

using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;

// From the button flags of a mouse message, with Alt from the keyboard.
TShiftState ShiftAusMaus(WPARAM flags);
// The modifier keys held now.
TShiftState ShiftAusTasten();

} // namespace inkpane
