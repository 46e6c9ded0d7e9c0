#include "lmr/settings/login_reply_test_support.h"

namespace {

constexpr char kTreeText[] = "[财经资讯]\r\n要闻=news/top\r\n空值=\r\n[资讯路径-F10]\r\n路径=info/f10\r\n";

TEST_F(LoginReplyTest, RefusedOrEmptyRepliesLeaveEveryFileAndRightAlone) {
    struct Case {
        SHORT status;
        const char* text;
        int result;
    };
    for (const Case& c : {Case{-1, kTreeText, 0}, Case{0, "", 1}}) {
        SCOPED_TRACE(c.status);
        WriteSettingsTestFile("Setting\\InfoTree.ini", "[旧]\r\nx=1\r\n");
        task.rights->AddFunction(7);
        EXPECT_EQ(c.result, Apply(258, c.text, c.status));
        EXPECT_EQ("1", ReadSetting("InfoTree.ini", "旧", "x"));
        EXPECT_FALSE(TestFileExists(SettingFile("infopath.ini")));
        EXPECT_EQ(1, task.rights->m_functionIds.GetCount());
    }
}

TEST_F(LoginReplyTest, EachKindOfLoginRebuildsItsOwnTreesFromNothing) {
    struct Case {
        WORD type;
        const char* tree;
        const char* paths;
        bool keepsInfoTree;
    };
    for (const Case& c :
         {Case{258, "InfoTree.ini", "infopath.ini", false}, Case{2059, "InfoTree.ini", "infopath.ini", false},
          Case{0x0107, "baseinfotree.ini", "secrettree.ini", true}}) {
        SCOPED_TRACE(c.type);
        WriteSettingsTestFile("Setting\\InfoTree.ini", "[旧]\r\nx=1\r\n");
        WriteSettingsTestFile(std::string("Setting\\") + c.paths, "[旧]\r\nx=1\r\n");
        ASSERT_EQ(1, Apply(c.type, kTreeText));
        EXPECT_EQ("news/top", ReadSetting(c.tree, "财经资讯", "要闻"));
        CStringArray keys;
        ReadIniKeyNames("财经资讯", keys, SettingFile(c.tree));
        EXPECT_EQ(1, keys.GetSize()) << "an empty value is not copied";
        EXPECT_EQ("info/f10", ReadSetting(c.paths, "F10", "路径"));
        EXPECT_EQ("", ReadSetting(c.paths, "旧", "x"));
        EXPECT_EQ(c.keepsInfoTree ? "1" : "", ReadSetting("InfoTree.ini", "旧", "x"));
        EXPECT_FALSE(TestFileExists(SettingFile(c.tree) + ".new"));
    }
}

TEST_F(LoginReplyTest, TheHomePageGoesToTheProfileAndTheTreeOnlyWithItsOwnValue) {
    struct Case {
        const char* value;
        bool applied;
    };
    for (const Case& c : {Case{"http://127.0.0.1/home.htm", true}, Case{"", false}}) {
        SCOPED_TRACE(c.value);
        task.homePage.reset();
        app->WriteProfileString("首页超文本", "首页超文本", "旧");
        ASSERT_EQ(1, Apply(258, std::string("[首页超文本]\r\n首页超文本=") + c.value + "\r\n其他=1\r\n"));
        EXPECT_EQ(c.applied ? c.value : "旧", app->GetProfileString("首页超文本", "首页超文本", ""));
        EXPECT_EQ(c.applied ? "1" : "", ReadSetting("InfoTree.ini", "首页超文本", "其他"));
        EXPECT_EQ(c.applied, task.homePage.has_value());
    }
}

TEST_F(LoginReplyTest, SectionsWithTheirOwnRulesReachTheirFiles) {
    app->WriteProfileString("外部超连接设置", "旧链接", "x");
    WriteSettingsTestFile("Setting\\serversetting.ini", "[实时解盘-258]\r\n旧=1\r\n");
    ASSERT_EQ(1, Apply(258, "[外部超连接设置]\r\n新链接=http://127.0.0.1/a\r\n空=\r\n"
                            "[实时解盘]\r\n解盘1=127.0.0.1:7000\r\n"
                            "[认证服务器地址]\r\nAddress2=127.0.0.2:7709,1\r\nAddress3=127.0.0.3\r\n"
                            "Server=127.0.0.4:1\r\n"
                            "[标题按钮]\r\n按钮=1\r\n[用户分组]\r\n组=1\r\n"));
    EXPECT_EQ("", app->GetProfileString("外部超连接设置", "旧链接", ""));
    EXPECT_EQ("http://127.0.0.1/a", app->GetProfileString("外部超连接设置", "新链接", ""));
    EXPECT_EQ("", ReadSetting("serversetting.ini", "实时解盘-258", "旧"));
    EXPECT_EQ("127.0.0.1:7000", ReadSetting("serversetting.ini", "实时解盘-258", "解盘1"));
    EXPECT_EQ("127.0.0.2", ReadSetting("userCheckAddr.cfg", "TCP/IP", "Address2"));
    EXPECT_EQ("7709", ReadSetting("userCheckAddr.cfg", "TCP/IP", "Port2"));
    EXPECT_EQ("2", ReadSetting("userCheckAddr.cfg", "TCP/IP", "默认项"));
    CStringArray auth;
    ReadIniKeyNames("TCP/IP", auth, SettingFile("userCheckAddr.cfg"));
    EXPECT_EQ(3, auth.GetSize()) << "a value without a port and a key without Address are passed over";
    EXPECT_FALSE(TestFileExists(SettingFile("InfoTree.ini"))) << "title buttons and user groups stay out";
}

TEST_F(LoginReplyTest, ChatSettingsLoseTheirWordAndOneSeparator) {
    platform::testing::WriteTestFile("QQ-Exe\\Setting\\ShareConfig.ini", "");
    ASSERT_EQ(1, Apply(258, "[QQ-SysConfig]\r\nnetconfig_ServerIP=127.0.0.1\r\nnetconfigXPort=8\r\n"
                            "other=1\r\nnetconfig=2\r\n"));
    const CString file = SettingsTestFile("QQ-Exe\\Setting\\ShareConfig.ini");
    EXPECT_EQ("127.0.0.1", ReadIniText("netconfig", "ServerIP", "", file));
    EXPECT_EQ("8", ReadIniText("netconfig", "Port", "", file));
    CStringArray keys;
    ReadIniKeyNames("netconfig", keys, file);
    EXPECT_EQ(2, keys.GetSize());
}

TEST_F(LoginReplyTest, ASectionNameWithAControlCharacterIsPassedOver) {
    ASSERT_EQ(1, Apply(258, "[财经\x01资讯]\r\n要闻=news/top\r\n[港股]\r\n要闻=news/hk\r\n"));
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, SettingFile("InfoTree.ini"));
    ASSERT_EQ(1, sections.GetSize());
    EXPECT_EQ("港股", sections[0]);
}

} // namespace
