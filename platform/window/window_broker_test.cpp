/*
 * Tests the window broker against a real second process and against frames written by hand. A
 * session object holds this side's window and starts the peer, whose effects are read back through
 * the window functions and the record Traffic() returns. The result of a send is checked at once,
 * while posts, parent changes and the peer's end take effect later, so those checks pump messages
 * until the effect appears. The last tests connect to this process's own socket and write raw
 * frames, to see which ones the broker refuses, answers or passes on without their address.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/win_geometry.h"
#include "platform/window/broker_records.h"
#include "platform/window/foreign_windows.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/runtime_folder.h"
#include "platform/window/testdata/broker_peer_session.h"
#include "platform/window/window_broker.h"
#include "platform/window/window_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace broker_peer {
namespace {

// SetUp makes only this side's window. Each test starts the peer itself, so it can first create
// windows the peer is to use, or do without a peer when raw frames are enough.
class CrossProcessWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        session_ = std::make_unique<PeerSession>("BrokerTestWindow", nullptr, WS_OVERLAPPEDWINDOW,
                                                 RECT{0, 0, 200, 100});
        own_ = session_->Own();
        ASSERT_TRUE(own_);
    }
    void TearDown() override { session_.reset(); }

    void StartPeer() { ASSERT_TRUE(session_->Start()); }

    // A child area of our window, shown, and the peer started: the peer's popup goes into the area.
    HWND ShowAreaAndStartPeer() {
        RegisterLoggingClass("BrokerTestArea");
        HWND area = CreateWindowEx(0, "BrokerTestArea", "", WS_CHILD | WS_VISIBLE, 30, 40, 200, 100, own_,
                                   nullptr, nullptr, nullptr);
        ShowWindow(own_, SW_SHOW);
        StartPeer();
        return area;
    }

    std::unique_ptr<PeerSession> session_;
    HWND own_ = nullptr;
};

RECT windowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// Moving the peer's popup from here speaks of its parent's client area, as for our own children.
void expectMovesInParentsClientArea(HWND popup, HWND parent) {
    EXPECT_TRUE(MoveWindow(popup, 7, 9, 60, 30, TRUE));
    RECT r = windowRect(popup);
    // GetWindowRect gives screen coordinates, so the expected corner is converted through the
    // parent: with a client area that begins at (100, 50) on the screen, (7, 9) becomes (107, 59).
    POINT origin{7, 9};
    ClientToScreen(parent, &origin);
    EXPECT_EQ(r.left, origin.x);
    EXPECT_EQ(r.top, origin.y);
}

TEST_F(CrossProcessWindowTest, FindsAndDescribesThePeersWindows) {
    StartPeer();
    HWND frame = Traffic().frame;
    EXPECT_EQ(FindWindow(kFrameClass, nullptr), frame);
    // Class names match whatever their case. The FindWindowEx call below starts behind frame, so
    // it must not find frame again.
    EXPECT_EQ(FindWindow("brokerpeerFRAME", kFrameTitle), frame);
    EXPECT_EQ(FindWindow(nullptr, kFrameTitle), frame);
    EXPECT_EQ(FindWindowEx(nullptr, frame, kFrameClass, nullptr), nullptr);
    EXPECT_EQ(FindWindow(kFrameClass, "Another Title"), nullptr);
    EXPECT_EQ(FindWindow("BrokerTestWindow", nullptr), own_); // ours come first

    EXPECT_TRUE(IsWindow(frame));
    DWORD pid = 0;
    EXPECT_NE(GetWindowThreadProcessId(frame, &pid), 0u);
    EXPECT_EQ(pid, session_->ProcessId());
    EXPECT_EQ(GetParent(frame), nullptr);
    // The frame is 400 - 100 = 300 wide. Its client area may lose some of that to borders but
    // cannot exceed it, hence a range for client.right and no exact number.
    RECT placed = windowRect(frame), expected{100, 100, 400, 300};
    EXPECT_TRUE(EqualRect(&placed, &expected));
    RECT client{};
    EXPECT_TRUE(GetClientRect(frame, &client));
    EXPECT_GT(client.right, 0);
    EXPECT_LE(client.right, 300);

    // A handle from the peer's block that it never gave out is no window.
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(frame) + 1000)));
}

TEST_F(CrossProcessWindowTest, MovesSizesAndShowsThePeersWindow) {
    StartPeer();
    HWND frame = Traffic().frame;
    EXPECT_TRUE(MoveWindow(frame, 50, 60, 320, 240, TRUE));
    RECT moved = windowRect(frame);
    EXPECT_EQ(moved.left, 50);
    EXPECT_EQ(moved.top, 60);
    // Position plus size: 50 + 320 = 370 and 60 + 240 = 300. The SetWindowPos below ignores its
    // zeros because of SWP_NOMOVE, so the right edge becomes 50 + 100 = 150.
    EXPECT_EQ(moved.right, 370);
    EXPECT_EQ(moved.bottom, 300);
    EXPECT_TRUE(SetWindowPos(frame, nullptr, 0, 0, 100, 90, SWP_NOMOVE | SWP_NOZORDER));
    EXPECT_EQ(windowRect(frame).right, 150);

    EXPECT_FALSE(IsWindowVisible(frame));
    // ShowWindow returns whether the window was visible before the call, so showing a hidden
    // window gives FALSE and hiding it again gives TRUE.
    EXPECT_FALSE(ShowWindow(frame, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_TRUE(ShowWindow(frame, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(frame));
}

TEST_F(CrossProcessWindowTest, SendsAndPostsNumbersAndRefusesOtherPointers) {
    StartPeer();
    HWND frame = Traffic().frame;
    // The peer's handler sends back to this thread while we wait for it.
    EXPECT_EQ(SendMessage(frame, kAsk, reinterpret_cast<WPARAM>(own_), 21), 43);
    EXPECT_EQ(SendMessage(frame, kWhoSent, 0, 0), static_cast<LRESULT>(getpid()));

    // A post returns before the peer has handled it, so the sum 40 + 2 = 42 is known only after
    // pumping.
    EXPECT_TRUE(PostMessage(frame, kEcho, 40, 2));
    EXPECT_TRUE(PumpUntil([] { return Traffic().echoed != 0; }, kPeerWaitMs));
    EXPECT_EQ(Traffic().echoed, 42u);

    char title[] = "Changed";
    // The text's address means nothing in the peer, so the send gives 0 and the old title must
    // still be found. WM_COPYDATA cannot be posted, as nothing would keep the sender's block alive
    // until it is read.
    EXPECT_EQ(SendMessage(frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title)), 0);
    EXPECT_EQ(FindWindow(nullptr, kFrameTitle), frame);
    EXPECT_FALSE(PostMessage(frame, WM_COPYDATA, 0, 0));
}

TEST_F(CrossProcessWindowTest, CopiesDataBothWaysUpToOneMebibyte) {
    StartPeer();
    HWND frame = Traffic().frame;
    std::string block(1u << 20, '\0');
    // i * 7 alone repeats every 256 bytes, so exchanged pages would go unnoticed. i / 4096 shifts
    // each page by one: byte 0 is 0 and byte 4096 is 1.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7 + i / 4096);
    COPYDATASTRUCT data{77, static_cast<DWORD>(block.size()), block.data()};
    EXPECT_EQ(
        SendMessage(frame, WM_COPYDATA, reinterpret_cast<WPARAM>(own_), reinterpret_cast<LPARAM>(&data)),
        static_cast<LRESULT>(block.size()));
    // The block comes back under tag 77 + 1 with its bytes reversed, so finding our own untouched
    // buffer here could not pass for a reply.
    EXPECT_EQ(Traffic().copyTag, 78u);
    EXPECT_EQ(Traffic().copySender, frame);
    EXPECT_EQ(Traffic().copied, std::string(block.rbegin(), block.rend()));

    Traffic().copied.clear();
    COPYDATASTRUCT empty{5, 0, nullptr};
    EXPECT_EQ(
        SendMessage(frame, WM_COPYDATA, reinterpret_cast<WPARAM>(own_), reinterpret_cast<LPARAM>(&empty)), 0);
    // The send's 0 is the number of bytes here, but a refused send gives 0 as well. The tag tells
    // them apart: 5 came back as 6.
    EXPECT_EQ(Traffic().copyTag, 6u);

    // Larger than a block may be, or a length without data: refused before anything is copied.
    block.push_back('x');
    // Cleared so that a reply to either refused send would show. The block is now 1048577 bytes,
    // one more than is allowed.
    Traffic().copyTag = 0;
    COPYDATASTRUCT tooLong{1, static_cast<DWORD>(block.size()), block.data()};
    EXPECT_EQ(
        SendMessage(frame, WM_COPYDATA, reinterpret_cast<WPARAM>(own_), reinterpret_cast<LPARAM>(&tooLong)),
        0);
    COPYDATASTRUCT noData{1, 10, nullptr};
    EXPECT_EQ(
        SendMessage(frame, WM_COPYDATA, reinterpret_cast<WPARAM>(own_), reinterpret_cast<LPARAM>(&noData)),
        0);
    EXPECT_EQ(Traffic().copyTag, 0u);
}

TEST_F(CrossProcessWindowTest, APeerKilledDuringASendFailsItAndItsHandlesGoStale) {
    StartPeer();
    HWND frame = Traffic().frame;
    // Cleared so the error checked below comes from this send. The result 0 alone could also be an
    // ordinary answer.
    SetLastError(0);
    EXPECT_EQ(SendMessage(frame, kHang, reinterpret_cast<WPARAM>(own_), 0), 0);
    EXPECT_TRUE(Traffic().killed);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // The handle is tested only once the process is known to have ended; before that it might
    // still name a live window.
    ASSERT_TRUE(session_->WaitForEnd());
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(PostMessage(frame, kEcho, 1, 1));
    EXPECT_EQ(FindWindow(kFrameClass, nullptr), nullptr);
}

TEST_F(CrossProcessWindowTest, AnAddressFromAnotherProcessArrivesAsZero) {
    StartPeer();
    EXPECT_EQ(SendMessage(Traffic().frame, kPoke, reinterpret_cast<WPARAM>(own_), 0), 0);
    // Waits for both messages, because comparing after the first would find an incomplete list.
    EXPECT_TRUE(PumpUntil([] { return Traffic().poked.size() == 2; }, kPeerWaitMs));
    // Numbers that fit 32 bits, the negative ones too, pass; the peer's addresses do not.
    EXPECT_EQ(Traffic().poked, (std::vector<std::pair<WPARAM, LPARAM>>{{0, -5}, {9, 0}}));
}

TEST_F(CrossProcessWindowTest, ThePeersPopupEmbeddedHereFollowsItsParentAndDiesWithIt) {
    HWND area = ShowAreaAndStartPeer();
    HWND popup = Traffic().popup;
    EXPECT_EQ(SendMessage(Traffic().frame, kEmbedPopup, reinterpret_cast<WPARAM>(area), 0),
              reinterpret_cast<LRESULT>(popup));
    EXPECT_EQ(GetParent(popup), area);

    // The popup kept its coordinates, now in the area's client area.
    auto placedAt = [&](int x, int y) {
        POINT origin{x, y};
        ClientToScreen(area, &origin);
        RECT r = windowRect(popup);
        return r.left == origin.x && r.top == origin.y && r.right - r.left == 50 && r.bottom - r.top == 40;
    };
    EXPECT_TRUE(placedAt(10, 20));

    // The popup's place within the area stays (10, 20) while its screen position changes, first
    // because the top window moves and then because the area moves inside it.
    MoveWindow(own_, 300, 250, 400, 300, TRUE);
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return placedAt(10, 20); }));
    MoveWindow(area, 5, 8, 200, 100, TRUE);
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return placedAt(10, 20); }));

    // Comes after the last use of placedAt, which demands a size of 50 by 40: this call makes the
    // popup 60 by 30.
    expectMovesInParentsClientArea(popup, area);

    ShowWindow(own_, SW_HIDE);
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return !IsWindowVisible(popup); }));
    ShowWindow(own_, SW_SHOW);
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return IsWindowVisible(popup) != FALSE; }));

    DestroyWindow(area);
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return !IsWindow(popup); }));
    // Only the embedded popup ends with the area; the peer's other window, and so its process,
    // must live on.
    EXPECT_TRUE(IsWindow(Traffic().frame));
}

TEST_F(CrossProcessWindowTest, ThePeersWindowTakenInHereByItsProcessFollowsItsNewParent) {
    HWND area = ShowAreaAndStartPeer();
    HWND popup = Traffic().popup;
    // The popup belongs to the peer, which has to do the embedding itself, so the new parent is
    // awaited with pumping and not read at once.
    EXPECT_NE(SetParent(popup, area), nullptr);
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return GetParent(popup) == area; }));
    expectMovesInParentsClientArea(popup, area);
    DestroyWindow(area);
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return !IsWindow(popup); }));
}

TEST_F(CrossProcessWindowTest, AWindowEmbeddedInThePeerDiesWithThePeersProcess) {
    StartPeer();
    HWND frame = Traffic().frame;
    RECT client{};
    GetClientRect(frame, &client);
    RegisterLoggingClass("BrokerTestPopup");
    HWND popup = CreateWindowEx(0, "BrokerTestPopup", "", WS_POPUP | WS_VISIBLE, 4, 6, 30, 20, nullptr,
                                nullptr, nullptr, nullptr);
    // SetParent returns the previous parent, which for a top-level window is the desktop.
    EXPECT_EQ(SetParent(popup, frame), GetDesktopWindow());
    EXPECT_EQ(GetParent(popup), frame);
    POINT origin{4, 6};
    ClientToScreen(frame, &origin);
    EXPECT_EQ(windowRect(popup).left, origin.x);
    EXPECT_EQ(windowRect(popup).top, origin.y);
    EXPECT_FALSE(IsWindowVisible(popup)); // the peer's frame is hidden

    // A killed process sends no notice. The end of its connection is all this side gets, and that
    // must be enough to destroy the popup.
    ASSERT_TRUE(session_->Kill());
    EXPECT_TRUE(PumpUntilThePeerShows([&] { return !IsWindow(popup); }));
}

// A connection to this process's own broker, as another process of ours would make.
int connectToOwnBroker() {
    // Opened by hand because connectionTo refuses this process's own number. The socket blocks, so
    // a read waits for an answer or the hang-up. Returns -1 when the path is too long or the
    // connection fails.
    std::string path = UserRuntimeFolder() + "wnd-" + std::to_string(getpid());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST_F(CrossProcessWindowTest, DropsAPeerThatSendsGarbage) {
    StartPeer();
    const BrokerFrameHeader cases[] = {
        {kBrokerMaxBody + 1, kBrokerSend, 1, 0}, // longer than any frame may be
        {0, 999, 1, 0},                          // no such kind
        {0, kBrokerReply, 1, 0},                 // an answer nobody asked for
    };
    // Each case costs its connection, so each gets a new one. read returns 0 only at the end of
    // the stream, which means the broker closed its side without answering.
    for (const BrokerFrameHeader& header : cases) {
        int fd = connectToOwnBroker();
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, &header, sizeof header), static_cast<ssize_t>(sizeof header));
        char byte;
        EXPECT_EQ(read(fd, &byte, 1), 0) << header.kind; // the broker hung up
        close(fd);
    }
    // A short record is answered as no window, not read past its end.
    int fd = connectToOwnBroker();
    ASSERT_GE(fd, 0);
    // The header announces 2 bytes and 2 follow, so the frame itself is well formed and 18 bytes
    // long; only the record inside is too short. The connection must therefore survive and carry
    // an answer with serial 7.
    BrokerFrameHeader shortInfo{2, kBrokerInfo, 7, 0};
    std::string bytes(reinterpret_cast<const char*>(&shortInfo), sizeof shortInfo);
    bytes += "ab";
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    BrokerFrameHeader answerHeader{};
    BrokerWindowInfo info{};
    ASSERT_EQ(read(fd, &answerHeader, sizeof answerHeader), static_cast<ssize_t>(sizeof answerHeader));
    EXPECT_EQ(answerHeader.serial, 7u);
    ASSERT_EQ(answerHeader.length, sizeof info);
    ASSERT_EQ(read(fd, &info, sizeof info), static_cast<ssize_t>(sizeof info));
    EXPECT_EQ(info.exists, 0u);
    close(fd);

    // The peer still reaches our windows.
    EXPECT_EQ(SendMessage(Traffic().frame, kAsk, reinterpret_cast<WPARAM>(own_), 1), 3);
}

TEST_F(CrossProcessWindowTest, DropsAPeerThatStopsReadingItsAnswers) {
    StartPeer();
    int fd = connectToOwnBroker();
    ASSERT_GE(fd, 0);
    // Questions whose answers pile up unread, far more than the broker keeps for a peer.
    BrokerFrameHeader header{sizeof(BrokerHandleRequest), kBrokerInfo, 1, 0};
    BrokerHandleRequest request{12345};
    std::string one(reinterpret_cast<const char*>(&header), sizeof header);
    one.append(reinterpret_cast<const char*>(&request), sizeof request);
    std::string batch;
    // At most 400 * 4096 = 1638400 questions. The 16-byte answer headers alone would come to 25
    // MiB, against the 8 MiB the broker keeps unsent.
    for (int i = 0; i < 4096; ++i)
        batch += one;
    bool dropped = false;
    // Once the broker has closed its end, send fails; MSG_NOSIGNAL makes that a -1 to be tested
    // instead of a signal that would end the test program.
    for (int sent = 0; sent < 400 && !dropped; ++sent)
        dropped = send(fd, batch.data(), batch.size(), MSG_NOSIGNAL) < 0;
    EXPECT_TRUE(dropped);
    close(fd);

    // The reply to kAsk is twice the number plus one, here 2 * 2 + 1 = 5. Getting it shows that
    // dropping one connection left the real peer's alone.
    EXPECT_EQ(SendMessage(Traffic().frame, kAsk, reinterpret_cast<WPARAM>(own_), 2), 5);
}

std::atomic<int> g_foreignTimerCalls{0};

// Has the signature of a timer procedure, which DispatchMessage calls when a WM_TIMER message
// carries its address in lParam. A call counted here means a foreign address was run.
void CALLBACK countForeignTimerCall(HWND, UINT, UINT_PTR, DWORD) {
    ++g_foreignTimerCalls;
}

// Frames as another process of ours would write them: a post of the message to the window.
std::string postFrame(HWND hwnd, UINT message, uint64_t wParam, uint64_t lParam) {
    // The window handle travels as 32 bits. The frame's serial is 0 because a post gets no answer
    // to pair with it.
    BrokerMessage m{
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd)), message, wParam, lParam, 0, 0, 0};
    BrokerFrameHeader header{sizeof m, kBrokerPost, 0, 0};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) +
           std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

TEST_F(CrossProcessWindowTest, AnotherProcessPointsNoHandlerAtThisProcess) {
    int fd = connectToOwnBroker();
    ASSERT_GE(fd, 0);
    // A timer whose procedure dispatching would call, and an application message with an address
    // of this process: the first never arrives, the second arrives without its address.
    int local = 0;
    std::string frames = postFrame(own_, WM_TIMER, 1, reinterpret_cast<uintptr_t>(&countForeignTimerCall)) +
                         postFrame(own_, kPoked, 3, reinterpret_cast<uintptr_t>(&local));
    // A question behind the posts: its answer shows they were served.
    BrokerFrameHeader question{sizeof(BrokerHandleRequest), kBrokerInfo, 5, 0};
    BrokerHandleRequest request{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(own_))};
    frames.append(reinterpret_cast<const char*>(&question), sizeof question);
    frames.append(reinterpret_cast<const char*>(&request), sizeof request);
    ASSERT_EQ(write(fd, frames.data(), frames.size()), static_cast<ssize_t>(frames.size()));
    BrokerFrameHeader answer{};
    ASSERT_EQ(read(fd, &answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
    EXPECT_EQ(answer.serial, 5u);
    close(fd);
    EXPECT_TRUE(PumpUntil([] { return !Traffic().poked.empty(); }, kPeerWaitMs));
    // A count of zero proves little while messages may still be waiting, so the queue is emptied
    // before the timer is checked.
    RunUntilIdle();
    EXPECT_EQ(g_foreignTimerCalls.load(), 0);
    EXPECT_EQ(Traffic().poked, (std::vector<std::pair<WPARAM, LPARAM>>{{3, 0}}));
}

} // namespace
} // namespace broker_peer
