#pragma once
// Test support of this folder: the demo market's local store, written into the test's program
// folder by the demo market's own program, as the program finds it on an offline start.
#include "lmr/frame/start_page_test_support.h"

#include "common/config/config_test_support.h"
#include "platform/base/processes.h"
#include "platform/base/sync.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace frame_testing {

using platform::testing::InProgramFolder;

// Writing years of bars takes a while on a loaded machine.
inline constexpr DWORD kDemoStoreWaitMs = 300000;

// Copies the demo market's program into the program folder and lets it write its store there.
inline void GenerateDemoStore() {
    std::filesystem::copy_file(DEMO_MARKET_PATH, InProgramFolder("demo_market"),
                               std::filesystem::copy_options::skip_existing);
    std::string commandLine = "demo_market --generate-only --seed 7 --date 20261216";
    STARTUPINFO startup{};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcess(InProgramFolder("demo_market").c_str(), commandLine.data(), nullptr, nullptr,
                              FALSE, 0, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, kDemoStoreWaitMs), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    ASSERT_EQ(code, 0u);
}

// The demo market's store written into the program folder, and the program to open on page.
inline void PrepareDemoStart(const char* page) {
    GenerateDemoStore();
    ChooseStartPage(page);
}

} // namespace frame_testing
