#include <gtest/gtest.h>

#include "lmr/info/editor/editor_test_support.h"
#include "platform/base/text_conversion.h"

#include <functional>

namespace {
using editor_testing::EditorDocument;
using cHtmlTable = CHtmlEditorTypes::cHtmlTable;
using cHtmlTableCell = CHtmlEditorTypes::cHtmlTableCell;

struct TableCase {
    const char* name;
    std::string rows; // the table's rows
    std::function<bool(cHtmlTable&)> change;
    bool result;
    std::string after; // the body afterwards
    const char* message = nullptr;
};

cHtmlTableCell Cell(cHtmlTable& table, int row, int index) {
    return table.GetRow(row).GetCell(index);
}

std::string TableHtml(const std::string& rows) {
    return "<TABLE>" + rows + "</TABLE>";
}

const char kNewCell[] = "<TD><P>&nbsp;</P></TD>";
const char kSpanned[] = "Cells which span over multiple rows are NOT supported !";

const TableCase kTableCases[] = {
    {"a cell behind a span of two is at column 2", "<TR><TD colspan=2>a</TD><TD>b</TD></TR>",
     [](cHtmlTable& t) { return Cell(t, 0, 1).GetColumn() == 2 && t.GetColumnCount() == 3; }, true,
     TableHtml("<TR><TD colspan=2>a</TD><TD>b</TD></TR>")},
    {"a column inside a span widens it", "<TR><TD colspan=3>a</TD><TD>b</TD></TR>",
     [](cHtmlTable& t) { return t.GetRow(0).InsertColumn(1).GetNode() == Cell(t, 0, 0).GetNode(); }, true,
     TableHtml("<TR><TD colspan=4>a</TD><TD>b</TD></TR>")},
    {"a column at a cell's start comes before it", "<TR><TD colspan=3>a</TD><TD>b</TD></TR>",
     [](cHtmlTable& t) { return t.GetRow(0).InsertColumn(3).IsValid(); }, true,
     TableHtml(std::string("<TR><TD colspan=3>a</TD>") + kNewCell + "<TD>b</TD></TR>")},
    {"a column beyond the row is appended", "<TR><TD>a</TD></TR>",
     [](cHtmlTable& t) { return t.GetRow(0).InsertColumn(5).IsValid(); }, true,
     TableHtml(std::string("<TR><TD>a</TD>") + kNewCell + "</TR>")},
    {"deleting the only column removes the table", "<TR><TD>a</TD></TR><TR><TD>b</TD></TR>",
     [](cHtmlTable& t) { return t.DeleteColumn(0); }, true, ""},
    {"deleting the last row removes the table", "<TR><TD>a</TD></TR>",
     [](cHtmlTable& t) { return t.DeleteRow(0); }, true, ""},
    {"the last cell of a row has nothing to merge with", "<TR><TD>a</TD><TD>b</TD></TR>",
     [](cHtmlTable& t) { return Cell(t, 0, 1).MergeRight(); }, false,
     TableHtml("<TR><TD>a</TD><TD>b</TD></TR>")},
    {"merged cells join their texts and spans, and a column left inside spans goes",
     "<TR><TD><P>a&nbsp;</P></TD><TD><P>&nbsp;b</P></TD></TR><TR><TD colspan=2>c</TD></TR>",
     [](cHtmlTable& t) { return Cell(t, 0, 0).MergeRight(); }, true,
     TableHtml("<TR><TD colspan=1><P>a&nbsp;b</P></TD></TR><TR><TD colspan=1>c</TD></TR>")},
    {"splitting a span of three leaves one and two", "<TR><TD colspan=3>a</TD></TR>",
     [](cHtmlTable& t) {
         Cell(t, 0, 0).SplitCell();
         return true;
     },
     true, TableHtml("<TR><TD colspan=1>a</TD><TD colspan=2><P>&nbsp;</P></TD></TR>")},
    {"splitting a single cell widens its column in the other rows",
     "<TR><TD>a</TD></TR><TR><TD>b</TD></TR><TR><TD>c</TD></TR>",
     [](cHtmlTable& t) {
         Cell(t, 1, 0).SplitCell();
         return true;
     },
     true,
     TableHtml(std::string("<TR><TD colspan=2>a</TD></TR><TR><TD>b</TD>") + kNewCell +
               "</TR><TR><TD colspan=2>c</TD></TR>")},
    {"a row span refuses the grid: nothing is merged away",
     "<TR><TD rowspan=2>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR>",
     [](cHtmlTable& t) { return t.DeleteRow(1); }, true, TableHtml("<TR><TD rowspan=2>a</TD><TD>b</TD></TR>"),
     kSpanned},
    {"an irregular table refuses the grid",
     "<TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR><TR><TD>d</TD><TD>e</TD></TR>",
     [](cHtmlTable& t) { return t.DeleteRow(2); }, true,
     TableHtml("<TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR>"),
     "All rows must contain the same amount of columns!"},
    {"a new first row gets as many new cells as the table has columns", "<TR><TD colspan=4>a</TD></TR>",
     [](cHtmlTable& t) { return t.InsertRow(0, -1).GetCellCount() == 4; }, true,
     TableHtml(std::string("<TR>") + kNewCell + kNewCell + kNewCell + kNewCell +
               "</TR><TR><TD colspan=4>a</TD></TR>")},
    {"an unknown rules kind is refused", "<TR><TD>a</TD></TR>",
     [](cHtmlTable& t) { return t.SetRules(1) && !t.SetRules(5) && t.GetRules() == 1; }, true,
     "<TABLE rules=rows><TR><TD>a</TD></TR></TABLE>"},
    {"spans read as HTML reads them",
     "<TR><TD colspan=x>a</TD><TD colspan=5000>b</TD><TD colspan=0>c</TD></TR>",
     [](cHtmlTable& t) {
         return Cell(t, 0, 0).GetColSpan() == 1 && Cell(t, 0, 1).GetColSpan() == 1000 &&
                Cell(t, 0, 2).GetColSpan() == 1;
     },
     true, TableHtml("<TR><TD colspan=x>a</TD><TD colspan=5000>b</TD><TD colspan=0>c</TD></TR>")},
    {"a grid wider than a thousand columns is refused without a word",
     "<TR><TD colspan=1000>a</TD><TD>b</TD></TR>",
     [](cHtmlTable& t) {
         int rows = 0;
         int columns = 0;
         std::unique_ptr<int[]> grid;
         return t.BuildGrid(rows, columns, grid);
     },
     false, TableHtml("<TR><TD colspan=1000>a</TD><TD>b</TD></TR>")},
};

class HtmlTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(HtmlTableTest, TheTableChangesAsTheGridSays) {
    const TableCase& c = GetParam();
    EditorDocument editor;
    editor.Load("<html><body>" + TableHtml(c.rows) + "</body></html>");
    platform::testing::ModalAnswers answers;
    cHtmlTable table(editor.First(u"TABLE"));
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(c.change(table), c.result);
    EXPECT_EQ(editor.engine->InnerHtml(editor.engine->First(u"BODY")), platform::Utf8ToUtf16(c.after));
    if (c.message == nullptr) {
        EXPECT_TRUE(answers.Requests().empty());
    } else {
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests().front().text, c.message);
        EXPECT_EQ(answers.Requests().front().caption, "Error");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlTableTest, ::testing::ValuesIn(kTableCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(HtmlTableGridTest, TheGridHoldsEachCellsSpanAtItsStart) {
    EditorDocument editor;
    editor.Load(
        "<html><body><table><tr><td colspan=2>a</td><td>b</td></tr><tr><td>c</td><td>d</td><td>e</td></tr>"
        "</table></body></html>");
    cHtmlTable table(editor.First(u"TABLE"));
    int rows = 0;
    int columns = 0;
    std::unique_ptr<int[]> grid;
    ASSERT_TRUE(table.BuildGrid(rows, columns, grid));
    ASSERT_EQ(rows, 2);
    ASSERT_EQ(columns, 3);
    EXPECT_EQ(std::vector<int>(grid.get(), grid.get() + 6), (std::vector<int>{2, 0, 1, 1, 1, 1}));
    EXPECT_STREQ(table.GetBorder(), "0");
    EXPECT_STREQ(table.GetCellSpacing(), "2");
    EXPECT_STREQ(table.GetCellPadding(), "1");
    table.SetBorderColor("#abcdef");
    EXPECT_STREQ(table.GetBorderColor(), "#ABCDEF");
}

} // namespace
