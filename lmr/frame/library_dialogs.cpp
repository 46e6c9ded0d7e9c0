#include "lmr/frame/library_dialogs.h"

#include "platform/base/resting_state.h"

#include <array>

namespace {

constexpr size_t kDialogCount = 3;

std::array<LibraryDialogRunner, kDialogCount>& Runners() {
    static std::array<LibraryDialogRunner, kDialogCount> runners;
    return runners;
}

const platform::RestingState kLibraryDialogState(
    "formula-library dialogs",
    [] {
        for (const auto& runner : Runners())
            if (runner)
                return std::string("a library dialog is in place");
        return std::string();
    },
    [] { Runners() = {}; });

} // namespace

std::function<void()> SetLibraryDialog(LibraryDialog dialog, LibraryDialogRunner runner) {
    const auto slot = static_cast<size_t>(dialog);
    Runners()[slot] = std::move(runner);
    return [slot] { Runners()[slot] = nullptr; };
}

bool RunLibraryDialog(LibraryDialog dialog, LPARAM argument) {
    // A copy: the dialog may take itself out while it runs.
    const LibraryDialogRunner runner = Runners()[static_cast<size_t>(dialog)];
    if (!runner)
        return false;
    runner(argument);
    return true;
}
