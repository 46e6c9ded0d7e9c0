#include "tools/walk/walk_replay.h"

StepReplay::StepReplay(std::vector<WalkStep> steps, std::function<void(const WalkStep&)> skipped)
    : steps_(std::move(steps)), skipped_(std::move(skipped)) {}

std::optional<WalkStep> StepReplay::Next(const WalkPlace& place) {
    while (next_ < steps_.size()) {
        const WalkStep& step = steps_[next_];
        if (step.scope == place.scope)
            return steps_[next_++];
        // Beside the main window every other place has ended: a step of one that is not up now is
        // left out. Anywhere else the step may belong to a place further out.
        if (place.scope != "main")
            return std::nullopt;
        if (skipped_)
            skipped_(step);
        ++next_;
    }
    return std::nullopt;
}
