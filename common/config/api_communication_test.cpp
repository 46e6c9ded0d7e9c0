#include "common/config/api_communication.h"

#include "common/config/comm_notify_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/modules.h"
#include "platform/base/pointer_token.h"
#include "platform/base/resting_state.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::testing::InProgramFolder;

typedef void (*FakeRecvSetProc)(const char* key, int value);
typedef const char* (*FakeRecvCallsProc)();

// Offsets in the connect record that the library's connect reads.
constexpr size_t kServerRecordSize = 962;
constexpr size_t kPortOffset = 338;
constexpr size_t kNotifyWindowOffset = 342;
constexpr size_t kHandleSlotOffset = 346;
constexpr size_t kKindOffset = 354;
constexpr size_t kAddressOffset = 834;

// The test's copy of the stand-in library, loaded a second time to script it and read its log.
class CommLibraryTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetCommLibraryFolder("");
        SetCommLibraryName("");
    }
    void TearDown() override {
        if (m_script)
            FreeLibrary(m_script);
        platform::BringStatesToRest();
    }

    static void Install(const char* built, const std::string& relative) {
        std::filesystem::path target = InProgramFolder(relative);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(built, target);
    }

    void Script(const char* key, int value) {
        reinterpret_cast<FakeRecvSetProc>(Proc("FakeRecvSet"))(key, value);
    }
    std::string Calls() { return reinterpret_cast<FakeRecvCallsProc>(Proc("FakeRecvCalls"))(); }

private:
    FARPROC Proc(const char* name) {
        if (!m_script)
            m_script = GetModuleHandle("Recv.dll") ? LoadLibrary("Recv.dll") : nullptr;
        return m_script ? GetProcAddress(m_script, name) : nullptr;
    }
    HMODULE m_script = nullptr;
};

// A connect record whose handle slot is the given variable and whose window is the given one.
struct ServerBytes {
    std::vector<BYTE> bytes = std::vector<BYTE>(kServerRecordSize, 0);
    DWORD token = 0;

    ServerBytes(const char* address, WORD port, DWORD* slot, HWND window, DWORD kind) {
        strcpy(reinterpret_cast<char*>(&bytes[kAddressOffset]), address);
        memcpy(&bytes[kPortOffset], &port, sizeof(port));
        DWORD windowValue = static_cast<DWORD>(reinterpret_cast<uintptr_t>(window));
        memcpy(&bytes[kNotifyWindowOffset], &windowValue, sizeof(windowValue));
        token = platform::PointerToken(slot);
        memcpy(&bytes[kHandleSlotOffset], &token, sizeof(token));
        memcpy(&bytes[kKindOffset], &kind, sizeof(kind));
    }
    ~ServerBytes() { platform::ReleasePointerToken(token); }
    ServerRecord* record() { return reinterpret_cast<ServerRecord*>(bytes.data()); }
};

TEST_F(CommLibraryTest, BindsRecvFromTheProgramFolderWhenNothingIsConfigured) {
    Install(FAKE_RECV_PATH, "Recv.so");
    CApiCommunication api;
    EXPECT_GBK_EQ("Recv.dll", GetCommLibraryName());
    EXPECT_EQ(platform::ModulePath(GetModuleHandle("Recv.dll")), InProgramFolder("Recv.so"));
    EXPECT_EQ(api.ZovGetLastError(3, 4), 1);
    EXPECT_EQ(Calls(), "ZovGetLastError 3 4\n");
}

TEST_F(CommLibraryTest, UsesTheConfiguredFolderAndName) {
    // A library of the default name in the program folder must not be the one taken.
    Install(FAKE_RECV_NO_STATUS_PATH, "Recv.so");
    Install(FAKE_RECV_PATH, "libs/Comm2.so");
    for (const char* folder : {"libs", "libs\\"}) {
        SCOPED_TRACE(folder);
        SetCommLibraryFolder(CString(platform::WindowsPathFromNative(InProgramFolder(folder)).c_str()));
        SetCommLibraryName("Comm2.dll");
        CApiCommunication api;
        EXPECT_GBK_EQ("Comm2.dll", GetCommLibraryName());
        EXPECT_EQ(platform::ModulePath(GetModuleHandle("Comm2.dll")), InProgramFolder("libs/Comm2.so"));
        EXPECT_EQ(GetModuleHandle("Recv.dll"), nullptr);
        EXPECT_EQ(api.ZovGetConnectStatus(12345, 0), -1);
    }
}

TEST_F(CommLibraryTest, WrappersPassTheirArgumentsThrough) {
    Install(FAKE_RECV_PATH, "Recv.so");
    CApiCommunication api;
    std::vector<BYTE> server(kServerRecordSize, 0);
    auto* record = reinterpret_cast<ServerRecord*>(server.data());
    int colours = 0;
    auto parent = reinterpret_cast<HWND>(uintptr_t{7});
    auto window = reinterpret_cast<HWND>(uintptr_t{9});

    EXPECT_EQ(api.ZovCommInit("C:\\lmr\\Communication.ini", record), 1);
    Script("init", 0);
    EXPECT_EQ(api.ZovCommInit("x.ini", nullptr), 0);
    EXPECT_EQ(api.ZovGetLastError(-1, 2), 1);
    EXPECT_EQ(api.ZovSetCommOptions(parent, record, window, 0x21, record), 1);
    api.ZovSetControlColor(5, &colours);
    EXPECT_EQ(api.ZovSendFile(77, 3), 0);
    EXPECT_EQ(api.ZovDisconnect(77), 0);
    EXPECT_EQ(api.ZovIsConnect(77), 0);
    EXPECT_EQ(api.ZovGetConnectStatus(77, 6), -1);

    char expected[1024];
    snprintf(expected, sizeof(expected),
             "ZovCommInit C:\\lmr\\Communication.ini %p\n"
             "ZovCommInit x.ini (nil)\n"
             "ZovGetLastError -1 2\n"
             "ZovSetCommOptions %p %p %p 33 %p\n"
             "ZovSetControlColor 5 %p\n"
             "ZovSendFile 77 3\n"
             "ZovDisconnect 77\n"
             "ZovIsConnect 77\n"
             "ZovGetConnectStatus 77 6\n",
             static_cast<void*>(record), static_cast<void*>(parent), static_cast<void*>(record),
             static_cast<void*>(window), static_cast<void*>(record), static_cast<void*>(&colours));
    EXPECT_EQ(Calls(), expected);
}

TEST_F(CommLibraryTest, ConnectionLifeThroughTheBinding) {
    Install(FAKE_RECV_PATH, "Recv.so");
    platform::testing::RegisterLoggingClass("CommNotifyTarget", 0, ReceivedCommRecordProc);
    HWND window = platform::testing::CreateTestWindow("CommNotifyTarget", 0, {0, 0, 10, 10});
    g_receivedCommRecords.clear();
    ASSERT_NE(window, nullptr);
    CApiCommunication api;
    DWORD handle = 0xDEAD;
    ServerBytes server("127.0.0.1", 7709, &handle, window, 0x0102);

    EXPECT_EQ(api.ZovConnect(server.record()), 1);
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(g_receivedCommRecords.size(), 2u);
    const DWORD types[] = {kCommNotifyConnected, kCommNotifyData};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(g_receivedCommRecords[i].record.dwSize, 36u);
        EXPECT_EQ(g_receivedCommRecords[i].record.dwHandle, handle);
        EXPECT_EQ(g_receivedCommRecords[i].record.dwType, types[i]);
        EXPECT_EQ(g_receivedCommRecords[i].record.dwServerKind, 0x0102u);
    }
    EXPECT_EQ(g_receivedCommRecords[1].record.dwDataKind, kCommDataWholePacket);
    EXPECT_EQ(g_receivedCommRecords[1].data, std::string("fake packet", 12));
    EXPECT_EQ(api.ZovIsConnect(handle), 1);
    EXPECT_EQ(api.ZovGetConnectStatus(handle, 0), 0);
    Script("status", 2);
    EXPECT_EQ(api.ZovGetConnectStatus(handle, 0), 2);

    SendDescriptor send;
    InitSendRecord(send);
    send.pData = "abc";
    send.dwLength = 3;
    EXPECT_EQ(api.ZovSendData(handle, &send, 0), 1);
    send.dwSize = 14;
    EXPECT_EQ(api.ZovSendData(handle, &send, 0), 0);
    SendDescriptor probe;
    InitSendRecord(probe).dwLength = static_cast<DWORD>(-1);
    EXPECT_EQ(api.ZovSendData(handle, &probe, 0), 1);
    EXPECT_EQ(api.ZovSendData(handle, nullptr, 0), 0);

    EXPECT_EQ(api.ZovDisconnect(handle), 1);
    EXPECT_EQ(api.ZovIsConnect(handle), 0);
    EXPECT_EQ(api.ZovSendData(handle, &probe, 0), 0);
    EXPECT_EQ(api.ZovSendFile(handle, 0), 1);
    EXPECT_EQ(api.ZovGetConnectStatus(handle, 0), -1);
    EXPECT_NE(Calls().find("ZovSendData " + std::to_string(handle) + " abc 0\n"), std::string::npos);
}

TEST_F(CommLibraryTest, RefusedConnectLeavesTheSlotCleared) {
    Install(FAKE_RECV_PATH, "Recv.so");
    CApiCommunication api;
    struct Case {
        const char* address;
        WORD port;
        int connect;
    };
    for (const Case& c : {Case{"", 7709, 1}, Case{"127.0.0.1", 0, 1}, Case{"127.0.0.1", 7709, 0}}) {
        SCOPED_TRACE(std::string(c.address) + ":" + std::to_string(c.port));
        Script("connect", c.connect);
        DWORD handle = 0xDEAD;
        ServerBytes server(c.address, c.port, &handle, nullptr, 0);
        EXPECT_EQ(api.ZovConnect(server.record()), 0);
        EXPECT_EQ(handle, 0u);
    }
}

TEST_F(CommLibraryTest, AMissingExportGivesItsDefaultWhileTheOthersWork) {
    Install(FAKE_RECV_NO_STATUS_PATH, "Recv.so");
    CApiCommunication api;
    DWORD handle = 0;
    ServerBytes server("127.0.0.1", 7709, &handle, nullptr, 0);
    EXPECT_EQ(api.ZovConnect(server.record()), 1);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(api.ZovIsConnect(handle), 1);
    EXPECT_EQ(api.ZovGetConnectStatus(handle, 0), -1);
    EXPECT_EQ(api.ZovGetLastError(0, 0), 1);
}

// The first instance that goes unloads once; the loads of the others keep the library in.
TEST_F(CommLibraryTest, DestructionUnloadsOnceAndClearsTheSharedHandle) {
    Install(FAKE_RECV_PATH, "Recv.so");
    for (int instances : {1, 2, 3}) {
        SCOPED_TRACE(instances);
        std::vector<std::unique_ptr<CApiCommunication>> apis;
        for (int i = 0; i < instances; ++i)
            apis.push_back(std::make_unique<CApiCommunication>());
        apis.clear();
        HMODULE left = GetModuleHandle("Recv.dll");
        EXPECT_EQ(left != nullptr, instances > 1);
        for (int i = 1; i < instances && left; ++i)
            FreeLibrary(left);
        EXPECT_EQ(GetModuleHandle("Recv.dll"), nullptr);
    }
}

} // namespace
