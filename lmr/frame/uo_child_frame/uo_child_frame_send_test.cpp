// Requests leave by the channel of their server kind: against two demo servers on loopback, one the
// quotes channel's and one the futures channel's, through the communication library itself.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/loop_wait_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/channel_queries.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_record.h"
#include "common/config/page_load_flag.h"
#include "common/config/uo_config_base.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/pointer_token.h"
#include "platform/window/input_api.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

using namespace platform::testing;

namespace {

using views_testing::RunLoopUntil;

// A page that keeps the connection each answer of the type came through.
class HandlePage : public CViewCutPage {
public:
    // Communication messages end here and never reach the base page, so an answer is recorded but
    // not displayed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CommDataMessage()) {
            const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
            WORD type = 0;
            // A record too short to hold a type counts as type 0, which is also the initial
            // answerType, so a test sets answerType before it waits for handles.
            if (record->pData != nullptr && record->dwDataLength >= sizeof type)
                std::memcpy(&type, record->pData, sizeof type);
            if (type == answerType)
                handles.push_back(record->dwHandle);
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    WORD answerType = 0;
    std::vector<DWORD> handles;
};

class TwoChannelDemoTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        std::filesystem::copy_file(RECV_MODULE_PATH, InProgramFolder("Recv.so"));
        page = AddPage<HandlePage>();
        // SendServerRequest gives up while this flag is 0, so without it the request would never
        // leave and the test would wait in vain.
        SetPageLoadComplete(1);
    }
    void TearDown() override {
        // The channels were given the frame's window, so they are removed while that window still
        // exists.
        GetCommDataManager().RemoveAllChannels();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
    }
    // The demo's server entries, the futures channel's on the second server.
    void PointChannelsAtTheServers() {
        GetCommDataManager();
        ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
        ServerRecord futuresServer;
        ClearServerRecord(futuresServer);
        // This entry is written after the demo's own settings, so the second server's port is the
        // one that stands under this name.
        const std::string name = DemoServerName(2);
        std::strcpy(futuresServer.szName, name.c_str());
        std::strcpy(futuresServer.szAddress, "127.0.0.1");
        futuresServer.wPort = futures.Port();
        ASSERT_NE(0, CUOConfigBase().WriteServerRecord(name.c_str(), futuresServer, nullptr));
    }

    // Both servers share one model, so the content of an answer cannot show which of them sent it.
    // That is why the page keeps connection handles.
    DemoQuoteServer quotes{SharedDemoModel()};
    DemoQuoteServer futures{SharedDemoModel()};
    HandlePage* page = nullptr;
};

} // namespace

TEST_F(TwoChannelDemoTest, AFuturesInstrumentsRequestGoesToTheFuturesChannel) {
    ASSERT_TRUE(quotes.Listening() && futures.Listening());
    // A failed ASSERT inside the helper only leaves the helper; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(PointChannelsAtTheServers());
    CCommDataManager& manager = GetCommDataManager();
    manager.AddChannels(frame->m_hWnd, 0, 1, 0, 2, 0, 0, 0, FALSE, nullptr, 0);
    manager.ConnectChannel(1, FALSE, 0, nullptr, 0);
    manager.ConnectChannel(2, FALSE, 0, nullptr, 0);
    // Both sessions must be up before the request goes out: SendServerRequest turns to the local
    // store when it finds no connected channel.
    ASSERT_TRUE(RunLoopUntil([] { return CountOnlineChannels() == 2; })) << "both sessions log in";
    EXPECT_TRUE(IsChannelOnline(2));
    EXPECT_EQ(CString(DemoServerName(2).c_str()), GetServerKindName(264));

    // A quote request of a copper contract: its market class names the futures channel.
    CodeInfo contract{0x4200, {'C', 'U', '2', '7', '0', '2'}};
    AskDataHead head{};
    head.type = 0x0201;
    head.serial = NextAskSerial(1);
    head.code = contract;
    head.count = 1;
    // The packet is the head followed by as many code records as head.count says, here one.
    AskPacket packet(sizeof head + sizeof contract);
    std::memcpy(packet.data(), &head, sizeof head);
    std::memcpy(packet.data() + sizeof head, &contract, sizeof contract);
    std::vector<AskPacket> packets{packet};
    page->answerType = 0x0201;
    // The serial passed here is the one already written into the head.
    SendAskBatch(head.serial, packets, {}, kAskSendAtOnce | kAskNoSubscriptions);
    ASSERT_TRUE(RunLoopUntil([&] { return !page->handles.empty(); })) << "the answer comes back";
    EXPECT_EQ(manager.GetConnection(2)->GetHandle(), page->handles.front());
    // Looks redundant, but it would catch two connections that share one handle, in which case the
    // check above would prove nothing.
    EXPECT_NE(manager.GetConnection(1)->GetHandle(), page->handles.front());
}

// No channels are set up here, since a key message is handled inside the program; HandlePage
// serves only as a window that can hold the focus.
class WindowDataTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<HandlePage>();
    }
    HandlePage* page = nullptr;
};

// The trading program's key message opens the keyboard wizard under the window it names, as a key
// typed there would; a key that is no text opens nothing.
TEST_F(WindowDataTest, TheTradingProgramsKeyGoesToTheKeyboardWizard) {
    ASSERT_EQ(GetApiCompile().Load(), 1);
    MSG key{};
    key.message = WM_KEYDOWN;
    key.wParam = VK_F1;
    // Repeats the three-DWORD layout that OnWindowDataRorovozi reads. The command 0x10001 masked
    // with 0xF0000 gives 0x10000, the accepted family, and as a whole it selects the keyboard
    // branch. The key travels as a token because a pointer may not fit into 32 bits.
    struct {
        DWORD command, first, second;
    } record{0x10001, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(frame->m_hWnd)),
             platform::PointerToken(&key)};
    // The page takes the focus first, so that a later change of focus can only come from the
    // wizard.
    page->SetFocus();
    EXPECT_EQ(
        0, frame->SendMessage(messages::WindowDataRorovoziMessage(), 0, reinterpret_cast<LPARAM>(&record)));
    RunUntilIdle();
    EXPECT_EQ(page->m_hWnd, ::GetFocus()) << "a function key is no text";
    key.wParam = 101; // the number pad's 5
    // The same record serves again: its token still leads to key, so the new wParam is what the
    // handler sees.
    frame->SendMessage(messages::WindowDataRorovoziMessage(), 0, reinterpret_cast<LPARAM>(&record));
    RunUntilIdle();
    EXPECT_EQ(static_cast<WPARAM>('5'), key.wParam) << "taken as the digit it types";
    EXPECT_NE(page->m_hWnd, ::GetFocus()) << "the wizard takes the typing";
    // Released only after the last message, because an unknown token no longer leads to the key.
    platform::ReleasePointerToken(record.second);
    GetApiCompile().CloseCompile(0);
    RunUntilIdle();
}
