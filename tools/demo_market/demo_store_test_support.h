#pragma once
// Test support: a test program folder with the pinyin table the store writer needs, the demo store
// placed in it, and the store's process-wide tables forgotten after each test.
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/base/program_folder.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_store_stamp.h"
#include "tools/demo_market/demo_store_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

// Readies the program folder for the store writer.
inline void DemoPrepareStoreFolder() {
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    std::filesystem::copy_file(LMR_RUNTIME_DIR "/Setting/pyjc.dat",
                               platform::testing::InProgramFolder("Setting/pyjc.dat"));
    ResetUserPathCaches();
    ResetDataFolders();
}

namespace demo_store_testing {

// A folder of the test program's own, removed when the process ends.
struct ProcessFolder {
    std::string path;
    ~ProcessFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The model's store, written once per process in a program folder of its own (the store is the
// model's alone, as its stamp says); empty when it could not be written.
inline std::string StoreTemplate(const DemoModel& model) {
    static std::map<std::string, ProcessFolder> written;
    const std::string stamp = DemoStoreStamp(model);
    auto found = written.find(stamp);
    if (found != written.end())
        return found->second.path;
    char pattern[] = "/tmp/lmr-demo-store-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return {};
    ProcessFolder& folder = written[stamp];
    folder.path = std::string(pattern) + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder.path + "Setting", ec);
    std::filesystem::copy_file(LMR_RUNTIME_DIR "/Setting/pyjc.dat", folder.path + "Setting/pyjc.dat", ec);
    platform::SetProgramFolderOverride(folder.path);
    ResetUserPathCaches();
    ResetDataFolders();
    const bool stored = !ec && WriteDemoStore(model);
    ReleaseDemoStore();
    platform::SetProgramFolderOverride(platform::testing::TestProgramFolder());
    ResetUserPathCaches();
    ResetDataFolders();
    if (!stored) {
        written.erase(stamp);
        return {};
    }
    return folder.path;
}

} // namespace demo_store_testing

// The model's store in the test's program folder, opened as an offline start opens the store an
// earlier run wrote. Writing the store takes seconds under the sanitizers, so a test program writes
// each model's store once and every test gets a copy. False when the markets are missing.
inline bool PlaceDemoStore(const DemoModel& model) {
    const std::string source = demo_store_testing::StoreTemplate(model);
    std::error_code ec;
    std::filesystem::copy(
        source, platform::testing::TestProgramFolder(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    if (source.empty() || ec)
        return false;
    ResetUserPathCaches();
    ResetDataFolders();
    return OpenDemoStore(model);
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
