/*
 * Drives the Windows-style socket calls against scripted loopback peers and a fake resolver,
 * checking results, output records and the code left in WSAGetLastError. Tests on the fixture run
 * with the library already started and stop it again afterwards, while the plain ones run without
 * that and one of them needs it stopped when it begins. The error code belongs to the thread and
 * later calls may replace it, so it is read right after the call under test.
 */
#include "platform/net/winsock.h"

#include "tools/peers/fake_network.h"
#include "tools/peers/tcp_peer.h"

#include <gtest/gtest.h>

#include <string>

using peers::ScriptedTcpPeer;
using peers::TcpStep;

namespace {

class WinsockTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a library that
    // did not start.
    void SetUp() override { ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data_), 0); }
    void TearDown() override { WSACleanup(); }

    // The port is given in host order and swapped here: 8080 (0x1F90) is stored as 0x901F on a
    // little-endian machine. inet_addr already answers in network order, so its result must not be
    // swapped again.
    static sockaddr_in Loopback(USHORT port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = inet_addr("127.0.0.1");
        return a;
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed connect
    // is therefore recorded but the socket is still returned, and the caller closes it.
    static SOCKET ConnectTo(USHORT port) {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        EXPECT_NE(s, INVALID_SOCKET);
        sockaddr_in a = Loopback(port);
        EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << WSAGetLastError();
        return s;
    }

    // Blocks until the peer closes or the connection fails; both end the loop alike, so a caller
    // that cares must check WSAGetLastError. Seven bytes are less than many replies, which makes
    // the loop join several reads.
    static std::string ReceiveAll(SOCKET s) {
        std::string all;
        char buffer[7];
        int n;
        while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) {
            all.append(buffer, n);
        }
        return all;
    }

    WSADATA data_{};
};

// Leading parts fill one byte each and the last fills all that remain: in "10.0.258" the 258
// (0x0102) covers two bytes, giving 0x0A000102. A leading 0 means octal, so 012 is 10.
TEST(Winsock, InetAddrReadsTheDottedForms) {
    struct Case {
        const char* text;
        ULONG hostOrder;
    } cases[] = {
        {"127.0.0.1", 0x7F000001},
        {"192.168.1.20", 0xC0A80114},
        {"0x7f.1", 0x7F000001},
        {"10.0.258", 0x0A000102},
        {"012.0.0.1", 0x0A000001},
        {"2130706433", 0x7F000001},
        {"", INADDR_NONE},
        {"1.2.3.4.5", INADDR_NONE},
        {"256.1.1.1", INADDR_NONE},
        {"1.2.3.256", INADDR_NONE},
        {"1..2", INADDR_NONE},
        {"1.2.3.4 ", INADDR_NONE},
        {"host.example", INADDR_NONE},
        {"1.2.3.0x", INADDR_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inet_addr(c.text), c.hostOrder == INADDR_NONE ? INADDR_NONE : htonl(c.hostOrder)) << c.text;
    }
    EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
}

TEST(Winsock, InetNtoaWritesTheBytesInNetworkOrder) {
    in_addr a{};
    a.s_addr = inet_addr("10.20.30.40");
    EXPECT_EQ(a.S_un.S_un_b.s_b1, 10);
    EXPECT_STREQ(inet_ntoa(a), "10.20.30.40");
    // INADDR_NONE has the same bits as the broadcast address, so it prints as ordinary text here
    // although inet_addr uses it to report failure.
    a.s_addr = INADDR_NONE;
    EXPECT_STREQ(inet_ntoa(a), "255.255.255.255");
}

TEST(Winsock, StartupChecksTheVersionAndGuardsTheCalls) {
    WSADATA data;
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(gethostbyname("127.0.0.1"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);

    // Refused starts must not count: if either of these two did, the socket call at the end of the
    // test would still succeed.
    EXPECT_EQ(WSAStartup(MAKEWORD(1, 0), &data), WSAVERNOTSUPPORTED);
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), nullptr), WSAEFAULT);
    ASSERT_EQ(WSAStartup(MAKEWORD(3, 0), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    // Each start needs its own cleanup.
    EXPECT_EQ(WSACleanup(), 0);
    // Two starts succeeded and one cleanup has run, so the count is 1 and sockets still work; the
    // next cleanup brings it to 0.
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_NE(s, INVALID_SOCKET);
    closesocket(s);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
}

TEST_F(WinsockTest, GethostbynameListsTheResolversAddresses) {
    peers::FakeNetwork network;
    network.AddHost("quotes.example", {"10.0.0.7", "10.0.0.8"});

    hostent* h = gethostbyname("quotes.example");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->h_addrtype, AF_INET);
    EXPECT_EQ(h->h_length, 4);
    // Each list entry points at four raw bytes in network order, which is the layout of in_addr.
    EXPECT_STREQ(inet_ntoa(*reinterpret_cast<in_addr*>(h->h_addr)), "10.0.0.7");
    ASSERT_NE(h->h_addr_list[1], nullptr);
    EXPECT_STREQ(inet_ntoa(*reinterpret_cast<in_addr*>(h->h_addr_list[1])), "10.0.0.8");
    EXPECT_EQ(h->h_addr_list[2], nullptr);

    // A dotted address needs no resolver.
    h = gethostbyname("127.0.0.1");
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(inet_ntoa(*reinterpret_cast<in_addr*>(h->h_addr)), "127.0.0.1");
    // One lookup for two successful calls shows that the dotted address bypassed the resolver. The
    // check stands before the failing lookup, which may add an entry.
    EXPECT_EQ(network.Lookups(), std::vector<std::string>{"quotes.example"});

    EXPECT_EQ(gethostbyname("nowhere.example"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    EXPECT_EQ(gethostbyname(""), nullptr);
}

TEST_F(WinsockTest, ExchangesBytesWithAPeer) {
    ScriptedTcpPeer peer(
        {TcpStep::Expect(5), TcpStep::Write("wel"), TcpStep::Write("come"), TcpStep::Hangup()});
    SOCKET s = ConnectTo(peer.Port());

    sockaddr_in local{};
    int length = sizeof local;
    ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&local), &length), 0);
    EXPECT_EQ(length, static_cast<int>(sizeof local));
    EXPECT_STREQ(inet_ntoa(local.sin_addr), "127.0.0.1");
    EXPECT_NE(local.sin_port, 0);

    EXPECT_EQ(send(s, "hello", 5, 0), 5);
    ASSERT_TRUE(peer.WaitForReceived(5));
    EXPECT_EQ(peer.Received(), "hello");
    EXPECT_EQ(ReceiveAll(s), "welcome");
    // Zero tells that ReceiveAll ended on the peer's orderly close and not on an error.
    EXPECT_EQ(WSAGetLastError(), 0);
    EXPECT_EQ(closesocket(s), 0);
}

TEST_F(WinsockTest, ReportsTheWindowsErrorCodes) {
    sockaddr_in refused = Loopback(peers::RefusingPort());
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&refused), sizeof refused), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    EXPECT_EQ(connect(s, nullptr, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    closesocket(s);

    char byte;
    EXPECT_EQ(recv(INVALID_SOCKET, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(closesocket(INVALID_SOCKET), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);

    ScriptedTcpPeer resetting({TcpStep::Write("ab"), TcpStep::Expect(1), TcpStep::Abort()});
    s = ConnectTo(resetting.Port());
    EXPECT_EQ(send(s, "x", 1, 0), 1);
    char buffer[8];
    // Asks for exactly the two bytes the peer wrote, leaving the reset for the next recv. The "x"
    // sent before is what lets the peer's script go on to its abort.
    EXPECT_EQ(recv(s, buffer, 2, 0), 2);
    EXPECT_EQ(recv(s, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    // Writing to a connection the peer has reset is an error, never a signal.
    EXPECT_EQ(send(s, "y", 1, 0), SOCKET_ERROR);
    // POSIX systems commonly report such a write as EPIPE; the caller must see the Windows reset
    // code instead.
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    closesocket(s);
}

TEST_F(WinsockTest, SetsTheBufferAndLingerOptions) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    int size = 65536;
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&size), sizeof size), 0);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<char*>(&size), sizeof size), 0);
    linger l{1, 0};
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&l), sizeof l), 0);
    // A linger record takes 4 bytes, two USHORTs, so a length of 2 is too short to read.
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&l), 2), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, 0x7777, reinterpret_cast<char*>(&size), sizeof size), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
    closesocket(s);
}

} // namespace
