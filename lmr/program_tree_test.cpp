// The assembled program tree, as `make run` builds it: the five deliverables, each where the program
// loads or starts it from, and nothing of the tour's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool IsElfFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    file.read(magic, sizeof magic);
    return file && std::string(magic, 4) == "\x7f"
                                            "ELF";
}

TEST(ProgramTreeTest, TheTreeHoldsTheFiveDeliverablesWhereTheProgramLooksForThem) {
    const fs::path tree = LMR_DIST;
    struct Deliverable {
        const char* path;
        bool program;
    } deliverables[] = {
        {"lmr", true},
        // Loaded by file name from the program folder.
        {"Formix.so", false},
        {"Recv.so", false},
        // The simulated-trading program in its own folder.
        {"Rorovozi/Rorovozi", true},
        // The screen-annotation program in the folder of outside programs.
        {"ExternExeProgram/Inkpane/Inkpane", true},
    };
    for (const Deliverable& deliverable : deliverables) {
        const fs::path path = tree / deliverable.path;
        EXPECT_TRUE(IsElfFile(path)) << path;
        if (deliverable.program) {
            EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << path;
        }
    }
    // Each program finds its own files beside it.
    EXPECT_TRUE(fs::is_regular_file(tree / "ExternExeProgram/Inkpane/inkpane_hilfe.html"));
    EXPECT_TRUE(fs::is_directory(tree / "Rorovozi/Setting"));
}

TEST(ProgramTreeTest, TheTourLibraryStaysOutOfTheTree) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(LMR_DIST))
        EXPECT_NE(entry.path().filename(), "Tour.so") << entry.path();
}

} // namespace
