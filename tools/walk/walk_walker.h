#pragma once
// Runs a walk's steps in the running program: beside the main window until the walk is done, and
// inside every modal dialog and pop-up menu a step brings up, from within its loop (the modal
// answers of the test support hand the walk each one). Each step is written to the step list before
// it is taken, so a walk that ends in a crash leaves the step it crashed in; after each, the
// program's time passes and its messages go through the loop's own filters, as a user's would.
#include "tools/tour/tour_clock.h"
#include "tools/tour/tour_display.h"
#include "tools/tour/tour_log.h"
#include "tools/tour/tour_menus.h"
#include "tools/walk/walk_avoid.h"
#include "tools/walk/walk_findings.h"
#include "tools/walk/walk_place.h"

#include "platform/window/modal_answers.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

struct WalkPace {
    // The program's time after each step, on the held clock (or the real time on the running one).
    uint32_t stepMillis = 500;
    // Steps end when this passes (on the real clock).
    std::chrono::steady_clock::time_point deadline;
    // The clock runs with real time: the demo market pushes quotes, and a seed's walk is no longer
    // the same each time.
    bool runningClock = false;
};

class Walker {
public:
    Walker(TourClock& clock, ErrorLog& log, TourDisplay& display, WalkFindings& findings, StepSource& source,
           WalkPace pace, HWND main);
    // The walk beside the main window, until its time is up or its source has no step; false when it
    // stopped at a finding.
    bool Run();
    // A line of notes into the step list ("# ..."), for what the walk leaves out or skips.
    void Note(const std::string& text);
    int StepsTaken() const { return taken_; }

private:
    void RunPlace(WalkPlace place, const MessageFilter& filter);
    void OnModal(const platform::ModalRequest& request, HWND modal);
    void ChooseInMenu(const WalkPlace& place, HMENU menu);
    void Perform(const WalkStep& step, const WalkPlace& place, const MessageFilter& filter);
    void PerformMainMenu(const WalkStep& step, const WalkPlace& place);
    void Pass(uint32_t millis, const MessageFilter& filter);
    void AfterStep(long logMark);
    bool Stopping() const;
    WalkPlace MainPlace() const;
    WalkPlace ModalPlace(HWND modal) const;
    static bool ModalGone(HWND modal);

    TourClock& clock_;
    ErrorLog& log_;
    TourDisplay& display_;
    WalkFindings& findings_;
    StepSource& source_;
    WalkPace pace_;
    HWND main_;
    MainWindowGuard guard_;
    std::ofstream steps_;
    int taken_ = 0;
    int current_ = 0;
    bool found_ = false;
    bool ending_ = false;
    // The main menu's item a step chose, for the menu its click brings up.
    std::optional<MenuEntry> pending_;
};
