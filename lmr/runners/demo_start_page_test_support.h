#pragma once
// Test support of the roads that start the program over the demo market's store: the store in the
// program folder and the page the program opens first, as the start-page choice leaves them.
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/command_runners.h"

namespace runners_testing {

// A road from the page the program opens first, over the demo market's store, with the commands'
// runners the test registers. Each test ends the program, its runners and the settings its start
// read, which otherwise stay the process's.
class StartPageRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void StartOn(const char* page, void (*registerRunners)(CommandRunnerSet& runners)) {
        frame_testing::PrepareDemoStart(page);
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
