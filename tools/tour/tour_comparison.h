#pragma once
// The tour at a desktop against the headless tour of the same tree: a window that a step opens
// headless should open on the desktop too, shown by the X server where the program has it. The
// headless tour's steps are read back from its steps.tsv and matched with the desktop's by their
// part, id and caption (the menu path), the n-th such step with the n-th.
#include "tools/tour/tour_step.h"

#include <string>
#include <vector>

// A step as a tour's steps.tsv holds it: what the comparison needs of it.
struct RecordedStep {
    int number = 0;
    std::string part;
    std::string id;
    std::string caption; // UTF-8
    // The classes of what came up, the programs started, the desktop opener's and the pop-ups pushes
    // and timers open left out.
    std::vector<std::string> windows;
};

// The steps of a steps.tsv's text; lines that are not a step's are passed over.
std::vector<RecordedStep> ReadStepsTable(const std::string& table);

// Notes on each desktop step the headless step's windows that did not show on the desktop (see
// TourStep::notOnDesktop). Returns, a line each, the headless steps with windows that the desktop
// tour never came to.
std::vector<std::string> CompareWithHeadless(const std::vector<RecordedStep>& headless,
                                             std::vector<TourStep>& desktop);
