#include "lmr/settings/favorite_groups.h"

#include "common/config/config_test_support.h"
#include "lmr/settings/settings_test_support.h"
#include "platform/controls/combo_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Group {
    std::string name;
    std::vector<std::string> items;
    // Compares the name and then the items in order, which lets EXPECT_EQ check whole lists at
    // once.
    bool operator==(const Group&) const = default;
};

// Copies the texts out, so that groups are compared by content and not by the addresses of their
// records.
std::vector<Group> Plain(const std::vector<ZovWizardData*>& groups) {
    std::vector<Group> out;
    for (const ZovWizardData* g : groups) {
        Group plain{static_cast<LPCSTR>(g->name), {}};
        for (int i = 0; i < g->formulas.GetSize(); ++i)
            plain.items.emplace_back(static_cast<LPCSTR>(g->formulas[i]));
        out.push_back(plain);
    }
    return out;
}

// The record belongs to the caller; the tests put it in a list and free it with the list.
ZovWizardData* Make(const char* name, std::initializer_list<const char*> items) {
    auto* g = new ZovWizardData;
    g->name = name;
    for (const char* item : items)
        g->formulas.Add(item);
    return g;
}

class FavoriteGroupsTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        // The application is made after the base has set up and dropped before the base tears
        // down. Held by pointer, it can also be removed in the middle of a test.
        app = std::make_unique<StandInApp>();
    }
    void TearDown() override {
        app.reset();
        SettingsFolderTest::TearDown();
    }
    std::unique_ptr<StandInApp> app;
};

TEST(FavoriteGroupsTextTest, StoredTextsReadAsGroupsWithTheirItems) {
    struct Case {
        const char* text;
        std::vector<Group> groups;
    } cases[] = {
        {"VOL;MACD", {{"VOL", {}}, {"MACD", {}}}},
        {";;A,x,,y;", {{"A", {"x", "y"}}}},
        {"KLINE,MA,BOLL;VOL", {{"KLINE", {"MA", "BOLL"}}, {"VOL", {}}}},
        {"", {}},
        {";,;", {}},
    };
    for (const Case& c : cases) {
        std::vector<ZovWizardData*> groups;
        EXPECT_EQ(ParseFavoriteGroups(c.text, &groups), static_cast<int>(c.groups.size())) << c.text;
        EXPECT_EQ(Plain(groups), c.groups) << c.text;
        FreeWizardList(&groups);
    }
}

TEST(FavoriteGroupsTextTest, GroupsWriteNamesThenItemsAndANamelessLastGroupLeavesTheSemicolon) {
    std::vector<ZovWizardData*> two{Make("A", {"x", "y"}), Make("B", {})};
    EXPECT_EQ(std::string(FavoriteGroupsText(two)), "A,x,y;B");
    // The nameless group is left out together with its item z. B is now at index 1 of 3 and no
    // longer last, so its ";" is written.
    two.push_back(Make("", {"z"}));
    EXPECT_EQ(std::string(FavoriteGroupsText(two)), "A,x,y;B;");
    FreeWizardList(&two);
}

TEST_F(FavoriteGroupsTest, CombinationsAreListedInFileOrderAndReadBack) {
    std::vector<ZovWizardData*> groups{Make("KLINE", {"MA"}), Make("VOL", {})};
    EXPECT_EQ(SaveFavoriteGroups("短线", groups), 1);
    EXPECT_EQ(SaveFavoriteGroups("", groups), 0);
    // Also empties the list, which is used again below: loading appends and returns the list's
    // size, so a leftover record would change the expected 2 and 0.
    FreeWizardList(&groups);
    SaveFavoriteEntry("长线", "MACD;KDJ");

    CStringArray names;
    ASSERT_EQ(LoadFavoriteEntries(names), 2);
    EXPECT_EQ(std::string(names[0]), "短线");
    EXPECT_EQ(std::string(names[1]), "长线");

    ASSERT_EQ(LoadFavoriteGroups("短线", &groups), 2);
    EXPECT_EQ(Plain(groups), (std::vector<Group>{{"KLINE", {"MA"}}, {"VOL", {}}}));
    FreeWizardList(&groups);
    EXPECT_EQ(LoadFavoriteGroups("没有", &groups), 0);
}

TEST_F(FavoriteGroupsTest, WithoutCombinationsNothingIsListedAndTheComboStaysAsItIs) {
    CWnd parent;
    parent.CreateEx(0, nullptr, "favourites", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr);
    CComboBox combo;
    combo.Create(CBS_DROPDOWNLIST | WS_CHILD, RECT{0, 0, 100, 100}, &parent, 100);
    combo.AddString("旧的");
    // Nothing has been saved yet, so the old item must survive this call.
    FillFavoriteCombo(&combo);
    EXPECT_EQ(combo.GetCount(), 1);
    SaveFavoriteEntry("短线", "VOL");
    SaveFavoriteEntry("长线", "MACD");
    FillFavoriteCombo(&combo);
    // Two and not three: the old item was cleared before the names were added.
    ASSERT_EQ(combo.GetCount(), 2);
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(std::string(first), "短线");
    parent.DestroyWindow();

    CStringArray names;
    // Both combinations are still in the profile, so the 0 comes from the absent application
    // alone. TearDown resets the pointer again, which does nothing on an empty one.
    app.reset();
    EXPECT_EQ(LoadFavoriteEntries(names), 0);
}

} // namespace
