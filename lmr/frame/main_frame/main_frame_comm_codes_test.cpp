// The connection notices the main window answers itself: what the user is told, what the page
// frame is asked to do, and the codes it leaves to the page.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/settings/public_data.h"

#include "common/config/comm_notify_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <string>
#include <utility>
#include <vector>

using namespace platform::testing;
using namespace main_frame_testing;

namespace {

class ReconnectingPageFrame : public LoggingPageFrame {
public:
    void Reconnect() override { ++reconnects; }
    int reconnects = 0;
};

class MainFrameCommCodesTest : public MainFrameTest {
protected:
    ModalAnswers answers;
};

TEST_F(MainFrameCommCodesTest, TheMainWindowAnswersTheConnectionNoticesItself) {
    GetPublicData()->m_chatPermission = "专业版";
    const struct {
        WPARAM code;
        LPARAM value;
        const char* box; // what the user is told; empty: nothing
        UINT command;    // what the page is asked to run; 0: nothing
        int reconnects;
    } cases[] = {
        {1027, 3, "网络中断，请重新连接服务器(Error:3)！", 0, 1},
        {1027, 10, "您的帐号只能使用于 \" 专业版 \"！", 0, 1},
        {1028, 0, "", 0, 0},
        {1030, 0, "", 30057, 0},
        {1031, 0, "", 0, 0},
    };
    ReconnectingPageFrame* page = OpenPage<ReconnectingPageFrame>();
    for (const auto& c : cases) {
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        page->commands.clear();
        page->reconnects = 0;
        const size_t asked = answers.Requests().size();
        EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), c.code, c.value), 1) << c.code;
        RunUntilIdle();
        EXPECT_TRUE(page->seen.empty()) << c.code << ": the main window's own";
        EXPECT_EQ(page->reconnects, c.reconnects) << c.code;
        EXPECT_EQ(page->commands, c.command != 0 ? std::vector<UINT>{c.command} : std::vector<UINT>{})
            << c.code;
        const std::vector<platform::ModalRequest>& requests = answers.Requests();
        if (*c.box == '\0') {
            EXPECT_EQ(requests.size(), asked) << c.code;
            continue;
        }
        ASSERT_EQ(requests.size(), asked + 1) << c.code;
        EXPECT_EQ(requests.back().text, c.box);
        EXPECT_EQ(requests.back().caption, "提示");
        EXPECT_NE(requests.back().type & MB_ICONERROR, 0u);
    }
}

TEST_F(MainFrameCommCodesTest, OtherCodesAndAllCodesWithoutAPageGoOnUnchanged) {
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), 1030, 0), 0) << "no page, no answer";
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), 1027, 3), 0);
    EXPECT_TRUE(answers.Requests().empty()) << "nobody is told of a lost connection without a page";
    ReconnectingPageFrame* page = OpenPage<ReconnectingPageFrame>();
    for (WPARAM code : {1026u, 1029u, 1033u, 1036u}) {
        page->seen.clear();
        EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), code, 4), 7) << code;
        ASSERT_EQ(page->seen.size(), 1u) << code;
        EXPECT_EQ(page->seen[0].wParam, code);
    }
}

} // namespace

namespace {

TEST_F(MainFrameCommCodesTest, PushedPriceAlertsGoToTheInstalledPopUpAndNotToThePage) {
    std::vector<std::pair<const BYTE*, size_t>> shown;
    const ServiceHandle alarmTextsSink = CMainFrame::AlarmTextsSink.Fill([&](const BYTE* packet, size_t length) {
        shown.emplace_back(packet, length);
        return 1;
    });
    ReconnectingPageFrame* page = OpenPage<ReconnectingPageFrame>();
    const BYTE packet[24] = {};
    CommNotifyRecord record = WholePacketRecord(packet, sizeof packet);
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), CMainFrame::kAlarmTextsCode,
                                reinterpret_cast<LPARAM>(&record)),
              1);
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), CMainFrame::kAlarmTextsCode, 0), 1)
        << "a notice without its packet shows nothing";
    CommNotifyRecord event = record;
    event.dwDataKind = 0;
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), CMainFrame::kAlarmTextsCode,
                                reinterpret_cast<LPARAM>(&event)),
              1)
        << "nor one that carries no whole packet";
    EXPECT_EQ(shown, (std::vector<std::pair<const BYTE*, size_t>>{{packet, sizeof packet}}));
    EXPECT_TRUE(page->seen.empty()) << "the main window's own";
}

} // namespace
