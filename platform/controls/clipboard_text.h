#pragma once
// Plain text on the clipboard as the text controls cut, copy and paste it: GBK bytes in CF_TEXT.
#include <string>

#include "platform/base/win_types.h"

namespace platform {

// Puts the text on the clipboard (opened for `owner`); false when the clipboard could not be opened.
bool PutClipboardText(HWND owner, const std::string& text);
// The CF_TEXT on the clipboard up to its terminator; empty when there is none.
std::string ClipboardText(HWND owner);

} // namespace platform
