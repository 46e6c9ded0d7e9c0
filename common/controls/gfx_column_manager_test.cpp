#include "common/controls/gfx_column_manager.h"

#include "common/config/ini_file.h"
#include "common/controls/gfx_list_test_support.h"

namespace {

class GfxColumnManagerTest : public GfxListTest {
protected:
    CGfxColumnManager& Manager() { return *list.GetColumnManager(); }
    CString File() { return Manager().FilePath(); }
    const char* Section() const { return "GfxLists\\测试列表"; }
    CString Stored(const char* key) { return ReadIniText(Section(), key, "(none)", File()); }
    void Store(const char* key, const char* value) { WriteIniString(Section(), key, value, File()); }
    void Rebuild() {
        list.DestroyWindow();
        Build(list);
    }
};

TEST_F(GfxColumnManagerTest, RegistrationGivesThePlaceholderAndTheCallersColumns) {
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.GetColumnWidth(0), 0);
    EXPECT_EQ(list.GetColumnWidth(2), 80);
    EXPECT_TRUE(File().Right(23) == "\\Setting\\Gfx-Column.ini") << File();
    EXPECT_EQ(_access(File(), 0), -1) << "registration alone writes nothing";
}

TEST_F(GfxColumnManagerTest, SaveWritesTheShownListThenEveryDefinitionAndLoadReadsThemBack) {
    list.SetColumnWidth(3, 140);
    int from = 3, to = 1;
    ASSERT_TRUE(list.MoveColumn(from, to));
    CStringArray keys;
    ReadIniKeyNames(Section(), keys, File());
    ASSERT_GE(keys.GetSize(), 6 + 4 * 8);
    const char* expected[] = {"NumDef",          "DefColId 0",     "DefColId 1",      "DefColId 2",
                              "DefColId 3",      "DefNum",         "ColDef_id_0",     "ColDef_align_0",
                              "ColDef_width_0",  "ColDef_image_0", "ColDef_dwdata_0", "ColDef_text_0",
                              "ColDef_textdt_0", "ColDef_descr_0"};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_STREQ(keys[static_cast<int>(i)], expected[i]) << i;
    EXPECT_STREQ(Stored("DefColId 1"), "3");
    EXPECT_STREQ(Stored("ColDef_width_3"), "140");
    EXPECT_STREQ(Stored("ColDef_text_3"), "说明");
    Rebuild();
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(list.GetColumnWidth(1), 140);
}

TEST_F(GfxColumnManagerTest, StoredSectionsAreCheckedBeforeUse) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        std::vector<int> shown;
        const char* captionOfId3;
    };
    const Case cases[] = {
        {"NumDef 0 changes nothing", {{"NumDef", "0"}, {"DefColId 0", "3"}}, {0, 1, 2, 3}, "说明"},
        {"negative, unknown and repeated ids are dropped",
         {{"NumDef", "5"},
          {"DefColId 0", "0"},
          {"DefColId 1", "-2"},
          {"DefColId 2", "3"},
          {"DefColId 3", "3"},
          {"DefColId 4", "99"},
          {"DefNum", "5"},
          {"ColDef_id_3", "3"}},
         {0, 3},
         ""},
        {"a huge count reads no more than the catalogue",
         {{"NumDef", "2000000000"}, {"DefColId 0", "2"}, {"DefColId 4", "1"}, {"DefNum", "2000000000"}},
         {2},
         "说明"},
        {"all ids missing leaves no column", {{"NumDef", "2"}}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().ClearStored();
        for (const auto& [key, value] : c.keys)
            Store(key, value);
        Rebuild();
        EXPECT_EQ(ShownIds(), c.shown);
        if (c.captionOfId3) {
            EXPECT_STREQ(Manager().Column(3).text, c.captionOfId3)
                << "a missing text key empties the caption";
        }
    }
}

TEST_F(GfxColumnManagerTest, StoredCaptionsAreCutAtACharacterBoundary) {
    Store("NumDef", "1");
    Store("DefColId 0", "3");
    Store("DefNum", "1");
    Store("ColDef_id_3", "3");
    std::string caption = "ab";
    for (int i = 0; i < 200; ++i)
        caption += "说";
    Store("ColDef_text_3", caption.c_str());
    Rebuild();
    const CString& text = Manager().Column(3).text;
    EXPECT_EQ(text.GetLength(), 254) << "the character that would end at byte 256 is left out";
    EXPECT_EQ(std::string(text), caption.substr(0, 254));
}

TEST_F(GfxColumnManagerTest, KeysLeftFromALongerStateStayAndClearStoredDeletesTheSection) {
    Manager().SaveColumns(kListName);
    const int shorter[] = {0, 2};
    Manager().SetShownColumns(2, shorter);
    Manager().SaveColumns(kListName);
    EXPECT_STREQ(Stored("NumDef"), "2");
    EXPECT_STREQ(Stored("DefColId 3"), "3") << "left from the longer state";
    Rebuild();
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 2}));
    Manager().ClearStored();
    EXPECT_STREQ(Stored("NumDef"), "(none)");
    Rebuild();
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(Manager().SetShownColumns(0, shorter));
    EXPECT_TRUE(Manager().Shown().empty());
}

TEST_F(GfxColumnManagerTest, AnUnnamedListNeverTouchesTheFile) {
    CGfxListCtrl unnamed;
    Build(unnamed, "");
    int from = 2, to = 1;
    EXPECT_TRUE(unnamed.MoveColumn(from, to));
    unnamed.GetColumnManager()->SaveCurrent(unnamed);
    EXPECT_EQ(_access(File(), 0), -1);
    unnamed.DestroyWindow();
}

TEST_F(GfxColumnManagerTest, ACopyCarriesEveryDefinitionAndTheShownList) {
    CGfxColumnManager copy(Manager());
    copy.Column(1).text = "改";
    EXPECT_EQ(copy.Shown(), Manager().Shown());
    EXPECT_STREQ(Manager().Column(1).text, "数量");
    Manager().SwapDefinitions(copy);
    EXPECT_STREQ(Manager().Column(1).text, "改");
}

} // namespace
