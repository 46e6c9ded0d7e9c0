/*
 * Packs the calendar for 15 March 2024, unpacks it with the program's own ExtractZipArchive and
 * looks for its lines, so archive and text are checked together.
 */
#include "tools/demo_market/demo_holiday.h"

#include "common/config/zov_zip_api.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DemoHolidayTest, TheCalendarClosesForeignExchangeOnTheTradeDate) {
    const std::string archive = platform::testing::WriteTestFile("holiday.zip", DemoHolidayArchive(20240315));
    const std::string folder = platform::testing::InProgramFolder("out");
    ASSERT_NE(0, ExtractZipArchive(archive.c_str(), folder.c_str()));
    const std::string ini = platform::testing::ReadTestFile(folder + "/holiday.ini");
    // The last text is only a key's start: the date followed by the digit 1.
    for (const char* line :
         {"[ffff8100-2024]\r\n03=15\r\n", "ffff8100=外汇市场\r\n", "个数=1\r\n", "2024.03.151="})
        EXPECT_NE(std::string::npos, ini.find(line)) << line;
}

} // namespace
