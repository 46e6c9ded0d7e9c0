#pragma once
// Test support of the web services: a fresh program folder whose services answer from one HTTPS peer
// on loopback, its certificate signed by a test authority that the program trusts until the test ends.
#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/resting_state.h"
#include "platform/net/wininet.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

namespace web_service_testing {

class WebServicePeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0); // the settings folder holds the user's own
        platform::SetTrustedCaFile(ca.CaFile());
    }
    void TearDown() override {
        platform::SetTrustedCaFile("");
        platform::BringStatesToRest();
    }

    peers::TestCa ca{platform::testing::TestProgramFolder()};
    peers::HttpPeer peer{peers::HttpPeer::Tls, &ca};
};

} // namespace web_service_testing
