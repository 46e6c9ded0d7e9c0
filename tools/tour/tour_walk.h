#pragma once
// The walks of the tour: a step and the commands of the pop-up menu it brings up, the main menu,
// and the pages of the program with their keys, clicks and strips of tabs.
#include "tools/tour/tour_recorder.h"

#include <functional>
#include <string>

// How many steps a part of the tour may still take; the short tour gives each part a few.
struct StepBudget {
    int left;
    // A short tour gives only commands a user can give; the full one lists greyed items and empty
    // pop-ups too.
    bool limited = false;
    bool Take() { return left-- > 0; }
};

// Runs the step and, when it brought up a pop-up menu, one step for each command of that menu, the
// same input choosing it, and one noting each empty pop-up in it; ready runs before each of those
// (bringing the page back). False once the program is ending.
bool RunWithMenuItems(TourRecorder& recorder, const StepInput& input, const std::function<bool()>& ready,
                      StepBudget& budget);

// A page as the tour walks it: its name and how a user brings it up.
struct TourPage {
    std::string name; // UTF-8
    std::function<void()> open;
    // The program's first page is up when the tour begins.
    bool upAlready = false;
    // Without a way to the page (its command is not in the main menu) the walk notes so and skips it.
    bool reachable = true;
};
// Brings the page up as a step (unless it is up already), then walks it: double and right clicks on
// its charts, their axes and strips, a click on each tab of its strips and each button of its tool
// bar, the function and movement keys, a code and a pinyin abbreviation typed. A step that changed
// the main window is followed by the page brought up again.
bool WalkPage(TourRecorder& recorder, const TourPage& page, StepBudget budget);

// The main window's bars outside the page area (menu bar and title, tool bars, page tab strips,
// status bar, side bars): a right click on each label, and a click on each but the menu bar's, on
// the first page.
bool WalkMainWindowBars(TourRecorder& recorder, const TourPage& firstPage, StepBudget budget);

// Each pop-up of the main window's menu bar, opened as a user clicks it, then each of its commands,
// on the first page.
bool WalkMainMenu(TourRecorder& recorder, const TourPage& firstPage, StepBudget budget);

// The road a user new to the program takes (see tour_road_walk.cpp): keys, the wheel and a line
// drawn on the K-line page, the report's keys and commands, two programs started from the main menu
// and five minutes idle, each step going on from where the last one left the program.
bool WalkRoad(TourRecorder& recorder, const TourPage& kLinePage, const TourPage& reportPage);

// The command the main menu holds under the caption (GBK, the last part of its path), 0 when none;
// with within, the first command inside the pop-up of that caption.
UINT FindMenuCommand(HWND mainWindow, const std::string& gbkCaption, bool within);
