#include "lmr/grid/grid_table_test_support.h"

#include "lmr/grid/report_title.h"
#include "lmr/settings/schemes.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"

#include <filesystem>
#include <string>

namespace {

// A table that builds the named set's columns, as the quote reports do.
class SetBuildingTable : public CUOGridTable {
public:
    // Names in the order they were built, so a test can see that a refused set built nothing or
    // that a set was built just once.
    std::vector<CString> builtSets;

protected:
    // The columns are added before the base method runs, so that it already finds them.
    void ResetColumnIndexMap(const CString& name) override {
        builtSets.push_back(name);
        for (int id : ReadColumnGroupIds(name))
            AddColumn(static_cast<WORD>(id));
        CUOGridTable::ResetColumnIndexMap(name);
    }
};

class ColumnSetsTest : public GridTableTest {
protected:
    // The order of the sections matters: the first set answers to command 27548, the next to
    // 27549. The last section has no entries and serves as the set without columns.
    void SetUp() override {
        GridTableTest::SetUp();
        platform::testing::WriteTestFile("Setting\\TableColGroup.cfg",
                                         "[五列]\r\na=10047\r\nb=10058\r\nc=10049\r\nd=10050\r\ne=10048\r\n"
                                         "[两列]\r\na=10047\r\nb=10049\r\n[空]\r\n");
        table = std::make_unique<SetBuildingTable>();
    }
    // Valid only while the table put in place by SetUp is still there.
    SetBuildingTable* Sets() { return static_cast<SetBuildingTable*>(Table()); }
    // Starts from a zeroed parameter, so nothing but the market, the flags and the type differs
    // between cases.
    void ListKind(WORD market, int flags, int type = 0) {
        StockLinkParam param{};
        param.code.market = market;
        param.flags = flags;
        param.type = type;
        table->SetTableParam(&param);
    }
    // Keeps the profile strings the table reads and writes, so each test starts with no set stored
    // for a tab.
    StandInApp app;
};

TEST_F(ColumnSetsTest, AReportWithoutAStoredSetTakesOneByWhatItLists) {
    // The pair 0x5220 and 0x5210 covers the exception inside one group: the first counts as an
    // index, the second as foreign futures.
    const struct {
        WORD market;
        int flags;
        int type;
        const char* set;
    } cases[] = {
        {0x1101, 0x100, 0, "自选"},      {0x0000, 0x300, 130, "自选"},   {0x4180, 0x100, 0, "国内期货"},
        {0x0418, 0x100, 0, "国内期货"},  {0x5100, 0x100, 0, "全球指数"}, {0x5220, 0x100, 0, "全球指数"},
        {0x5210, 0x100, 0, "外盘期货"},  {0x5600, 0x100, 0, "黄金市场"}, {0x0640, 0x100, 0, "黄金市场"},
        {0x8100, 0x100, 0, "全球外汇"},  {0x0800, 0x100, 0, "全球外汇"},
    };
    table->SetReportTabName("沪深A股");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ListKind(c.market, c.flags, c.type);
        EXPECT_EQ(CString(c.set), table->GetColumnSetName());
    }
    // A stored set for the tab wins, "缺省" counts as none, and the table's own set wins over both.
    app.WriteProfileString("报表TAB对应的抬头", "沪深A股", "两列");
    EXPECT_EQ(CString("两列"), table->GetColumnSetName());
    // With the stored default counting as none, the market decides again, and the last case of the
    // loop left 0x0800 in the table: hence the foreign exchange set.
    app.WriteProfileString("报表TAB对应的抬头", "沪深A股", "缺省");
    EXPECT_EQ(CString("全球外汇"), table->GetColumnSetName());
    table->SetColumnSetName("五列");
    EXPECT_EQ(CString("五列"), table->GetColumnSetName());
}

TEST_F(ColumnSetsTest, LoadingASetBuildsItsColumnsAndRemembersItForTheTab) {
    // For list kind 0x200 the report title is the name set below, and that title begins the second
    // profile section checked further down.
    ListKind(0x1101, 0x200);
    StockLinkParam param = table->GetTableParam();
    param.SetName("我的板块");
    table->SetTableParam(&param);
    table->SetReportTabName("板块");
    ShowTable();
    // Both refusals have to come before any column is touched, which the empty list of built sets
    // confirms.
    EXPECT_EQ(0, Table()->LoadColumnSet("空")) << "a set without columns";
    EXPECT_EQ(0, Table()->LoadColumnSet("没有"));
    EXPECT_TRUE(Sets()->builtSets.empty());
    ASSERT_EQ(1, Table()->LoadColumnSet("两列"));
    EXPECT_EQ(2, static_cast<int>(Table()->GetColumns().GetSize()));
    EXPECT_EQ(1, Table()->FindColumnIndex(10049));
    EXPECT_EQ(CString("两列"), app.GetProfileString("报表TAB对应的抬头", "板块", ""));
    EXPECT_EQ(CString("两列"), app.GetProfileString("我的板块-报表标签设置", "板块", ""));
    // The column-set commands load the sets by their place in the file.
    Table()->SendMessage(WM_COMMAND, 27548, 0);
    // Five and not seven: the two columns of the earlier set were removed first.
    EXPECT_EQ(5, static_cast<int>(Table()->GetColumns().GetSize()));
    EXPECT_EQ(CString("五列"), app.GetProfileString("报表TAB对应的抬头", "板块", ""));
}

TEST_F(ColumnSetsTest, SetsAreDescribedByTheirFirstThreeCaptionsAndTheMenuMarksTheShownOne) {
    EXPECT_EQ(CString("名称,代码,现价..."), table->DescribeColumnSet("五列"));
    EXPECT_EQ(CString("名称,现价"), table->DescribeColumnSet("两列"));
    EXPECT_EQ(CString(), table->DescribeColumnSet("没有"));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The items must exist beforehand, one for each set in the file, since CheckColumnSetMenu only
    // rewrites texts and marks.
    for (UINT id = 27548; id < 27551; ++id)
        menu.AppendMenu(MF_STRING, id, "");
    table->SetColumnSetName("两列");
    table->CheckColumnSetMenu(&menu);
    CString text;
    menu.GetMenuString(27548, text, MF_BYCOMMAND);
    EXPECT_EQ(CString("五列:名称,代码,现价..."), text);
    EXPECT_EQ(0u, menu.GetMenuState(27548, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_NE(0u, menu.GetMenuState(27549, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(ColumnSetsTest, ALayoutKeepsItsSetAndLoadsItBack) {
    CMemFile file;
    {
        // Only the names are set; no columns are built in this table, so those of the loaded one
        // must come from the set file.
        table->SetColumnSetName("两列");
        table->SetReportTabName("板块");
        // The block ends the storing archive before the file is rewound, as a CArchive buffers its
        // data and writes the rest when it closes.
        CArchive out(&file, CArchive::store);
        table->SerializeLayout(out);
    }
    file.SeekToBegin();
    auto loaded = std::make_unique<SetBuildingTable>();
    CArchive in(&file, CArchive::load);
    loaded->SerializeLayout(in);
    EXPECT_EQ(CString("两列"), loaded->GetColumnSetName());
    EXPECT_EQ(CString("板块"), loaded->GetReportTabName());
    // One entry shows that reading the layout loaded the set, and did so once.
    EXPECT_EQ((std::vector<CString>{"两列"}), loaded->builtSets);
}

TEST_F(ColumnSetsTest, GridLineCommandsLeaveExactlyOneLineStyle) {
    ShowTable();
    // The commands run in turn on one table, so each also has to remove the bits of the one
    // before: 0x2 left standing beside 0x4 would read 0x6.
    const struct {
        UINT command;
        DWORD bits;
    } cases[] = {{27535, 0x2}, {27536, 0x4}, {27537, 0x8}, {27538, 0x4001}};
    for (const auto& c : cases) {
        Table()->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(c.bits, Table()->GetStyleWord() & kGridLineStyleMask) << c.command;
    }
}

TEST_F(ColumnSetsTest, AlignmentCommandsAlignTheColumnLastClicked) {
    ShowTable();
    for (WORD id : {10049, 10050})
        Table()->AddColumn(id);
    Table()->BuildColumnIndexMap();
    const int clicked = Table()->FindColumnIndex(10050);
    auto* other = static_cast<hxTableColume*>(Table()->GetColumn(Table()->FindColumnIndex(10049)));
    // Copied before the commands run, to be compared with the same column's format at the end.
    const UINT otherFormat = *other->GetFormatRef();
    Table()->SetLastHeaderColumn(clicked);
    auto* column = static_cast<hxTableColume*>(Table()->GetColumn(clicked));
    // Centre follows right on purpose of the bits: 1 merely added to 2 would give 3, and left,
    // being 0, shows only if the old bits are cleared.
    for (const auto& [command, alignment] : {std::pair<UINT, UINT>{27540, 2}, {27541, 1}, {27539, 0}}) {
        Table()->SendMessage(WM_COMMAND, command, 0);
        EXPECT_EQ(alignment, *column->GetFormatRef() & 3u) << command;
    }
    EXPECT_EQ(otherFormat, *other->GetFormatRef()) << "the other columns keep theirs";
}

TEST_F(ColumnSetsTest, FittingSpreadsTheFreeCharactersOverTheColumnsThatAskedForWidth) {
    ShowTable(500, 300);
    for (WORD id : {10049, 10050, 10048})
        Table()->AddColumn(id);
    Table()->BuildColumnIndexMap();
    // The same cell FitColumnsToWidth measures, so both count in the same character width.
    const int zero = Table()->GetTextExtent(Table()->GetFixedRowCount(), Table()->GetFixedColumnCount(), "0", nullptr).cx;
    ASSERT_GT(zero, 0);
    // Room for free characters beyond the 11 + 11 + 8 asked: 2 gives one each to the first two,
    // 6 gives each two.
    for (const auto& [free, widths] : std::vector<std::pair<int, std::vector<int>>>{{2, {12, 12, 8}}, {6, {13, 13, 10}}}) {
        SCOPED_TRACE(free);
        // Set anew in each round, because a fit resets the requests to 0. The first two columns
        // gain 3 characters each, which makes 8, 8, 8 into 11, 11, 8.
        for (int i = 0; i < 3; ++i)
            Table()->GetColumns()[i]->wantedWidth = 8;
        // Undoes the sum in FitColumnsToWidth: 30 characters asked, the free ones and the 1.5 held
        // back. The extra pixel makes up for the fraction lost in the cast, which could otherwise
        // cost one free character.
        const int width = static_cast<int>((30 + free + 1.5) * zero) + 1;
        Table()->MoveWindow(0, 0, width, 200);
        Table()->FitColumnsToWidth();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(widths[i], Table()->GetColumns()[i]->GetWidthChars()) << i;
    }
}

TEST_F(ColumnSetsTest, ColumnWidthsAreSetByIdOrIndexFromTheMeasuredCharacters) {
    EXPECT_EQ(0, Table()->SetColumnWidthById(10049, "000", 0, 0)) << "a grid without columns";
    ShowTable(500, 300);
    // 10049 is added twice, so that a search by id has to widen both columns.
    for (WORD id : {10049, 10050, 10049, 10075})
        Table()->AddColumn(id);
    TableUpdateParam update;
    Table()->ApplyTableUpdate(&update);
    const int first = Table()->FindColumnIndex(10049);
    const int change = Table()->FindColumnIndex(10050);
    ASSERT_GE(first, 0);
    const int three = Table()->GetTextExtent(0, first, "000", nullptr).cx;
    // In turn: an id present twice, an id no column has, a valid index, and an index far beyond
    // the columns.
    const struct {
        int idOrIndex;
        int flags;
        int result;
    } cases[] = {{10049, 0, 1}, {10051, 0, -2}, {change, 1, 1}, {99, 1, 1}};
    for (const auto& c : cases) {
        // Every column starts at 5, so one that was wrongly widened, or missed, stands out. After
        // the result -2 all of them must still be 5.
        for (int col = 0; col < Table()->GetColumnCount(); ++col)
            Table()->SetColumnWidth(col, 5);
        EXPECT_EQ(c.result, Table()->SetColumnWidthById(c.idOrIndex, "000", 4, c.flags)) << c.idOrIndex;
        std::vector<int> widths;
        for (int col = 0; col < Table()->GetColumnCount(); ++col)
            widths.push_back(Table()->GetColumnWidth(col));
        std::vector<int> expected(static_cast<size_t>(Table()->GetColumnCount()), 5);
        if (c.result == 1 && c.flags == 0) {
            // Every column of the id.
            for (int col = 0; col < Table()->GetColumnCount(); ++col)
                if (static_cast<hxTableColume*>(Table()->GetColumn(col))->GetColumnId() == 10049)
                    expected[static_cast<size_t>(col)] = three + 4;
        } else if (c.result == 1) {
            // An index beyond the columns means the first.
            expected[static_cast<size_t>(c.idOrIndex < Table()->GetColumnCount() ? c.idOrIndex : 0)] = three + 4;
        }
        EXPECT_EQ(expected, widths) << c.idOrIndex;
    }
}

TEST_F(ColumnSetsTest, FittingGivesTheInformationMarkOneCharacter) {
    ShowTable(500, 300);
    for (WORD id : {10075, 10049})
        Table()->AddColumn(id);
    Table()->BuildColumnIndexMap();
    // The mark asks for as much as its neighbour, so its single character can only come from the
    // override that follows the spreading.
    for (int i = 0; i < 2; ++i)
        Table()->GetColumns()[i]->wantedWidth = 8;
    Table()->FitColumnsToWidth();
    EXPECT_EQ(1, Table()->GetColumns()[Table()->FindColumnIndex(10075)]->GetWidthChars());
    // The neighbour is among the first two columns and so starts from 8 + 3 = 11 before any free
    // characters are added.
    EXPECT_LT(8, Table()->GetColumns()[Table()->FindColumnIndex(10049)]->GetWidthChars());
}

TEST_F(ColumnSetsTest, ReportTitlesByListKind) {
    StockLinkParam param{};
    param.code.market = 0x1140;
    // Kind 0x200 takes its title from the name; the others have an empty name here, and 0x500
    // yields no title at all.
    const struct {
        int flags;
        const char* name;
        const char* title;
    } cases[] = {{0x100, "", "所有指数"}, {0x200, "我的", "我的"}, {0x300, "", "所有指数"},
                 {0x700, "", "条件选股"}, {0xD00, "", "基金周报"}, {0x500, "", ""}};
    for (const auto& c : cases) {
        param.flags = c.flags;
        // The parameter is shared by all cases, so the name must be set each time, or the one from
        // the 0x200 case would carry over.
        param.SetName(c.name);
        EXPECT_EQ(CString(c.title), ReportTitleOf(param)) << c.flags;
    }
}

} // namespace

namespace {

// A table whose title the test chooses, as a tab caption or a block name would give it.
class TitledTable : public CUOGridTable {
public:
    // ExportText asks for the title through this virtual method, so a test can feed it any text.
    CString GetTitle() override { return title; }
    CString title;
};

TEST_F(GridTableTest, ExportedTextIsNamedByTheTitleAsOneFileOfTheExportFolder) {
    // Swapped in before the columns are made and the window is shown, so that both belong to this
    // table.
    table = std::make_unique<TitledTable>();
    MakeColumns({10047, 10058}, 1);
    ShowTable();
    auto* titled = static_cast<TitledTable*>(Table());
    const CString folder = titled->GetExportFolder();
    // The export needs its folder, which may be there already: failing to create it counts only
    // when the reason is another one.
    ASSERT_TRUE(CreateDirectory(folder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    // In the second case the separators go first, leaving ".._.._Setting_ColProperty"; then each
    // ".." shrinks to "_", which makes the four underscores at the front.
    const std::pair<const char*, const char*> cases[] = {
        {"自选股", "自选股"},
        {"..\\..\\Setting\\ColProperty", "____Setting_ColProperty"},
        {"a/b:c*d?e", "a_b_c_d_e"},
        {"x\ty\x01z", "x_y_z"},
        {"...", "_."},
        // The second byte of a two-byte character is no separator.
        {"\xD5\x5C" "表", "\xD5\x5C" "表"},
    };
    for (const auto& [title, file] : cases) {
        titled->title = title;
        EXPECT_NE(0, titled->ExportText()) << title;
        const std::string written = platform::NativePath(std::string(folder) + file + ".TXT");
        EXPECT_TRUE(std::filesystem::exists(written)) << title << " -> " << file;
    }
    // The same title used unchanged as a path must not have produced a file outside the folder.
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(std::string(folder) + "..\\..\\Setting\\ColProperty.TXT")));
}

} // namespace
