// main() of every test program: the markets' time zone, the headless display, and a fresh folder
// per test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace platform::testing {
void InstallFolderPerTest();
}

int main(int argc, char** argv) {
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    setenv("LMR_DISPLAY", "headless", 1);
    ::testing::InitGoogleMock(&argc, argv);
    platform::testing::InstallFolderPerTest();
    return RUN_ALL_TESTS();
}
