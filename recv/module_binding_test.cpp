#include "common/config/api_communication.h"
#include "common/controls/control_colors.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/modules.h"
#include "platform/base/pointer_token.h"
#include "platform/testing/shared_object_symbols.h"
#include "platform/testing/test_environment.h"
#include "recv/host_window_test_support.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A record for the loopback peer's port whose notices reach host and whose handle lands in *handle.
ConnectRecord LoopbackRecord(WORD port, HWND host, DWORD* handle) {
    ConnectRecord record;
    ClearServerRecord(record);
    std::strcpy(record.szAddress, "127.0.0.1");
    record.wPort = port;
    record.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(host));
    record.dwHandleAddress = platform::PointerToken(handle);
    record.dwServerKind = 0x0108;
    record.wFlags = kConnectReportUpAtOnce;
    return record;
}

TEST(ModuleBindingTest, ModuleShowsExactlyItsTwelveExports) {
    EXPECT_EQ(
        platform::testing::DefinedDynamicNames(RECV_MODULE_PATH),
        (std::vector<std::string>{"ZovCommInit", "ZovConnect", "ZovDelphiConnect", "ZovDisconnect",
                                  "ZovGetConnectStatus", "ZovGetLastError", "ZovIsConnect", "ZovSendData",
                                  "ZovSendFile", "ZovSetCommOptions", "ZovSetControlColor", "ZovSrvTest"}));
}

// The main program's binding loads the real module from its program folder and drives a session
// through it against the loopback peer.
TEST(ModuleBindingTest, HostDrivesASessionThroughTheLoadedModule) {
    std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
    peers::QuoteServer peer(peers::QuoteScript().Expect(4).Reply("pong").Expect(1000));
    g_seen.clear();
    HWND host = newWindow();
    DWORD handle = 0;
    ConnectRecord record = LoopbackRecord(peer.Port(), host, &handle);
    {
        CApiCommunication api;
        EXPECT_EQ(api.ZovCommInit(nullptr, &record), 1);
        // The host's colours reach the module's controls, copied; the speed test is exported too.
        ControlColorTable colours;
        api.ZovSetControlColor(0, &colours);
        using SrvTestProc = int (*)(LPCSTR, DWORD, void*, int);
        auto srvTest =
            reinterpret_cast<SrvTestProc>(GetProcAddress(GetModuleHandle("Recv.dll"), "ZovSrvTest"));
        ASSERT_NE(srvTest, nullptr);
        ASSERT_EQ(api.ZovConnect(&record), 1);
        ASSERT_TRUE(platform::testing::ServeUntil([&] { return api.ZovIsConnect(handle) == 1; }, 5000));
        SendDescriptor send;
        InitSendRecord(send);
        send.pData = "ping";
        send.dwLength = 4;
        EXPECT_EQ(api.ZovSendData(handle, &send, 0), 0); // sent through the outer session, which answers 0
        ASSERT_TRUE(platform::testing::ServeUntil(
            [&] { return !g_seen.empty() && g_seen.back().data == "pong"; }, 5000));
        EXPECT_EQ(api.ZovGetConnectStatus(handle, 0), 3);
        EXPECT_EQ(api.ZovGetLastError(1, 2), 1);
        EXPECT_EQ(api.ZovDisconnect(handle), 0);
        ASSERT_TRUE(
            platform::testing::ServeUntil([&] { return g_seen.back().type == kCommNotifyClosed; }, 5000));
    }
    ASSERT_EQ(peer.Packets().size(), 1u);
    EXPECT_EQ(peer.Packets()[0].body, "ping");
    platform::ReleasePointerToken(record.dwHandleAddress);
}

// Closing a session posts its closed record through a window of the module; a module loaded again
// after an unload must take it through a window of its own, not one that names the old copy's code.
TEST(ModuleBindingTest, AReloadedModuleClosesSessionsThroughItsOwnSink) {
    std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        peers::QuoteServer peer(peers::QuoteScript().Close());
        g_seen.clear();
        HWND host = newWindow();
        DWORD handle = 0;
        ConnectRecord record = LoopbackRecord(peer.Port(), host, &handle);
        {
            CApiCommunication api;
            ASSERT_EQ(api.ZovCommInit(nullptr, &record), 1);
            ASSERT_EQ(api.ZovConnect(&record), 1);
            ASSERT_TRUE(platform::testing::ServeUntil(
                [] { return !g_seen.empty() && g_seen.back().type == kCommNotifyClosed; }, 5000));
        }
        EXPECT_EQ(GetModuleHandle("Recv.dll"), nullptr);
        platform::ReleasePointerToken(record.dwHandleAddress);
    }
}

} // namespace
