/*
 * Checks the column dictionary: groups of column records that are found by id and kept between
 * runs in Setting/ColProperty.cfg. A test plants lines in that file if it needs them, builds the
 * dictionary, then reads it through GetColProperty, the group maps or an hxTableColume descriptor
 * bound to a record. Planting has to come before the build, because a record takes up its line
 * when it is entered. The current group is shared state that decides which record some ids give,
 * so tests set it before the lookup or descriptor that depends on it. FreeColumnDictionary writes
 * the records back to the file as well as dropping them.
 */
#include "common/config/config_test_support.h"
#include "common/store/column_dictionary_hook.h"
#include "lmr/grid/col_property_file.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/hx_table_colume.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/close_callbacks.h"
#include "lmr/settings/settings_test_support.h"
#include "platform/base/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class ColumnDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        UseBuiltInSettingsOnce();
        // The teardown of the test before writes the file again, so without this removal its
        // captions and widths would enter the next build.
        std::remove(platform::testing::InProgramFolder("Setting/ColProperty.cfg").c_str());
        // A group left current by an earlier test would change what ids 10001-10201 find.
        SetCurrentColGroup("");
    }
    void TearDown() override { FreeColumnDictionary(); }

    // Writes straight to the file, past any record in memory. The key is the decimal id and the
    // value a semicolon list: caption, data mask, data format, column mask and header format come
    // first, the width is seventh.
    static void WriteLine(const char* section, WORD id, const char* value) {
        CString key;
        key.Format("%u", static_cast<unsigned>(id));
        WritePrivateProfileString(section, key, value, ColPropertyFilePath());
    }
    // Reads the file and not the record, so it shows what has really been saved; an id without a
    // line gives an empty string.
    static CString ReadLine(const char* section, WORD id) {
        CString value;
        ReadColPropertyCfg(id, value, section);
        return value;
    }
    // Copies the ids in list order, so later changes to the group don't alter the result. The
    // group has to exist, since its map is used unchecked.
    static std::vector<WORD> IdList(const char* group) {
        const CWordArray& ids = FindColGroupMap(group)->GetIdList();
        return std::vector<WORD>(ids.GetData(), ids.GetData() + ids.GetSize());
    }
};

TEST_F(ColumnDictionaryTest, TheGroupDirectoryFollowsTheGroupsAndNamesTheirFields) {
    // Taken before the build on purpose: the one pointer has to show groups that are entered,
    // replaced and freed later.
    const CMapStringToPtr* directory = GetColGroupDirectory();
    InstallColumnDictionary();
    InitColumnDictionary();
    void* group = nullptr;
    ASSERT_TRUE(directory->Lookup("股本数据", group));
    EXPECT_EQ(group, FindColGroupMap("股本数据"));
    void* record = nullptr;
    // The directory holds untyped pointers, so this cast and the one to CString below work only
    // while the map and the caption stand at the very start of their objects.
    ASSERT_TRUE(static_cast<CMapWordToPtr*>(group)->Lookup(11151, record));
    // The formula library reads a field's name from the start of its record.
    EXPECT_EQ(*static_cast<const CString*>(record), GetColumnCaption(11151));

    CMapWordToPtrEx* replacement = NewColGroupMap();
    // Registering a name already in use has to move the directory entry to the new group, and
    // freeing the group has to take the entry out.
    RegisterColGroup("股本数据", replacement);
    ASSERT_TRUE(directory->Lookup("股本数据", group));
    EXPECT_EQ(group, replacement);
    FreeColGroup("股本数据");
    EXPECT_FALSE(directory->Lookup("股本数据", group));
}

TEST_F(ColumnDictionaryTest, BuildsEveryGroupWithItsKindAndRecords) {
    InstallColumnDictionary();
    InitColumnDictionary();
    struct Case {
        const char* name;
        int kind;
        int records;
    };
    // Name, kind and number of records right after a build. "内部使用" starts with none because its
    // records are made when they are first looked up.
    const Case cases[] = {
        {"股票行情字段", 1, 35},   {"明细表", 1, 46},   {"股票扩展行情", 1, 78}, {"股本数据", 1, 9},
        {"DDE决策系统", 1, 12},    {"level2", 1, 30},   {"财务数据", 1, 28},     {"期货行情", 1, 19},
        {"资讯/EMAIL字段", 4, 23}, {"联动分析", 1, 49}, {"自定义", 3, 200},      {"内部使用", 2, 0},
        {"国内期货", 1, 23},       {"外盘期货", 1, 23}, {"全球指数", 1, 23},     {"黄金市场", 1, 23},
        {"全球外汇", 1, 23},       {"自选", 1, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CMapWordToPtrEx* group = FindColGroupMap(c.name);
        ASSERT_NE(nullptr, group);
        EXPECT_EQ(c.kind, group->GetKind());
        EXPECT_EQ(c.records, group->GetCount());
        // Equal sizes show that the build entered no id twice: the list would hold a repeated id
        // twice, the map once.
        EXPECT_EQ(c.records, group->GetIdList().GetSize());
        EXPECT_TRUE(group->HasOption(kColGroupUsesFile));
        // This option keeps a file line from renaming the group's columns;
        // PropertyFileLinesApplyWhenRecordsAreEntered shows it with id 11600.
        EXPECT_EQ(CString(c.name) == "内部使用", group->HasOption(kColGroupKeepsCaption) != FALSE);
    }
    // GetColGroupName still gives two of these names for 11829 and 11860, but no group stands
    // behind them, so such ids find no record.
    for (const char* missing : {"单笔撤单字段", "累计撤单字段", "买卖队列字段"})
        EXPECT_EQ(nullptr, FindColGroupMap(missing));
    // The order matters as well as the content: the list keeps its own sequence, here 10073 before
    // 10047, and is not sorted by id.
    const std::vector<WORD> marketOrder = IdList("自选");
    EXPECT_EQ((std::vector<WORD>{10073, 10047, 10049, 10057}),
              std::vector<WORD>(marketOrder.begin(), marketOrder.begin() + 4));
    // A second build is refused: the groups stay the same objects.
    const CMapWordToPtrEx* first = FindColGroupMap("明细表");
    InitColumnDictionary();
    EXPECT_EQ(first, FindColGroupMap("明细表"));
}

TEST_F(ColumnDictionaryTest, LooksIdsUpByRangeOrInTheCurrentGroup) {
    BuildColumnDictionary();
    struct Case {
        const char* current;
        WORD id;
        const char* foundIn; // null: nothing found
        const char* caption;
    };
    const Case cases[] = {
        {"", 10000, nullptr, "无"}, // in the range of "股票行情字段", which has no such record
        // 10001-10201 go to the current group; with none, to the group of their range.
        {"", 10047, "股票行情字段", "名称"},
        {"", 10122, "股票扩展行情", "换手率"},
        {"", 10171, "期货行情", "成交量"},
        {"", 10100, nullptr, "无"},
        {"没有的组", 10073, "股票行情字段", "序"},
        {"", 11000, "明细表", "时间"},
        {"", 10202, nullptr, "无"},
        {"", 10227, "股票扩展行情", "散户20&13"},
        {"股票行情字段", 10049, "股票行情字段", "现价"},
        {"股票行情字段", 10201, nullptr, "无"},
        {"国内期货", 10049, "国内期货", "现价"},
        {"国内期货", 10102, nullptr, "无"},
        {"股票扩展行情", 10126, "股票扩展行情", "10126"},
        {"股票扩展行情", 10127, "股票扩展行情", "10127"},
        {"", 11080, "明细表", "11080"},
        {"", 11081, "明细表", "11081"},
        {"", 11757, nullptr, "无"}, // built in "DDE决策系统", which no range names
        {"", 11768, nullptr, "无"},
        {"", 11829, nullptr, "无"},
        {"", 11860, nullptr, "无"},
        {"", 11400, "自定义", "11400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.id);
        SetCurrentColGroup(c.current);
        CZovTableColProperty* record = GetColProperty(c.id);
        // The records are compared by address, because several groups hold a separate record for
        // the same id: 10049 has one in "股票行情字段" and another in "国内期货".
        if (c.foundIn == nullptr)
            EXPECT_EQ(nullptr, record);
        else
            EXPECT_EQ(FindColGroupMap(c.foundIn)->FindColProperty(c.id), record);
        EXPECT_EQ(CString(c.caption), GetColumnCaption(c.id));
    }
    // The group name comes from the id's range alone, whether or not a record or even the group
    // exists. 11860 is the last id of its range, so 11861 gives an empty name.
    EXPECT_EQ(CString("股票行情字段"), GetColGroupName(10000));
    EXPECT_EQ(CString("单笔撤单字段"), GetColGroupName(11829));
    EXPECT_EQ(CString("买卖队列字段"), GetColGroupName(11860));
    EXPECT_EQ(CString(), GetColGroupName(11861));
    // The records are there and the group finds them itself; only the lookup by id alone misses
    // them.
    EXPECT_EQ(12, FindColGroupMap("DDE决策系统")->GetIdList().GetSize());
    EXPECT_NE(nullptr, FindColGroupMap("DDE决策系统")->FindColProperty(11757));
}

TEST_F(ColumnDictionaryTest, InternalIdsGetARecordOnFirstLookupOnly) {
    BuildColumnDictionary();
    // Has to come before GetColProperty, which creates the record; HasColProperty only looks and
    // must leave nothing behind.
    EXPECT_FALSE(HasColProperty(11600));
    CZovTableColProperty* record = GetColProperty(11600);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(12, record->width);
    EXPECT_EQ(CString("11600"), record->caption);
    EXPECT_EQ(CString("内部使用"), record->groupName);
    EXPECT_TRUE(HasColProperty(11600));
    EXPECT_EQ(record, GetColProperty(11600));
    // Ordinary groups create nothing.
    EXPECT_EQ(nullptr, GetColProperty(11099));
    EXPECT_FALSE(HasColProperty(11099));
}

TEST_F(ColumnDictionaryTest, BuiltInExceptionsAndStyleBits) {
    BuildColumnDictionary();
    SetCurrentColGroup("股票行情字段");
    EXPECT_EQ(0x27, GetColProperty(10047)->dataFormat);
    EXPECT_EQ(0x26, GetColProperty(10049)->dataFormat);
    EXPECT_EQ(0x75, GetColProperty(10049)->dataMask);
    EXPECT_EQ(2, GetColProperty(10077)->colorId);
    SetCurrentColGroup("自选");
    EXPECT_EQ(0x27, GetColProperty(10058)->dataFormat);
    // The same id may differ by group: 10077 has colour 2 in "股票行情字段" and none of its own, -1,
    // here.
    EXPECT_EQ(-1, GetColProperty(10077)->colorId);
    // The ids from here on lie outside 10001-10201, so the current group "自选" plays no part in
    // finding them.
    const CZovTableColProperty* wide = GetColProperty(11068);
    EXPECT_EQ(0x27, wide->dataFormat);
    EXPECT_EQ(0, wide->headerFormat);
    EXPECT_EQ(25, wide->width);
    EXPECT_EQ(0x24, GetColProperty(11080)->dataFormat);
    EXPECT_EQ(0x175, GetColProperty(11324)->columnMask);
    EXPECT_EQ(0x26, GetColProperty(11324)->headerFormat);

    // These bits are what a descriptor adds to the base mask 0x75 when it resolves a record. For
    // 10057, 0x75 | 0xC00 | 0x20000 gives the 0x20C75 expected in
    // FirstDescriptorResolvesTheRecordsMasks.
    struct Bits {
        WORD id;
        DWORD style;
        DWORD sort;
    };
    for (const Bits& b :
         {Bits{10047, 0x100, 0x10000}, Bits{10049, 0x400, 0x20000}, Bits{10050, 0x600, 0x20000},
          Bits{10057, 0xC00, 0x20000}, Bits{11007, 0xC00, 0x20000}, Bits{10146, 0x10000000, 0x20000},
          Bits{10216, 0x18000000, 0x20000}, Bits{11068, 0x100, 0x2000000}, Bits{11060, 0x100, 0x10000},
          Bits{11066, 0x400, 0x20000}}) {
        SCOPED_TRACE(b.id);
        EXPECT_EQ(b.style, GetColumnStyleBits(b.id));
        EXPECT_EQ(b.sort, GetColumnSortBits(b.id));
    }
}

TEST_F(ColumnDictionaryTest, TwoLevelHeadersLinkTheirChildren) {
    BuildColumnDictionary();
    CMapWordToPtrEx* extended = FindColGroupMap("股票扩展行情");
    const CZovTableColProperty* holdings = extended->FindColProperty(10227);
    EXPECT_EQ(10, holdings->children.GetSize());
    EXPECT_EQ(extended->FindColProperty(10226), holdings->children[0]);
    // The length counts bytes and a Chinese character takes two, so 11 characters make 22. For a
    // linked parent groupName holds the spanning caption and no longer the name of its group.
    EXPECT_EQ(11, CString(holdings->groupName).GetLength() / 2);
    EXPECT_EQ(CString("主力买卖"), extended->FindColProperty(10215)->groupName);
    EXPECT_EQ(CString("股票扩展行情"), extended->FindColProperty(10212)->groupName);

    SetCurrentColGroup("股票扩展行情");
    CZovTableColProperty* parent = GetColProperty(10129);
    // Linking a parent a second time must not append its children again, and the -1 in the list
    // adds no child.
    LinkColChildren("飘红天数", 10129, {10128, -1});
    EXPECT_EQ(2, parent->children.GetSize()); // the build linked it once already
    EXPECT_EQ(CString("飘红天数"), parent->groupName);
    CZovTableColProperty* lone = GetColProperty(10125);
    // Neither 10202 nor 11099 has a record, so nothing is linked, and groupName keeps the group's
    // name instead of taking the caption.
    LinkColChildren("无子列", 10125, {10202, 11099, 0});
    EXPECT_EQ(0, lone->children.GetSize());
    EXPECT_EQ(CString("股票扩展行情"), lone->groupName);
}

TEST_F(ColumnDictionaryTest, FirstDescriptorResolvesTheRecordsMasks) {
    BuildColumnDictionary();
    SetCurrentColGroup("股票行情字段");
    CZovTableColProperty* record = GetColProperty(10057);
    // -1 means not resolved yet. The first descriptor made for the column computes the value and
    // stores it in the record, where it outlives that descriptor.
    EXPECT_EQ(-1, record->columnMask);
    {
        hxTableColume first(10057);
        EXPECT_EQ(0x20C75, record->columnMask);
        EXPECT_EQ(0x15, record->headerFormat);
        // No flags means that the descriptor owns neither mask nor format and reads both from the
        // record. That is why the header format changed below reaches the second descriptor.
        EXPECT_EQ(0u, first.ownFlags);
        EXPECT_EQ(CString("涨幅%"), first.text);
        EXPECT_EQ(&first, first.data);
        EXPECT_EQ(8, first.GetWidthChars());
    }
    record->headerFormat = 0x25;
    hxTableColume second(10057);
    EXPECT_EQ(0x20C75u, second.GetMask());
    EXPECT_EQ(0x25u, second.GetFormat());
    EXPECT_EQ(GetPublicData()->m_colors[127].colour, second.GetForeground());
    EXPECT_EQ(GetPublicData()->m_colors[4].colour, second.GetBackground());
    // Colours are read from the public data at each call, not copied into the descriptor. The old
    // value is put back because later tests share these settings.
    const COLORREF saved = GetPublicData()->m_colors[127].colour;
    GetPublicData()->m_colors[127].colour = RGB(1, 2, 3);
    EXPECT_EQ(RGB(1, 2, 3), second.GetForeground());
    GetPublicData()->m_colors[127].colour = saved;

    // An id without a record leaves nothing to point at, so the descriptor owns its mask and
    // format and falls back to the caption "无" and a width of 7.
    hxTableColume orphan(10202);
    EXPECT_EQ(hxTableColume::kOwnsMask | hxTableColume::kOwnsFormat, orphan.ownFlags);
    EXPECT_EQ(0x175u | 0x20000u, orphan.GetMask());
    EXPECT_EQ(0x15u, orphan.GetFormat());
    EXPECT_EQ(CString("无"), orphan.text);
    EXPECT_EQ(7, orphan.GetWidthChars());
    EXPECT_EQ(0x26u, *orphan.GetFormatRef());
}

TEST_F(ColumnDictionaryTest, DataFormatChangeIsSeenByEveryTableOfTheGroup) {
    BuildColumnDictionary();
    SetCurrentColGroup("国内期货");
    hxTableColume one(10049);
    hxTableColume other(10049);
    // True sets the data format and false the header format. Both go into the shared record, so
    // the other descriptor sees them without being told.
    one.SetFormat(0x24, true);
    EXPECT_EQ(0x24u, *other.GetDataFormatRef());
    one.SetFormat(0x05, false);
    EXPECT_EQ(0x05u, other.GetFormat());
    SetCurrentColGroup("自选");
    // "自选" has its own record for 10049, which the change made in "国内期货" must not touch.
    EXPECT_EQ(0x26u, *hxTableColume(10049).GetDataFormatRef());
}

TEST_F(ColumnDictionaryTest, RemovedColumnStaysReadableWhileShown) {
    BuildColumnDictionary();
    hxTableColume shown(11324);
    // Puts a line in the file first, so that the removal can be seen to delete it there too.
    WriteColPropertyCfg(11324);
    EXPECT_FALSE(ReadLine("自定义", 11324).IsEmpty());
    RemoveColProperty(11324);
    EXPECT_EQ(nullptr, GetColProperty(11324));
    EXPECT_TRUE(ReadLine("自定义", 11324).IsEmpty());
    // Removal takes away the record and the line but leaves the id in the list, so code walking
    // the list must expect ids without a record.
    EXPECT_EQ(11324, IdList("自定义").front());
    // The open table still reads its column through the descriptor's pointers.
    EXPECT_EQ(0x175u, shown.GetMask());
    EXPECT_EQ(0x26u, shown.GetFormat());
    EXPECT_EQ(CString("11324"), shown.GetCaption2());
    EXPECT_EQ(8, shown.GetWidthChars());
    // A record replaced in its group stays readable too.
    CMapWordToPtrEx* custom = FindColGroupMap("自定义");
    hxTableColume replacedShown(11325);
    // The descriptor made before keeps the old record with width 8, while new lookups get this one
    // with width 9.
    custom->AddColProperty(11325, new CZovTableColProperty(11325, -1, -1, -1, -1, -1, 9), "自定义");
    EXPECT_EQ(9, GetColProperty(11325)->width);
    EXPECT_EQ(8, replacedShown.GetWidthChars());
    const std::vector<WORD> ids = IdList("自定义");
    // Every add appends to the list, even for an id already there, so 11325 now stands in it
    // twice.
    EXPECT_EQ(2, std::count(ids.begin(), ids.end(), 11325));
}

TEST_F(ColumnDictionaryTest, PropertyFileLinesApplyWhenRecordsAreEntered) {
    // All lines are planted before the build. The one for 11600 is applied later still, when
    // GetColProperty first creates that record in the loop below.
    WriteLine("自定义", 11324, "我的列;117;38;373;38;-1;10");
    WriteLine("内部使用", 11600, "内部;117;38;373;38;-1;10");
    WriteLine("自定义", 11325, ";117;38;373;38;-1;10");        // six fields: ignored
    WriteLine("自定义", 11326, "八个;117;39;373;38;-1;11;99"); // the eighth is ignored
    WriteLine("自定义", 11327, "宽;abc;38;373;38;-1;200");     // hand-edited values keep the built-in ones
    WriteLine("自定义", 11328, "负;117;38;373;38;-1;-3");
    WriteLine("明细表", 11080, "不读;1;1;1;1;1;1");
    BuildColumnDictionary();
    struct Case {
        WORD id;
        const char* caption;
        int dataMask;
        int dataFormat;
        int width;
        int savedWidth;
    };
    // A width outside the allowed range, 200 or -3, is dropped for the built-in 8 and not cut to
    // the nearest limit. savedWidth stays 0 where no line was applied, as for 11325 with its six
    // fields and for 11080, whose group takes no lines from the file.
    const Case cases[] = {
        {11324, "我的列", 117, 38, 10, 10}, {11600, "11600", 117, 38, 10, 10},
        {11325, "11325", 0x75, 0x26, 8, 0}, {11326, "八个", 117, 39, 11, 11},
        {11327, "宽", 0x75, 38, 8, 8},      {11328, "负", 117, 38, 8, 8},
        {11080, "11080", 0x75, 0x24, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CZovTableColProperty* record = GetColProperty(c.id);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(CString(c.caption), record->caption);
        EXPECT_EQ(c.dataMask, record->dataMask);
        EXPECT_EQ(c.dataFormat, record->dataFormat);
        EXPECT_EQ(c.width, record->width);
        EXPECT_EQ(c.savedWidth, record->savedWidth);
    }
    EXPECT_EQ(373, GetColProperty(11324)->columnMask);
}

TEST_F(ColumnDictionaryTest, ShutdownWritesEveryGroupAndARestartReadsItBack) {
    BuildColumnDictionary();
    SetCurrentColGroup("股票行情字段");
    { hxTableColume resolve(10049); }
    GetColProperty(11324)->caption = "自定一";
    // The program's close runs the callbacks the dictionary registered at start-up.
    AddCloseCallback(ColumnDictionaryCloser());
    RunCloseCallbacks();
    RemoveCloseCallback(ColumnDictionaryCloser());
    EXPECT_FALSE(FindAnyColGroup());
    // The descriptor above resolved this record, so real values are saved: 132213 is 0x75 | 0x400
    // | 0x20000, and 21 is 0x15. The two lines below belong to records no descriptor touched, so
    // their masks are saved as -1.
    EXPECT_EQ(CString("现价;117;38;132213;21;-1;8"), ReadLine("股票行情字段", 10049));
    EXPECT_EQ(CString("名称;117;39;-1;-1;-1;8"), ReadLine("国内期货", 10047));
    EXPECT_EQ(CString("11080;117;36;-1;-1;-1;8"), ReadLine("明细表", 11080));
    BuildColumnDictionary();
    // The mask now comes from the file, with no descriptor made since the rebuild.
    EXPECT_EQ(132213, GetColProperty(10049)->columnMask);
    EXPECT_EQ(CString("自定一"), GetColProperty(11324)->caption);
    // Asks the group directly, because GetColProperty would create the record.
    EXPECT_EQ(nullptr, FindColGroupMap("内部使用")->FindColProperty(11600));
}

TEST_F(ColumnDictionaryTest, ShutdownKeepsTheLinesOfColumnsItDoesNotKnow) {
    // One line belongs to a known column, one to an id without a record; the section below belongs
    // to no group. Shutdown has to leave all three as they are.
    WriteLine("股票行情字段", 10049, "旧;1;1;1;1;1;1");
    WriteLine("股票行情字段", 19999, "别人的;1;2;3;4;5;6");
    WritePrivateProfileString("另一节", "a", "b", ColPropertyFilePath());
    BuildColumnDictionary();
    SetCurrentColGroup("股票行情字段");
    GetColProperty(10047)->caption = "名字";
    SetCurrentColGroup("");
    FreeColumnDictionary();
    EXPECT_EQ(CString("别人的;1;2;3;4;5;6"), ReadLine("股票行情字段", 19999));
    EXPECT_EQ(CString("旧;1;1;1;1;1;1"), ReadLine("股票行情字段", 10049)) << "read back at the start";
    EXPECT_EQ(CString("名字;117;39;-1;-1;-1;8"), ReadLine("股票行情字段", 10047));
    char value[8] = {};
    GetPrivateProfileString("另一节", "a", "", value, sizeof(value), ColPropertyFilePath());
    EXPECT_STREQ("b", value);
    // The section's keys stay in their order: the known line in place, the others after.
    char keys[8192] = {};
    // A null key makes the call return the names of all keys in the section, each ended by a zero
    // byte.
    GetPrivateProfileString("股票行情字段", nullptr, "", keys, sizeof(keys), ColPropertyFilePath());
    EXPECT_STREQ("10049", keys);
    // "10049" and its zero take six bytes, so the second name starts at offset 6.
    EXPECT_STREQ("19999", keys + 6);
}

TEST_F(ColumnDictionaryTest, SavedWidthGoesToTheGroupAtOnce) {
    BuildColumnDictionary();
    SetCurrentColGroup("国内期货");
    hxTableColume price(10049);
    // Writes the line at once, without waiting for shutdown, into the group that was current. The
    // record's width changes too, but savedWidth stays 0.
    price.SetWidthChars(12);
    EXPECT_EQ(CString("现价;117;38;132213;21;-1;12"), ReadLine("国内期货", 10049));
    EXPECT_EQ(12, GetColProperty(10049)->width);
    EXPECT_EQ(0, GetColProperty(10049)->savedWidth);
    // A width that is too large is cut to 127 here, unlike one read from the file, which is
    // dropped.
    price.SaveColProperty(500);
    EXPECT_EQ(127, price.GetWidthChars());
    // A two-level parent's width lands in its own group, not under its spanning caption.
    hxTableColume parent(10227);
    parent.SaveColProperty(10);
    EXPECT_FALSE(ReadLine("股票扩展行情", 10227).IsEmpty());
    EXPECT_TRUE(
        ReadLine(FindColGroupMap("股票扩展行情")->FindColProperty(10227)->groupName, 10227).IsEmpty());
}

TEST_F(ColumnDictionaryTest, GridAsksTheDictionaryForWidths) {
    InstallColumnDictionary();
    InitColumnDictionary();
    EXPECT_EQ(25, ColumnWidthChars(11068));
    // A column without a record has width 0 here, whereas a descriptor for the same id answers 7.
    EXPECT_EQ(0, ColumnWidthChars(10202));
}

} // namespace
