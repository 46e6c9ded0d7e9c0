// The page frame's start and stop of the connections, against the stand-in communication library: the
// first start passes the login page, every start reconnects the configured site's channel, and
// without a configured quotes server nothing is asked or connected.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/fake_comm_library.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// A page that counts the command it runs once after the first login.
class FirstLoginPage : public CViewCutPage {
public:
    // The count is taken before the message goes on to the base class, so it does not depend on
    // what the page then does with the command. LOWORD drops the notification code that shares
    // wParam with the command id.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == 10086)
            ++afterFirstLogin;
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    int afterFirstLogin = 0;
};

// A page whose current instrument the test chooses.
class InstrumentPage : public CViewCutPage {
public:
    // The index is ignored: whatever instrument is asked for, the test's pointer is the answer.
    // The page does not own it, and null stands for a page without an instrument.
    StockUserInfo* GetCurrentStock(int) override { return stock; }
    StockUserInfo* stock = nullptr;
};

// A page frame that counts the market changes it is told of.
class MarketWatchingFrame : public CUOChildFrame {
public:
    // The base class's handling is not called, so a market change leaves no trace here but the
    // count.
    void OnActiveMarketChanged() override { ++marketChanges; }
    int marketChanges = 0;
};

class PageChannelsTest : public frame_testing::AppPageFrameTest<CMainFrame, MarketWatchingFrame> {
protected:
    // The base class builds the windows first. The lambdas capture the fixture itself, so they
    // read and write its members at the moment of each call.
    void SetUp() override {
        PageFrameTest::SetUp();
        services.Fill(AccountPageRunner, [this] {
            ++loginPages;
            return loginAnswer;
        });
        services.Fill(InfoServicesStarter, [this](CUOChildFrame*) { ++infoServices; });
        services.Fill(NoticeOpener, [this](CUOChildFrame*) { ++notices; });
        services.Fill(TrayStateSink, [this](float state) { trayStates.push_back(state); });
    }
    void TearDown() override {
        // The channels were made with the main window's handle, so they are removed before the
        // base class's teardown.
        GetCommDataManager().RemoveAllChannels();
        // The channels' first start is kept for the process; the next test's program starts anew.
        CUOChildFrame::ResetOncePerProcess();
        PageFrameTest::TearDown();
    }
    // The quotes channel of the main window, on a configured server or on none.
    void AddQuotesChannel(bool configured = true) {
        // Without this step the channel is still made, but it has no server to connect to; the
        // test of the unconfigured case rests on that.
        if (configured)
            frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
        // The calls made while the channel is set up are thrown away afterwards, so a test sees
        // just what its own steps cause.
        GetCommDataManager().AddChannels(main->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
        comm.TakeCalls();
    }
    // Looked up anew at each use, since the channel is missing until AddQuotesChannel has run.
    static CCommConnection* Quotes() { return GetCommDataManager().GetConnection(1); }
    bool Connected() { return Quotes() != nullptr && Quotes()->IsConnected(); }
    // Whether the calls since the last look hold the text.
    bool Called(const char* text) { return comm.TakeCalls().find(text) != std::string::npos; }

    FakeCommLibrary comm;
    // Read each time the login page is asked for, so a test can refuse one start and accept the
    // next.
    INT_PTR loginAnswer = IDOK;
    int loginPages = 0;
    int infoServices = 0;
    int notices = 0;
    std::vector<float> trayStates;
    // Declared last and therefore destroyed first, before the counters that its lambdas reach
    // through the fixture.
    ServiceSet services;
};

TEST_F(PageChannelsTest, OnlyTheFirstStartShowsTheLoginPageAndEveryStartConnects) {
    AddQuotesChannel();
    auto* page = AddPage<FirstLoginPage>();
    // The counters are not reset between the two rounds: a value still at 1 in round two shows
    // that the second start repeated none of the one-time work.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        frame->StartChannels();
        // The look empties the call log, so round two needs a connect call of its own and cannot
        // pass on the one from round one.
        EXPECT_TRUE(Called("ZovConnect 127.0.0.1:7001"));
        EXPECT_TRUE(Connected());
        EXPECT_EQ(loginPages, 1);
        EXPECT_EQ(infoServices, 1) << "the information services are made once";
        EXPECT_EQ(notices, 1) << "the notice is offered once, after the login page";
        EXPECT_EQ(page->afterFirstLogin, 1);
    }
    EXPECT_TRUE(AreChannelsStarted());
}

TEST_F(PageChannelsTest, WithoutAConfiguredQuotesServerNothingIsAskedOrConnected) {
    const struct {
        const char* what;
        bool channel;
    } cases[] = {
        {"no channel at all", false},
        {"a quotes channel without a server", true},
    };
    // Both cases share one fixture, and their order matters: the first runs while no channel
    // exists, the second then adds one without a server.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.channel)
            AddQuotesChannel(false);
        frame->StartChannels();
        EXPECT_FALSE(Called("ZovConnect"));
        EXPECT_EQ(loginPages, 0);
        EXPECT_EQ(infoServices, 0);
        EXPECT_FALSE(AreChannelsStarted());
        // A start that has nothing to connect must not be taken for a refused login, which would
        // end the program.
        EXPECT_FALSE(TakeQuitMessage());
    }
}

TEST_F(PageChannelsTest, ATurnedDownLoginPageEndsTheProgramWithoutConnecting) {
    AddQuotesChannel();
    loginAnswer = IDCANCEL;
    frame->StartChannels();
    // Taking the quit message also removes it from the queue, so the second start below begins
    // without it.
    EXPECT_TRUE(TakeQuitMessage());
    EXPECT_FALSE(Called("ZovConnect"));
    EXPECT_FALSE(AreChannelsStarted());

    // The refused start left the started flag unset, so the same frame goes through the login
    // again: one page from each start makes two.
    loginAnswer = IDOK;
    frame->StartChannels();
    EXPECT_EQ(loginPages, 2) << "a start that did not pass the login asks again";
    EXPECT_TRUE(Connected());
}

TEST_F(PageChannelsTest, AStopDisconnectsAndTheNextStartOnlyReconnects) {
    AddQuotesChannel();
    frame->StartChannels();
    ASSERT_TRUE(Connected());
    // Clears the calls of the start, so a disconnect found below can come from the stop alone.
    comm.TakeCalls();
    frame->StopChannels();
    EXPECT_TRUE(Called("ZovDisconnect"));
    EXPECT_FALSE(Connected());
    EXPECT_TRUE(AreChannelsStarted()) << "the stop keeps the first start's work";

    // The started flag is still set, so the connection comes back without a login page and the
    // count stays at 1.
    frame->Reconnect();
    EXPECT_TRUE(Connected());
    EXPECT_EQ(loginPages, 1);
}

TEST_F(PageChannelsTest, TheMainChannelConnectsDirectlyOrThroughTheSite) {
    const struct {
        const char* what;
        bool holdsSession;
        BOOL refresh;
        bool refused;
        const char* calls; // what reaches the library, in order; empty: nothing
        bool connected;
        std::vector<float> tray; // what the status bar's indicator is told
    } cases[] = {
        {"a session held already", true, TRUE, false, "", true, {}},
        {"directly", false, FALSE, false, "ZovConnect", true, {}},
        {"through the site's channel", false, TRUE, false, "ZovSetCommOptions", true, {}},
        {"refused by the server", false, FALSE, true, "ZovConnect", false, {-1.0f}},
    };
    AddQuotesChannel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the session that the case before may have left, so each case begins disconnected.
        GetCommDataManager().ConnectOrDisconnect(-1);
        // The session is made before the log is emptied, so its own connect call is not counted
        // against the frame.
        if (c.holdsSession) {
            ASSERT_TRUE(Quotes()->Connect());
        }
        // Set anew for each case, 0 to refuse and 1 to accept, so one case's answer does not carry
        // over into the next.
        comm.Script("connect", c.refused ? 0 : 1);
        comm.TakeCalls();
        trayStates.clear();
        frame->ConnectMainChannel(c.refresh, Quotes());
        const std::string calls = comm.TakeCalls();
        // The empty text needs a check of its own: the prefix test below would find an empty
        // prefix in front of any calls and so pass whatever was called.
        if (c.calls[0] == '\0') {
            EXPECT_EQ(calls.find("Zov"), std::string::npos) << calls;
        } else {
            // Searching backwards from position 0 can match at the very start and nowhere else.
            // The result is 0 when the log begins with the expected call, and further calls may
            // follow it.
            EXPECT_EQ(calls.rfind(c.calls, 0), 0u) << calls;
        }
        EXPECT_EQ(Connected(), c.connected);
        // A session that logs in sends its start-up requests, each telling the indicator it sends (0).
        trayStates.erase(std::remove(trayStates.begin(), trayStates.end(), 0.0f), trayStates.end());
        EXPECT_EQ(trayStates, c.tray);
    }
    // A missing channel is left alone: no call reaches the library, even with the refresh asked
    // for.
    frame->ConnectMainChannel(TRUE, nullptr);
    EXPECT_EQ(comm.TakeCalls(), "");
}

TEST_F(PageChannelsTest, TheMainWindowStartsAndStopsThroughTheActivePageFrame) {
    AddQuotesChannel();
    // The main window passes its start and stop to the active page frame, so the counters below
    // mean something only if that is the fixture's frame.
    ASSERT_EQ(GetActiveChildFrame(), frame);
    main->StartPageConnection();
    EXPECT_TRUE(Connected());
    EXPECT_EQ(loginPages, 1);
    main->StopPageConnection();
    EXPECT_FALSE(Connected());
}

TEST_F(PageChannelsTest, TheServerNameAndAddressOfAConnection) {
    // Both start with a text, so the empty results show that the functions clear them when there
    // is no channel and do not just leave them untouched.
    CString name = "old", address = "old";
    GetChannelServerName(name);
    GetChannelServerAddress(address);
    EXPECT_EQ(name, "") << "no quotes channel";
    EXPECT_EQ(address, "");
    AddQuotesChannel();
    frame->StartChannels();
    GetChannelServerName(name);
    // The name is asked for without a channel and the address with one given, which covers both
    // forms of the call.
    GetChannelServerAddress(address, Quotes());
    EXPECT_EQ(name, "行情-A");
    EXPECT_EQ(address, "127.0.0.1");
}

TEST_F(PageChannelsTest, AStartTellsTheActiveFrameWhenThePagesMarketChanged) {
    auto* page = AddPage<InstrumentPage>();
    // Two separate instruments share market 0x1100, so the third step shows that markets are
    // compared, not the instruments' pointers.
    StockUserInfo shanghai{}, shanghaiToo{}, shenzhen{};
    shanghai.code.market = shanghaiToo.code.market = 0x1100;
    shenzhen.code.market = 0x1200;
    const struct {
        const char* what;
        StockUserInfo* stock;
        int changes;
    } steps[] = {
        {"no instrument", nullptr, 0},        {"a first market", &shanghai, 1},
        {"the same market", &shanghaiToo, 1}, {"another market", &shenzhen, 2},
        {"no instrument again", nullptr, 2},  {"back", &shanghai, 3},
    };
    // The count runs on through the steps: 0x1100 makes it 1, the second 0x1100 keeps it, 0x1200
    // makes it 2, no instrument keeps it, and 0x1100 makes it 3. No channel exists here, so the
    // market is compared even when a start connects nothing.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        page->stock = step.stock;
        frame->StartChannels();
        EXPECT_EQ(frame->marketChanges, step.changes);
    }
}

} // namespace
