#pragma once
// Where a walk's step happens, and where its steps come from: chosen by the seed's dice, or read
// back from a saved list.
#include "tools/tour/tour_menus.h"
#include "tools/walk/walk_step.h"

#include "platform/window/window_api.h"

#include <optional>
#include <string>
#include <vector>

struct WalkPlace {
    // "main": the main window and the windows beside it; "modal <class>": a modal dialog that is up;
    // "menu": a pop-up menu that is up.
    std::string scope = "main";
    HWND main = nullptr;
    // The modal dialog, in a modal's place.
    HWND modal = nullptr;
    // The top-level windows a step may point into, in z-order.
    std::vector<HWND> tops;
    // The pop-up menu's items, in a menu's place.
    std::vector<MenuEntry> menu;
    // The steps already taken here (in a modal dialog, since it came up).
    int stepsHere = 0;
};

class StepSource {
public:
    virtual ~StepSource() = default;
    // The next step in the place; none ends the walk there (the walk's time is up, the list is done,
    // or the list's next step belongs elsewhere: a modal dialog is then left as Esc would).
    virtual std::optional<WalkStep> Next(const WalkPlace& place) = 0;
};
