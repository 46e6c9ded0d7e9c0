/*
 * Runs the socket classes, and WSAAsyncSelect itself, against scripted peers on the loopback
 * address. Each peer plays a list of steps on its side while the test pumps its own message loop,
 * because notifications are delivered only from there. RecordingSocket logs the calls it gets for
 * comparison, and Ticker shows whether timers still run during a blocking call. Expect steps in a
 * script hold the peer back until the test has sent something, which fixes the order of events
 * without sleeping.
 */
#include "platform/net/async_socket.h"

#include "platform/window/loop_hooks.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/tcp_peer.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <string>
#include <vector>

using peers::ScriptedTcpPeer;
using peers::TcpStep;

namespace {

// One notification with its error code. The equality operator lets a test compare a whole sequence
// in one statement.
struct Event {
    std::string name;
    int error;
    bool operator==(const Event&) const = default;
};

// Lets a failed comparison print readable entries such as connect(0).
std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << e.name << "(" << e.error << ")";
}

// Records each notification; reads what arrives when asked to.
class RecordingSocket : public CAsyncSocket {
public:
    std::vector<Event> events;
    std::string received;
    // Set to false to leave data unread, so a test can check that the same readiness is not
    // reported twice.
    bool readOnReceive = true;

    size_t Count(const std::string& name) const {
        return std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; });
    }
    bool Saw(const std::string& name) const { return Count(name) > 0; }

protected:
    void OnConnect(int error) override { events.push_back({"connect", error}); }
    void OnSend(int error) override { events.push_back({"send", error}); }
    void OnClose(int error) override { events.push_back({"close", error}); }
    void OnOutOfBandData(int error) override {
        events.push_back({"oob", error});
        char byte = 0;
        if (Receive(&byte, 1, MSG_OOB) == 1) {
            // The brackets mark the out-of-band byte within the ordinary text: '!' is stored as
            // [!], which a test can find and cut out.
            received += std::string("[") + byte + "]";
        }
    }
    void OnReceive(int error) override {
        events.push_back({"receive", error});
        if (readOnReceive) {
            char buffer[64];
            // One receive of at most 64 bytes per notification. Longer data depends on the event
            // being reported again after the receive.
            int n = Receive(buffer, sizeof buffer);
            if (n > 0) {
                received.append(buffer, n);
            }
        }
    }
};

class SocketTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without the socket library.
        ASSERT_TRUE(AfxSocketInit());
    }

    // Returns whether the condition came true within the limit. With a condition that stays false
    // it just serves the loop for the given time, which is how tests show that nothing more
    // arrives.
    static bool Pump(const std::function<bool()>& done, DWORD ms = 3000) {
        return platform::PumpUntil(done, ms);
    }
};

TEST_F(SocketTest, DeliversEveryEventOfAConversationInOrder) {
    // The peer sends "bye" only after three bytes have reached it, so the second text cannot run
    // into "hello" before the test has answered.
    ScriptedTcpPeer peer(
        {TcpStep::Write("hello"), TcpStep::Expect(3), TcpStep::Write("bye"), TcpStep::Hangup()});
    RecordingSocket s;
    ASSERT_TRUE(s.Create());
    CString address;
    UINT port = 1;
    ASSERT_TRUE(s.GetSockName(address, port));
    EXPECT_NE(port, 0u);

    BOOL at_once = s.Connect("127.0.0.1", peer.Port());
    // A loopback connection may complete at once or still be under way; either is correct, and
    // OnConnect reports the outcome in both cases.
    EXPECT_TRUE(at_once || CAsyncSocket::GetLastError() == WSAEWOULDBLOCK);
    ASSERT_TRUE(Pump([&] { return s.received == "hello"; }));
    EXPECT_EQ(s.Send("abc", 3), 3);
    ASSERT_TRUE(Pump([&] { return s.Saw("close"); }));

    EXPECT_EQ(s.received, "hellobye");
    EXPECT_EQ(peer.Received(), "abc");
    // A stream may split its text over several receives, so the test fixes a minimum length, the
    // first two events and the last one, not the full list.
    ASSERT_GE(s.events.size(), 4u);
    EXPECT_EQ(s.events[0], (Event{"connect", 0}));
    EXPECT_EQ(s.events[1], (Event{"send", 0}));
    EXPECT_EQ(s.events.back(), (Event{"close", 0}));
    EXPECT_EQ(s.Count("connect"), 1u);
    EXPECT_EQ(s.Count("close"), 1u);
    // Nothing more once the peer has gone.
    Pump([] { return false; }, 100);
    EXPECT_EQ(s.Count("close"), 1u);
}

TEST_F(SocketTest, FailuresArriveWithTheirErrorCodes) {
    RecordingSocket refused;
    ASSERT_TRUE(refused.Create());
    refused.Connect("127.0.0.1", peers::RefusingPort());
    ASSERT_TRUE(Pump([&] { return refused.Saw("connect"); }));
    // The extra 100 ms would expose a send or close event wrongly following the refusal; the exact
    // comparison below allows just the connect.
    Pump([] { return false; }, 100);
    EXPECT_EQ(refused.events, (std::vector<Event>{{"connect", WSAECONNREFUSED}}));

    // Abort ends the connection with a reset instead of an orderly close, so the close event must
    // carry WSAECONNRESET and not 0.
    ScriptedTcpPeer resetting({TcpStep::Write("x"), TcpStep::Wait(50), TcpStep::Abort()});
    RecordingSocket reset;
    ASSERT_TRUE(reset.Create());
    reset.Connect("127.0.0.1", resetting.Port());
    ASSERT_TRUE(Pump([&] { return reset.Saw("close"); }));
    EXPECT_EQ(reset.events.back(), (Event{"close", WSAECONNRESET}));

    RecordingSocket unknown;
    ASSERT_TRUE(unknown.Create());
    peers::FakeNetwork network;
    // No host was added to the fake network, so the lookup fails and Connect returns an error
    // directly, with no attempt under way.
    EXPECT_FALSE(unknown.Connect("nowhere.example", 80));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
}

TEST_F(SocketTest, ConnectsToANameThroughTheResolver) {
    peers::FakeNetwork network;
    // The name leads to the loopback address, where the scripted peer listens, so a real
    // connection follows the faked lookup.
    network.AddHost("quotes.example", {"127.0.0.1"});
    ScriptedTcpPeer peer({TcpStep::Write("q")});
    RecordingSocket s;
    ASSERT_TRUE(s.Create());
    s.Connect("quotes.example", peer.Port());
    ASSERT_TRUE(Pump([&] { return s.received == "q"; }));
    EXPECT_EQ(s.events[0], (Event{"connect", 0}));
}

TEST_F(SocketTest, AConnectThatIsNeverAnsweredStaysPending) {
    peers::SilentListener silent;
    RecordingSocket s;
    ASSERT_TRUE(s.Create());
    EXPECT_FALSE(s.Connect("127.0.0.1", silent.Port()));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    // Neither success nor failure may be reported while the attempt is open, so the event list has
    // to be empty after 300 ms.
    Pump([] { return false; }, 300);
    EXPECT_TRUE(s.events.empty());
}

TEST_F(SocketTest, ReceiveIsReportedAgainOnlyAfterAReceive) {
    ScriptedTcpPeer peer({TcpStep::Write("a"), TcpStep::Wait(50), TcpStep::Write("b"), TcpStep::Wait(50),
                          TcpStep::Write("c")});
    RecordingSocket s;
    s.readOnReceive = false;
    ASSERT_TRUE(s.Create());
    s.Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(Pump([&] { return s.Saw("receive"); }));
    // The script's two 50 ms pauses fit well within 250 ms, so "b" and "c" are sent while "a" is
    // still unread. The count must stay at 1 all the same.
    Pump([] { return false; }, 250);
    EXPECT_EQ(s.Count("receive"), 1u);
    char buffer[8];
    int n = s.Receive(buffer, sizeof buffer);
    // How much one receive returns depends on what has arrived: 1 to 3 bytes. With all 3 taken
    // nothing is left to report, so the second event is awaited only for fewer.
    ASSERT_GE(n, 1);
    EXPECT_EQ(buffer[0], 'a');
    // After a receive, what is still to come is reported again.
    if (n < 3) {
        ASSERT_TRUE(Pump([&] { return s.Count("receive") == 2; }));
    }
}

TEST_F(SocketTest, ALookAtTheQueueRunsNoHandlerAndDispatchRunsItOnce) {
    // The peer answers only after it gets a byte, so no receive event can occur before the test
    // sends "k".
    ScriptedTcpPeer peer({TcpStep::Expect(1), TcpStep::Write("x")});
    RecordingSocket s;
    s.readOnReceive = false;
    ASSERT_TRUE(s.Create());
    s.Connect("127.0.0.1", peer.Port());
    // Waiting for the send event gets the connection's opening notifications out of the way before
    // the queue is examined.
    ASSERT_TRUE(Pump([&] { return s.Saw("send"); }));
    ASSERT_EQ(s.Send("k", 1), 1);
    // Wait for the peer's answer outside the loop, so nothing of ours has looked at it yet.
    pollfd readable{static_cast<int>(static_cast<SOCKET>(s)), POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, -1), 1);

    // The idle check of a modal loop: it may find the readiness waiting, but runs nothing.
    MSG msg{};
    // PM_NOREMOVE leaves the message in the queue. Looking three times shows that repeated peeks
    // neither run the handler nor lose the message.
    for (int look = 0; look < 3; ++look)
        EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(s.Count("receive"), 0u);

    // GetMessage and DispatchMessage do what the peeks must not: they take the message out and run
    // the handler.
    while (s.Count("receive") == 0 && GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    EXPECT_EQ(s.Count("receive"), 1u);
    // Not reported again until the data is received.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_EQ(s.Count("receive"), 1u);
}

TEST_F(SocketTest, UrgentDataIsReportedAsOutOfBand) {
    ScriptedTcpPeer peer(
        {TcpStep::Write("ab"), TcpStep::Urgent('!'), TcpStep::Wait(50), TcpStep::Write("cd")});
    RecordingSocket s;
    ASSERT_TRUE(s.Create());
    s.Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(Pump([&] { return s.received.find("cd") != std::string::npos; }));
    EXPECT_TRUE(s.Saw("oob"));
    EXPECT_NE(s.received.find("[!]"), std::string::npos);
    std::string data = s.received;
    // The place of the urgent byte among the ordinary ones is not fixed, so its mark is cut out
    // before comparing: "ab[!]cd" and "a[!]bcd" both give "abcd".
    data.erase(data.find("[!]"), 3);
    EXPECT_EQ(data, "abcd");
}

TEST_F(SocketTest, WriteReadinessIsReportedAgainAfterASendWouldBlock) {
    const int kBlock = 64 * 1024;
    ScriptedTcpPeer peer({TcpStep::Wait(200), TcpStep::Expect(1)});
    RecordingSocket s;
    ASSERT_TRUE(s.Create());
    // A small send buffer, together with a peer that waits 200 ms, lets the sends below fill the
    // connection quickly.
    int small = 4096;
    s.SetSockOpt(SO_SNDBUF, &small, sizeof small);
    s.Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(Pump([&] { return s.Saw("send"); }));
    EXPECT_EQ(s.Count("send"), 1u);

    std::string block(kBlock, 'x');
    size_t sent = 0;
    int n;
    // Each send may accept less than a full block, so the accepted counts are added up. The loop
    // ends at the first send that is refused.
    while ((n = s.Send(block.data(), kBlock)) > 0) {
        sent += static_cast<size_t>(n);
    }
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEWOULDBLOCK);
    // The second send event can come only after the refused send and once the peer has made room
    // by reading.
    ASSERT_TRUE(Pump([&] { return s.Count("send") == 2; }));
    ASSERT_TRUE(peer.WaitForReceived(sent));
}

TEST_F(SocketTest, DetachStopsTheEventsAndAttachResumesThem) {
    // The text is held back until the peer gets a byte, and that byte is sent after the handover,
    // so it can only arrive for the second owner.
    ScriptedTcpPeer peer({TcpStep::Expect(1), TcpStep::Write("for the new owner")});
    RecordingSocket first;
    ASSERT_TRUE(first.Create());
    first.Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(Pump([&] { return first.Saw("send"); }));
    SOCKET handle = first.Detach();
    ASSERT_NE(handle, INVALID_SOCKET);
    EXPECT_EQ(first.m_hSocket, INVALID_SOCKET);

    RecordingSocket second;
    ASSERT_TRUE(second.Attach(handle));
    // Sent on the raw handle, which shows that the connection survived the change of owner.
    EXPECT_EQ(send(handle, "!", 1, 0), 1);
    ASSERT_TRUE(Pump([&] { return second.received == "for the new owner"; }));
    EXPECT_FALSE(first.Saw("receive"));
}

TEST_F(SocketTest, AsyncSelectPostsTheEventsToAWindow) {
    platform::testing::RegisterLoggingClass("SocketOwner");
    HWND window = CreateWindow("SocketOwner", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const UINT kSocketMessage = WM_USER + 7;
    ScriptedTcpPeer peer({TcpStep::Write("data"), TcpStep::Hangup()});
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    // WSAAsyncSelect also makes the socket non-blocking, which is why the connect below reports
    // WSAEWOULDBLOCK.
    ASSERT_EQ(WSAAsyncSelect(s, window, kSocketMessage, FD_CONNECT | FD_READ | FD_CLOSE), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(peer.Port());
    to.sin_addr.s_addr = inet_addr("127.0.0.1");
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

    std::vector<WORD> events;
    auto& log = platform::testing::MessageLog::Entries();
    // Picks this socket's messages out of the window log. The recv for each FD_READ matters: read
    // readiness is not reported again until the data has been received.
    auto collect = [&] {
        events.clear();
        for (const auto& e : log) {
            if (e.message == kSocketMessage) {
                EXPECT_EQ(e.wParam, s);
                EXPECT_EQ(WSAGETSELECTERROR(e.lParam), 0);
                events.push_back(WSAGETSELECTEVENT(e.lParam));
                if (WSAGETSELECTEVENT(e.lParam) == FD_READ) {
                    char buffer[16];
                    recv(s, buffer, sizeof buffer, 0);
                }
            }
        }
        // Handled entries are removed so that the next call does not count them twice; other
        // messages stay in the log.
        log.erase(std::remove_if(log.begin(), log.end(),
                                 [&](const auto& e) { return e.message == kSocketMessage; }),
                  log.end());
    };
    std::vector<WORD> all;
    ASSERT_TRUE(Pump([&] {
        collect();
        // The pump calls this condition repeatedly and collect clears events each time, so the
        // full sequence is gathered in all.
        all.insert(all.end(), events.begin(), events.end());
        return !all.empty() && all.back() == FD_CLOSE;
    }));
    // The four bytes of "data" fit the 16-byte buffer, so a single FD_READ is expected between
    // connect and close.
    EXPECT_EQ(all, (std::vector<WORD>{FD_CONNECT, FD_READ, FD_CLOSE}));
    EXPECT_EQ(WSAAsyncSelect(s, nullptr, kSocketMessage, FD_READ), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    closesocket(s);
    DestroyWindow(window);
}

// Counts the ticks of a thread timer while it lives.
struct Ticker {
    // Shared by the whole type because a timer callback is a plain function pointer and cannot
    // carry an object. Only one Ticker may therefore be in use at a time.
    static inline int ticks = 0;
    static inline std::function<void()> onTick;
    UINT_PTR id;
    explicit Ticker(UINT ms) {
        ticks = 0;
        // With no window, SetTimer ignores the id passed in and returns a new one, which KillTimer
        // needs later.
        id = SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT_PTR, DWORD) {
            ++ticks;
            if (onTick) {
                onTick();
            }
        });
    }
    ~Ticker() {
        KillTimer(nullptr, id);
        // The callback may hold references to locals of the test, so it must not outlast the
        // Ticker.
        onTick = nullptr;
    }
};

TEST_F(SocketTest, BlockingCallsKeepTheTimersFiring) {
    const std::string big(3 * 1024 * 1024, 'z');
    ScriptedTcpPeer peer(
        {TcpStep::Wait(300), TcpStep::Write("late answer"), TcpStep::Expect(static_cast<int>(big.size()))});
    CSocket s;
    ASSERT_TRUE(s.Create());
    ASSERT_TRUE(s.Connect("127.0.0.1", peer.Port()));
    Ticker ticker(20);
    char buffer[32];
    int n = s.Receive(buffer, sizeof buffer);
    ASSERT_EQ(n, 11);
    EXPECT_EQ(std::string(buffer, n), "late answer");
    // The peer stays silent for 300 ms while the timer is due every 20 ms. Asking for just 3 ticks
    // leaves ample room for a slow machine.
    EXPECT_GE(Ticker::ticks, 3);

    // Send writes everything, however long the peer takes to read it.
    EXPECT_EQ(s.Send(big.data(), static_cast<int>(big.size())), static_cast<int>(big.size()));
    ASSERT_TRUE(peer.WaitForReceived(big.size(), 10000));
    EXPECT_EQ(peer.Received(), big);
}

TEST_F(SocketTest, OneBlockingCallPerThreadAndCancelEndsIt) {
    ScriptedTcpPeer quiet({TcpStep::Mute()});
    ScriptedTcpPeer other;
    CSocket waiting, second;
    ASSERT_TRUE(waiting.Create());
    ASSERT_TRUE(second.Create());
    // Both connections are made before the timer starts, so the Receive below is the one blocking
    // call running when the ticks come.
    ASSERT_TRUE(waiting.Connect("127.0.0.1", quiet.Port()));
    ASSERT_TRUE(second.Connect("127.0.0.1", other.Port()));

    int nestedResult = 0;
    int nestedError = 0;
    Ticker ticker(30);
    Ticker::onTick = [&] {
        // This runs inside the message pump of waiting.Receive. The second tick tries blocking
        // calls on another socket, which must fail at once; the fourth ends the outer call.
        if (Ticker::ticks == 2) {
            char byte;
            nestedResult = second.Receive(&byte, 1);
            // Read before the nested Send, which sets a last error of its own.
            nestedError = CAsyncSocket::GetLastError();
            EXPECT_EQ(second.Send("x", 1), SOCKET_ERROR);
        } else if (Ticker::ticks == 4) {
            waiting.CancelBlockingCall();
        }
    };
    char buffer[8];
    EXPECT_EQ(waiting.Receive(buffer, sizeof buffer), SOCKET_ERROR);
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINTR);
    EXPECT_EQ(nestedResult, SOCKET_ERROR);
    EXPECT_EQ(nestedError, WSAEINPROGRESS);
    EXPECT_FALSE(waiting.IsBlocking());
    // The thread may block again once the call has ended.
    EXPECT_EQ(second.Send("y", 1), 1);
    ASSERT_TRUE(other.WaitForReceived(1));
}

TEST_F(SocketTest, BlockingConnectReportsRefusal) {
    CSocket s;
    ASSERT_TRUE(s.Create());
    // A blocking connect turns the refusal into its return value and last error, where the
    // non-blocking class reports it through OnConnect.
    EXPECT_FALSE(s.Connect("127.0.0.1", peers::RefusingPort()));
    EXPECT_EQ(CAsyncSocket::GetLastError(), WSAECONNREFUSED);
}

TEST_F(SocketTest, AThreadDoneWithItsSocketsKeepsNoWindowForThem) {
    auto socketWindow = [] { return FindWindow("PlatformSocketWindow", nullptr); };
    {
        // The inner block destroys the socket before the final check; the window must exist while
        // the socket lives and be gone afterwards.
        CSocket s;
        ASSERT_TRUE(s.Create());
        EXPECT_FALSE(s.Connect("127.0.0.1", peers::RefusingPort()));
        EXPECT_NE(socketWindow(), nullptr) << "the events come through the thread's socket window";
    }
    EXPECT_EQ(socketWindow(), nullptr);
}

} // namespace
