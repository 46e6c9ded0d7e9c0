/*
 * Builds the bit set of held modifiers, either from the flags of a mouse message or from the key
 * state alone, which reports no mouse buttons.
 */
#include "inkpane/shift_state.h"

#include "platform/window/input_api.h"
#include "platform/window/win_messages.h"

namespace inkpane {
namespace {

bool TasteGehalten(int vk) {
    // The high bit of the SHORT means held, so a held key reads as negative.
    return GetKeyState(vk) < 0;
}

} // namespace

TShiftState ShiftAusMaus(WPARAM flags) {
    TShiftState state = 0;
    if (flags & MK_SHIFT)
        state |= ssShift;
    if (flags & MK_CONTROL)
        state |= ssCtrl;
    if (flags & MK_LBUTTON)
        state |= ssLeft;
    if (flags & MK_RBUTTON)
        state |= ssRight;
    if (flags & MK_MBUTTON)
        state |= ssMiddle;
    // The MK_ flags have no bit for Alt.
    if (TasteGehalten(VK_MENU))
        state |= ssAlt;
    return state;
}

TShiftState ShiftAusTasten() {
    TShiftState state = 0;
    if (TasteGehalten(VK_SHIFT))
        state |= ssShift;
    if (TasteGehalten(VK_CONTROL))
        state |= ssCtrl;
    if (TasteGehalten(VK_MENU))
        state |= ssAlt;
    return state;
}

} // namespace inkpane
