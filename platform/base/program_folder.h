#pragma once
// The program folder: the folder of the running executable, as on Windows. Settings, data and the
// loadable modules are found relative to it.
#include <memory>
#include <string>

namespace platform {

// The folder in native form with a trailing '/'.
std::string ProgramFolder();
// The full native path of the running executable.
std::string ProgramPath();

// Points the program folder elsewhere; an empty text restores the executable's folder. Tests call
// it so that each gets a fresh folder, and build tools that write files of a program tree.
void SetProgramFolderOverride(const std::string& folder);

// Counts the changes of the program folder. A cache of something found under the program folder
// keeps the count it was filled at and fills again when the count moves, so it never serves a
// folder that is no longer the program's.
unsigned ProgramFolderGeneration();

// The one object of a kind that works on files of the program folder: made on first use, and made
// anew when the program folder has changed since. Used from one thread.
template <typename T> class ProgramFolderObject {
public:
    T& Get() {
        const unsigned now = ProgramFolderGeneration();
        if (!object_ || generation_ != now) {
            object_ = std::make_unique<T>();
            generation_ = now;
        }
        return *object_;
    }

private:
    std::unique_ptr<T> object_;
    unsigned generation_ = 0;
};

} // namespace platform
