// A tab-group button opens its group in the page tabs, and does nothing while the main window has no
// page tabs.
#include "lmr/ui/self_button.h"

#include "lmr/info/web/tab_manager_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::WriteTestFile;

class SelfButtonTabGroupTest : public tab_manager_testing::TabManagerTestBase {
protected:
    // The target field carries the name of the tab group to open.
    static void MakeGroupButton(CSelfButton& button, const char* group) {
        button.flags = kSelfButtonTabGroup;
        button.commandId = 1;
        button.target = group;
    }
};

TEST_F(SelfButtonTabGroupTest, TheButtonOpensItsGroupAsTheTabsAndRemembersIt) {
    DefineLayout("甲");
    DefineLayout("乙");
    // Beta is the second group and lists its tabs in the opposite order to their definition, so
    // neither a fallback to the first group nor a sort by definition could pass.
    WriteTestFile("Setting\\WindowTab.ini", "[Alpha]\r\n甲=甲\r\n[Beta]\r\n乙=乙\r\n甲=甲\r\n");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));
    // Makes the manager reachable as the main window's page tabs. The test below attaches a
    // manager too but leaves this out, and there the click opens nothing.
    const ServiceHandle pageTabs = PageTabs.Fill(manager);

    CSelfButton button;
    MakeGroupButton(button, "Beta");
    EXPECT_EQ(0, button.OnClick(main, 0, 0, nullptr));
    EXPECT_EQ(CTabManagerWnd::CurrentGroup(), CString("Beta"));
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"乙:乙", "甲:甲"}));
}

// OnClick returns 0 in both tests, so the return value proves nothing; the empty tabs and the
// unchanged current group do.
TEST_F(SelfButtonTabGroupTest, WithoutPageTabsTheButtonDoesNothing) {
    DefineLayout("甲");
    WriteTestFile("Setting\\WindowTab.ini", "[Alpha]\r\n甲=甲\r\n");
    ASSERT_TRUE(manager.Attach(main, nullptr, TRUE));

    CSelfButton button;
    MakeGroupButton(button, "Alpha");
    EXPECT_EQ(0, button.OnClick(main, 0, 0, nullptr));
    EXPECT_TRUE(Tabs().empty());
    EXPECT_NE(CTabManagerWnd::CurrentGroup(), CString("Alpha"));
}

} // namespace
