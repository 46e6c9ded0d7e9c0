#pragma once
// The plain form our own colour, font, print and folder dialogs show when no test answers them and
// the display has no chooser of its own: labelled text fields with OK and Cancel.
#include <string>
#include <vector>

#include "platform/window/win_messages.h"

namespace platform {

struct FormField {
    std::string label; // GBK, may carry a mnemonic
    std::string value; // GBK; the user's text when the form ends with OK
};

// Runs the form modally over owner; true when it ended with OK (the fields then hold the texts).
bool RunCommonDialogForm(HWND owner, const std::string& caption, std::vector<FormField>& fields);

} // namespace platform
