#include "tools/tour/tour_walk.h"

bool RunWithMenuItems(TourRecorder& recorder, const StepInput& input, const std::function<bool()>& ready,
                      StepBudget& budget) {
    if (!budget.Take())
        return true;
    if (!recorder.Run(input))
        return false;
    const std::vector<MenuEntry> entries = recorder.MenuSeen();
    for (const MenuEntry& entry : entries) {
        if (budget.limited && (entry.greyed || entry.emptyPopup))
            continue;
        if (!budget.Take())
            return true;
        if (ready && !ready())
            return false;
        StepInput item = input;
        item.id = std::to_string(entry.id);
        item.caption = input.caption + " > " + entry.caption;
        item.choose = &entry;
        if (entry.emptyPopup) {
            item.id = "empty pop-up";
            item.act = [] {};
            item.choose = nullptr;
            item.note = "the pop-up holds nothing to choose";
        }
        if (!recorder.Run(item))
            return false;
    }
    return true;
}
