#pragma once
// One step of the tour as the report shows it: what was done, what appeared, the pictures taken and
// what the step left behind.
#include <algorithm>
#include <string>
#include <vector>

// A window that came up, a chooser, a program started ("started program", the run as its caption)
// or what the desktop's opener was handed ("desktop opener", the address as its caption).
inline constexpr const char* kStartedProgram = "started program";
inline constexpr const char* kDesktopOpener = "desktop opener";
struct ShownWindow {
    std::string windowClass;
    std::string caption; // UTF-8
    // The picture's file name in the tour's folder; empty for a chooser, which shows nothing here.
    std::string picture;
    // At a desktop: the X server did not show the window where the program has it.
    bool offDisplay = false;
    // At a desktop: the X server showed the window's client area otherwise than the program drew
    // it (old paint left standing, a part never pushed to the display).
    bool shownOtherwise = false;
};

// What a step measurably did, the first that holds: it opened a window (a dialog, a pop-up menu, a
// chooser, another program, a page handed to the desktop's opener); it changed the main window's
// picture beyond its parts that move on their own; it changed a stored file or put the program in a
// mode that only the pointer shows; it did nothing. A menu
// item that was greyed, or that the tour leaves out on purpose, is not chosen and counts apart.
enum class StepOutcome { OpenedWindow, ChangedPage, ChangedState, DidNothing, Greyed, LeftOut };

struct TourStep {
    int number = 0;
    std::string part;    // the part of the tour: "start", a page, "main menu"
    std::string id;      // a command id, a key's name or a place clicked
    std::string caption; // UTF-8
    std::string mainPicture;
    // The main window before the step, written only when the step changed it.
    std::string beforePicture;
    std::vector<ShownWindow> shown;
    bool mainChanged = false;
    // The stored files the step changed, "+" before one it added, "-" before one it removed.
    std::vector<std::string> filesChanged;
    // The step put the program in a mode a user sees only by the pointer (context help), which the
    // tour left again after it so that later steps meet the program as it was.
    bool modeEntered = false;
    // The item was greyed, or left out on purpose; the note says why.
    bool greyed = false;
    bool leftOut = false;
    // Why a step did less than its input asks, or what the walk learnt on the way.
    std::string note;
    // What the program wrote to its standard error during the step, and the starts that failed.
    std::string log;
    // Windows the step opened that stayed open after the tour closed them.
    std::vector<std::string> leftOpen;
    // At a desktop: the windows the same step opened headless that the desktop did not show, each
    // with why ("CDlgFormulaMan: did not open").
    std::vector<std::string> notOnDesktop;

    StepOutcome Outcome() const {
        if (greyed)
            return StepOutcome::Greyed;
        if (leftOut)
            return StepOutcome::LeftOut;
        if (!shown.empty())
            return StepOutcome::OpenedWindow;
        if (mainChanged)
            return StepOutcome::ChangedPage;
        return filesChanged.empty() && !modeEntered ? StepOutcome::DidNothing : StepOutcome::ChangedState;
    }
    bool DidNothing() const { return Outcome() == StepOutcome::DidNothing; }
    bool HasError() const {
        const bool otherwise = std::any_of(shown.begin(), shown.end(),
                                           [](const ShownWindow& window) { return window.shownOtherwise; });
        return otherwise || !log.empty() || !leftOpen.empty() || !notOnDesktop.empty();
    }
};
