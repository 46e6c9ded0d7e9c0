#include "recv/session_test_fixture.h"
#include "recv/user_check.h"
#include "recv/verification_test_support.h"
#include "tools/peers/quote_server.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

namespace user_check_test {

using platform::ModalKind;

class UserCheckTest : public RecvSessionTest {
protected:
    void SetUp() override {
        RecvSessionTest::SetUp();
        g_serviceMessages.clear();
        owner = NewServiceOwner();
        request = ServiceAnswer(0x0808, 420);
        request[400] = 'R';
    }
    // The host's verification request through the options export, with flag 0x201.
    void verify() {
        VerificationRequest call{0, request.data(), 2, static_cast<DWORD>(request.size())};
        EXPECT_EQ(ZovSetCommOptions(reinterpret_cast<HWND>(&call), nullptr, owner, 0x201, nullptr), 0);
    }
    bool sessionsGone() {
        return pumpUntil([] { return CollectAllSessions().empty(); });
    }
    HWND owner = nullptr;
    std::string request;
};

TEST_F(UserCheckTest, HostRequestGoesOutOnceUncompressedAndTheAnswerReachesTheHost) {
    peers::QuoteServer peer(peers::QuoteScript().Expect(420).Reply(ServiceAnswer(268, 28)).Silence());
    WriteVerifierAddress(1, "127.0.0.1", std::to_string(peer.Port()));
    verify();
    ASSERT_TRUE(pumpUntil([] { return !g_serviceMessages.empty(); }));
    EXPECT_EQ(g_serviceMessages[0].wParam, 1035u);
    EXPECT_EQ(ReadField<WORD>(g_serviceMessages[0].bytes.data(), 0), 268);
    ASSERT_EQ(peer.Packets().size(), 1u);
    // Framed as it stands, with the library's version text in place of bytes 352 to 415.
    std::string expected = request;
    EXPECT_EQ(peer.Packets()[0].body.size(), 420u);
    EXPECT_EQ(peer.Packets()[0].body.substr(352, 14), std::string("D014.00.03.11") + '\0');
    EXPECT_EQ(peer.Packets()[0].body[400], '\0');
    EXPECT_EQ(peer.Packets()[0].body.substr(0, 352), expected.substr(0, 352));
    EXPECT_EQ(GetPrivateProfileInt("TCP/IP", "默认项", 0, VerifierAddressFile().c_str()), 1u);
    // The worker disconnects, closes and releases its session.
    EXPECT_TRUE(sessionsGone());
}

TEST_F(UserCheckTest, ALedgerReachesTheHostCountingOnlyTheRowsThatCame) {
    // Five rows said, one and a half sent.
    std::string ledger = ServiceAnswer(268, kCoinLedgerRowsOffset + sizeof(CoinLedgerRow) * 3 / 2);
    WriteField<int32_t>(ledger.data(), kCoinRecordKindOffset, kCoinLedgerKind);
    WriteField<int32_t>(ledger.data(), kCoinLedgerCountOffset, 5);
    ledger[kCoinLedgerRowsOffset + 8] = 'A';
    peers::QuoteServer peer(peers::QuoteScript().Expect(420).Reply(ledger).Silence());
    WriteVerifierAddress(1, "127.0.0.1", std::to_string(peer.Port()));
    verify();
    ASSERT_TRUE(pumpUntil([] { return !g_serviceMessages.empty(); }));
    const std::string& got = g_serviceMessages[0].bytes;
    EXPECT_EQ(g_serviceMessages[0].wParam, 1035u);
    ASSERT_EQ(got.size(), kCoinLedgerRowsOffset + sizeof(CoinLedgerRow));
    EXPECT_EQ(ReadField<int32_t>(got.data(), kCoinLedgerCountOffset), 1);
    EXPECT_EQ(got.substr(0, kCoinLedgerCountOffset), ledger.substr(0, kCoinLedgerCountOffset));
    EXPECT_EQ(got.substr(kCoinLedgerRowsOffset), ledger.substr(kCoinLedgerRowsOffset, sizeof(CoinLedgerRow)));
    EXPECT_TRUE(sessionsGone());
}

// A balance notice that came short reaches the host whole, its missing end as zeros: the host
// reads its text without a length.
TEST_F(UserCheckTest, AShortCoinNoticeReachesTheHostPaddedToItsWholeSize) {
    std::string notice = ServiceAnswer(268, kCoinNoticeTextOffset + 3);
    WriteField<int32_t>(notice.data(), kCoinRecordKindOffset, kCoinBalanceKind);
    WriteField<int32_t>(notice.data(), kCoinBalanceOffset, 420);
    notice.replace(kCoinNoticeTextOffset, 3, "abc");
    peers::QuoteServer peer(peers::QuoteScript().Expect(420).Reply(notice).Silence());
    WriteVerifierAddress(1, "127.0.0.1", std::to_string(peer.Port()));
    verify();
    ASSERT_TRUE(pumpUntil([] { return !g_serviceMessages.empty(); }));
    const std::string& got = g_serviceMessages[0].bytes;
    ASSERT_EQ(got.size(), kCoinNoticeLength);
    EXPECT_EQ(got.substr(0, notice.size()), notice);
    EXPECT_EQ(got.find_first_not_of('\0', notice.size()), std::string::npos);
    const CoinNotice read = ReadCoinNotice(reinterpret_cast<const BYTE*>(got.data()), got.size());
    EXPECT_EQ(read.balance, 420);
    EXPECT_EQ(read.text, "abc");
    EXPECT_TRUE(sessionsGone());
}

TEST_F(UserCheckTest, ASecondWorkerUsesTheCachedAddress) {
    peers::QuoteServer peer(peers::QuoteScript().Expect(420).Reply(ServiceAnswer(268, 28)).Silence());
    WriteVerifierAddress(1, "127.0.0.1", std::to_string(peer.Port()));
    verify();
    ASSERT_TRUE(pumpUntil([] { return g_serviceMessages.size() == 1; }));
    WriteVerifierAddress(1, "127.0.0.2", "1");
    verify();
    ASSERT_TRUE(pumpUntil([] { return g_serviceMessages.size() == 2; }));
    EXPECT_EQ(peer.Connections(), 2);
    EXPECT_EQ(peer.Packets().size(), 2u);
    EXPECT_TRUE(sessionsGone());
}

TEST_F(UserCheckTest, ServerTextsShowInABoxAndEmptyOnesShowNothing) {
    std::string text = ServiceAnswer(260, 20 + 6);
    WriteField<LONG>(text.data(), 16, 6);
    std::memcpy(&text[20], "请更新", 6);
    std::string overlong = ServiceAnswer(260, 20 + 4);
    WriteField<LONG>(overlong.data(), 16, 400);
    std::memcpy(&overlong[20], "abcd", 4);
    std::string empty = ServiceAnswer(260, 40);
    const struct {
        std::string answer;
        const char* shown; // null: no box
    } cases[] = {{text, "请更新"}, {overlong, "abcd"}, {empty, nullptr}};
    for (const auto& [answer, shown] : cases) {
        platform::testing::ModalAnswers answers;
        peers::QuoteServer peer(peers::QuoteScript().Expect(420).Reply(answer).Silence());
        WriteVerifierAddress(1, "127.0.0.1", std::to_string(peer.Port()));
        // Each answer in a process of its own would need no refresh; here the cache is renewed.
        CString host, port;
        CUserCheck::GetVerifierAddress(host, port, TRUE);
        verify();
        ASSERT_TRUE(pumpUntil([&] { return peer.Packets().size() == 1; }));
        ASSERT_TRUE(pumpUntil([&] { return peer.Connections() == 1 && CollectAllSessions().empty(); }));
        if (!shown) {
            EXPECT_TRUE(answers.Requests().empty());
            continue;
        }
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].kind, ModalKind::MessageBox);
        EXPECT_EQ(answers.Requests()[0].caption, "提示");
        EXPECT_EQ(answers.Requests()[0].text, shown);
        EXPECT_EQ(answers.Requests()[0].type, UINT{MB_ICONWARNING | MB_OK});
    }
    EXPECT_TRUE(g_serviceMessages.empty());
}

TEST_F(UserCheckTest, FailuresReachAQueryOwnerWithOrWithoutAText) {
    const std::string query = ServiceAnswer(0x080E, 684);
    WriteVerifierAddress(1, "127.0.0.1", std::to_string(peers::RefusingPort()));
    HWND worker = CUserCheck::Start(owner, CUserCheck::kModePasswordQuery,
                                    reinterpret_cast<const BYTE*>(query.data()), query.size());
    ASSERT_NE(worker, nullptr);
    EXPECT_FALSE(IsWindowVisible(worker));
    ASSERT_TRUE(pumpUntil([] { return !g_serviceMessages.empty(); }));
    EXPECT_EQ(g_serviceMessages[0].wParam, 1u);
    EXPECT_EQ(g_serviceMessages[0].bytes, "请重试连接，原因：连接站点失败");
    CommNotifyRecord bare{};
    bare.dwSize = 24;
    bare.dwType = 2;
    SendMessage(worker, messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&bare));
    ASSERT_EQ(g_serviceMessages.size(), 2u);
    EXPECT_EQ(g_serviceMessages[1].bytes, "请切换地址链接！");
    char status[128] = {};
    GetDlgItemText(worker, CUserCheck::kStatusLine, status, sizeof status);
    EXPECT_STREQ(status, "请切换地址链接！");
    // It stays until its window goes, and its session with it.
    EXPECT_TRUE(IsWindow(worker));
    DestroyWindow(worker);
    EXPECT_TRUE(CollectAllSessions().empty());
}

TEST_F(UserCheckTest, NoAddressNoConnection) {
    const std::string query = ServiceAnswer(0x080E, 684);
    HWND worker = CUserCheck::Start(owner, CUserCheck::kModePasswordQuery,
                                    reinterpret_cast<const BYTE*>(query.data()), query.size());
    ASSERT_NE(worker, nullptr);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_TRUE(CollectAllSessions().empty());
    EXPECT_TRUE(g_serviceMessages.empty());
    DestroyWindow(worker);
}

} // namespace user_check_test
