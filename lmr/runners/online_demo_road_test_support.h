#pragma once
// Test support of the roads taken online: the program as it ships connects at its start to the demo
// market's quotes server, through the communication library.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/marvane_app.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace runners_testing {

class OnlineDemoProgramRoadTest : public DemoProgramRoadTest {
protected:
    void BeforeStart() override {
        std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
        ASSERT_TRUE(quotes.Listening());
        ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
        services.Fill(CUOChildFrame::SharedServicesStarter, &StartConnection);
        SetAutoConnectFlag(TRUE);
    }
    void TearDown() override {
        Stop();
        SetAutoConnectFlag(FALSE);
        DemoProgramRoadTest::TearDown();
    }

    DemoQuoteServer quotes{SharedDemoModel()};
};

} // namespace runners_testing
