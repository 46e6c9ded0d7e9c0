#pragma once
// The files a fresh install carries, for the tests whose windows read their pictures, skins and
// settings from the program folder (the test program's build names the runtime folder).
#include "platform/testing/test_environment.h"

#include <filesystem>
#include <string>

namespace shipped_files_testing {

// A folder of the runtime tree copied whole into the test's program folder, over any file of the
// same name the test put there first.
inline void CopyShippedFolder(const std::string& folder) {
    std::filesystem::copy(
        std::string(LMR_RUNTIME_DIR) + "/" + folder, platform::testing::InProgramFolder(folder),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

} // namespace shipped_files_testing
