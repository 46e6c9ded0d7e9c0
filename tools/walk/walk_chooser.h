#pragma once
// The seed's walk: each step chosen at random from what the place offers, as a user who tries
// everything would: commands of the main menu and of every pop-up menu that comes up, keys, codes
// typed for the keyboard sprite, clicks, double and right clicks, drags and the wheel inside the
// windows that are up, a modal dialog's buttons, closing a window that floats beside the main one.
#include "tools/walk/walk_place.h"
#include "tools/walk/walk_random.h"

class StepChooser : public StepSource {
public:
    explicit StepChooser(uint64_t seed) : random_(seed) {}
    std::optional<WalkStep> Next(const WalkPlace& place) override;

private:
    WalkStep InMenu(const WalkPlace& place);
    WalkStep InWindows(const WalkPlace& place);
    std::optional<WalkStep> MainMenuCommand(const WalkPlace& place);
    std::optional<WalkStep> Pointing(const WalkPlace& place, const std::string& action);
    std::optional<WalkStep> ModalButton(const WalkPlace& place);
    std::optional<WalkStep> Closing(const WalkPlace& place);
    WalkStep Typing(const WalkPlace& place);
    WalkStep Key(const WalkPlace& place);
    // An entry of the menu the walk may choose: neither greyed nor left out.
    std::optional<MenuEntry> ChoosableEntry(const std::vector<MenuEntry>& entries);

    WalkRandom random_;
};
