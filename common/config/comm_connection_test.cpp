#include "common/config/comm_connection.h"

#include "common/config/fake_comm_library.h"
#include "common/config/login_server_entry.h"
#include "common/config/site_record.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/byte_fields.h"
#include "platform/base/pointer_token.h"
#include "platform/window/window_test_support.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class CommConnectionTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = platform::testing::CreateTestWindow();
        ASSERT_TRUE(library.Loaded());
    }
    void TearDown() override { platform::BringStatesToRest(); }

    // A connection prepared for the window and pointed at a reachable address.
    void Prepare(CCommConnection& connection) {
        connection.PrepareRecord(window, 258, 0);
        strcpy(connection.Record().szAddress, "127.0.0.1");
        connection.Record().wPort = 7709;
    }

    FakeCommLibrary library;
    HWND window = nullptr;
};

TEST_F(CommConnectionTest, PreparedRecordNamesTheWindowTheHandleSlotAndTheKind) {
    CCommConnection connection;
    ServerRecord cleared;
    ClearServerRecord(cleared);
    EXPECT_EQ(memcmp(&connection.Record(), &cleared, sizeof(cleared)), 0);
    EXPECT_EQ(+connection.Record().nVersion, 1);

    connection.Record().wPort = 9999;
    connection.Record().wSaveMarker = 100;
    connection.PrepareRecord(window, 267, 0x55AA);
    const ServerRecord& record = connection.Record();
    EXPECT_EQ(+record.dwNotifyWindow, static_cast<DWORD>(reinterpret_cast<uintptr_t>(window)));
    EXPECT_EQ(+record.wFlags, 8);
    EXPECT_TRUE(connection.HasFlags(8));
    EXPECT_NE(platform::PointerFromToken(record.dwHandleAddress), nullptr);
    EXPECT_EQ(+record.wSaveMarker, 0);
    EXPECT_EQ(+record.wPort, 0);
    EXPECT_EQ(+record.dwServerKind, 267u);
    EXPECT_EQ(ReadField<DWORD>(&record, 496), 0x55AAu);

    connection.AddExtraFlags(0x30);
    EXPECT_EQ(+record.wFlags, 0x38);
    EXPECT_EQ(ReadField<DWORD>(&record, 502), 0x30u);
    connection.SetLoginEntryValue(77);
    EXPECT_EQ(ReadField<DWORD>(&record, 498), 77u);
}

TEST_F(CommConnectionTest, ConnectsSendsProbesAndDisconnectsThroughTheLibrary) {
    {
        CCommConnection connection;
        Prepare(connection);
        EXPECT_EQ(connection.SendData("abc", 3), 0); // no handle: nothing reaches the library
        EXPECT_EQ(connection.GetConnectStatus(0), -1);
        EXPECT_EQ(connection.Init("C:\\lmr\\Communication.ini"), 1);

        EXPECT_EQ(connection.Connect(), 1);
        DWORD handle = connection.GetHandle();
        ASSERT_NE(handle, 0u);
        EXPECT_TRUE(connection.IsConnected());
        EXPECT_TRUE(connection.HandleEquals(handle));
        CommNotifyRecord notice{};
        notice.dwHandle = handle;
        EXPECT_TRUE(connection.IsForRecord(&notice));
        EXPECT_FALSE(connection.IsForRecord(nullptr));
        EXPECT_EQ(connection.QueryConnected(), 1);
        EXPECT_EQ(connection.GetConnectStatus(0), 0);
        EXPECT_EQ(connection.SendData("abc", 3), 1);
        EXPECT_EQ(connection.SendData(nullptr, -1), 1);

        EXPECT_EQ(connection.Disconnect(), 1);
        EXPECT_FALSE(connection.IsConnected());
        EXPECT_EQ(connection.SendData("abc", 3), 0);

        char initLine[128];
        snprintf(initLine, sizeof(initLine), "ZovCommInit C:\\lmr\\Communication.ini %p\n",
                 static_cast<void*>(&connection.Record()));
        std::string h = std::to_string(handle);
        EXPECT_EQ(library.TakeCalls(), "ZovGetConnectStatus 0 0\n" + std::string(initLine) +
                                           "ZovConnect 127.0.0.1:7709 \n"
                                           "ZovIsConnect " +
                                           h +
                                           "\n"
                                           "ZovGetConnectStatus " +
                                           h +
                                           " 0\n"
                                           "ZovSendData " +
                                           h +
                                           " abc 0\n"
                                           "ZovSendData " +
                                           h +
                                           " probe\n"
                                           "ZovDisconnect " +
                                           h + "\n");
    }
    // Going away tells the library to disconnect whatever handle is held, also none.
    EXPECT_EQ(library.TakeCalls(), "ZovDisconnect 0\n");
}

TEST_F(CommConnectionTest, SettingsDialogsDefaultToTheRecordsWindow) {
    CCommConnection connection;
    Prepare(connection);
    auto parent = reinterpret_cast<HWND>(uintptr_t{7});
    auto other = reinterpret_cast<HWND>(uintptr_t{9});
    void* record = &connection.Record();
    EXPECT_EQ(connection.SetCommOptions(0x21, nullptr, parent), 1);
    EXPECT_EQ(connection.SetCommOptions(0x02, other, parent), 1);
    char expected[256];
    snprintf(expected, sizeof(expected),
             "ZovSetCommOptions %p %p %p 33 %p\nZovSetCommOptions %p %p %p 2 %p\n",
             static_cast<void*>(parent), record, static_cast<void*>(window), record,
             static_cast<void*>(parent), record, static_cast<void*>(other), record);
    EXPECT_EQ(library.TakeCalls(), expected);
}

TEST_F(CommConnectionTest, LoginDataTravelWithTheConnectAndGoWhenReplaced) {
    CCommConnection connection;
    Prepare(connection);
    const BYTE login[] = {1, 2, 3, 4, 5};
    connection.SetLoginData(login, sizeof(login), 9);
    EXPECT_EQ(ReadField<WORD>(&connection.Record(), 490), 0); // only a connect puts them in
    connection.Connect();
    EXPECT_EQ(ReadField<WORD>(&connection.Record(), 490), 5);
    auto* held =
        static_cast<const BYTE*>(platform::PointerFromToken(ReadField<DWORD>(&connection.Record(), 492)));
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, login);
    EXPECT_EQ(memcmp(held, login, sizeof(login)), 0);

    // Replaced by nothing: the record no longer names the freed copy, and a connect adds none.
    connection.SetLoginData(login, 0, 0);
    connection.Connect();
    EXPECT_EQ(ReadField<WORD>(&connection.Record(), 490), 0);
    EXPECT_EQ(ReadField<DWORD>(&connection.Record(), 492), 0u);
}

TEST_F(CommConnectionTest, LoginServerEntryFillsTheAccountAndAddress) {
    LoginServerEntry full{};
    strcpy(full.szUser, "zhang");
    strcpy(full.szPassword, "secret");
    strcpy(full.szAddress, "127.0.0.2");
    full.nPort = 7001;
    LoginServerEntry partial{};
    strcpy(partial.szAddress, "127.0.0.3");

    struct Case {
        const LoginServerEntry* entry;
        BOOL onlyNonEmpty;
        const char* user;
        const char* address;
        WORD port;
    } cases[] = {
        {&full, FALSE, "zhang", "127.0.0.2", 7001},
        {&partial, TRUE, "li", "127.0.0.3", 7709},
        {&partial, FALSE, "", "127.0.0.3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        GetSharedSiteRecord().bFromLoginServerList = 0;
        CCommConnection connection;
        Prepare(connection);
        strcpy(connection.Record().szUser, "li");
        connection.ApplyLoginEntry(*c.entry, c.onlyNonEmpty);
        EXPECT_STREQ(connection.Record().szUser, c.user);
        EXPECT_STREQ(connection.Record().szAddress, c.address);
        EXPECT_EQ(+connection.Record().wPort, c.port);
        EXPECT_EQ(GetSharedSiteRecord().bFromLoginServerList, 1);
    }
}

} // namespace
