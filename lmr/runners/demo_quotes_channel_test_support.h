#pragma once
// Test support of the runners that take quotes from the demo market: the demo's store in the program
// folder, and channel 1 connected to its quotes server (the frame's support).
#include "lmr/frame/demo_quotes_channel_test_support.h"

#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace runners_testing {

// The program folder of such a test: the communication library beside the program, and the demo
// market's store where the program reads it. Use under ASSERT_NO_FATAL_FAILURE.
inline void PlaceDemoStoreBesideRecv() {
    std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
    DemoPrepareStoreFolder();
    ASSERT_TRUE(PlaceDemoStore(SharedDemoModel()));
}

} // namespace runners_testing
