#pragma once
// One step of a walk as its list keeps it, one line of text each, so that a saved list replays the
// walk: where the step ran (the main window and the windows beside it, a modal dialog, a pop-up
// menu), what it did and to what.
//     12<TAB>main<TAB>click<TAB>CMainFrame#0>CViewKLine#0<TAB>500,333
// Lines that start with '#' are notes (what the walk leaves out, a step it skipped).
#include <optional>
#include <string>
#include <vector>

struct WalkStep {
    int number = 0;
    // "main", "menu", or "modal " and the modal window's class.
    std::string scope;
    // menu, choose, dismiss, key, type, click, dclick, rclick, drag, wheel, close, wait.
    std::string action;
    // A window's path (see walk_scene.h), a command id, a key's name or the typed text.
    std::string target;
    // Points within the target in thousandths of its client area ("500,333", a drag "100,100 900,500",
    // a wheel "500,500 -120"), a menu item's captions (UTF-8), a wait's milliseconds.
    std::string detail;
};

std::string FormatStep(const WalkStep& step);
// Null for a note, an empty line or a line that is not a step.
std::optional<WalkStep> ParseStep(const std::string& line);
// The steps of a saved list, notes left out.
std::vector<WalkStep> ReadSteps(const std::string& path);

// A point of a step's detail, in thousandths; "500,333 ..." gives {500, 333} for the first, the next
// after the first blank for the second. False when the detail holds no such point.
bool ParseStepPoint(const std::string& detail, int index, int& x, int& y);
std::string FormatStepPoint(int x, int y);
