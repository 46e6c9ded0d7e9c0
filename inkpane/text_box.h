#pragma once
// The text box of the text tool: a borderless multi-line edit that hands Enter, Esc and
// Ctrl+Enter to its owner before typing them.
#include <functional>

#include "platform/controls/edit.h"

namespace inkpane {

class TTextBox : public CEdit {
public:
    // Called with each typed character; true when the owner took it.
    std::function<bool(char)> OnKeyPress;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace inkpane
