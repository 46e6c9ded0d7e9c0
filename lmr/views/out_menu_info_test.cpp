// A menu flattened for an outside caller: its records depth first, each naming its popup's place.
#include "lmr/views/out_menu_info.h"

#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace out_menu_info_test {

// Builds one menu that reaches each branch of the flattening: a plain command, a separator, a
// popup with a greyed and a ticked item, and a disabled command with an overlong text.
class OutMenuInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 101, "甲");
        menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
        sub.CreatePopupMenu();
        sub.AppendMenu(MF_STRING | MF_GRAYED, 201, "丙");
        sub.AppendMenu(MF_STRING | MF_CHECKED, 202, "丁");
        // The popup lands at position 2, so its items are expected to name parent 3.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), "乙");
        menu.AppendMenu(MF_STRING | MF_DISABLED, 102, std::string(70, 'x').c_str());
    }
    void TearDown() override { menu.DestroyMenu(); }
    static std::string Describe(const std::vector<OutMenuInfo>& list) {
        std::string out;
        // strnlen bounds the read, since a text that fills the field has no terminator; four bytes
        // are enough to tell the items apart.
        for (const OutMenuInfo& record : list)
            out += std::string(record.text, strnlen(record.text, sizeof record.text)).substr(0, 4) + " " +
                   std::to_string(record.id) + " " + std::to_string(record.parent) + " " +
                   std::to_string(record.state) + "|";
        return out;
    }
    CMenu menu;
    CMenu sub;
};

TEST_F(OutMenuInfoTest, AFreshRecordNamesNoCommand) {
    const OutMenuInfo fresh;
    EXPECT_EQ(fresh.text[0], 0);
    // The record is packed, so its fields may be unaligned and cannot bind to the references
    // EXPECT_EQ takes; the braces make a copy that can.
    EXPECT_EQ(LONG{fresh.id}, -1);
    EXPECT_EQ(SHORT{fresh.parent}, 0);
    EXPECT_EQ(ULONG{fresh.state}, 0u);
}

TEST_F(OutMenuInfoTest, ThePopupComesBeforeItsItemsWhichNameItsPlace) {
    struct Case {
        BOOL skipDisabled;
        std::string records;
        int count;
    };
    // The last number of a record is the state: 1 greyed, 8 ticked, 2 disabled. Only the disabled
    // 102 disappears in the second case.
    const Case cases[] = {
        {FALSE, "甲 101 0 0|- 0 0 0|乙 -1 -1 0|丙 201 3 1|丁 202 3 8|xxxx 102 0 2|", 6},
        {TRUE, "甲 101 0 0|- 0 0 0|乙 -1 -1 0|丙 201 3 1|丁 202 3 8|", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipDisabled);
        std::vector<OutMenuInfo> list;
        // Starting at 10 shows that the count is added to, not overwritten.
        int count = 10;
        ASSERT_EQ(FlattenMenuToOutMenuInfo(list, count, &menu, 0, c.skipDisabled), 1);
        EXPECT_EQ(Describe(list), c.records) << "a sub-menu keeps its greyed commands";
        EXPECT_EQ(count, 10 + c.count);
    }
}

TEST_F(OutMenuInfoTest, ALongTextFillsTheWholeFieldAndNoMenuGivesNothing) {
    std::vector<OutMenuInfo> list;
    int count = 0;
    FlattenMenuToOutMenuInfo(list, count, &menu, 0, FALSE);
    // Must stop the test on failure, because list[5] is read next.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(std::string(list[5].text, sizeof list[5].text), std::string(64, 'x'));
    EXPECT_EQ(FlattenMenuToOutMenuInfo(list, count, nullptr, 0, FALSE), 0);
    EXPECT_EQ(list.size(), 6u);
}

} // namespace out_menu_info_test
