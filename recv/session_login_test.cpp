/*
 * Plays a quote server, or the gateway in front of it, and checks the login exchange field by
 * field. A test writes its settings and script first, then calls login and pumps messages until
 * the peer has the bytes or the host has the report. Answers are built here at fixed offsets, so
 * the numbers in the helpers and in the expectations describe the same record layouts. Where an
 * answer must have no effect there is no event to wait for, and answerLookedAt gives the session
 * its chance to react instead.
 */
#include "recv/session_test_fixture.h"

#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"
#include "recv/des_cipher.h"
#include "recv/packet_codec.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::testing::InProgramFolder;

// A login answer the server accepts with: word 10, the offset at 20 and the address text at 72
// plus that offset.
std::string acceptedAnswer(WORD word10 = 0, const std::string& ip = "10.0.0.9", LONG offset = 0) {
    std::string answer(120, '\0');
    WriteField<WORD>(answer.data(), 0, 0x0102);
    WriteField<WORD>(answer.data(), 10, word10);
    WriteField<LONG>(answer.data(), 20, offset);
    // An offset that leads outside the 120 bytes is still written to its field, but no text is
    // copied. With the defaults the text ends at 72 + 0 + 8 = 80; with 0x7FFFFF00 the copy is
    // skipped and the answer merely claims an address.
    if (offset >= 0 && 72 + offset + ip.size() <= answer.size())
        std::memcpy(answer.data() + 72 + offset, ip.data(), ip.size());
    return answer;
}

std::string settingsFile() {
    return InProgramFolder("Setting/Quillmere.ini");
}

std::string readSetting(const char* section, const char* key) {
    char value[128] = {};
    GetPrivateProfileString(section, key, "", value, sizeof value, settingsFile().c_str());
    return value;
}

class LoginSessionTest : public AccountSessionTest {
protected:
    void login(uint16_t port, DWORD flagsLow = 0, DWORD flagsAll = 0) {
        connect(port, kConnectOwnAccount | flagsLow, flagsAll);
    }
    // Searches all reports, not just the last, because data or a closing may already have
    // followed.
    bool reportedUp() {
        const std::vector<DWORD> seen = types(host);
        return std::find(seen.begin(), seen.end(), kCommNotifyConnected) != seen.end();
    }
    // The peer only hears from the session while this thread runs its loop.
    bool packetsArrive(const peers::QuoteServer& peer, size_t count) {
        return pumpUntil([&] { return peer.Packets().size() >= count; });
    }
    bool bytesArrive(const peers::ScriptedTcpPeer& peer, size_t count) {
        return pumpUntil([&] { return peer.Received().size() >= count; });
    }
    bool closed() { return !g_seen.empty() && g_seen.back().type == kCommNotifyClosed; }
    // Waits until the peer has written the whole answer: on loopback it is then in the session's
    // socket, and one more turn of the loop reads it and acts on it.
    static bool answerLookedAt(const std::function<size_t()>& sent, size_t answerBytes) {
        if (!pumpUntil([&] { return sent() == answerBytes; }))
            return false;
        platform::testing::RunUntilIdle();
        return true;
    }
};

TEST_F(LoginSessionTest, LoginRecordGoesOutAndTheAnswerBringsTheSessionUp) {
    // Expect counts the bodies without their 8-byte heads: 220 for the login record, 4 for the
    // keep-alive. Word 10 is set to 0x100 here, which is what switches the checked keep-alives on.
    peers::QuoteServer peer(
        peers::QuoteScript().Expect(220).Reply(acceptedAnswer(0x100, "10.0.0.9\r\n[x]")).Expect(4).Silence());
    login(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return reportedUp(); }));
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 3);

    const std::string sent = peer.Packets()[0].body;
    ASSERT_EQ(sent.size(), 220u);
    EXPECT_EQ(ReadField<WORD>(sent.data(), 0), 0x0112); // the session's kind
    EXPECT_EQ(ReadField<DWORD>(sent.data(), 4), 0x1000119u);
    EXPECT_EQ(ReadField<WORD>(sent.data(), 16), 25);
    EXPECT_EQ(ReadField<WORD>(sent.data(), 18), 0x208);
    EXPECT_EQ(std::string(sent.c_str() + 20), "zhang");
    // The password goes out as cipher text under the key used when the settings name none;
    // CipherKeyIsASetting covers the other case.
    EXPECT_EQ(std::string(sent.c_str() + 84), DesTextCipher("123456", "QUIVERLY"));
    // The program's version: the test program carries the library's version record, D014.00.03.11.
    EXPECT_EQ(ReadField<LONG>(sent.data(), 148), 140311);

    // The answer is handed over with the report; the address it names is kept, on one line.
    const Seen& up = g_seen[1];
    EXPECT_EQ(up.type, kCommNotifyConnected);
    // The answer had a line break before "[x]". Written as it came, it would have started a new
    // section in the settings file.
    EXPECT_EQ(readSetting("连接信息", "ip"), "10.0.0.9[x]");

    // The answer asked for checked keep-alives: they carry 0x0905.
    EXPECT_EQ(ZovSendData(handle, nullptr, -1), 1);
    ASSERT_TRUE(packetsArrive(peer, 2));
    // The low byte goes first, so 0x0905 travels as 05 09, followed by two zero bytes. Without
    // checked keep-alives the body would be four zeros.
    EXPECT_EQ(peer.Packets()[1].body, std::string("\x05\x09\0\0", 4));
}

// A keep-alive answer is handed over like any packet and shows that the server is still there:
// the silence that makes a checked keep-alive fail counts from it.
TEST_F(LoginSessionTest, KeepAliveAnswerIsHandedOverAndRestartsTheSilence) {
    // In place before the login, so that the session's times and the steps below come from the
    // same clock.
    platform::testing::FakeClock clock;
    const std::string answer("\x05\x09\0\0", 4);
    peers::QuoteServer peer(peers::QuoteScript()
                                .Expect(220)
                                .Reply(acceptedAnswer(0x100))
                                .Expect(4)
                                .Reply(answer)
                                .Expect(4)
                                .Silence());
    login(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return reportedUp(); }));
    // 200 seconds of silence are still accepted: the keep-alive goes out, and the peer's script
    // answers this first one only.
    clock.Advance(200000);
    EXPECT_EQ(ZovSendData(handle, nullptr, -1), 1);
    ASSERT_TRUE(
        pumpUntil([&] { return g_seen.back().type == kCommNotifyData && g_seen.back().data == answer; }));
    EXPECT_EQ(g_seen.back().dataKind, kCommDataWholePacket);
    // 300 seconds after the login, but only 100 after the answer.
    clock.Advance(100000);
    EXPECT_EQ(ZovSendData(handle, nullptr, -1), 1);
    ASSERT_TRUE(packetsArrive(peer, 3));
    // Now 241 seconds have passed since the answer, and the keep-alive fails. Only 141 have passed
    // since the last one was sent, less than the 200 accepted above, so sending does not restart
    // the count; only hearing from the server does.
    clock.Advance(141000);
    EXPECT_EQ(ZovSendData(handle, nullptr, -1), 0);
}

TEST_F(LoginSessionTest, CipherKeyIsASetting) {
    WritePrivateProfileString("通讯设置-登录", "CipherKey", "OTHERKEY", settingsFile().c_str());
    peers::QuoteServer peer(peers::QuoteScript().Expect(220).Silence());
    login(peer.Port());
    ASSERT_TRUE(packetsArrive(peer, 1));
    EXPECT_EQ(std::string(peer.Packets()[0].body.c_str() + 84), DesTextCipher("123456", "OTHERKEY"));
}

TEST_F(LoginSessionTest, AnswersThatRefuseOrAreIgnored) {
    // Three forms of refusal: the kind 0x0104 with its text at 20; the word 3 at 16 with a nonzero
    // number at 20 and the text at 24; and the same word with a zero at 20, which gives an empty
    // text. The number is no byte length, since 1 goes with a longer text. The zero bytes left in
    // the record end the text.
    std::string refused(60, '\0');
    WriteField<WORD>(refused.data(), 0, 0x0104);
    std::memcpy(refused.data() + 20, "账号已停用", std::strlen("账号已停用"));
    std::string refusedByWord(60, '\0');
    WriteField<WORD>(refusedByWord.data(), 16, 3);
    WriteField<LONG>(refusedByWord.data(), 20, 1);
    std::memcpy(refusedByWord.data() + 24, "密码错误", std::strlen("密码错误"));
    std::string refusedSilently(60, '\0');
    WriteField<WORD>(refusedSilently.data(), 16, 3);
    struct Case {
        const char* what;
        std::string answer;
        // The empty string and null differ: an empty text is still a refusal that closes the
        // session, null means that the answer is ignored.
        const char* text; // null: the session stays up waiting
    };
    const Case cases[] = {{"0x0104", refused, "账号已停用"},
                          {"refusal word", refusedByWord, "密码错误"},
                          {"refusal without text", refusedSilently, ""},
                          {"24 bytes", std::string(24, '\0'), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peers::QuoteServer peer(peers::QuoteScript().Expect(220).Reply(c.answer).Silence());
        login(peer.Port());
        if (!c.text) {
            // The ignored answer produces no report, so the test waits until the peer has sent the
            // full frame, head included, and lets the loop run once more. Checked earlier, the
            // unchanged state would prove nothing.
            ASSERT_TRUE(packetsArrive(peer, 1));
            ASSERT_TRUE(
                answerLookedAt([&] { return peer.Sent(); }, peers::EncodeQuoteFrame(c.answer).size()));
            EXPECT_EQ(types(host), (std::vector<DWORD>{1}));
            EXPECT_EQ(ZovGetConnectStatus(handle, 0), 1);
        } else {
            ASSERT_TRUE(pumpUntil([&] { return closed(); }));
            EXPECT_EQ(types(host), (std::vector<DWORD>{1, 2, kCommNotifyClosed}));
            // Reason 1 marks a refusal by the server; the text belongs to the same report.
            EXPECT_EQ(g_seen[1].dataKind, 1u);
            EXPECT_GBK_EQ(g_seen[1].data, c.text);
        }
        endSessions();
    }
}

TEST_F(LoginSessionTest, CompressedAnswerIsExpandedAndAHostRejectingItClosesTheSession) {
    // 120 bytes of answer and 100 equal ones make 220. The long run gives the compressor something
    // to shorten.
    const std::string plain = acceptedAnswer() + std::string(100, 'p');
    const auto packed = CompressPacketBody(reinterpret_cast<const BYTE*>(plain.data()), plain.size());
    ASSERT_TRUE(packed);
    for (LRESULT hostAnswer : {LRESULT{0}, LRESULT{-1}}) {
        SCOPED_TRACE(hostAnswer);
        peers::QuoteServer peer(
            peers::QuoteScript().Expect(220).Reply(std::string(packed->begin(), packed->end())).Silence());
        g_onNotify = [&](const CommNotifyRecord& r) {
            if (r.dwType == kCommNotifyConnected) {
                // The host gets the expanded size, 220, although kConnectExpandPackets is not set:
                // a login answer is expanded regardless, while later packets are expanded only on
                // request.
                EXPECT_EQ(r.dwDataLength, plain.size());
            }
            // The host's return value for the connected report decides: -1 rejects the answer. The
            // other reports get 0, so the failure and the closing that follow are not affected.
            return r.dwType == kCommNotifyConnected ? hostAnswer : 0;
        };
        login(peer.Port());
        if (hostAnswer == 0) {
            ASSERT_TRUE(pumpUntil([&] { return reportedUp(); }));
            EXPECT_EQ(ZovGetConnectStatus(handle, 0), 3);
        } else {
            ASSERT_TRUE(pumpUntil([&] { return closed(); }));
            // The connected report has already gone out when the host rejects the answer, so the
            // failure comes third, at index 2.
            EXPECT_EQ(types(host), (std::vector<DWORD>{1, kCommNotifyConnected, 2, kCommNotifyClosed}));
            EXPECT_GBK_EQ(g_seen[2].data, "发现错误的登录应答信息");
        }
        endSessions();
    }
}

TEST_F(LoginSessionTest, AddressOutsideTheAnswerIsNotRead) {
    // 0x7FFFFF00 + 72 is 2147483464: it still fits a signed 32-bit number but lies far beyond the
    // 120 bytes received. The login succeeds all the same, and only the address stays unset.
    peers::QuoteServer peer(
        peers::QuoteScript().Expect(220).Reply(acceptedAnswer(0, "", 0x7FFFFF00)).Silence());
    login(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return reportedUp(); }));
    EXPECT_EQ(readSetting("连接信息", "ip"), "");
}

TEST_F(LoginSessionTest, AccountAndQueryStarts) {
    {
        // With the account flag a 48-byte record replaces the login record, and it carries the
        // password as plain text at 32. The inner block ends this peer before the query's peer
        // starts.
        peers::QuoteServer peer(peers::QuoteScript().Expect(48).Silence());
        login(peer.Port(), kConnectAccountRecord);
        ASSERT_TRUE(packetsArrive(peer, 1));
        const std::string account = peer.Packets()[0].body;
        EXPECT_EQ(ReadField<WORD>(account.data(), 0), 0x0A00);
        EXPECT_EQ(std::string(account.c_str() + 16), "zhang");
        EXPECT_EQ(std::string(account.c_str() + 32), "123456");
        endSessions();
    }
    // The query goes unframed and its raw answer brings the session up.
    peers::ScriptedTcpPeer peer({peers::TcpStep::Expect(117), peers::TcpStep::Write("query answer")});
    // A scripted peer takes the place of the quote server because neither the query nor its answer
    // has a packet head.
    login(peer.Port(), kConnectQueryMode);
    ASSERT_TRUE(pumpUntil([&] { return reportedUp(); }));
    EXPECT_EQ(peer.Received().substr(0, 2), "\xB6\x07");
    EXPECT_NE(peer.Received().find("&SN="), std::string::npos);
    EXPECT_EQ(ZovGetConnectStatus(handle, 0), 3);
}

// Forwarded verification: the caller's login data goes to the gateway first, and only its
// "errno=0" lets the login record follow.
class VerificationTest : public LoginSessionTest {
protected:
    // The base set-up comes first because the settings file and the record have to exist before
    // they are changed. The record has only 32 bits for the address of the login data, so a token
    // stands in for the pointer. The length 6 leaves out the terminating zero of "cookie".
    void SetUp() override {
        LoginSessionTest::SetUp();
        WritePrivateProfileString("外部验证连接转发", "外部验证连接转发", "1", settingsFile().c_str());
        loginDataToken = platform::PointerToken(loginData);
        WriteField<DWORD>(&record, kConnectLoginDataOffset, loginDataToken);
        WriteField<short>(&record, kConnectLoginDataLengthOffset, 6);
    }
    void TearDown() override {
        LoginSessionTest::TearDown();
        // Released last, so the token still resolves while the base class tears down.
        platform::ReleasePointerToken(loginDataToken);
    }
    static std::string reply(const std::string& text) {
        std::string bytes(30, '\0');
        WriteField<WORD>(bytes.data(), 0, 0x1DBB);
        // The length counts what follows its own field. The head has 30 bytes, of which 6 are used
        // up by then, leaving 24 plus the text: "errno=0" with its line feed gives 32, for 38
        // bytes in all.
        WriteField<LONG>(bytes.data(), 2, static_cast<LONG>(24 + text.size()));
        return bytes + text;
    }
    char loginData[7] = "cookie";
    DWORD loginDataToken = 0;
};

TEST_F(VerificationTest, ErrnoZeroLeadsToExactlyOneLoginAndOtherValuesToNone) {
    for (const char* errorNumber : {"0", "7"}) {
        SCOPED_TRACE(errorNumber);
        const std::string answer = reply(std::string("errno=") + errorNumber + "\n");
        // 64 bytes are a verification head of 58 and the 6 bytes of "cookie"; 228 are the login
        // record of 220 with its 8-byte packet head. After "errno=7" the script stays waiting for
        // the login.
        peers::ScriptedTcpPeer peer({peers::TcpStep::Expect(64), peers::TcpStep::Write(answer),
                                     peers::TcpStep::Expect(228), peers::TcpStep::Mute()});
        login(peer.Port());
        ASSERT_TRUE(bytesArrive(peer, 64));
        const std::string verification = peer.Received().substr(0, 64);
        EXPECT_EQ(ReadField<WORD>(verification.data(), 0), 0x1DBB);
        EXPECT_EQ(verification.substr(58), "cookie");
        if (std::string(errorNumber) == "0") {
            ASSERT_TRUE(bytesArrive(peer, 64 + 228));
            // Decodes everything after the verification, so a second login would show up as
            // another frame.
            const auto frames = peers::DecodeQuoteFrames(peer.Received().substr(64));
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ(frames[0].body.size(), 220u);
        } else {
            ASSERT_TRUE(answerLookedAt([&] { return peer.Sent(); }, answer.size()));
            EXPECT_EQ(peer.Received().size(), 64u);
            // State 1: the session is neither closed nor up, and it has sent nothing beyond the
            // verification.
            EXPECT_EQ(ZovGetConnectStatus(handle, 0), 1);
        }
        endSessions();
    }
}

TEST_F(VerificationTest, NoLoginDataEndsTheSession) {
    // Overrides the length from the set-up. With nothing to forward the session closes itself, and
    // the peer must not have received a single byte.
    WriteField<short>(&record, kConnectLoginDataLengthOffset, 0);
    peers::ScriptedTcpPeer peer({peers::TcpStep::Mute()});
    login(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return closed(); }));
    EXPECT_EQ(peer.Received(), "");
}

TEST_F(LoginSessionTest, TraceKeepsPacketsButNeverTheLoginInClear) {
    const std::string trace = InProgramFolder("HqLog/trace.dat");
    // Level and file name have to be stored before the connection is made. The name has no folder;
    // the trace is looked for under HqLog.
    WritePrivateProfileString("行情站点信息", "写通信", "2",
                              InProgramFolder("Setting/Communication.ini").c_str());
    WritePrivateProfileString("行情站点信息", "写通信文件", "trace.dat",
                              InProgramFolder("Setting/Communication.ini").c_str());
    peers::QuoteServer peer(
        peers::QuoteScript().Expect(220).Reply(acceptedAnswer()).Reply("quote").Silence());
    login(peer.Port());
    ASSERT_TRUE(pumpUntil([&] { return !g_seen.empty() && g_seen.back().data == "quote"; }));
    const std::string text = platform::testing::ReadTestFile(trace);
    const std::string separator(8, '\xFF');
    // The login record: its line, its first 13 bytes only, the separator.
    ASSERT_EQ(text.compare(0, 3, "S: "), 0);
    const size_t loginLine = text.find(" : 228 :");
    ASSERT_NE(loginLine, std::string::npos);
    // The marker is 8 characters long and 13 bytes of the record follow it: the 8-byte packet head
    // and the first 5 of the body. The account name starts at 20 in the body, so the cut falls
    // well before it and the password.
    EXPECT_EQ(text.substr(loginLine + 8 + 13, 8), separator);
    EXPECT_EQ(text.find("zhang"), std::string::npos);
    // The password must be missing in its encrypted form as well, not just as plain text.
    EXPECT_EQ(text.find(DesTextCipher("123456", "QUIVERLY")), std::string::npos);
    // A packet received once the session is up, whole at level 2.
    EXPECT_NE(text.find("R: "), std::string::npos);
    // A received packet is logged by its body alone, 5 bytes for "quote", while the login's 228
    // included the packet head.
    EXPECT_NE(text.find(" : 5 :quote" + separator), std::string::npos);
}

} // namespace
