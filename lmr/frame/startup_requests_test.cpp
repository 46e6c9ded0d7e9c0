// The requests for newer setting bundles and data files that a session sends after its login.
#include "lmr/frame/startup_requests.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/byte_fields.h"
#include "platform/base/native_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Pins the byte offsets of two request kinds, so moving a field fails here before it reaches a
// server.
TEST(StartupRequestsTest, StampAndBundleRequestsKeepTheirLayouts) {
    const StartupRequest stamp = MakeStampRequest(0x0B01, 9, 20240105);
    ASSERT_EQ(stamp.size(), 28u);
    EXPECT_EQ(ReadField<WORD>(stamp.data(), 0), 0x0B01);
    EXPECT_EQ(stamp[2], 9);
    // The channel sits above the two lowest bits of byte 3, so channel 3 is stored as 3 << 2 = 12.
    EXPECT_EQ(stamp[3], 3 << 2) << "channel 3";
    EXPECT_EQ(ReadField<SHORT>(stamp.data(), 16), 1);
    EXPECT_EQ(ReadField<LONG>(stamp.data(), 20), 20240105);
    EXPECT_EQ(MakeStampRequest(0x0806, 9, 1)[3], 0) << "another type names no channel";

    const StartupRequest bundle = MakeBundleRequest("_selfFace.zip", 4, 77, 28);
    // The name starts at byte 24 and the closing number at 280, which leaves 256 bytes for the
    // name; 280 + 4 gives 284.
    ASSERT_EQ(bundle.size(), 284u);
    EXPECT_EQ(ReadField<WORD>(bundle.data(), 0), 0x0808);
    EXPECT_EQ(ReadField<SHORT>(bundle.data(), 16), 33);
    EXPECT_EQ(ReadField<LONG>(bundle.data(), 20), 77);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bundle.data()) + 24), "_selfFace.zip");
    EXPECT_EQ(ReadField<LONG>(bundle.data(), 280), 28);
}

// Uses a program folder with one bundle, one data file and two stamps, so held and absent files
// show up in the same run.
TEST(StartupRequestsTest, HeldBundlesCarryTheirStampsAndOnlyHeldDataFilesAreAskedFor) {
    UseTestProgramFolder();
    const CString settings = GetUserPath(kUserPathSettings, 0);
    const auto write = [&](const char* name) {
        std::ofstream(platform::NativePath(std::string(settings + name))) << "x";
    };
    write("_selfSplitDir.zip");
    write("default.PWR");
    WriteIniInt("LastUpdated", "_selfSplitDir.zip", 20240101, settings + "Quillmere.ini");
    // This stamp has no zip beside it, unlike the one above.
    WriteIniInt("LastUpdated", "_selfIpAddr.zip", 20240102, settings + "Quillmere.ini");
    const std::vector<StartupRequest> requests = BuildStartupDataRequests(264, 5);
    // Stops the test on a wrong count, because the loop and the checks below index up to
    // requests[6].
    ASSERT_EQ(requests.size(), 7u) << "six bundles and the one data file held";
    std::vector<std::string> names;
    for (size_t i = 0; i < 6; ++i)
        names.emplace_back(reinterpret_cast<const char*>(requests[i].data()) + 24);
    // No bundle fills the settings, the page files, the extension libraries or the trusted pages.
    EXPECT_EQ(names, (std::vector<std::string>{"selfBlock.zip", "_selfSplitDir.zip",
                                               "_selfSplitRestoreDir.zip", "_selfSplitSetting.zip",
                                               "_selfSplitStockPoolDir.zip", "_selfIpAddr.zip"}));
    // Bundle stamps are dates written as one number, year first: 20240101 is sent as the INI holds
    // it.
    EXPECT_EQ(ReadField<LONG>(requests[1].data(), 20), 20240101);
    EXPECT_EQ(ReadField<LONG>(requests[5].data(), 20), 0) << "a stamp without its bundle asks for the whole";
    EXPECT_EQ(ReadField<WORD>(requests[6].data(), 0), 0x0803);
    // The file was written moments ago, so its date is compared with a lower bound instead of a
    // fixed day.
    EXPECT_GT(ReadField<LONG>(requests[6].data(), 20), 20200101) << "the file's date";
    for (const StartupRequest& request : requests)
        EXPECT_EQ(request[3] >> 2, 2) << "the futures server's channel";
}

} // namespace
