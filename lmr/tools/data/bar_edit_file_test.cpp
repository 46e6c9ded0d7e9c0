// The checks a bar file passes before the bar editor loads it, the writing that never leaves a
// half-written file, and the server's data type of each pane period.
#include "lmr/tools/data/bar_edit_file.h"

#include "common/store/bar_file.h"
#include "common/store/local_data_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fills the price and amount fields from close, so two bars with the same date still differ in
// their bytes when their closes differ.
StockDay Bar(DWORD date, LONG close) {
    return StockDay{date, close, close, close, close, close * 10, static_cast<DWORD>(close), 0, 0, 0};
}

// Lays the bars out as ParseBarFile expects them in a file; the tests also use it to compare whole
// records. An empty vector gives no bytes.
std::vector<BYTE> Bytes(const std::vector<StockDay>& bars) {
    const auto* first = reinterpret_cast<const BYTE*>(bars.data());
    return std::vector<BYTE>(first, first + bars.size() * sizeof(StockDay));
}

// 2024-03-05 10:30 in the minute form.
constexpr DWORD kMinute = 3403051030u;

// The refused cases break one rule at a time: length, order, repeated stamp, calendar day, hour,
// minute or period. The day 20240105 read as a minute stamp has the year 0 + 1990 and the month
// and day 2024, so month 20 refuses it although its time, 01:05, would pass. The week pane is
// refused because it has no bar file of its own.
TEST(BarEditFileTest, AFileIsTakenOnlyWholeAscendingAndDatedForThePeriod) {
    const struct {
        const char* what;
        int period;
        std::vector<StockDay> bars;
        size_t cut; // bytes taken off the end
        BarFileCheck check;
    } cases[] = {
        {"day bars", kEditDay, {Bar(20240104, 1), Bar(20240105, 2)}, 0, BarFileCheck::Bars},
        {"nothing", kEditDay, {}, 0, BarFileCheck::Empty},
        {"a part bar", kEditDay, {Bar(20240104, 1), Bar(20240105, 2)}, 20, BarFileCheck::BadFormat},
        {"not ascending", kEditDay, {Bar(20240105, 1), Bar(20240104, 2)}, 0, BarFileCheck::BadFormat},
        {"the same day twice", kEditDay, {Bar(20240105, 1), Bar(20240105, 2)}, 0, BarFileCheck::BadFormat},
        {"no such day", kEditDay, {Bar(20240230, 1)}, 0, BarFileCheck::BadFormat},
        {"a minute stamp on days", kEditDay, {Bar(kMinute, 1)}, 0, BarFileCheck::BadFormat},
        {"five-minute bars", kEditMinute5, {Bar(kMinute, 1), Bar(kMinute + 5, 2)}, 0, BarFileCheck::Bars},
        {"a day on minutes", kEditMinute1, {Bar(20240105, 1)}, 0, BarFileCheck::BadFormat},
        {"minute 60", kEditMinute1, {Bar(3403051060u, 1)}, 0, BarFileCheck::BadFormat},
        {"hour 24", kEditMinute1, {Bar(3403052400u, 1)}, 0, BarFileCheck::BadFormat},
        {"a week pane", kEditWeek, {Bar(20240105, 1)}, 0, BarFileCheck::BadFormat},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = Bytes(c.bars);
        // Taking 20 bytes off two bars leaves a length that is no whole number of bars.
        bytes.resize(bytes.size() - c.cut);
        std::vector<StockDay> read;
        EXPECT_EQ(c.check, ParseBarFile(bytes.data(), bytes.size(), c.period, &read)) << c.what;
        // The output is compared for accepted files alone, as a refused file leaves read empty.
        if (c.check == BarFileCheck::Bars) {
            EXPECT_EQ(Bytes(c.bars), Bytes(read)) << c.what;
        }
    }
}

// Replaces a one-bar file with two bars, then makes two attempts fail and reads the file again to
// see that the two bars are still there.
TEST(BarEditFileTest, AFileIsReplacedWholeOrLeftAsItWas) {
    const CString path =
        CString(platform::WindowsPathFromNative(platform::testing::TestProgramFolder()).c_str()) + "600000";
    const std::vector<StockDay> before = {Bar(20240104, 1)};
    ASSERT_TRUE(WriteBarFile(path, before.data(), 1));
    const std::vector<StockDay> after = {Bar(20240104, 3), Bar(20240105, 4)};
    EXPECT_TRUE(ReplaceBarFile(path, after.data(), 2));
    std::vector<StockDay> read;
    ASSERT_TRUE(ReadBarFile(path, read));
    EXPECT_EQ(Bytes(after), Bytes(read));
    // The temporary file has to be gone after a success, because it was moved over the target and
    // not copied.
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(std::string(path + ".tmp"))));

    // The path runs through "600000", which is a file and not a folder, so nothing can be created
    // below it.
    EXPECT_FALSE(ReplaceBarFile(path + "\\missing-folder\\x", after.data(), 2)) << "a failed write is told";
    // Null bars with a count of 2 fail before the move, so the good file at the path is not
    // replaced.
    EXPECT_FALSE(ReplaceBarFile(path, nullptr, 2));
    ASSERT_TRUE(ReadBarFile(path, read));
    EXPECT_EQ(Bytes(after), Bytes(read)) << "a refused write leaves the file";
}

// The data types are written as plain numbers, so a changed period constant fails here. Fifteen
// minutes, for example, are asked for as type 48, the five-minute bars, times 3.
TEST(BarEditFileTest, EachPanePeriodNamesTheServersDataTypeAndMultiplier) {
    const struct {
        int period;
        bool known;
        DWORD dataType;
        WORD multiplier;
    } cases[] = {
        {kEditMinute1, true, 192, 0},    {kEditMinute5, true, 48, 0},
        {kEditMinute15, true, 48, 3},    {kEditMinute30, true, 48, 6},
        {kEditMinute60, true, 48, 12},   {kEditDay, true, 16, 0},
        {kEditWeek, true, 16, 7},        {kEditMonth, true, 16, 30},
        {kEditMultiPeriod, false, 0, 0}, {0, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Both start at 0 for each case, so the two unknown periods also show that a false result
        // leaves the outputs as they were.
        DWORD dataType = 0;
        WORD multiplier = 0;
        EXPECT_EQ(c.known, ModifyDataTypeOf(c.period, &dataType, &multiplier)) << c.period;
        EXPECT_EQ(c.dataType, dataType) << c.period;
        EXPECT_EQ(c.multiplier, multiplier) << c.period;
    }
}

} // namespace
