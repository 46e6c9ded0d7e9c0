// The rows and columns a multi-chart command lays out from its option's text.
#include "lmr/views/multi_chart_grid.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct GridCase {
    int command;
    std::optional<const char*> option;
    MultiChartGrid grid;
};

TEST(MultiChartGridTest, CommandsAndOptionTextsGiveTheirGrids) {
    const GridCase cases[] =
        {
            {29856, "", {2, 2, 512}},    // an empty option counts as "2*2"
            {29856, "3", {2, 3, 512}},   // no "*"
            {29856, "1*1", {1, 2, 512}}, // one cell or none: two side by side
            {29856, "0*4", {1, 2, 512}},
            {29856, "-3*4", {1, 2, 512}},
            {29856, "3*3", {3, 3, 512}},
            {29856, "2*3abc", {2, 3, 512}},    // leading digits
            {29856, "1000000*3", {8, 3, 512}}, // no grid holds more than 8 of either
            {29856, "-3*-4", {1, 1, 512}},
            {29856, "99999*99999", {8, 8, 512}}, // a product past 32 bits is no small grid
            {29856, std::nullopt, {3, 3, 512}},
            {29857, std::nullopt, {2, 3, 2048}}, // periods start from two rows
            {29857, "2*4", {2, 4, 2048}},
            {27431, "2*2", {3, 3, 256}}, // the ranking grids never read the option
            {26227, std::nullopt, {3, 3, 256}},
            {30012, "2*2", {3, 3, 0}},
        };
    for (const GridCase& c : cases) {
        const CString text = c.option.has_value() ? CString(*c.option) : CString();
        const MultiChartGrid grid = MultiChartGridFor(c.command, c.option.has_value() ? &text : nullptr);
        EXPECT_EQ(grid.rows, c.grid.rows) << c.command << " " << c.option.value_or("(none)");
        EXPECT_EQ(grid.columns, c.grid.columns) << c.command << " " << c.option.value_or("(none)");
        EXPECT_EQ(grid.kind, c.grid.kind) << c.command;
    }
}

} // namespace
