#pragma once
// What the keyboard sprite's window and its list share for the process: where a choice goes, the
// placement of the last show request, and the text the last pass found rows for.
#include "common/formula/express_request.h"
#include "common/formula/stock_link_param.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct KeyboardSpriteShared {
    // The window of the last show request; choices go there, else to the main window.
    HWND owner = nullptr;
    HWND mainWindow = nullptr;
    CString lastMatched;
    // The placement of the last show request, copied whole (its window is a native pointer).
    ExpressWindowPos placement{};
    HWND refocus = nullptr;
    // The record a choice is delivered in.
    PageOpenParam result{};
};

KeyboardSpriteShared& KeyboardShared();

// The text waiting in the placement record (its last seven bytes), taken out of it.
CString TakePendingPlacementText();
