#include "common/messages/kwemtor_records.h"

#include "platform/base/byte_fields.h"

#include <cstring>

namespace {

KwemtorServerEntry KwemtorTestServer(const char* name, DWORD port) {
    KwemtorServerEntry entry{};
    std::strncpy(entry.name, name, sizeof entry.name);
    std::strncpy(entry.address, "127.0.0.1", sizeof entry.address);
    entry.port = port;
    entry.flag = 1;
    return entry;
}

KwemtorServerList KwemtorTestList() {
    KwemtorServerList list;
    list.servers = {KwemtorTestServer("上海", 7001), KwemtorTestServer("深圳", 7002)};
    list.selectedServer = 1;
    KwemtorProxyEntry proxy{};
    std::strncpy(proxy.name, "公司", sizeof proxy.name);
    std::memset(proxy.userName, 'u', sizeof proxy.userName); // a full width, not terminated
    proxy.port = 1080;
    proxy.secondPrefix = 1;
    list.proxies = {proxy};
    list.proxyInUse = 0;
    return list;
}

TEST(KwemtorRecords, TextRecordIsHeaderTextAndTerminator) {
    EXPECT_EQ(MakeKwemtorTextRecord(41, 0, "").size(), 9u);
    const std::vector<BYTE> record = MakeKwemtorTextRecord(35, 7, "abc");
    ASSERT_EQ(record.size(), 12u);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 0), 35u);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 4), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 8)), "abc");
    EXPECT_EQ(MakeKwemtorBlockRecord(35, "xyz", 3).size(), 11u);
}

TEST(KwemtorRecords, ServerListSizesAndReadsBack) {
    const std::vector<BYTE> record = MakeKwemtorServerList(kKwemtorSendServerList, KwemtorTestList());
    ASSERT_EQ(record.size(), 939u);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 4), 938u);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 8), 2u);
    EXPECT_EQ(ReadField<DWORD>(record.data(), 16 + 2 * 261), 1u);

    const auto list = ReadKwemtorServerList(record.data(), record.size());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->servers.size(), 2u);
    EXPECT_EQ(KwemtorFieldText(list->servers[1].name, sizeof list->servers[1].name), "深圳");
    EXPECT_EQ(static_cast<DWORD>(list->servers[1].port), 7002u);
    EXPECT_EQ(list->selectedServer, 1);
    ASSERT_EQ(list->proxies.size(), 1u);
    EXPECT_EQ(static_cast<DWORD>(list->proxies[0].port), 1080u);
    EXPECT_EQ(static_cast<int>(list->proxies[0].secondPrefix), 1);
    EXPECT_EQ(KwemtorFieldText(list->proxies[0].userName, 64), std::string(64, 'u'));
}

TEST(KwemtorRecords, CountsAndIndexesOutsideTheRecordAreRefused) {
    std::vector<BYTE> record = MakeKwemtorServerList(kKwemtorSendServerList, KwemtorTestList());
    struct Case {
        const char* what;
        size_t at;
        DWORD value;
        size_t length;
    };
    const Case cases[] = {
        {"more servers than the length holds", 8, 4, 939},
        {"huge server count", 8, 0xFFFFFFFF, 939},
        {"server index past the end", 12, 2, 939},
        {"server index below -1", 12, static_cast<DWORD>(-2), 939},
        {"too many proxies", 16 + 2 * 261, 2, 939},
        {"proxy index past the end", 20 + 2 * 261, 1, 939},
        {"record cut short", 0, kKwemtorSendServerList, 935},
        {"no room for the counts", 0, kKwemtorSendServerList, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bad = record;
        WriteField(bad.data(), c.at, c.value);
        EXPECT_FALSE(ReadKwemtorServerList(bad.data(), c.length));
    }
    EXPECT_FALSE(ReadKwemtorServerList(nullptr, 939));

    KwemtorServerList none;
    none.selectedServer = 0;
    const std::vector<BYTE> empty = MakeKwemtorServerList(kKwemtorSendServerList, none);
    EXPECT_EQ(empty.size(), 27u);
    const auto read = ReadKwemtorServerList(empty.data(), empty.size());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->servers.empty());
    EXPECT_EQ(read->selectedServer, -1);
}

TEST(KwemtorRecords, LoginTextsAreReadWithinTheirWidths) {
    KwemtorLoginRecord login{};
    std::memset(login.account, '9', sizeof login.account);
    std::memcpy(login.text, "abc", 3);
    EXPECT_EQ(KwemtorFieldText(login.account, sizeof login.account), std::string(20, '9'));
    EXPECT_EQ(KwemtorFieldText(login.text, sizeof login.text), "abc");
    EXPECT_EQ(offsetof(KwemtorLoginRecord, account), 18u);
    EXPECT_EQ(offsetof(KwemtorLoginRecord, accountSecond), 38u);

    login.header = {36, 0};
    const auto read = ReadKwemtorLogin(&login, sizeof login);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->account, std::string(20, '9'));
    EXPECT_EQ(read->text, "abc");
    const auto window = MakeKwemtorTextRecord(51, 0x1234, "");
    const auto onlyArgument = ReadKwemtorLogin(window.data(), window.size());
    ASSERT_TRUE(onlyArgument);
    EXPECT_EQ(onlyArgument->argument, 0x1234u);
    EXPECT_TRUE(onlyArgument->account.empty());
    EXPECT_FALSE(ReadKwemtorLogin(window.data(), 7));
}

TEST(KwemtorRecords, EntriesAreKeptUnderTheirPrefixesAndSentWithout) {
    const auto record = MakeKwemtorServerList(kKwemtorSendServerList, KwemtorTestList());
    const auto list = ReadKwemtorServerList(record.data(), record.size());
    ASSERT_TRUE(list);
    EXPECT_EQ(KwemtorStoredServerName(list->servers[0]), "交易-上海");
    EXPECT_EQ(KwemtorStoredProxyName(list->proxies[0]), "代理1-公司");

    KwemtorServerEntry server{};
    SetKwemtorServerName(server, "交易-深圳");
    EXPECT_STREQ(server.name, "深圳");
    KwemtorProxyEntry proxy{};
    proxy.secondPrefix = 1;
    SetKwemtorProxyName(proxy, "代理0-家里");
    EXPECT_STREQ(proxy.name, "家里");
    EXPECT_EQ(proxy.secondPrefix, 0);

    // A name longer than the field keeps its terminator and whole characters.
    std::string longName = "交易-";
    for (int i = 0; i < 70; ++i)
        longName += "长";
    SetKwemtorServerName(server, longName);
    EXPECT_EQ(std::strlen(server.name), 126u);
}

TEST(KwemtorRecords, AccountRecordsCarryThePacketBodyWithItsLengthPlusEight) {
    std::vector<BYTE> packet(20, 0);
    packet[0] = 0x04; // type 3332
    packet[1] = 0x0D;
    packet[16] = 5;
    for (BYTE b : {'a', 'b', 'c', 'd', 'e', 'f'})
        packet.push_back(b);
    const auto record = MakeKwemtorAccountRecords(packet.data(), packet.size());
    ASSERT_TRUE(record);
    ASSERT_EQ(record->size(), 13u);
    EXPECT_EQ(ReadField<DWORD>(record->data(), 0), 35u);
    EXPECT_EQ(ReadField<DWORD>(record->data(), 4), 13u);
    EXPECT_EQ(std::string(record->begin() + 8, record->end()), "abcde");
    packet[16] = 7;
    EXPECT_FALSE(MakeKwemtorAccountRecords(packet.data(), packet.size()));
    EXPECT_FALSE(MakeKwemtorAccountRecords(packet.data(), 19));
}

TEST(KwemtorRecords, HoldingsAreReadOnlyWhenTheCountFits) {
    std::vector<BYTE> record = MakeKwemtorTextRecord(39, 2, "");
    record.resize(8);
    for (const char* code : {"600000", "000001"}) {
        const BYTE entry[8] = {
            1, 0, BYTE(code[0]), BYTE(code[1]), BYTE(code[2]), BYTE(code[3]), BYTE(code[4]), BYTE(code[5])};
        record.insert(record.end(), entry, entry + 8);
    }
    const auto codes = ReadKwemtorHoldings(record.data(), record.size());
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, (std::vector<std::string>{"600000", "000001"}));
    EXPECT_FALSE(ReadKwemtorHoldings(record.data(), record.size() - 1));
    record[4] = 0xFF; // a count far past the record
    record[7] = 0xFF;
    EXPECT_FALSE(ReadKwemtorHoldings(record.data(), record.size()));
}

} // namespace
