#include "lmr/views/splitter_panes_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitterPanesEntryTest, OnlyFourNumbersMakeAnEntry) {
    const struct {
        const char* value;
        bool read;
        SplitterPanesEntry entry;
    } cases[] = {
        {"-1 230 -1 541", true, {-1, 230, -1, 541}},
        {"0 100 -1 300 ", true, {0, 100, -1, 300}},
        {" 1 2 3 4", true, {1, 2, 3, 4}},
        {"-1 230 -1", false, {}},
        {"-1 230 -1 541 7", false, {}},
        {"-1 230 -1 541x", false, {}},
        {"a b c d", false, {}},
        {"", false, {}},
        {"1 2 3 99999999999", false, {}},
    };
    for (const auto& c : cases) {
        const std::optional<SplitterPanesEntry> entry = ParseSplitterPanesEntry(c.value);
        ASSERT_EQ(entry.has_value(), c.read) << c.value;
        if (!entry)
            continue;
        EXPECT_EQ(entry->hiddenColumn, c.entry.hiddenColumn) << c.value;
        EXPECT_EQ(entry->size0, c.entry.size0) << c.value;
        EXPECT_EQ(entry->hiddenRow, c.entry.hiddenRow) << c.value;
        EXPECT_EQ(entry->size1, c.entry.size1) << c.value;
    }
    EXPECT_EQ(FormatSplitterPanesEntry({-1, 230, -1, 541}), CString("-1 230 -1 541"));
}

} // namespace
