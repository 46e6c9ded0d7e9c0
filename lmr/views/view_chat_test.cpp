// The chat page with a stand-in for the chat room's window: the window fills the page, hears the
// space key and the activation of other views, and the frame's Ctrl accelerators stay out of it.
#include "lmr/views/view_chat.h"

#include "lmr/views/views_test_support.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/window/window_test_support.h"

using namespace views_testing;
using platform::testing::KeyDown;
using platform::testing::KeyUp;
using platform::testing::RunUntilIdle;

namespace {

// Notes the messages the chat room's window is sent.
class StandInChatWindow : public CWnd {
public:
    explicit StandInChatWindow(Trace* heard) : heard(heard) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == CViewChat::kOtherViewActiveMessage || message == WM_COMMAND)
            heard->push_back(std::to_string(message) + ":" + std::to_string(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    Trace* heard;
};

class ViewChatTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        services.Fill(ChatWindowMaker, [this](CWnd* parent, const RECT& rect) -> std::unique_ptr<CWnd> {
            ++made;
            auto window = std::make_unique<StandInChatWindow>(&heard);
            window->Create(nullptr, "聊天", WS_CHILD, rect, parent, 1);
            return window;
        });
        page = MakeView<CViewChat>(CRect(0, 0, 400, 300));
        page->OnInitialUpdate();
        RunUntilIdle();
    }
    BOOL Translate(UINT message, WPARAM key) {
        MSG msg{};
        msg.hwnd = page->m_hWnd;
        msg.message = message;
        msg.wParam = key;
        return page->PreTranslateMessage(&msg);
    }

    CViewChat* page = nullptr;
    Trace heard;
    int made = 0;
    ServiceSet services;
};

TEST_F(ViewChatTest, TheChatWindowFillsThePageOnceAndFollowsItsSize) {
    ASSERT_NE(nullptr, page->GetChatWindow());
    EXPECT_TRUE(page->GetChatWindow()->IsWindowVisible());
    page->OnInitialUpdate();
    EXPECT_EQ(1, made) << "a second initial update makes no second window";
    page->SetWindowPos(nullptr, 0, 0, 320, 200, SWP_NOZORDER);
    CRect rect;
    page->GetChatWindow()->GetWindowRect(&rect);
    EXPECT_EQ(CSize(320, 200), rect.Size());
    EXPECT_EQ(page, GetMainChatPage());
}

TEST_F(ViewChatTest, CtrlWithTheFramesAcceleratorKeysIsSwallowed) {
    const WPARAM kGuarded[] = {'F', 'S', 'Z', 'R', 'M', 'G', 'P', 'Y', VK_F11};
    for (WPARAM key : kGuarded)
        EXPECT_FALSE(Translate(WM_KEYDOWN, key)) << "without Ctrl " << key << " is typed";
    KeyDown(VK_CONTROL);
    for (WPARAM key : kGuarded)
        EXPECT_TRUE(Translate(WM_KEYDOWN, key)) << key;
    EXPECT_FALSE(Translate(WM_KEYDOWN, 'A'));
    KeyUp(VK_CONTROL);
    RunUntilIdle();
}

TEST_F(ViewChatTest, SpaceAndOtherViewsActivationReachTheChatWindow) {
    heard.clear();
    EXPECT_FALSE(Translate(WM_KEYDOWN, VK_SPACE));
    auto* other = MakeView<CViewCutPage>(CRect(0, 0, 10, 10));
    page->OnOtherViewActivated(page);
    page->OnOtherViewActivated(other);
    EXPECT_EQ((Trace{"256:32", "1031:0"}), heard);
    EXPECT_EQ(-1, page->SendMessage(messages::InfoModuleOperateMessage(), 0, 0));
}

TEST_F(ViewChatTest, AStockChangesNothingButTheDisplayMode) {
    StockUserInfo stock;
    std::memcpy(stock.code.code, "600000", 6);
    page->SetDisplayMode(3);
    EXPECT_EQ(0, page->SetCode(nullptr, 1, nullptr, nullptr));
    EXPECT_TRUE(page->IsDisplayMode(3));
    EXPECT_EQ(1, page->SetCode(&stock, 1, nullptr, nullptr));
    EXPECT_TRUE(page->IsDisplayMode(CViewChat::kChatDisplayMode));
    EXPECT_EQ(0, page->GetPageRecord()->code.code[0]);
}

TEST_F(ViewChatTest, TheExtraBlockKeepsTheCaptionTheReservedWordAndTheRecord) {
    page->GetPageRecord()->type = 96;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        page->SerializeViewExtra(ar);
    }
    file.SeekToBegin();
    char head[11] = {};
    ASSERT_EQ(11u, file.Read(head, sizeof head));
    EXPECT_EQ(std::string("\x0A") + "聊天视图类", std::string(head, sizeof head)) << "the caption leads";
    file.SeekToBegin();
    auto* loaded = MakeView<CViewChat>(CRect(0, 0, 10, 10));
    {
        CArchive ar(&file, CArchive::load);
        loaded->SerializeViewExtra(ar);
    }
    EXPECT_EQ(96, loaded->GetPageRecord()->type);
}

} // namespace

TEST_F(ViewChatTest, ARequestedReloginReachesTheChatWindowAsItsLoginCommand) {
    page->Relogin();
    EXPECT_EQ((Trace{std::to_string(WM_COMMAND) + ":" + std::to_string(CViewChat::kChatLoginCommand)}),
              heard);
}
