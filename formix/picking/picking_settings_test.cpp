/*
 * Checks the picking settings and the result block files against real files in the test program
 * folder. The settings test writes raw profile text, reads it back through ReadPickingSettings and
 * compares the outcome; the block tests cover which names are accepted and the exact bytes
 * written.
 */
#include "formix/picking/pick_result_blocks.h"
#include "formix/picking/picking_settings.h"

#include "common/config/config_test_support.h"
#include "common/stock/stock_user_info.h"

#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// SetUp switches to the test folder before a test touches the profile, and TearDown frees the
// entries that reading left in the shared list.
class PickingSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    void TearDown() override { FreeStockAreas(range); }
    // A null value removes the key, which is how a case stands for a profile without that entry.
    void Write(const char* key, const char* value) {
        WritePrivateProfileString(kPickingSection, key, value, PickingProfilePath());
    }
    StockAreaList range;
};

TEST_F(PickingSettingsTest, ReadsTheRangeDatesAndOptionsTheRangeDialogWrote) {
    struct Case {
        const char* what;
        const char* dates;
        const char* areas;
        LONG start;
        LONG end;
        const char* names;
    } cases[] = {
        {"both dates", "20260105;20260210", "77,自选股;4609,深证Ａ股;", 20260105, 20260210,
         "自选股,深证Ａ股"},
        {"one date", "20260210", "4353;77,自选股;", 0, 0, "自选股"},
        {"nothing", nullptr, nullptr, 0, 0, "上证Ａ股,深证Ａ股"},
        {"only nameless entries", "", "4353;4609;", 0, 0, "上证Ａ股,深证Ａ股"},
    };
    for (const Case& c : cases) {
        Write("时间", c.dates);
        Write("股票范围", c.areas);
        // Reading appends, so entries left from the previous case would show up in the names and
        // keep the default markets from being added.
        FreeStockAreas(range);
        const PickingSettings settings = ReadPickingSettings(range);
        EXPECT_EQ(settings.startDate, c.start) << c.what;
        EXPECT_EQ(settings.endDate, c.end) << c.what;
        EXPECT_EQ(JoinAreaNames(range), c.names) << c.what;
        // No case writes the options or the intervals, so the struct defaults have to come back.
        EXPECT_EQ(settings.options, 64) << c.what;
        EXPECT_EQ(settings.pickInterval, 60000) << c.what;
    }
    FreeStockAreas(range);
    Write("股票范围", nullptr);
    ReadPickingSettings(range);
    ASSERT_EQ(range.GetSize(), 2);
    // The default markets in their order: 0x1101 is 4353 and 0x1201 is 4609.
    EXPECT_EQ(range[0]->code, 4353);
    EXPECT_EQ(range[1]->code, 4609);
}

TEST_F(PickingSettingsTest, OnlyPlainNamesMakeASecondBlockFile) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"强势股", true},   {"", false},     {"..", false},        {"a\\b", false},
        {"a/b", false},     {"c:x", false},  {"tab\there", false}, {"数据", true},
        {"\xca\x5c", true}, {"\xca", false}, {"x..y", false},
    };
    // Pins the length limit from both sides: 65 bytes are refused, and the 64 left by substr(1)
    // are accepted.
    std::string longName(65, 'a');
    EXPECT_FALSE(IsPlainBlockName(longName.c_str()));
    EXPECT_TRUE(IsPlainBlockName(longName.substr(1).c_str()));
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainBlockName(c.name), c.plain) << c.name;
}

TEST_F(PickingSettingsTest, BlockFilesHold888AndTheCodesInOrder) {
    StockUserInfo a;
    StockUserInfo b;
    a.code.market = 0x1101;
    std::memcpy(a.code.code, "600001", 6);
    b.code.market = 0x1201;
    std::memcpy(b.code.code, "000002", 6);
    CArray<StockUserInfo*, StockUserInfo*> picked;
    // b goes in before a, so the files must keep the order of adding; sorting by market would put
    // a first.
    picked.Add(&b);
    picked.Add(&a);
    const CString folder = GetAppPath();
    EXPECT_EQ(WritePickResultBlocks(folder, "强势股", picked), 2);
    EXPECT_EQ(WritePickResultBlocks(folder, "..\\up", picked), 1);

    // The expected file is the four bytes of the int 888 followed by 8 bytes for each code, 4 + 8
    // + 8 = 20 in all.
    int mark = 888;
    const std::string expected = std::string(reinterpret_cast<char*>(&mark), 4) +
                                 std::string(reinterpret_cast<char*>(&b.code), 8) +
                                 std::string(reinterpret_cast<char*>(&a.code), 8);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath((folder + "条件选股.blk").GetString())),
              expected);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath((folder + "强势股.blk").GetString())),
              expected);
    EXPECT_EQ(
        platform::testing::ReadTestFile(platform::NativePath((GetAppPath() + "..\\up.blk").GetString())), "");
}

} // namespace
