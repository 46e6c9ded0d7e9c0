/*
 * Exercises CUOConfigBase on ini files in the program folder and on registry values under
 * HKEY_CURRENT_USER. Most tests write a record one way, through the class or as raw bytes, and
 * read it back the other way, so they pin the stored byte offsets as well as the behaviour. Calls
 * that take a path get Communication.ini from the fixture; calls without one, or with a null one,
 * work on the copy in the Setting folder, so a test must write to the file its reader will open.
 * Several checks expect to start with no settings stored, which makes the order of calls inside a
 * test matter.
 */
#include "common/config/uo_config_base.h"

#include "common/config/ini_file.h"
#include "common/config/letter_pairs.h"
#include "platform/base/registry.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

// A settings file in the program folder, and one in the settings folder that GetFileName() names.
class CommSettingsTest : public ::testing::Test {
protected:
    // Only the folder is created here, neither of the two files. Tests of absent settings depend
    // on that, and the others create a file by their first write.
    void SetUp() override {
        std::filesystem::create_directories(InProgramFolder("Setting"));
        file = InProgramFolder("Communication.ini");
        defaultFile = InProgramFolder("Setting/Communication.ini");
    }

    // A server section as the server-list dialogs store it: section, key and name alike.
    void PutServer(const char* name, const char* address, WORD port = 8001) {
        // The record is cleared first because that also sets its version to 1. A version of 0
        // would make the next read treat it as an old layout and upgrade it.
        ServerRecord record;
        ClearServerRecord(record);
        strcpy(record.szName, name);
        strcpy(record.szAddress, address);
        record.wPort = port;
        config.WriteServerRecord(name, record, file.c_str());
    }

    // Reads the stored bytes without going through CUOConfigBase, so no upgrade is applied and a
    // test sees what the file really holds. The buffer starts as zeros and the read result is not
    // checked, so a check against a nonzero byte is what proves that a record was there.
    std::vector<BYTE> RawRecord(const char* name, int size) {
        std::vector<BYTE> bytes(size);
        ReadIniRecord(name, name, bytes.data(), size, file.c_str());
        return bytes;
    }

    CUOConfigBase config;
    std::string file;
    std::string defaultFile;
};

TEST_F(CommSettingsTest, ClearedRecordsAreZeroWithVersionOneAtTheirOffsets) {
    ServerRecord server;
    // The 0xCC fill makes a byte that clearing skips show up, padding included. The one nonzero
    // byte allowed is the low byte of the little-endian version: offset 830 of 962 here, offset
    // 1210 of 1606 in the site record.
    memset(&server, 0xCC, sizeof(server));
    ClearServerRecord(server);
    const BYTE* raw = reinterpret_cast<const BYTE*>(&server);
    for (int i = 0; i < 962; ++i)
        EXPECT_EQ(i == 830 ? 1 : 0, raw[i]) << "server byte " << i;

    SiteRecord site;
    memset(&site, 0xCC, sizeof(site));
    ClearSiteRecord(site);
    raw = reinterpret_cast<const BYTE*>(&site);
    for (int i = 0; i < 1606; ++i)
        EXPECT_EQ(i == 1210 ? 1 : 0, raw[i]) << "site byte " << i;
}

TEST_F(CommSettingsTest, VersionZeroServerIsUpgradedAndWrittenBack) {
    // Byte 830 stays 0, which marks the old layout with the address at offset 358. The upgrade has
    // to move it to 834, set the version to 1 and save the result. The port keeps its place at 338
    // in both layouts: 0x41 + 0x1F * 256 = 65 + 7936 = 8001.
    std::vector<BYTE> bytes(962, 0);
    memcpy(bytes.data(), "行情-电信", 9);
    memcpy(bytes.data() + 358, "10.1.2.3", 8);
    bytes[338] = 0x41; // port 8001
    bytes[339] = 0x1F;
    WriteIniRecord("行情-电信", "行情-电信", bytes.data(), 962, file.c_str());

    ServerRecord record;
    ASSERT_EQ(1, config.ReadServerRecord("行情-电信", record, 1, file.c_str()));
    EXPECT_STREQ("10.1.2.3", record.szAddress);
    EXPECT_EQ(1, static_cast<LONG>(record.nVersion));
    EXPECT_EQ(8001, record.wPort);

    std::vector<BYTE> stored = RawRecord("行情-电信", 962);
    EXPECT_EQ(1, stored[830]);
    EXPECT_STREQ("10.1.2.3", reinterpret_cast<const char*>(stored.data() + 834));
}

// With offset 358 empty there is nothing to move, so the upgrade must not copy that empty text
// over the address already at 834. The version is still raised to 1 and saved.
TEST_F(CommSettingsTest, VersionZeroServerWithoutOldAddressKeepsItsAddress) {
    std::vector<BYTE> bytes(962, 0);
    memcpy(bytes.data(), "期货-A", 6);
    memcpy(bytes.data() + 834, "10.9.9.9", 8);
    WriteIniRecord("期货-A", "期货-A", bytes.data(), 962, file.c_str());

    ServerRecord record;
    ASSERT_EQ(1, config.ReadServerRecord("期货-A", record, 2, file.c_str()));
    EXPECT_STREQ("10.9.9.9", record.szAddress);
    EXPECT_EQ(1, RawRecord("期货-A", 962)[830]);
}

TEST_F(CommSettingsTest, ChannelNamePrefixDecidesWhichServersBelongToAChannel) {
    PutServer("行情-上海电信", "10.0.0.1");
    PutServer("期货-大连", "10.0.0.2");
    PutServer("资讯-1", "10.0.0.3");
    PutServer("外汇-1", "10.0.0.4");
    PutServer("港股-1", "10.0.0.5");
    PutServer("外盘-1", "10.0.0.6");
    PutServer("交易-1", "10.0.0.7");
    PutServer("行情-无地址", "");
    PutServer("代理0-公司", "10.0.0.8");

    struct Case {
        const char* name;
        int channel;
        int result;
    };
    // Channels 1 to 7 each demand their own name prefix and, as the row without an address shows
    // for channel 1, an address too. Channel 20 checks neither, but still refuses a proxy section
    // and a name that has no section.
    const Case cases[] = {
        {"行情-上海电信", 1, 1}, {"行情-上海电信", 20, 1}, {"行情-上海电信", 2, 0},
        {"期货-大连", 2, 1},     {"期货-大连", 1, 0},      {"资讯-1", 3, 1},
        {"外汇-1", 4, 1},        {"港股-1", 5, 1},         {"外盘-1", 6, 1},
        {"交易-1", 7, 1},        {"行情-上海电信", 9, 1},  {"期货-大连", 9, 0}, // others use the quote name
        {"行情-无地址", 1, 0},   {"行情-无地址", 20, 1},                        // channel 20 takes any record
        {"代理0-公司", 20, 0},   {"没有这一节", 20, 0},
    };
    for (const Case& c : cases) {
        ServerRecord record;
        EXPECT_EQ(c.result, config.ReadServerRecord(c.name, record, c.channel, file.c_str()))
            << platform::testing::Utf8(c.name) << " on channel " << c.channel;
    }
    ServerRecord record;
    EXPECT_EQ(0, config.ReadServerRecord(nullptr, record, 20, file.c_str()));

    CStringArray quotes;
    EXPECT_EQ(1, config.ListServers(quotes, 1, file.c_str()));
    EXPECT_EQ(CString("行情-上海电信"), quotes[0]);
    CStringArray all;
    // Nine sections were written and only the proxy one drops out. The quote server without an
    // address counts here, although the list for channel 1 above leaves it out.
    EXPECT_EQ(8, config.ListServers(all, 20, file.c_str())) << "every section but the proxy";
}

TEST_F(CommSettingsTest, SiteSectionIsNeverAServer) {
    SiteRecord site;
    ClearSiteRecord(site);
    config.WriteSitePublicInfo(site, file.c_str());
    ServerRecord record;
    // Channel 20 is asked because it has no prefix rule, so the refusal must come from the section
    // itself and not from a channel mismatch.
    EXPECT_EQ(0, config.ReadServerRecord("站点公共信息", record, 20, file.c_str()));
}

TEST_F(CommSettingsTest, PickNextServerWrapsAndRefusesUnknownNames) {
    PutServer("行情-A", "10.0.0.1");
    PutServer("行情-B", "10.0.0.2");
    // This futures server is stored between two quote servers on purpose: stepping on from B must
    // skip it and reach C. After C the search wraps round to A.
    PutServer("期货-X", "10.0.0.9");
    PutServer("行情-C", "10.0.0.3");

    struct Case {
        const char* current;
        const char* next;
    };
    const Case cases[] = {{"行情-A", "行情-B"}, {"行情-B", "行情-C"}, {"行情-C", "行情-A"}};
    for (const Case& c : cases) {
        ServerRecord record;
        ClearServerRecord(record);
        EXPECT_EQ(1, config.PickNextServer(c.current, record, 1, file.c_str()));
        EXPECT_STREQ(c.next, record.szName);
    }

    ServerRecord record;
    ClearServerRecord(record);
    strcpy(record.szName, "保留");
    // The first name has no section at all. The second has one but does not belong to channel 1,
    // so it is no valid starting point either. In both cases the caller's record must not be
    // touched.
    for (const char* name : {"行情-Z", "期货-X"}) {
        EXPECT_EQ(0, config.PickNextServer(name, record, 1, file.c_str()));
        EXPECT_STREQ("保留", record.szName) << "the record stays as it was";
    }
}

TEST_F(CommSettingsTest, PickRandomServerChoosesAServerOfTheChannel) {
    ServerRecord record;
    EXPECT_EQ(0, config.PickRandomServer(record, 1, file.c_str()));
    PutServer("行情-A", "10.0.0.1");
    PutServer("期货-X", "10.0.0.9");
    // Only one stored server belongs to channel 1, so the random choice has a single possible
    // outcome and the test stays repeatable.
    ASSERT_EQ(1, config.PickRandomServer(record, 1, file.c_str()));
    EXPECT_STREQ("行情-A", record.szName);
}

TEST_F(CommSettingsTest, SiteRecordDefaultChannelAndProxyUpgrade) {
    struct Case {
        BYTE b776;
        BYTE b777;
        int channel;
    };
    // Two zero bytes mean that no channel was chosen, and reading then sets the first byte to 1.
    // In the other rows the bytes stay as stored and the expected channel equals their sum: 0 + 2
    // = 2 and 3 + 1 = 4.
    const Case cases[] = {{0, 0, 1}, {0, 2, 2}, {3, 1, 4}};
    for (const Case& c : cases) {
        std::vector<BYTE> bytes(1606, 0);
        bytes[776] = c.b776;
        bytes[777] = c.b777;
        bytes[1210] = 1;
        WriteIniRecord("站点公共信息", "站点公共信息", bytes.data(), 1606, defaultFile.c_str());
        SiteRecord site;
        ClearSiteRecord(site);
        // The result is the length of the stored text, two letters for each byte, so 3212 for a
        // whole site record. The null path selects the same file that GetDefaultChannel() reads
        // below.
        EXPECT_EQ(2 * 1606, config.ReadSitePublicInfo(site, nullptr));
        EXPECT_EQ(c.channel == 1 ? 1 : c.b776, site.cDefaultChannel[0]);
        EXPECT_EQ(c.channel, config.GetDefaultChannel());
    }

    std::vector<BYTE> old(1606, 0);
    memcpy(old.data() + 915, "proxyuser", 9);
    // The address fills offsets 1043 to 1059 and the port follows at once, its first byte 0x38
    // being the character 8. A copy that ran on to a terminator would take port bytes into the
    // address, so the upgrade has to stop after 17 characters. The port is 0x38 + 0x04 * 256 = 56
    // + 1024 = 1080.
    memcpy(old.data() + 1043, "192.168.100.200:1", 17); // full width, no terminator
    old[1060] = 0x38;                                   // port 1080
    old[1061] = 0x04;
    old[1064] = 1;
    WriteIniRecord("站点公共信息", "站点公共信息", old.data(), 1606, file.c_str());
    SiteRecord site;
    ASSERT_GT(config.ReadSitePublicInfo(site, file.c_str()), 0);
    EXPECT_EQ(1, static_cast<LONG>(site.nVersion));
    EXPECT_STREQ("proxyuser", site.proxy.szUser);
    EXPECT_STREQ("192.168.100.200:1", site.proxy.szAddress);
    EXPECT_EQ(1080, static_cast<LONG>(site.proxy.nPort));
    EXPECT_EQ(1, static_cast<LONG>(site.proxy.nType));
    // The moved proxy leaves nothing behind in the space the confirmed account uses now.
    EXPECT_STREQ("", site.szConfirmedUser);
    EXPECT_STREQ("", site.szOldProxyAddress);
}

TEST_F(CommSettingsTest, SiteRecordKeepsTheLoginAndDialFieldsWhereBothReadersExpectThem) {
    SiteRecord site;
    ClearSiteRecord(site);
    site.bUseSystemNetSettings = 1;
    site.bUseDialEntry = 1;
    strcpy(site.szDialEntry, "拨号连接");
    strcpy(site.szConfirmedUser, "confirmed");
    // The two different bytes show the storage order: 0x34 lands at 1206 and 0x12 at 1207. The
    // field must end before the version at 1210.
    site.hTradeWindow = 0x1234;
    strcpy(site.szCurServer7, "7-交易");
    ASSERT_GT(config.WriteSitePublicInfo(site, file.c_str()), 0);

    std::vector<BYTE> bytes(1606, 0);
    // The record is read back as plain bytes, so the checks below hold the fixed offsets of the
    // stored format. Moving or resizing a field of SiteRecord would break files that are already
    // written, even if the class could still read back its own output.
    ASSERT_EQ(2 * 1606, ReadIniRecord("站点公共信息", "站点公共信息", bytes.data(), 1606, file.c_str()));
    EXPECT_EQ(1, bytes[784]);
    EXPECT_EQ(1, bytes[785]);
    EXPECT_STREQ("拨号连接", reinterpret_cast<const char*>(bytes.data() + 786));
    EXPECT_STREQ("confirmed", reinterpret_cast<const char*>(bytes.data() + 915));
    EXPECT_EQ(0x34, bytes[1206]);
    EXPECT_EQ(0x12, bytes[1207]);
    EXPECT_STREQ("7-交易", reinterpret_cast<const char*>(bytes.data() + 1478));
}

TEST_F(CommSettingsTest, MissingSiteFileLeavesTheRecordAndGivesChannelOne) {
    SiteRecord site;
    ClearSiteRecord(site);
    site.cDefaultChannel[2] = 5;
    // A file that does not exist gives 1, not 0, so a positive result alone does not prove that a
    // record was loaded. The 5 set beforehand shows that the caller's data survives.
    EXPECT_EQ(1, config.ReadSitePublicInfo(site, file.c_str()));
    EXPECT_EQ(5, site.cDefaultChannel[2]);
    EXPECT_EQ(1, config.GetDefaultChannel());
}

TEST_F(CommSettingsTest, CurrentServerSlotsAndTheRecordForAConnection) {
    PutServer("行情-A", "10.0.0.1", 7000);
    PutServer("期货-X", "10.0.0.9", 7001);
    SiteRecord site;
    ClearSiteRecord(site);
    config.WriteSitePublicInfo(site, file.c_str());

    // Channel n is kept in slot n - 1, so channel 2 goes to index 1. Channel 9 has no slot of its
    // own and uses the quote slot, index 0. Channel 7 reports success but stores nothing.
    EXPECT_EQ(1, config.SaveCurrentServer("期货-X", 2, file.c_str()));
    EXPECT_EQ(1, config.SaveCurrentServer("行情-A", 9, file.c_str()));
    EXPECT_EQ(1, config.SaveCurrentServer("交易-1", 7, file.c_str()));
    config.ReadSitePublicInfo(site, file.c_str());
    EXPECT_STREQ("行情-A", site.szCurServer[0]);
    EXPECT_STREQ("期货-X", site.szCurServer[1]);
    EXPECT_STREQ("", site.szCurServer7) << "the trading channel's choice is not kept here";

    ServerRecord record;
    ClearServerRecord(record);
    ASSERT_EQ(1, config.GetCurrentServerRecord(record, 2, nullptr, file.c_str()));
    EXPECT_STREQ("期货-X", record.szName);
    EXPECT_STREQ("10.0.0.9", record.szAddress);
    EXPECT_EQ(7001, record.wPort);

    // Without a settings file only a record that already names a server will do.
    std::string missing = InProgramFolder("none.ini");
    ServerRecord empty;
    ClearServerRecord(empty);
    EXPECT_EQ(0, config.GetCurrentServerRecord(empty, 1, nullptr, missing.c_str()));
    // This record still holds the futures server found above, so the call depends on that earlier
    // read. Its name is enough for success even though channel 1 is asked for: the prefix is not
    // checked on this path.
    EXPECT_EQ(1, config.GetCurrentServerRecord(record, 1, nullptr, missing.c_str()));
}

// A site record is also what a server's site settings bring: a current server whose name fills its
// whole slot, with the next channel's name right behind it, is still the server of that name.
TEST_F(CommSettingsTest, ACurrentServerNameThatFillsItsSlotNamesThatServer) {
    // The prefix takes 4 bytes in GBK, so 4 + 124 = 128 bytes fill the name field and leave no
    // room for a terminator. Code that reads either field as an ordinary string would run into
    // whatever follows it; in the site record that is the name for channel 2. Lookups must limit
    // the length to the field size.
    const std::string longName = "行情" + std::string(124, 'A');
    ServerRecord server;
    ClearServerRecord(server);
    std::memcpy(server.szName, longName.data(), sizeof server.szName);
    std::strcpy(server.szAddress, "10.0.0.2");
    server.wPort = 7002;
    config.WriteServerRecord(longName.c_str(), server, file.c_str());
    SiteRecord site;
    ClearSiteRecord(site);
    std::memcpy(site.szCurServer[0], longName.data(), sizeof site.szCurServer[0]);
    std::strcpy(site.szCurServer[1], "期货-X");
    config.WriteSitePublicInfo(site, file.c_str());

    ServerRecord record;
    ClearServerRecord(record);
    ASSERT_EQ(1, config.GetCurrentServerRecord(record, 1, nullptr, file.c_str()));
    EXPECT_STREQ("10.0.0.2", record.szAddress);
    EXPECT_EQ(7002, record.wPort);
}

TEST_F(CommSettingsTest, ServerEntriesAndTheCurrentServerIndirection) {
    ServerEntry entry;
    entry.strName = "电信";
    entry.strAddress = "10.0.0.1";
    entry.nPort = 9000;
    config.WriteServerEntry("站点一", &entry, 0);
    config.SetCurrentServer("行情站点信息", "站点一");

    ServerEntry read;
    // Index -1 follows the current-server name stored in this section and reads entry 0 of the
    // section it names. Success is 0 and failure is -1 here, unlike the record readers, which
    // return 1 and 0.
    EXPECT_EQ(0, config.ReadServerEntry("行情站点信息", read, -1));
    EXPECT_EQ(CString("电信"), read.strName);
    EXPECT_EQ(9000, read.nPort);
    EXPECT_EQ(-1, config.ReadServerEntry("站点一", read, 1));
    // The failed read has replaced the 9000 left from the call before with the default port, so a
    // caller cannot count on its old values after a failure.
    EXPECT_EQ(8001, read.nPort);

    // A null entry deletes the stored one. It was the only entry, so the whole section must
    // disappear from the list of section names, which a null section argument asks for.
    config.WriteServerEntry("站点一", nullptr, 0);
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, config.GetFileName());
    for (int i = 0; i < sections.GetSize(); ++i)
        EXPECT_NE(CString("站点一"), sections[i]);
}

TEST_F(CommSettingsTest, AutomaticSelectionNeverPicksTheFirstSection) {
    platform::testing::FakeClock clock;
    // This write has to come first, because it puts the settings section ahead of the three sites.
    // That section holds no server entry, so automatic selection must pass over it.
    CUOConfigBase::WriteAutoSelectSite(TRUE); // "行情站点信息" becomes the first section
    for (const char* section : {"站点一", "站点二", "站点三"}) {
        ServerEntry entry;
        // Each entry carries the name of its own section, so the name returned can be compared
        // with the section the selection has recorded as current.
        entry.strName = section;
        entry.strAddress = "10.0.0.1";
        config.WriteServerEntry(section, &entry, 0);
    }
    for (int tick = 0; tick < 9; ++tick) {
        ServerEntry entry;
        EXPECT_EQ(0, config.ReadServerEntryAuto("行情站点信息", entry, -1));
        CString chosen =
            ReadIniText("行情站点信息", "Socket/Http/Https_Cur_Server", "", config.GetFileName());
        EXPECT_NE(CString("行情站点信息"), chosen);
        EXPECT_EQ(chosen, entry.strName);
        // Moving the fake clock between calls repeats the choice at nine different times without
        // waiting.
        clock.Advance(1);
    }

    CUOConfigBase::WriteAutoSelectSite(FALSE);
    config.SetCurrentServer("行情站点信息", "站点二");
    ServerEntry entry;
    EXPECT_EQ(-1, config.ReadServerEntryAuto("行情站点信息", entry, 3)) << "plain read of entry 3";
    EXPECT_EQ(0, config.ReadServerEntryAuto("行情站点信息", entry, -1));
    EXPECT_EQ(CString("站点二"), entry.strName);
}

TEST_F(CommSettingsTest, SwitchesAreWrittenAsOneAndZero) {
    struct Switch {
        const char* key;
        // Plain function pointers can hold these members only because they are static; the class
        // therefore finds the file by itself and the test reads it through defaultFile.
        void (*write)(BOOL);
        BOOL (*read)();
    };
    const Switch switches[] = {
        {"断线自动重连", CUOConfigBase::WriteAutoReconnect, CUOConfigBase::ReadAutoReconnect},
        {"重连使用备分站点", CUOConfigBase::WriteReconnectToBackup, CUOConfigBase::ReadReconnectToBackup},
        {"使用IE网络设置", CUOConfigBase::WriteUseSystemNetSettings, CUOConfigBase::ReadUseSystemNetSettings},
        {"自动选择站点", CUOConfigBase::WriteAutoSelectSite, CUOConfigBase::ReadAutoSelectSite},
    };
    for (const Switch& s : switches) {
        EXPECT_FALSE(s.read()) << "absent";
        s.write(TRUE);
        EXPECT_EQ(CString("1"), ReadIniText("行情站点信息", s.key, "", defaultFile.c_str()));
        EXPECT_TRUE(s.read());
        s.write(FALSE);
        EXPECT_EQ(CString("0"), ReadIniText("行情站点信息", s.key, "", defaultFile.c_str()));
        EXPECT_FALSE(s.read());
        // Written directly to the file, since the class's own writer stores just 1 or 0.
        WriteIniString("行情站点信息", s.key, "2", defaultFile.c_str());
        EXPECT_FALSE(s.read()) << "only 1 is on";
    }
}

// Sets both values that the system proxy lookup depends on. A failed ASSERT leaves only this
// helper, not the test that called it, so the caller would go on with the settings from before.
void SetInternetSettings(DWORD dwEnable, const char* server) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER,
                                            "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                                            0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegSetValueEx(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwEnable),
                  sizeof(dwEnable));
    // The size of a REG_SZ value includes the terminator, hence the + 1.
    RegSetValueEx(key, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server),
                  static_cast<DWORD>(strlen(server) + 1));
    RegCloseKey(key);
}

TEST(SystemProxyTest, ParsesTheSystemProxyValue) {
    ProxySettings settings;
    // Must run before the first SetInternetSettings call, while there is no value to find.
    EXPECT_EQ(0, CUOConfigBase::ReadSystemProxy(settings, -1)) << "no settings at all";

    struct Case {
        DWORD enable;
        const char* server;
        int kind;
        int found;
        const char* address;
        int port;
        int type;
    };
    // Kind 1 looks for an "http=" entry and kind 0 for "sockets=", so "socks=" does not match.
    // Kind -1 takes the sockets entry when the list has no http one. A bare host:port serves each
    // kind, and -1 then reports type 1. Exactly one colon is required: "p4" and "p4:1:2" both
    // fail. Ports keep their low 16 bits, so 65537 - 65536 = 1.
    const Case cases[] = {
        {1, "http=p1:8080;ftp=p2:21;socks=p3:1080", 1, 1, "p1", 8080, 1},
        {1, "http=p1:8080;ftp=p2:21;socks=p3:1080", 0, 0, "", 0, 0}, // no "sockets" entry
        {1, "ftp=p2:21;sockets=p3:1080", 0, 1, "p3", 1080, 0},
        {1, "ftp=p2:21;sockets=p3:1080", -1, 1, "p3", 1080, 0},
        {1, "p4:3128", 1, 1, "p4", 3128, 1},
        {1, "p4:3128", 0, 1, "p4", 3128, 0},
        {1, "p4:3128", -1, 1, "p4", 3128, 1},
        {1, "p4", 1, 0, "", 0, 0},
        {1, "p4", -1, 0, "", 0, 0},
        {1, "p4:1:2", 1, 0, "", 0, 0},
        {1, "p5:65537", 1, 1, "p5", 1, 1}, // cut to 16 bits
        {1, "", -1, 0, "", 0, 0},
        {0, "p4:3128", -1, 0, "", 0, 0}, // proxy switched off
    };
    for (const Case& c : cases) {
        SetInternetSettings(c.enable, c.server);
        ProxySettings read;
        read.nPort = 0;
        EXPECT_EQ(c.found, CUOConfigBase::ReadSystemProxy(read, c.kind)) << c.server << " kind " << c.kind;
        // Address, port and type are compared only after a success; in the failing rows those
        // columns are fillers.
        if (c.found) {
            EXPECT_EQ(CString(c.address), read.strAddress) << c.server;
            EXPECT_EQ(c.port, read.nPort) << c.server;
            EXPECT_EQ(c.type, read.nType) << c.server;
        }
    }
}

TEST(SystemAutodialTest, NeedsTheSwitchTheValueAndTheProfile) {
    DWORD value = 7;
    // The old text shows that the profile is emptied even when the call fails.
    CString profile = "stale";
    EXPECT_EQ(0, CUOConfigBase::ReadSystemAutodial(value, profile));
    EXPECT_TRUE(profile.IsEmpty());

    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER,
                                            "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                                            0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    DWORD enable = 1;
    DWORD noNet = 3;
    RegSetValueEx(key, "EnableAutodial", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable),
                  sizeof(enable));
    RegSetValueEx(key, "NoNetAutodial", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&noNet), sizeof(noNet));
    RegCloseKey(key);
    EXPECT_EQ(0, CUOConfigBase::ReadSystemAutodial(value, profile)) << "no profile yet";

    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "RemoteAccess", 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &key, nullptr));
    // The length is 5: two GBK characters of 2 bytes each plus the terminator.
    RegSetValueEx(key, "InternetProfile", 0, REG_SZ, reinterpret_cast<const BYTE*>("宽带"), 5);
    RegCloseKey(key);
    EXPECT_EQ(1, CUOConfigBase::ReadSystemAutodial(value, profile));
    EXPECT_EQ(3u, value);
    EXPECT_EQ(CString("宽带"), profile);
}

TEST_F(CommSettingsTest, ProxySettingsComeFromTheSystemWhenAsked) {
    SetInternetSettings(1, "p4:3128");
    ProxySettings written;
    written.strAddress = "10.0.0.5";
    written.nPort = 8888;
    config.WriteProxySettings("行情站点信息", &written);

    ProxySettings read;
    EXPECT_EQ(1, config.ReadProxySettings("行情站点信息", read));
    EXPECT_EQ(CString("10.0.0.5"), read.strAddress);
    CUOConfigBase::WriteUseSystemNetSettings(TRUE);
    EXPECT_EQ(1, config.ReadProxySettings("行情站点信息", read));
    EXPECT_EQ(CString("p4"), read.strAddress);

    // The switch goes off before the stored proxy is deleted. Left on, the system's p4 would still
    // be found and the deletion could not be seen.
    CUOConfigBase::WriteUseSystemNetSettings(FALSE);
    config.WriteProxySettings("行情站点信息", nullptr);
    EXPECT_EQ(0, config.ReadProxySettings("行情站点信息", read));
}

TEST_F(CommSettingsTest, ProxyRecordsNeedTheProxyPrefix) {
    ProxyRecord proxy{};
    strcpy(proxy.szAddress, "10.0.0.8");
    proxy.nPort = 1080;
    config.WriteProxyRecord("代理0-公司", proxy, file.c_str());
    // This section lacks the proxy prefix, so it must be neither readable as a proxy nor listed,
    // even after a write under that name.
    config.WriteProxyRecord("公司", proxy, file.c_str());
    PutServer("行情-A", "10.0.0.1");

    ProxyRecord read{};
    EXPECT_EQ(1, config.ReadProxyRecord("代理0-公司", read, file.c_str()));
    EXPECT_STREQ("10.0.0.8", read.szAddress);
    EXPECT_EQ(0, config.ReadProxyRecord("公司", read, file.c_str()));
    CStringArray names;
    EXPECT_EQ(1, config.ListProxySections(names, file.c_str()));
}

TEST_F(CommSettingsTest, InfoServerRecordsAreOpaqueBlocks) {
    BYTE record[324];
    // Since 7 is odd, the low byte of i * 7 repeats only after 256 steps, so bytes that are
    // shifted or swapped within the block are noticed.
    for (int i = 0; i < 324; ++i)
        record[i] = static_cast<BYTE>(i * 7);
    // The digit at the end of the key is the server's number, which ReadInfoServer returns on
    // success; a number with nothing stored gives -1.
    config.WriteString("行情站点信息", "Socket/Http/Https_ZiXunSrv2", EncodeLetterPairs(record, 324));

    BYTE read[324];
    memset(read, 0xEE, sizeof(read));
    EXPECT_EQ(2, config.ReadInfoServer("行情站点信息", read, 2));
    EXPECT_EQ(0, memcmp(record, read, 324));
    EXPECT_EQ(-1, config.ReadInfoServer("行情站点信息", read, 3));
    EXPECT_EQ(0, read[0]) << "cleared";

    config.DeleteInfoServer("行情站点信息", record, 2);
    EXPECT_EQ(2, config.ReadInfoServer("行情站点信息", read, 2)) << "a record deletes nothing";
    config.DeleteInfoServer("行情站点信息", nullptr, 2);
    EXPECT_EQ(-1, config.ReadInfoServer("行情站点信息", read, 2));
}

TEST_F(CommSettingsTest, ReadBytesDecodesWholePairs) {
    const BYTE data[] = {0x00, 0x7F, 0x80, 0xFF};
    config.WriteBytes("S", "K", data, 4);
    // Each byte becomes two letters, A for 0 up to P for 15, with the low half first: 0x7F gives P
    // (15) then H (7), and 0x80 gives A then I (8).
    EXPECT_EQ(CString("AAPHAIPP"), config.ReadString("S", "K", nullptr));
    BYTE* read = nullptr;
    int length = -1;
    ASSERT_EQ(1, config.ReadBytes("S", "K", &read, &length));
    EXPECT_EQ(4, length);
    EXPECT_EQ(0, memcmp(data, read, 4));
    // The buffer belongs to the caller and is released with delete[]. A failed read sets the
    // pointer to null and the length to 0, so the old address is not left behind.
    delete[] read;
    EXPECT_EQ(0, config.ReadBytes("S", "none", &read, &length));
    EXPECT_EQ(nullptr, read);
    EXPECT_EQ(0, length);
}

TEST_F(CommSettingsTest, SiteVersionDefaultsToOneAndIsWritten) {
    // Asking for the version has a side effect: when none is stored, the default 1 is also written
    // to the file, as the next check shows.
    EXPECT_EQ(1, config.GetSiteVersion());
    EXPECT_EQ(CString("1"), ReadIniText("站点公共信息", "当前版本号", "", defaultFile.c_str()));
    config.SetSiteVersion(7);
    EXPECT_EQ(7, config.GetSiteVersion());
}

TEST_F(CommSettingsTest, DialEntryIsOffWithoutTheDialLibrary) {
    config.SetDialEntry("行情站点信息", "宽带");
    EXPECT_EQ(CString("1"), config.ReadString("行情站点信息", "UseDial", ""));
    EXPECT_EQ(CString("宽带"), config.ReadString("行情站点信息", "DialEntry", ""));
    CString entry;
    // The stored switch is 1 and the entry has a name, yet the result is 0 because the dial
    // library cannot be bound here. Storing a dial entry does not need the library; using it does.
    EXPECT_EQ(0, config.GetDialEntry("行情站点信息", entry));
    EXPECT_EQ(0, config.BindDialLibrary());
    // An empty name is how dialling is switched off: it sets UseDial back to 0.
    config.SetDialEntry("行情站点信息", "");
    EXPECT_EQ(CString("0"), config.ReadString("行情站点信息", "UseDial", ""));
}

} // namespace
