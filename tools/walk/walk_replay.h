#pragma once
// A saved walk played again: its steps in order, each where it ran. A step whose place is not up (a
// modal dialog that did not come this time, as a shortened list brings about) is left out and noted;
// in a modal dialog, a step that belongs elsewhere leaves the dialog, as Esc would.
#include "tools/walk/walk_place.h"

#include <functional>
#include <vector>

class StepReplay : public StepSource {
public:
    // note hears of each step left out.
    StepReplay(std::vector<WalkStep> steps, std::function<void(const WalkStep&)> skipped);
    std::optional<WalkStep> Next(const WalkPlace& place) override;
    bool Done() const { return next_ >= steps_.size(); }

private:
    std::vector<WalkStep> steps_;
    size_t next_ = 0;
    std::function<void(const WalkStep&)> skipped_;
};
