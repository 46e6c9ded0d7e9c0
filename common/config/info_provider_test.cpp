#include "common/config/config_test_support.h"
#include "common/config/file_name_check.h"
#include "common/config/info_index.h"
#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "common/stock/demo_init_packet.h"
#include "platform/base/native_path.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using platform::testing::InProgramFolder;
using platform::testing::WriteTestFile;

class InfoProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInfoProvider();
        app = UseTestProgramFolder();
        WriteTestFile("Setting\\Communication.ini",
                      "[行情站点信息]\r\nSocket/Http/Https_Cur_Server=电信一\r\n");
    }
    void TearDown() override { ResetInfoProvider(); }
    CString profileProvider() { return stand.GetProfileString("资讯商配置", "电信一", ""); }
    CString app;
    StandInApp stand;
};

TEST_F(InfoProviderTest, ProviderFollowsTheProfileAndTheListOfProviders) {
    EXPECT_EQ(CString(), GetInfoProvider());
    WriteTestFile("Setting\\infopath.ini", "[巨潮资讯]\r\nx=1\r\n[财经资讯]\r\ny=1\r\n");
    EXPECT_EQ(CString("巨潮资讯"), GetInfoProvider());
    EXPECT_EQ(CString("巨潮资讯"), profileProvider());

    // A stored provider that the list no longer holds gives way to the first one.
    ResetInfoProvider();
    stand.WriteProfileString("资讯商配置", "电信一", "旧资讯");
    EXPECT_EQ(CString("巨潮资讯"), GetInfoProvider());
    EXPECT_EQ(CString("巨潮资讯"), profileProvider());

    ResetInfoProvider();
    stand.WriteProfileString("资讯商配置", "电信一", "财经资讯");
    EXPECT_EQ(CString("财经资讯"), GetInfoProvider());

    SetInfoProvider("别的", FALSE);
    EXPECT_EQ(CString("别的"), GetInfoProvider());
    EXPECT_EQ(CString("财经资讯"), profileProvider());
    SetInfoProvider("别的", TRUE);
    EXPECT_EQ(CString("别的"), profileProvider());
}

TEST_F(InfoProviderTest, MarketNamesByProvider) {
    const struct {
        WORD market;
        const char* kinds;
        const char* plain;
    } cases[] = {
        {0x2101, "港股", "港股"},     {0x1103, "上证债券", "上证"}, {0x110A, "上证权证", "上证"},
        {0x1104, "上证基金", "上证"}, {0x1101, "上证", "上证"},     {0x1203, "深证债券", "深证"},
        {0x120A, "深证权证", "深证"}, {0x1204, "深证基金", "深证"}, {0x1201, "深证", "深证"},
        {0x1301, "股票", "股票"},     {0x4101, "期货", "期货"},     {0x8101, "外汇", "外汇"},
        {0x5101, "外盘", "外盘"},     {0x3101, "未知", "未知"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        SetInfoProvider("巨潮资讯", FALSE);
        EXPECT_GBK_EQ(c.kinds, GetInfoMarketName(c.market).str());
        SetInfoProvider("其他资讯", FALSE);
        EXPECT_GBK_EQ(c.plain, GetInfoMarketName(c.market).str());
    }
}

TEST_F(InfoProviderTest, AddressesAreLowerCasedAndFilled) {
    const CodeInfo shenzhen = MakeBlankPaddedCode(0x1201, "000001");
    EXPECT_EQ(CString("http://h/sznse/000001/000001.htm"),
              ExpandInfoAddress("HTTP://H/$JYS/$Code/$code.htm", &shenzhen));
    const CodeInfo futures = MakeBlankPaddedCode(0x4101, "IF01");
    EXPECT_EQ(CString("future/IF01"), ExpandInfoAddress("$jys/$code", &futures));
    const CodeInfo other = MakeBlankPaddedCode(0x1301, "A1");
    EXPECT_EQ(CString("/A1"), ExpandInfoAddress("$jys/$code", &other));
    EXPECT_EQ(CString("$JYS/X"), ExpandInfoAddress("$JYS/X", nullptr));
    // Only ASCII letters change: the second byte of a GBK character stays.
    EXPECT_EQ(CString("\xB0\x41/a"), ExpandInfoAddress("\xB0\x41/A", &other));
}

TEST_F(InfoProviderTest, KeyEntriesResolveToAddressTypeAndCacheFolder) {
    WriteTestFile("Setting\\infopath.ini",
                  "[巨潮资讯]\r\n上证债券F10资讯路径=http://h/$JYS/$CODE/%s.htm;x;html\r\n"
                  "深证F10资讯路径=http://h/$JYS/%s.HTM\r\n");
    SetInfoProvider("巨潮资讯", FALSE);
    const CodeInfo bond = MakeBlankPaddedCode(0x1103, "010107");
    CString address, folder, type = "unchanged";
    ASSERT_EQ(
        1, ResolveInfoKeyPath(&bond, "%sF10资讯路径", &address, &folder, "", "", "infopath.ini", &type, ""));
    EXPECT_EQ(CString("http://h/shase/010107/010107.htm"), address);
    EXPECT_EQ(CString("html"), type);
    EXPECT_EQ(GetUserPath(10, 0) + "巨潮资讯\\上证债券F10资讯路径\\", folder);
    EXPECT_TRUE(std::filesystem::is_directory(InProgramFolder("InfoData/") +
                                              platform::NativePath("巨潮资讯\\上证债券F10资讯路径")));

    const CodeInfo shenzhen = MakeBlankPaddedCode(0x1201, "000001");
    type = "unchanged";
    ASSERT_EQ(1, ResolveInfoKeyPath(&shenzhen, "%sF10资讯路径", &address, nullptr, "", "", "infopath.ini",
                                    &type, app + "Base\\"));
    EXPECT_EQ(CString("http://h/sznse/000001.htm"), address);
    EXPECT_EQ(CString("unchanged"), type);

    // A missing entry is written empty for editing.
    EXPECT_EQ(0, ResolveInfoKeyPath(&shenzhen, "%s盘后资讯路径", &address, nullptr, "", "", "infopath.ini",
                                    nullptr, ""));
    CStringArray keys;
    ReadIniKeyNames("巨潮资讯", keys, GetUserPath(4, 0) + "infopath.ini");
    EXPECT_EQ(CString("深证盘后资讯路径"), keys[keys.GetSize() - 1]);
    EXPECT_EQ(0, ResolveInfoKeyPath(&shenzhen, "%sF10资讯路径", &address, nullptr, "", "", "", nullptr, ""));
    EXPECT_EQ(0, ResolveInfoKeyPath(nullptr, "%sF10资讯路径", &address, nullptr, "", "", "infopath.ini",
                                    nullptr, ""));
    // Without an address or type wanted nothing is read, and the cache folder still comes back.
    EXPECT_EQ(1, ResolveInfoKeyPath(nullptr, nullptr, nullptr, &folder, "巨潮资讯", "其他", "", nullptr, ""));
}

TEST_F(InfoProviderTest, PatternsFromFilesAreNeverFormats) {
    WriteTestFile("Setting\\infopath.ini", "[p]\r\nk=http://h/%s/%n%x%s;y\r\n");
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    CString address;
    ASSERT_EQ(1,
              ResolveInfoKeyPath(&code, nullptr, &address, nullptr, "p", "k", "infopath.ini", nullptr, ""));
    EXPECT_EQ(CString("http://h/600000/%n%x600000"), address);
}

TEST_F(InfoProviderTest, CacheFoldersRefuseNamesThatLeaveTheInformationFolder) {
    WriteTestFile("Setting\\infopath.ini", "[p]\r\nk=a;b\r\n");
    CString folder;
    for (const char* section : {"..", "a\\b", "a/b", "c:", "x\x01"}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(0, ResolveInfoKeyPath(nullptr, nullptr, nullptr, &folder, section, "k", "", nullptr, ""));
    }
    EXPECT_EQ(0, ResolveInfoKeyPath(nullptr, nullptr, nullptr, &folder, "p", "..", "", nullptr, ""));
    // A GBK character whose second byte is 0x5C is one character, not a separator.
    EXPECT_EQ(1, ResolveInfoKeyPath(nullptr, nullptr, nullptr, &folder, "\xD5\x5C", "k", "", nullptr, ""));
    EXPECT_TRUE(IsSafeFileName("\xD5\x5C"
                               "a"));
    EXPECT_FALSE(IsSafeFileName(""));
    EXPECT_FALSE(IsSafeFileName(nullptr));
}

TEST_F(InfoProviderTest, ItemEntriesResolveToTheItemFile) {
    InfoIndex item{};
    strcpy(item.szPath, "news\\2026\\a.txt");
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    CString path, type;
    ASSERT_EQ(1, ResolveInfoItemPath(&code, &item, "%s特色资讯路径", &path, nullptr, "实时解盘", "k", "",
                                     &type, ""));
    EXPECT_EQ(CString("news\\2026\\a.txt"), path);
    EXPECT_EQ(CString("html"), type);

    WriteTestFile("Setting\\InfoTree.ini", "[p]\r\nk=x;/$JYS/%s;txt\r\none=x\r\n");
    ASSERT_EQ(
        1, ResolveInfoItemPath(&code, &item, nullptr, &path, nullptr, "p", "k", "InfoTree.ini", &type, ""));
    EXPECT_EQ(CString("/shase/a.txt"), path);
    EXPECT_EQ(CString("txt"), type);
    EXPECT_EQ(
        0, ResolveInfoItemPath(&code, &item, nullptr, &path, nullptr, "p", "one", "InfoTree.ini", &type, ""));
}

TEST_F(InfoProviderTest, DescriptorTextsJoinAndSplit) {
    EXPECT_EQ(CString("%s特色资讯路径; ;k;InfoTree.ini"),
              JoinFields("%s特色资讯路径", "", "k", "InfoTree.ini"));
    CString pattern = "p", section = "s", key = "k", file = "f";
    ParseInfoPathEntry(" a ; ;c ;d.ini", pattern, section, key, file);
    EXPECT_EQ(CString("a"), pattern);
    EXPECT_EQ(CString(), section);
    EXPECT_EQ(CString("c"), key);
    EXPECT_EQ(CString("d.ini"), file);
    pattern = "p", section = "s", key = "k";
    ParseInfoPathEntry("only", pattern, section, key, file);
    EXPECT_EQ(CString("only"), pattern);
    EXPECT_EQ(CString("s"), section);
    EXPECT_EQ(CString("infopath.ini"), file);
    EXPECT_EQ(GetUserPath(10, 0) + "UsrDefInfo\\", GetUsrDefInfoPath());
    EXPECT_TRUE(std::filesystem::is_directory(InProgramFolder("InfoData/UsrDefInfo")));
}
