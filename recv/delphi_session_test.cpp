#include "recv/delphi_requests.h"
#include "recv/session_test_fixture.h"
#include "tools/peers/quote_server.h"

#include "common/stock/code_info_test_support.h"
#include "platform/base/byte_fields.h"

#include <gtest/gtest.h>

extern "C" int ZovDelphiConnect(DelphiRequest* pRequest);

namespace delphi_session_test {

using stock_testing::Code;

class DelphiSessionTest : public RecvSessionTest {
protected:
    void SetUp() override {
        RecvSessionTest::SetUp();
        std::memset(&descriptor, 0, sizeof descriptor);
        std::strcpy(descriptor.szAddress, "127.0.0.1");
        std::strcpy(descriptor.szUser, "zhang");
        std::strcpy(descriptor.szPassword, "Pw-981");
        descriptor.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(host));
        descriptor.wOptions = kConnectReportUpAtOnce;
        descriptor.dwServerKind = 0x0102;
        descriptor.dwHandle = 0xABCD;
    }
    int connectPlain(DWORD port) {
        descriptor.dwPort = port;
        DelphiRequest request{kDelphiConnectType, &descriptor, sizeof descriptor, 0};
        return ZovDelphiConnect(&request);
    }
    int send(DWORD type, const void* data, DWORD length, DWORD session) {
        DelphiRequest request{type, data, length, session};
        return ZovDelphiConnect(&request);
    }
    static std::string runLog() {
        return platform::testing::ReadTestFile(platform::testing::InProgramFolder("Setting/runlog.dat"));
    }
    CompactConnectDescriptor descriptor;
};

TEST_F(DelphiSessionTest, ConnectWritesTheHandleIntoTheDescriptorAndLogsNoPassword) {
    peers::QuoteServer peer(peers::QuoteScript().Silence());
    ASSERT_EQ(connectPlain(peer.Port()), 1);
    const DWORD session = ReadField<DWORD>(&descriptor, 153);
    EXPECT_NE(session, 0u);
    EXPECT_NE(session, 0xABCDu);
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(session) == 1; }));
    const std::string expected = "zhang,,127.0.0.1," +
                                 std::to_string(static_cast<int>(descriptor.dwNotifyWindow)) + ",2,258," +
                                 std::to_string(peer.Port());
    EXPECT_NE(runLog().find(expected), std::string::npos) << runLog();
    EXPECT_EQ(runLog().find("Pw-981"), std::string::npos);
}

TEST_F(DelphiSessionTest, MissingAddressOrPortLogsThenRefusesWithAZeroHandle) {
    descriptor.szAddress[0] = '\0';
    EXPECT_EQ(connectPlain(7709), 0);
    EXPECT_EQ(ReadField<DWORD>(&descriptor, 153), 0u);
    std::strcpy(descriptor.szAddress, "127.0.0.1");
    descriptor.dwHandle = 0xABCD;
    EXPECT_EQ(connectPlain(0x10000), 0); // only the low half of the port counts
    EXPECT_EQ(ReadField<DWORD>(&descriptor, 153), 0u);
    EXPECT_TRUE(CollectAllSessions().empty());
    EXPECT_NE(runLog().find("zhang,,127.0.0.1,"), std::string::npos);
}

TEST_F(DelphiSessionTest, CodeRequestsAndRawBytesReachThePeer) {
    peers::QuoteServer peer(peers::QuoteScript().Expect(118).Expect(56).Expect(4).Silence());
    ASSERT_EQ(connectPlain(peer.Port()), 1);
    const DWORD session = ReadField<DWORD>(&descriptor, 153);
    ASSERT_TRUE(pumpUntil([&] { return ZovIsConnect(session) == 1; }));
    const CodeInfo three[] = {Code(0x1101, "600000"), Code(0x1201, "000001"), Code(0x1101, "600000")};
    EXPECT_EQ(send(0x0201, three, 0, session), -1);
    EXPECT_EQ(send(0x0201, three, 3, 0), -1);
    send(0x0201, three, 3, session);
    send(0x0A03, three, 1, session);
    send(0x0101, "ping", 4, session);
    ASSERT_TRUE(pumpUntil([&] { return peer.Packets().size() == 3; }));
    const std::string batch = peer.Packets()[0].body;
    ASSERT_EQ(batch.size(), 118u);
    EXPECT_EQ(ReadField<WORD>(batch.data(), 0), 0x8FFE);
    EXPECT_EQ(ReadField<WORD>(batch.data(), 16), 2);
    EXPECT_EQ(ReadField<WORD>(batch.data(), 18), 52);
    EXPECT_EQ(ReadField<WORD>(batch.data(), 20), 44);
    EXPECT_EQ(ReadField<WORD>(batch.data(), 22), 0x0201);
    EXPECT_EQ(ReadField<WORD>(batch.data(), 22 + 52), 0x0A01);
    const std::string plain = peer.Packets()[1].body;
    ASSERT_EQ(plain.size(), 56u);
    EXPECT_EQ(ReadField<WORD>(plain.data(), 16), 1);
    EXPECT_EQ(ReadField<WORD>(plain.data(), 18), 36);
    EXPECT_EQ(ReadField<WORD>(plain.data(), 20), 0x0A03);
    EXPECT_EQ(peer.Packets()[2].body, "ping");
}

} // namespace delphi_session_test
