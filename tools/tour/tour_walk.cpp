/*
 * Runs one step and then walks the pop-up menu it brought up, repeating the same input once per
 * item with that item as the choice. Items that cannot be chosen are recorded without running.
 * False means stop the whole walk, while a spent budget ends this menu with true.
 */
#include "tools/tour/tour_walk.h"

#include "tools/tour/tour_greyed.h"
#include "tools/tour/tour_windows.h"

bool RunWithMenuItems(TourRecorder& recorder, const StepInput& input, const std::function<bool()>& ready,
                      StepBudget& budget) {
    // The opening step costs budget too: with 3 left, it and two items are taken.
    if (!budget.Take())
        return true;
    if (!recorder.Run(input))
        return false;
    // A copy, because fresh and item.choose point into it while further runs of the recorder
    // follow.
    const std::vector<MenuEntry> entries = recorder.MenuSeen();
    const HWND owner = recorder.MenuOwner();
    // The same menu comes up in many places (each axis of a chart, each page of a kind): its items
    // are walked the first time only.
    const std::string menuName = IsWindow(owner) ? WindowClassOf(owner) : std::string();
    std::vector<const MenuEntry*> fresh;
    for (const MenuEntry& entry : entries)
        if (recorder.FirstVisit(menuName + "\t" + std::to_string(entry.id) + "\t" + entry.caption))
            fresh.push_back(&entry);
    if (fresh.size() < entries.size())
        recorder.NoteLastStep(std::to_string(entries.size() - fresh.size()) + " of its " +
                              std::to_string(entries.size()) + " items were walked before");
    for (const MenuEntry* entry : fresh) {
        // Skipped before Take, so these entries use up none of a short tour's budget.
        if (budget.limited && (entry->greyed || entry->emptyPopup))
            continue;
        if (!budget.Take())
            return true;
        StepInput item = input;
        item.id = entry->emptyPopup ? "empty pop-up" : std::to_string(entry->id);
        item.caption = input.caption + " > " + entry->caption;
        if (entry->greyed) {
            recorder.RecordUnchosen(item, StepOutcome::Greyed, GreyedReason(owner, entry->id));
        } else if (entry->emptyPopup) {
            recorder.RecordUnchosen(item, StepOutcome::DidNothing, "the pop-up holds nothing to choose");
        } else if (const char* why = WhyLeftOut(entry->id)) {
            recorder.RecordUnchosen(item, StepOutcome::LeftOut, why);
        } else {
            // Only an item about to be chosen needs the page back; the recorded ones above touch
            // nothing.
            if (ready && !ready())
                return false;
            item.choose = entry;
            if (!recorder.Run(item))
                return false;
        }
    }
    return true;
}
