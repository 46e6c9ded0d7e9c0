// main() of every test program: the markets' time zone, the headless display, and a fresh folder
// per test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace platform::testing {
void InstallFolderPerTest();
}

// Fontconfig keeps its configuration for the life of the process; every program that draws text
// would otherwise end with a leak report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    setenv("LMR_DISPLAY", "headless", 1);
    ::testing::InitGoogleMock(&argc, argv);
    platform::testing::InstallFolderPerTest();
    return RUN_ALL_TESTS();
}
