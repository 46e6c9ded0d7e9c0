#pragma once
// The test's program folder as the program ships it, for the tests of this folder's own program (its
// build names the runtime folder and the formula library).
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/config/config_test_support.h"
#include "platform/testing/test_environment.h"

#include <filesystem>

namespace frame_testing {

// The test's program folder set up as the program ships: its settings, its layouts, the formula
// library with the formulas written at build time, and the folder the program runs in.
inline void UseShippedProgramFolder() {
    namespace fs = std::filesystem;
    using platform::testing::InProgramFolder;
    fs::create_directories(platform::testing::TestProgramFolder() + "run");
    UseTestProgramFolder();
    CUOChildFrame::ResetOncePerProcess();
    shipped_files_testing::CopyShippedFolder("Setting");
    shipped_files_testing::CopyShippedFolder("SelfDir");
    fs::copy(LMR_SHIPPED_FORMULAS_DIR, InProgramFolder("Setting"),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    fs::copy_file(FORMIX_MODULE_PATH, InProgramFolder("Formix.so"));
}

} // namespace frame_testing
