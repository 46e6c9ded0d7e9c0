#pragma once
// Test support of the roads that start the program over the demo market's store: the store in the
// program folder and the page the program opens first, as the start-page choice leaves them.
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/command_runners.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace runners_testing {

// The page the next start of the program opens first ("技术分析", "LEVEL2走势" …).
inline void ChooseStartPage(const char* page) {
    WriteIniString("启动首页", "定制页面", page, GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
}

// The demo market's store written into the program folder, and the program to open on page.
inline void PrepareDemoStart(const char* page) {
    frame_testing::GenerateDemoStore();
    ChooseStartPage(page);
}

// A road from the page the program opens first, over the demo market's store, with the commands'
// runners the test registers. Each test ends the program, its runners and the settings its start
// read, which otherwise stay the process's.
class StartPageRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void StartOn(const char* page, void (*registerRunners)(CommandRunnerSet& runners)) {
        PrepareDemoStart(page);
        registerRunners(runners);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override {
        Stop();
        runners.Clear();
        ProgramRoadTest::TearDown();
        ResetPublicData();
    }

    CommandRunnerSet runners;
};

} // namespace runners_testing
