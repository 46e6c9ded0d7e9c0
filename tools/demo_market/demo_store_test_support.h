#pragma once
// Test support: a test program folder with the pinyin table the store writer needs, and the
// store's process-wide tables forgotten after each test.
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_store_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

// Readies the program folder for the store writer.
inline void DemoPrepareStoreFolder() {
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    std::filesystem::copy_file(LMR_RUNTIME_DIR "/Setting/pyjc.dat",
                               platform::testing::InProgramFolder("Setting/pyjc.dat"));
    ResetUserPathCaches();
    ResetDataFolders();
}

// Forgets the store's tables of the process.
inline void DemoForgetStore() {
    ReleaseDemoStore();
}

class DemoStoreTestBase : public ::testing::Test {
protected:
    void SetUp() override { DemoPrepareStoreFolder(); }
    void TearDown() override {
        Forget();
        ResetUserPathCaches();
        ResetDataFolders();
    }
    static void Forget() { DemoForgetStore(); }
};
