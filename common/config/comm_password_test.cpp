#include "common/config/comm_password.h"

#include "common/config/ini_file.h"
#include "common/config/letter_pairs.h"
#include "common/config/uo_config_base.h"
#include "platform/base/registry.h"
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

// The form older versions wrote: twice, prepend a non-zero byte, chain each byte to the one before
// it from the last down, encode as signed letter pairs.
std::string LegacyScramble(const std::string& plain, BYTE first, BYTE second) {
    std::string text = plain;
    for (BYTE lead : {first, second}) {
        text.insert(text.begin(), static_cast<char>(lead));
        for (size_t i = text.size() - 1; i >= 1; --i)
            text[i] = static_cast<char>(text[i] ^ text[i - 1]);
        text = static_cast<const char*>(
            EncodeLetterPairs(reinterpret_cast<const BYTE*>(text.data()), static_cast<int>(text.size())));
    }
    return text;
}

// Forms a careless writer might leave a password in: as it stands or as letter pairs.
void ExpectNotReversible(const std::string& content, const std::string& plain) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(plain.data());
    int size = static_cast<int>(plain.size());
    EXPECT_EQ(std::string::npos, content.find(plain));
    EXPECT_EQ(std::string::npos, content.find(static_cast<const char*>(EncodeLetterPairs(bytes, size))));
    EXPECT_EQ(std::string::npos,
              content.find(static_cast<const char*>(EncodeLetterPairsUnsigned(bytes, size))));
}

TEST(CommPasswordTest, OlderScrambledValuesReadBack) {
    struct Case {
        const char* plain;
        BYTE first;
        BYTE second;
    };
    const Case cases[] = {
        {"secret123", 1, 2},
        {"a", 0x80, 0xFF},    // leads that are negative as signed bytes
        {"aaaa", 0x61, 0x7F}, // equal neighbours chain to zero bytes
        {"密码Ab9", 0xC3, 0x11},
    };
    for (const Case& c : cases) {
        std::string stored = LegacyScramble(c.plain, c.first, c.second);
        EXPECT_EQ(CString(c.plain), ReadPasswordValue(stored.c_str())) << platform::testing::Utf8(c.plain);
    }
    EXPECT_EQ(CString(), ReadPasswordValue(""));
    EXPECT_EQ(CString(), ReadPasswordValue(nullptr));
}

TEST(CommPasswordTest, NewValuesNeedTheUsersKey) {
    CString stored = ProtectPasswordValue("secret123");
    ASSERT_FALSE(stored.IsEmpty());
    ExpectNotReversible(std::string(stored), "secret123");
    EXPECT_EQ(CString("secret123"), ReadPasswordValue(stored));
    EXPECT_NE(stored, ProtectPasswordValue("secret123")) << "each value is sealed afresh";
    EXPECT_EQ(CString(), ProtectPasswordValue(""));

    // Without the user's key nothing reads back, not even by the older scheme.
    std::filesystem::remove(std::filesystem::path(platform::RegistryFolder()) / "secret.key");
    EXPECT_EQ(CString(), ReadPasswordValue(stored));
}

class RecordPasswordTest : public ::testing::Test {
protected:
    void SetUp() override { file = InProgramFolder("Communication.ini"); }

    std::string FileContent() { return ReadTestFile(file); }

    CUOConfigBase config;
    std::string file;
};

TEST_F(RecordPasswordTest, AccountPasswordsAreProtectedAndOlderOnesStillRead) {
    std::filesystem::create_directories(InProgramFolder("Setting"));
    file = InProgramFolder("Setting/Communication.ini");
    AccountSettings account;
    account.strUser = "user1";
    account.strPassword = "pass-word-1";
    account.bSavePassword = TRUE;
    config.WriteAccount("站点一", account, 0);
    ExpectNotReversible(FileContent(), "pass-word-1");

    AccountSettings read;
    EXPECT_EQ(1, config.ReadAccount("站点一", read, 0));
    EXPECT_EQ(CString("user1"), read.strUser);
    EXPECT_EQ(CString("pass-word-1"), read.strPassword);

    config.WriteString("站点一", "Socket/Http/Https_Pwd1", LegacyScramble("old-pass", 9, 200).c_str());
    config.WriteString("站点一", "Socket/Http/Https_UserID1", "user2");
    config.WriteString("站点一", "Socket/Http/Https_SavePwd1", "1");
    EXPECT_EQ(1, config.ReadAccount("站点一", read, 1));
    EXPECT_EQ(CString("old-pass"), read.strPassword);

    account.bSavePassword = FALSE;
    config.WriteAccount("站点一", account, 0);
    read.strPassword = "x";
    config.ReadAccount("站点一", read, 0);
    EXPECT_EQ(CString(), read.strPassword) << "not remembered";

    ProxySettings proxy;
    proxy.strUser = "pu";
    proxy.strPassword = "proxy-secret";
    proxy.strAddress = "10.0.0.8";
    config.WriteProxySettings("行情站点信息", &proxy);
    ExpectNotReversible(FileContent(), "proxy-secret");
    ProxySettings readProxy;
    EXPECT_EQ(1, config.ReadProxySettings("行情站点信息", readProxy));
    EXPECT_EQ(CString("proxy-secret"), readProxy.strPassword);
}

TEST_F(RecordPasswordTest, RecordPasswordsLiveOnlyInMemory) {
    ServerRecord server;
    ClearServerRecord(server);
    strcpy(server.szName, "行情-A");
    strcpy(server.szAddress, "10.0.0.1");
    server.wPort = 7000;
    strcpy(server.szUser, "server-user");
    strcpy(server.szPassword, "server-secret");
    config.WriteServerRecord("行情-A", server, file.c_str());

    SiteRecord site;
    ClearSiteRecord(site);
    strcpy(site.szCurServer[0], "行情-A");
    strcpy(site.szPassword, "site-secret");
    strcpy(site.szConfirmedPassword, "confirmed-pw");
    strcpy(site.proxy.szPassword, "proxy-secret");
    config.WriteSitePublicInfo(site, file.c_str());

    std::string content = FileContent();
    for (const char* plain : {"server-user", "server-secret", "site-secret", "confirmed-pw", "proxy-secret"})
        ExpectNotReversible(content, plain);
    ServerRecord raw;
    ReadIniRecord("行情-A", "行情-A", &raw, sizeof(raw), file.c_str());
    EXPECT_STREQ("", raw.szUser);
    EXPECT_STREQ("", raw.szPassword);

    // Reading for a connection puts the password back into the record in memory.
    ServerRecord record;
    ClearServerRecord(record);
    ASSERT_EQ(1, config.GetCurrentServerRecord(record, 1, nullptr, file.c_str()));
    EXPECT_STREQ("server-user", record.szUser);
    EXPECT_STREQ("server-secret", record.szPassword);

    SiteRecord readSite;
    ASSERT_GT(config.ReadSitePublicInfo(readSite, file.c_str()), 0);
    EXPECT_STREQ("site-secret", readSite.szPassword);
    EXPECT_STREQ("confirmed-pw", readSite.szConfirmedPassword);
    EXPECT_STREQ("proxy-secret", readSite.proxy.szPassword);

    // With the site account on, the account comes from the site record.
    readSite.bUseSiteAccount = 1;
    strcpy(readSite.szUser, "siteuser");
    config.WriteSitePublicInfo(readSite, file.c_str());
    ClearServerRecord(record);
    ASSERT_EQ(1, config.GetCurrentServerRecord(record, 1, nullptr, file.c_str()));
    EXPECT_STREQ("siteuser", record.szUser);
    EXPECT_STREQ("site-secret", record.szPassword);
}

TEST_F(RecordPasswordTest, OlderRecordsWithPlainPasswordsStillRead) {
    std::vector<BYTE> server(962, 0);
    memcpy(server.data(), "行情-B", 6);
    memcpy(server.data() + 257, "plain-old", 9);
    memcpy(server.data() + 834, "10.0.0.2", 8);
    server[830] = 1;
    WriteIniRecord("行情-B", "行情-B", server.data(), 962, file.c_str());
    ServerRecord record;
    ASSERT_EQ(1, config.ReadServerRecord("行情-B", record, 1, file.c_str()));
    EXPECT_STREQ("plain-old", record.szPassword);

    // A version-0 record is upgraded and written back on reading: its account moves into the store
    // and still reads back, also when the account was protected already.
    struct Case {
        const char* name;
        bool protectedBefore;
    };
    for (const Case c : {Case{"行情-C", false}, Case{"行情-D", true}}) {
        std::vector<BYTE> old(962, 0);
        memcpy(old.data(), c.name, 6);
        memcpy(old.data() + 358, "10.0.0.3", 8);
        if (c.protectedBefore) {
            ServerRecord stored;
            ClearServerRecord(stored);
            strcpy(stored.szUser, "legacy-user");
            strcpy(stored.szPassword, "legacy-pass");
            config.WriteServerRecord(c.name, stored, file.c_str());
        } else {
            memcpy(old.data() + 193, "legacy-user", 11);
            memcpy(old.data() + 257, "legacy-pass", 11);
        }
        WriteIniRecord(c.name, c.name, old.data(), 962, file.c_str());
        for (int pass = 0; pass < 2; ++pass) {
            ClearServerRecord(record);
            ASSERT_EQ(1, config.ReadServerRecord(c.name, record, 1, file.c_str())) << c.name << pass;
            EXPECT_STREQ("10.0.0.3", record.szAddress);
            EXPECT_STREQ("legacy-user", record.szUser) << c.name << pass;
            EXPECT_STREQ("legacy-pass", record.szPassword) << c.name << pass;
        }
        for (const char* plain : {"legacy-user", "legacy-pass"})
            ExpectNotReversible(FileContent(), plain);
    }

    // A version-0 site record: its proxy password moves, and writing it back leaves no copy behind.
    std::vector<BYTE> site(1606, 0);
    memcpy(site.data() + 979, "old-proxy-pw", 12);
    memcpy(site.data() + 1132, "old-site-pw", 11);
    WriteIniRecord("站点公共信息", "站点公共信息", site.data(), 1606, file.c_str());
    SiteRecord read;
    ASSERT_GT(config.ReadSitePublicInfo(read, file.c_str()), 0);
    EXPECT_STREQ("old-proxy-pw", read.proxy.szPassword);
    EXPECT_STREQ("old-site-pw", read.szPassword);
    config.WriteSitePublicInfo(read, file.c_str());
    for (const char* plain : {"old-proxy-pw", "old-site-pw"})
        ExpectNotReversible(FileContent(), plain);
    ASSERT_GT(config.ReadSitePublicInfo(read, file.c_str()), 0);
    EXPECT_STREQ("old-proxy-pw", read.proxy.szPassword);
}

} // namespace
