#pragma once
// A fixture for tests that open sessions through the exports: a host window, a connect record
// aimed at 127.0.0.1 with the handle variable set, and the thread's sessions and last records
// cleaned up afterwards.
#include "common/config/send_descriptor.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/pointer_token.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/message_api.h"
#include "recv/connect_record_test_support.h"
#include "recv/host_window_test_support.h"
#include "recv/library_profile.h"
#include "recv/status_window_link.h"
#include "recv/uo_communication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

extern "C" {
int ZovConnect(ConnectRecord* pRecord);
int ZovIsConnect(DWORD dwHandle);
int ZovDisconnect(DWORD dwHandle);
int ZovSendData(DWORD dwHandle, SendDescriptor* pSend, int nLength);
int ZovSendFile(DWORD dwHandle, int nValue);
int ZovGetLastError(int nValue1, int nValue2);
int ZovGetConnectStatus(DWORD dwHandle, int nValue);
int ZovSetCommOptions(HWND hParent, ConnectRecord* pRecord, HWND hWnd, DWORD dwFlags,
                      ConnectRecord* pRecord2);
}

class RecvSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a program folder of its own: the folders and the library's settings file
        // worked out for an earlier test are forgotten.
        ResetUserPathCaches();
        SetProfileFileName(CUOConfigBase().GetFileName());
        // The library keeps its settings and logs in the settings folder.
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
        g_seen.clear();
        g_onNotify = nullptr;
        host = newWindow();
        ClearServerRecord(record);
        std::strcpy(record.szAddress, "127.0.0.1");
        record.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(host));
        record.dwHandleAddress = platform::PointerToken(&handle);
        record.dwServerKind = 0x0102;
        SetConnectServerKindPart(record, 16);
    }
    void TearDown() override {
        endSessions();
        // A host's reply that refers to the test's own variables goes with the test.
        g_onNotify = nullptr;
        SetCommStatusWindow(nullptr);
        platform::ReleasePointerToken(record.dwHandleAddress);
        // What the sessions' settings made of the program's communication state (its manager, its
        // binding of the library, the shared site record) lasts as long as a program does.
        platform::BringStatesToRest();
    }
    // The account the record logs in with.
    void setAccount(const char* user, const char* password) {
        std::strcpy(record.szUser, user);
        std::strcpy(record.szPassword, password);
    }
    // Connects, by default in raw receive mode, which reports the session up at once and hands
    // over chunks as they come.
    void connect(UINT port, DWORD flagsLow = 0, DWORD flagsAll = kConnectRawReceive) {
        record.wPort = static_cast<WORD>(port);
        record.wFlags = static_cast<WORD>(flagsLow);
        SetConnectFlagsAll(record, flagsAll);
        ASSERT_EQ(ZovConnect(&record), 1);
        ASSERT_NE(handle, 0u);
    }
    // Ends every session of the thread and forgets what the host saw, for the next case.
    static void endSessions() {
        DestroyThreadCommunications();
        // The last disconnect records are freed once the queue has handed them over.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        g_seen.clear();
    }
    // Connects to hq.example:8001 with the record's own account, through the site's proxy of that
    // kind, which listens on the loopback port.
    void connectThroughProxy(LONG kind, uint16_t port, DWORD flagsLow = 0) {
        SiteRecord site;
        ClearSiteRecord(site);
        site.bUseSiteProxy = 1;
        std::strcpy(site.proxy.szAddress, "127.0.0.1");
        std::strcpy(site.proxy.szUser, "li");
        std::strcpy(site.proxy.szPassword, "secret");
        site.proxy.nPort = port;
        site.proxy.nType = kind;
        CUOConfigBase().WriteSitePublicInfo(site, nullptr);
        std::strcpy(record.szAddress, "hq.example");
        connect(8001, kConnectOwnAccount | flagsLow, 0);
    }
    static bool pumpUntil(const std::function<bool()>& done) {
        return platform::testing::ServeUntil(done);
    }
    // Serves the loop until the host's last notice is a close; false when none came.
    bool pumpUntilClosed() const {
        return pumpUntil([this] {
            const std::vector<DWORD> seen = types(host);
            return !seen.empty() && seen.back() == kCommNotifyClosed;
        });
    }

    HWND host = nullptr;
    ConnectRecord record;
    DWORD handle = 0xABCD;
};

// A session test whose record logs in with the user's own account.
class AccountSessionTest : public RecvSessionTest {
protected:
    void SetUp() override {
        RecvSessionTest::SetUp();
        setAccount("zhang", "123456");
    }
};
