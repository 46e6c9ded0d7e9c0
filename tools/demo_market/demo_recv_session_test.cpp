// A real communication session against the demo server on loopback: login, an answer and a push.
#include "recv/session_test_fixture.h"

#include "common/stock/data_head.h"
#include "platform/base/byte_fields.h"
#include "recv/connect_record.h"
#include "recv/packet_codec.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"
#include "tools/demo_market/demo_store_writer.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DemoRecvSessionTest : public RecvSessionTest {
protected:
    void SetUp() override {
        RecvSessionTest::SetUp();
        std::strcpy(record.szUser, "demo");
        std::strcpy(record.szPassword, "any");
    }
    void send(const std::string& bytes) {
        SendDescriptor descriptor;
        InitSendRecord(descriptor);
        descriptor.pData = bytes.data();
        descriptor.dwLength = static_cast<DWORD>(bytes.size());
        ZovSendData(handle, &descriptor, 0);
    }
    // Waits for a handed-over packet of that type and returns it (empty on time-out).
    std::string awaitPacket(WORD type) {
        std::string found;
        pumpUntil([&] {
            for (size_t i = 0; i < g_seen.size(); ++i) {
                const Seen& seen = g_seen[i];
                // Compressed bodies are handed over as they came; the reader expands them.
                const BYTE* bytes = reinterpret_cast<const BYTE*>(seen.data.data());
                const std::optional<std::vector<BYTE>> plain = ExpandPacketBody(bytes, seen.data.size());
                const std::string body = plain ? std::string(plain->begin(), plain->end()) : seen.data;
                if (seen.type == kCommNotifyData && body.size() >= 2 &&
                    ReadField<WORD>(body.data(), 0) == type) {
                    found = body;
                    g_seen.erase(g_seen.begin() + static_cast<long>(i));
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    DemoModel model{7, 20261216};
    DemoQuoteServer server{model};
};

std::string DemoSessionRequest(WORD type, const std::vector<CodeInfo>& codes) {
    return DemoRequest(type, codes, 0);
}

TEST_F(DemoRecvSessionTest, SessionLogsInGetsTheMarketsAndReceivesPushes) {
    connect(server.Port(), kConnectOwnAccount, 0);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), kCommNotifyConnected) != seen.end();
    }));
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 3);

    send(DemoSessionRequest(0x0101, {}));
    const std::string init = awaitPacket(0x0101);
    EXPECT_TRUE(init == BuildDemoInitPacket(model));

    const CodeInfo code = MakeInitCode(0x1101, "600000");
    send(DemoSessionRequest(0x0A01, {code}));
    // The checked keep-alive's echo shows the subscription has been taken.
    ASSERT_EQ(ZovSendData(handle, nullptr, -1), 1);
    ASSERT_FALSE(awaitPacket(0x0905).empty());

    DemoLiveWalk walk(model);
    const int instrument = model.Find(0x1101, "600000");
    std::vector<int> moved;
    while (std::find(moved.begin(), moved.end(), instrument) == moved.end() && walk.Steps() < 50) {
        server.Step();
        moved = walk.Step();
    }
    const std::string push = awaitPacket(0x0A01);
    ASSERT_GE(push.size(), 20u + 32 + 112);
    EXPECT_EQ(ReadField<DWORD>(push.data(), 16), 1u);
    EXPECT_EQ(0, std::memcmp(push.data() + 20, &code, sizeof code));
    EXPECT_EQ(ReadField<LONG>(push.data(), 20 + 32 + 12), walk.Price(instrument));
}

TEST_F(DemoRecvSessionTest, EachServedTypeAnswersPlainAndInWrappedContainers) {
    DemoPrepareStoreFolder();
    ASSERT_TRUE(WriteDemoStore(model));
    connect(server.Port(), kConnectOwnAccount, 0);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), kCommNotifyConnected) != seen.end();
    }));
    const CodeInfo stock = MakeInitCode(0x1101, "600000");
    const CodeInfo index = MakeInitCode(0x1100, "1A0001");
    BarRequestBody bars{};
    bars.periodCount = 1;
    bars.periodUnit = 0x10;
    bars.wanted = 20;
    bars.code = stock;
    std::string barRequest = DemoSessionRequest(0x0E07, {});
    WriteField<SHORT>(barRequest.data(), 16, -static_cast<SHORT>(sizeof bars));
    barRequest.append(reinterpret_cast<const char*>(&bars), sizeof bars);
    struct Served {
        std::string request;
        WORD answer;
    };
    const std::vector<Served> served = {
        {barRequest, 0x0E07},
        {DemoSessionRequest(0x0E06, {stock}), 0x0E06},
        {DemoSessionRequest(0x0702, {index}), 0x0702},
        {DemoSessionRequest(0x0305, {stock}), 0x0305},
        {DemoSessionRequest(0x0601, {stock}), 0x0601},
        {DemoSessionRequest(0x0E05, {stock, index}), 0x0E05},
        {DemoSessionRequest(0x0A02, {index}), 0x0A02},
        {DemoSessionRequest(0x0304, {stock, CodeInfo{}}), 0x0304},
    };
    for (const Served& item : served) {
        std::string request = item.request;
        // The instrument rides in the head too, as the terminal's requests carry it.
        if (request.size() >= 28)
            std::memcpy(request.data() + 8, request.data() + 20, 8);
        send(request);
        EXPECT_FALSE(awaitPacket(item.answer).empty()) << std::hex << item.answer;
        send(DemoContainer({request, DemoSessionRequest(0x0F01, {})}, true));
        EXPECT_FALSE(awaitPacket(item.answer).empty()) << "wrapped " << std::hex << item.answer;
    }
    DemoForgetStore();
}

} // namespace
