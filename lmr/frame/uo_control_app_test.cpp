// The application base keeps the ex-rights choice across starts.
#include "lmr/frame/uo_control_app.h"

#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

namespace {

class ExRightsModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        profile = GetUserPath(kUserPathSettings, 0) + CUOControlApp::kProfileFileName;
    }
    void TearDown() override {
        GetPublicData()->ClearOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
        platform::BringStatesToRest();
    }
    CString profile;
};

TEST_F(ExRightsModeTest, TheChoiceWrittenAtExitIsTheOneTheNextStartRestores) {
    const struct {
        int stored;
        bool automatic, backward;
        int written;
    } cases[] = {{-1, true, false, -1}, {1, true, true, 1}, {0, false, false, 0}, {5, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteIniInt("system", "除权设置", c.stored, profile);
        {
            CUOControlApp app;
            ASSERT_TRUE(app.InitInstance());
            EXPECT_EQ(GetPublicData()->TestOptionBits(kAutoExRightsOption, 0) != 0, c.automatic);
            EXPECT_EQ(GetPublicData()->TestOptionBits(kBackwardExRightsOption, 0) != 0, c.backward);
            app.ExitInstance();
        }
        EXPECT_EQ(ReadIniIntDefault("system", "除权设置", 99, profile), c.written);
    }
}

} // namespace
