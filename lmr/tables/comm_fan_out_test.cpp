/*
 * Checks which subscriber windows CommNoticeFanOut passes a notice to, and which notices it
 * handles without passing them on. Four real windows share one window procedure that logs what it
 * receives in globals, while a fake host logs the calls the fan-out makes back into the program.
 * The fixture's helpers build a record, pass it to Notify and return the windows that received it
 * in order of delivery, so a test compares whole lists. Idle calls bypass these helpers, because
 * their return value and the message queue are what matters there.
 */
#include "lmr/tables/comm_fan_out.h"

#include <cstring>
#include <string>

#include "common/config/comm_notify_record.h"
#include "common/config/config_test_support.h"
#include "common/config/packet_body_codec.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

namespace {

// One data message as a window received it, with its own copy of the bytes.
struct FanOutDelivery {
    HWND window;
    std::vector<BYTE> packet;
};
// Global because a window procedure has no pointer to the fixture. SetUp and sendBytes empty it,
// so one test's deliveries do not count in the next.
std::vector<FanOutDelivery> g_fanOutDeliveries;
// Set to zero by the idle test itself, not by SetUp.
int g_fanOutPumped = 0;

LRESULT CALLBACK FanOutProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage()) {
        const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
        const auto* bytes = static_cast<const BYTE*>(record->pData);
        // The bytes are copied because the record only points at them, and the tests compare them
        // after Notify has returned.
        g_fanOutDeliveries.push_back({hwnd, std::vector<BYTE>(bytes, bytes + record->dwDataLength)});
    }
    if (message == WM_USER + 77)
        ++g_fanOutPumped;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Stands in for the program: it supplies the folder for arrived files and logs the calls, so a
// test can also prove that a call was not made.
class FakeFanOutHost : public CommFanOutHost {
public:
    CString ArrivedFileFolder() override { return folder; }
    void RememberArrivedFile(const CString& fileName, DWORD value) override {
        remembered.push_back({static_cast<LPCSTR>(fileName), value});
    }
    bool RunIdle(LONG count) override {
        idleCounts.push_back(count);
        // With idleRounds 2 the counts 0 and 1 ask for another round and 2 ends it, so a full idle
        // run logs 0, 1, 2.
        return count < idleRounds;
    }
    CString folder;
    std::vector<std::pair<std::string, DWORD>> remembered;
    std::vector<LONG> idleCounts;
    LONG idleRounds = 2;
};

class CommFanOutTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        host.folder = UseTestProgramFolder();
        g_fanOutDeliveries.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = FanOutProbeProc;
        wc.lpszClassName = "FanOutProbe";
        RegisterClass(&wc);
        // The loop variable is a reference, so the handles land in the array. The windows are
        // never shown; receiving does not depend on being visible.
        for (HWND& window : windows)
            window = CreateWindowEx(0, "FanOutProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
        EnableWindow(windows[1], FALSE);
        mainWindow = windows[0];
        // The main window and a disabled one come first: neither receives.
        subscribers = {mainWindow, windows[1], windows[2], windows[3]};
    }
    void TearDown() override {
        for (HWND window : windows)
            DestroyWindow(window);
    }
    // Keeps the order and any repeats, so comparing with an expected list also fails when a window
    // is served twice or out of turn.
    std::vector<HWND> receivers() const {
        std::vector<HWND> out;
        for (const FanOutDelivery& delivery : g_fanOutDeliveries)
            out.push_back(delivery.window);
        return out;
    }
    std::vector<HWND> sendBytes(DWORD kind, const std::vector<BYTE>& packet,
                                DWORD dataKind = kCommDataWholePacket) {
        // Cleared first, so the result covers this one Notify call only.
        g_fanOutDeliveries.clear();
        CommNotifyRecord record{};
        record.dwSize = kCommNotifyRecordSize;
        record.dwType = kind;
        record.dwDataKind = dataKind;
        // The record borrows the caller's bytes, which outlive the Notify call.
        record.pData = packet.data();
        record.dwDataLength = static_cast<DWORD>(packet.size());
        EXPECT_EQ(0, fanOut.Notify(subscribers, mainWindow, 77, &record));
        return receivers();
    }
    // Builds an eight-byte packet whose first word is stored low byte first: 513 (0x0201) becomes
    // 01 02, and 257 (0x0101) becomes 01 01.
    std::vector<HWND> send(DWORD kind, WORD firstWord) {
        return sendBytes(kind, {BYTE(firstWord & 0xFF), BYTE(firstWord >> 8), 0, 0, 0, 0, 0, 0});
    }
    // The stated length is separate from the content, so a test can make the two disagree.
    static std::vector<BYTE> filePacket(const char* name, DWORD fileLength, const std::string& content) {
        // Zero-filled, so fields that are not set below are zero and an empty content still gives
        // a complete header.
        std::vector<BYTE> packet(kArrivedFileDataOffset + content.size(), 0);
        const WORD type = kArrivedFilePacket;
        const DWORD value = 4242;
        std::memcpy(packet.data(), &type, sizeof type);
        std::memcpy(packet.data() + kArrivedFileValueOffset, &value, sizeof value);
        // strncpy fills the rest of the field with zeros, but a name as long as the field would
        // have no terminator.
        std::strncpy(reinterpret_cast<char*>(packet.data() + kArrivedFileNameOffset), name,
                     kArrivedFileNameWidth);
        std::memcpy(packet.data() + kArrivedFileLengthOffset, &fileLength, sizeof fileLength);
        std::memcpy(packet.data() + kArrivedFileDataOffset, content.data(), content.size());
        return packet;
    }
    // Declared before fanOut, which is built with it; members are constructed in the order of
    // declaration.
    FakeFanOutHost host;
    CommNoticeFanOut fanOut{host};
    HWND windows[4] = {};
    HWND mainWindow = nullptr;
    std::vector<HWND> subscribers;
};

TEST_F(CommFanOutTest, EventsReachOnlyTheFirstWindowThatTakesThem) {
    EXPECT_EQ(send(kCommNotifyConnected, 0), std::vector<HWND>{windows[2]});
    EXPECT_EQ(send(256, 0), std::vector<HWND>{windows[2]});
    // The dead handle stays in subscribers, so the next event has to pass over it and reach
    // windows[3].
    DestroyWindow(windows[2]);
    EXPECT_EQ(send(kCommNotifyConnected, 0), std::vector<HWND>{windows[3]});
}

// The first word of the packet decides: 513 goes to both enabled windows, 257 stops after the
// first. A notice of sent data reaches nobody, and a null record is answered with 0.
TEST_F(CommFanOutTest, DataReachesAllInOrderUnlessItIsForTheFirstOnly) {
    EXPECT_EQ(send(kCommNotifyData, 513), (std::vector<HWND>{windows[2], windows[3]}));
    EXPECT_EQ(send(kCommNotifyData, 257), std::vector<HWND>{windows[2]});
    EXPECT_TRUE(send(kCommNotifySent, 0).empty());
    EXPECT_EQ(0, fanOut.Notify(subscribers, mainWindow, 0, nullptr));
}

TEST_F(CommFanOutTest, CompressedBodiesAreExpandedBeforeTheyAreSent) {
    // A long run of equal bytes gives the compressor something to shrink.
    std::vector<BYTE> plain(400, 7);
    plain[0] = 0x01; // type 513
    plain[1] = 0x02;
    const auto packed = CompressPacketBody(plain.data(), plain.size());
    // Has to be an assertion that ends the test, as the lines below dereference packed.
    ASSERT_TRUE(packed);
    EXPECT_EQ(sendBytes(kCommNotifyData, *packed), (std::vector<HWND>{windows[2], windows[3]}));
    EXPECT_EQ(g_fanOutDeliveries[0].packet, plain);
    // A part of a packet is passed on as it came; a damaged compressed body goes nowhere.
    EXPECT_EQ(sendBytes(kCommNotifyData, *packed, kCommDataPartial).size(), 2u);
    EXPECT_EQ(g_fanOutDeliveries[0].packet, *packed);
    auto damaged = *packed;
    // XOR with a nonzero value changes the byte whatever it held.
    damaged[8] ^= 0x55;
    EXPECT_TRUE(sendBytes(kCommNotifyData, damaged).empty());
}

// A well-formed file packet is stored under the host's folder and its name and value are reported
// to the host; no window sees it. The refused ones must leave no delivery and no report either.
TEST_F(CommFanOutTest, FilePacketsAreWrittenToTheFolderAndNotSent) {
    EXPECT_TRUE(sendBytes(kCommNotifyData, filePacket("InfoTree.ini", 5, "hello")).empty());
    ASSERT_EQ(host.remembered.size(), 1u);
    EXPECT_EQ(host.remembered[0], (std::pair<std::string, DWORD>{"InfoTree.ini", 4242}));
    EXPECT_EQ(platform::testing::ReadTestFile(
                  platform::NativePath(static_cast<LPCSTR>(host.folder + "InfoTree.ini"))),
              "hello");

    // Each case breaks one thing in an otherwise valid packet. In the first, the packet states 6
    // bytes of content but carries 5.
    struct Case {
        const char* what;
        std::vector<BYTE> packet;
    } refused[] = {
        {"length past the packet", filePacket("a.ini", 6, "hello")},
        {"zero length", filePacket("b.ini", 0, "hello")},
        {"a path instead of a name", filePacket("..\\c.ini", 5, "hello")},
        {"a folder in the name", filePacket("sub\\d.ini", 5, "hello")},
        {"a packet cut before its data",
         [] {
             auto packet = filePacket("e.ini", 5, "hello");
             // One byte short of where the content starts, so the header itself is incomplete.
             packet.resize(kArrivedFileDataOffset - 1);
             return packet;
         }()},
    };
    for (const Case& c : refused) {
        host.remembered.clear();
        EXPECT_TRUE(sendBytes(kCommNotifyData, c.packet).empty()) << c.what;
        EXPECT_TRUE(host.remembered.empty()) << c.what;
    }
    EXPECT_EQ(GetFileAttributes(host.folder + "a.ini"), INVALID_FILE_ATTRIBUTES);
}

// Notify returns 0 when the queue was empty and idle work ran, and 1 when it took a message from
// the queue instead.
TEST_F(CommFanOutTest, IdleCallsRunIdleWorkThenPumpOneMessage) {
    CommNotifyRecord idle{};
    idle.dwType = kCommNotifyIdle;
    g_fanOutPumped = 0;
    EXPECT_EQ(0, fanOut.Notify(subscribers, mainWindow, 0, &idle));
    EXPECT_EQ(host.idleCounts, (std::vector<LONG>{0, 1, 2}));
    // Two messages are posted so that the next call shows that only one is taken per call: the
    // counter goes to 1, then to 2.
    PostMessage(windows[2], WM_USER + 77, 0, 0);
    PostMessage(windows[2], WM_USER + 77, 0, 0);
    host.idleCounts.clear();
    EXPECT_EQ(1, fanOut.Notify(subscribers, mainWindow, 0, &idle));
    EXPECT_EQ(g_fanOutPumped, 1);
    EXPECT_TRUE(host.idleCounts.empty());
    EXPECT_EQ(1, fanOut.Notify(subscribers, mainWindow, 0, &idle));
    EXPECT_EQ(g_fanOutPumped, 2);
    // The count starts again after a pumped message; with no subscribers nothing runs.
    EXPECT_EQ(0, fanOut.Notify(subscribers, mainWindow, 0, &idle));
    EXPECT_EQ(host.idleCounts, (std::vector<LONG>{0, 1, 2}));
    host.idleCounts.clear();
    EXPECT_EQ(0, fanOut.Notify({}, mainWindow, 0, &idle));
    EXPECT_TRUE(host.idleCounts.empty());
}

} // namespace
