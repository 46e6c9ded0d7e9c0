/*
 * Feeds sample texts to the one shared table in turn, so each case also shows that nothing of the
 * previous one remains.
 */
#include "common/config/report_info_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ReportInfoTableTest, EachAnswerReplacesTheTableByItsLines) {
    const struct {
        std::string text;
        std::vector<CString> lines;
    } cases[] = {
        {"600000,公告\r\n000001,年报", {"600000,公告", "000001,年报"}},
        {"600000,公告\r\n", {"600000,公告"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"only\nline", {"only\nline"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceReportInfoTable(c.text.data(), static_cast<int>(c.text.size())),
                  static_cast<int>(c.lines.size()))
            << c.text;
        EXPECT_EQ(GetReportInfoTable(), c.lines) << c.text;
    }
    // The null text counts as empty whatever length comes with it; the 5 is not used.
    EXPECT_EQ(ReplaceReportInfoTable(nullptr, 5), 0);
}

} // namespace
