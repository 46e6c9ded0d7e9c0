// The outside programs of the application profile as the tools menu and the pages read them.
#include "lmr/settings/external_programs.h"

#include "lmr/settings/settings_test_support.h"

#include "platform/window/menu.h"

namespace {

class ExternalProgramsTest : public SettingsFolderTest {
protected:
    // Writes one program's value under the key the reader builds, the command id in decimal.
    void List(UINT id, const char* value) {
        CString key;
        key.Format("%u", id);
        app.WriteProfileString("外部程序", key, value);
    }
    StandInApp app;
};

TEST(ExternalProgramEntryTest, ANewEntryHoldsThePlaceholders) {
    ExternalProgramEntry entry;
    EXPECT_EQ(CString("[无标题]"), entry.title);
    EXPECT_EQ(CString("无"), entry.command);
    EXPECT_EQ(CString("无"), entry.parameters);
    EXPECT_EQ(CString("无"), entry.identifier);
    // The constructor has already run Normalize. The empty command became "无" before the start
    // folder was looked at, and such a command leaves the folder empty.
    EXPECT_EQ(CString(), entry.startFolder);
    EXPECT_EQ(0x30, entry.type);
    EXPECT_FALSE(entry.IsUsable());
}

TEST(ExternalProgramEntryTest, TheStartFolderFollowsTheCommand) {
    struct Case {
        const char* command;
        const char* command_after;
        const char* folder;
    } cases[] = {
        {"C:/Tools/Trade/x.exe", "C:\\Tools\\Trade\\x.exe", "C:\\Tools\\Trade\\"},
        {"x.exe", "x.exe", "无"},
        {"无", "无", ""},
    };
    for (const Case& c : cases) {
        ExternalProgramEntry entry;
        entry.command = c.command;
        // Normalize derives a folder only while this field is empty, so the constructor's earlier
        // run must not have filled it.
        entry.startFolder.Empty();
        entry.Normalize();
        EXPECT_EQ(CString(c.command_after), entry.command) << c.command;
        EXPECT_EQ(CString(c.folder), entry.startFolder) << c.command;
    }
    ExternalProgramEntry kept;
    kept.command = "D:/a/b.exe";
    kept.startFolder = "E:\\work";
    kept.Normalize();
    EXPECT_EQ(CString("D:/a/b.exe"), kept.command) << "a given start folder leaves the command as it is";
    EXPECT_EQ(CString("E:\\work"), kept.startFolder);
}

TEST_F(ExternalProgramsTest, AValueFillsTheEntryAsFarAsItHasFields) {
    // Six fields, two and one: a complete value, the shortest one accepted and one too short.
    List(28903, "交易;C:\\jy\\jy.exe;-fast;jy;C:\\jy\\;7");
    List(28904, "短;x.exe");
    List(28905, "只有标题");
    ExternalProgramEntry full;
    EXPECT_EQ(CString("交易"), ReadExternalProgramById(28903, &full));
    EXPECT_EQ(CString("C:\\jy\\jy.exe"), full.command);
    EXPECT_EQ(CString("-fast"), full.parameters);
    EXPECT_EQ(CString("jy"), full.identifier);
    EXPECT_EQ(CString("C:\\jy\\"), full.startFolder);
    // Type 7 includes the hidden bit (7 & 2 = 2), yet the entry is read and usable: that bit
    // matters only when the menu is built.
    EXPECT_EQ(7, full.type);
    EXPECT_TRUE(full.IsUsable());

    ExternalProgramEntry part;
    EXPECT_EQ(CString("短"), ReadExternalProgramById(28904, &part));
    EXPECT_EQ(CString("无"), part.parameters) << "absent fields keep the entry's values";
    EXPECT_EQ(0x30, part.type);

    EXPECT_EQ(CString(), ReadExternalProgramById(28905, nullptr)) << "one field gives no entry";
    // The value itself would be valid, so the empty title shows that the id, one below the first
    // command, was refused.
    List(28901, "外;y.exe");
    EXPECT_EQ(CString(), ReadExternalProgramById(28901, nullptr)) << "only the program commands are read";
}

TEST_F(ExternalProgramsTest, TheMenuTakesTheListedProgramsInCommandOrder) {
    // Written out of order on purpose: the menu follows the ids, not the order in the profile.
    List(28910, "后;b.exe");
    List(28902, "前;a.exe");
    List(28905, "隐藏;c.exe;无;无;无;2");
    List(28906, "坏;d.exe;无;无;无;x");
    // 28912 can be read by id but lies past the menu's last command, 28911, so it must not appear.
    List(28912, "十一;e.exe");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 100, "设置");
    EXPECT_EQ(3, InsertExternalProgramMenuItems(&menu));
    ASSERT_EQ(4u, menu.GetMenuItemCount());
    // The item already there stays first, and 28902, 28906 and 28910 follow without gaps for the
    // skipped ids.
    const UINT ids[] = {100, 28902, 28906, 28910};
    for (UINT i = 0; i < 4; ++i)
        EXPECT_EQ(ids[i], menu.GetMenuItemID(static_cast<int>(i)));
    CString text;
    menu.GetMenuString(28906, text, MF_BYCOMMAND);
    EXPECT_EQ(CString("坏"), text) << "a type that is no number is 0, so the entry is shown";
    EXPECT_EQ(0, InsertExternalProgramMenuItems(nullptr));
}

} // namespace
