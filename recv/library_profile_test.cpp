#include "recv/library_profile.h"

#include "recv/uo_communication.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The library keeps the file it was told for the rest of the process: put the settings folder's
// file back for the next test.
class LibraryProfileTest : public ::testing::Test {
protected:
    void TearDown() override { SetProfileFileName(initial.c_str()); }
    const std::string initial = static_cast<LPCSTR>(LibraryProfileFile());
};

TEST_F(LibraryProfileTest, SettingsFileUntilTheHostNamesAnother) {
    EXPECT_NE(initial.find("Communication.ini"), std::string::npos);
    EXPECT_EQ(SetProfileFileName(nullptr), 0);
    EXPECT_EQ(SetProfileFileName(""), 0);
    EXPECT_EQ(std::string(LibraryProfileFile()), initial);

    EXPECT_EQ(SetProfileFileName("/tmp/Host/Comm.ini"), 1);
    EXPECT_EQ(std::string(LibraryProfileFile()), "/tmp/Host/Comm.ini");
    // The same file in other letters is no change.
    EXPECT_EQ(SetProfileFileName("/TMP/host/COMM.INI"), 0);
    EXPECT_EQ(std::string(LibraryProfileFile()), "/tmp/Host/Comm.ini");
}

TEST_F(LibraryProfileTest, CommInitAlwaysAnswersOne) {
    CUOCommunication* manager = GetThreadCommunication();
    EXPECT_EQ(manager->CommInit(nullptr, nullptr), 1);
    EXPECT_EQ(manager->CommInit("/tmp/Other.ini", nullptr), 1);
    EXPECT_EQ(std::string(LibraryProfileFile()), "/tmp/Other.ini");
}

} // namespace
