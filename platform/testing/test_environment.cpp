#include "platform/testing/test_environment.h"

#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::testing {
namespace {

std::string g_root;
// The folder the program started in: a test may change the current folder into its own temporary
// folder, which is removed when the test ends, and later tests (child processes above all) must not
// inherit a deleted current folder.
std::string g_startFolder;

class FolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        char pattern[] = "/tmp/lmr-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        g_root = made ? made : "/tmp";
        std::filesystem::create_directories(g_root + "/program");
        std::filesystem::create_directories(g_root + "/registry");
        SetProgramFolderOverride(g_root + "/program/");
        setenv("LMR_REGISTRY_DIR", (g_root + "/registry").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (g_root + "/runtime").c_str(), 1);
        std::filesystem::create_directories(g_root + "/runtime");
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ec;
        std::filesystem::current_path(g_startFolder, ec);
        if (ec)
            std::filesystem::current_path("/", ec);
        if (g_root.rfind("/tmp/lmr-test-", 0) == 0)
            std::filesystem::remove_all(g_root, ec);
        SetProgramFolderOverride("");
    }
};

} // namespace

void InstallFolderPerTest() {
    std::error_code ec;
    g_startFolder = std::filesystem::current_path(ec).string();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FolderPerTest);
}

std::string TestProgramFolder() {
    return g_root + "/program/";
}
std::string TestRegistryFolder() {
    return g_root + "/registry/";
}
std::string InProgramFolder(const std::string& relative) {
    return TestProgramFolder() + relative;
}

std::string WriteTestFile(const std::string& relative, const std::string& content) {
    std::string path = NativePath(InProgramFolder(relative));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string ReadTestFile(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace platform::testing
