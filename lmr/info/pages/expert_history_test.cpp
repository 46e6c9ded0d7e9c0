/*
 * Writes small ini files into a test program folder and checks what the loader makes of them: the
 * entry format, the placeholder answer, the day filter and the empty results.
 */
#include "lmr/info/pages/expert_history.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

namespace {

class ExpertHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    // Returns the path that the settings lookup gives, so SetUp must have switched the program
    // folder first.
    CString Write(const std::string& text) {
        platform::testing::WriteTestFile("Setting\\ExportOnline.dat", text);
        return GetUserPath(kUserPathSettings, 0) + kExpertHistoryFile;
    }
};

TEST_F(ExpertHistoryTest, TheDayFilterShowsTheFilesDayOnly) {
    // The second question has an empty value, so its entry must show the placeholder.
    const CString file = Write("[Setting]\nDate=20261218\n"
                               "[Data]\n"
                               "张三 问: (600000)能否持有=李四 答: 可以持有 (9:5)\n"
                               "王五 问: 大盘如何=\n");
    const CString entries = "张三 问: (600000)能否持有\r\n李四 答: 可以持有 (9:5)\r\n\r\n"
                            "王五 问: 大盘如何\r\n答:未回答\r\n\r\n";
    struct Case {
        LONG filter;
        CString shown;
    };
    // One day off, 20261217 against 20261218, must give an empty string.
    for (const Case& c : {Case{-1, entries}, Case{20261218, entries}, Case{20261217, CString()}})
        EXPECT_EQ(ExpertHistoryFor(file, c.filter), c.shown) << c.filter;
    EXPECT_EQ(LoadExpertHistory(file).date, 20261218);
}

TEST_F(ExpertHistoryTest, AFileWithoutEntriesOrWithoutAFileShowsNothing) {
    EXPECT_EQ(ExpertHistoryFor(Write("[Setting]\nDate=20261218\n[Data]\n"), -1), CString());
    EXPECT_EQ(ExpertHistoryFor(GetUserPath(kUserPathSettings, 0) + "没有.dat", -1), CString());
    EXPECT_EQ(LoadExpertHistory(GetUserPath(kUserPathSettings, 0) + "没有.dat").date, 0);
}

} // namespace
