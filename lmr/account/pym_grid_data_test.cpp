#include "lmr/account/pym_grid_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(const CStringArray& array) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        out.emplace_back(array[i]);
    return out;
}

TEST(PymGridDataTest, FieldsAreCutAtEachSeparatorAndTheLastOneAddsNothing) {
    struct Case {
        const char* text;
        const char* separator;
        int count;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a|b", "|", 2, {"a", "b"}},
        {"a||b|", "|", 3, {"a", "", "b"}},
        {"|", "|", 1, {""}},
        {"ab", "|", 1, {"ab"}},
        {"a\r\n\r\nb\r\n", "\r\n", 3, {"a", "", "b"}},
        {"a\nb", "\r\n", 1, {"a\nb"}},
        {"", "|", 0, {"kept"}},
        {"a", "", 0, {"kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CStringArray pieces;
        pieces.Add("kept");
        EXPECT_EQ(c.count, CPymGridData::SplitFields(c.text, pieces, c.separator));
        EXPECT_EQ(c.pieces, Pieces(pieces));
    }
}

TEST(PymGridDataTest, FindNoCaseComparesWithoutLetterCaseFromTheStart) {
    CPYMStringArray names;
    for (const char* name : {"l_rank_no", "VC_名称", "x"})
        names.Add(name);
    struct Case {
        const char* text;
        INT_PTR start;
        INT_PTR found;
    };
    for (const Case& c : {Case{"L_RANK_NO", 0, 0}, Case{"vc_名称", 0, 1}, Case{"l_rank_no", 1, -1},
                          Case{"x", 3, -1}, Case{"x", -1, -1}, Case{"", 0, -1}, Case{"y", 0, -1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.found, names.FindNoCase(c.text, c.start));
    }
}

TEST(PymGridDataTest, ResizeMakesEmptyCellsAndARowOutsideTheGridIsRefused) {
    CPymGridData grid;
    EXPECT_EQ(1, grid.Resize(3, 2));
    EXPECT_EQ(2, grid.GetSize());
    EXPECT_EQ(3, grid.GetRow(1).GetSize());
    EXPECT_THROW(grid.GetRow(2), std::invalid_argument);
    EXPECT_EQ(0, grid.Resize(0, 2));
    EXPECT_EQ(0, grid.GetSize());
}

} // namespace
