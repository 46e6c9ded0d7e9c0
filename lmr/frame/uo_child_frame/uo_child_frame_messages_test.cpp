// Messages of other windows to the page frame.
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <string>

using namespace platform::testing;

namespace {

using FrameMessagesTest = frame_testing::PageFrameTest<CMDIFrameWnd, frame_testing::PageOpeningFrame>;

// The handler answers 1 only when it goes on to open a page, so each case checks the answer and
// the frame's log of opened pages together.
TEST_F(FrameMessagesTest, AGeneratedMenuOpensItsPageByName) {
    // The first two commands open a page by name; 40000 opens none, and an empty text is turned
    // down before the command is looked at.
    const struct {
        WPARAM command;
        const char* name;
        LRESULT answer;
    } cases[] = {{41300, "我的自选", 1}, {41237, "沪深排名", 1}, {40000, "我的自选", 0}, {41300, "", 0}};
    for (const auto& c : cases) {
        frame->opened.clear();
        // The record can live on the stack because SendMessage returns only after the handler has
        // finished with the pointer.
        AllMenuRecord record;
        record.text = c.name;
        EXPECT_EQ(
            frame->SendMessage(messages::AllMenuMessage(), c.command, reinterpret_cast<LPARAM>(&record)),
            c.answer)
            << c.command << " " << c.name;
        EXPECT_EQ(frame->opened, c.answer ? std::vector<std::string>{"4103 " + std::string(c.name)}
                                          : std::vector<std::string>{});
    }
}

// A page that shows one instrument and logs the keys it is sent.
class KeyLoggingPage : public CViewCutPage {
public:
    KeyLoggingPage() {
        std::memcpy(stock.code.code, "600000", 6);
        stock.code.market = 0x1101;
        std::strcpy(stock.name, "浦发银行");
    }
    // The pointer leads into the page itself, so it holds only as long as the page lives.
    StockUserInfo* GetCurrentStock(int) override { return &stock; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The key is logged before the base class handles it; the base call must stay, since it is
        // what turns the page into a K-line page.
        if (message == WM_KEYDOWN)
            keys.push_back({static_cast<UINT>(wParam), lParam});
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    StockUserInfo stock;
    std::vector<std::pair<UINT, LPARAM>> keys;
};

TEST_F(FrameMessagesTest, ThePeriodMessageSwitchesTheDefaultFramesPageToThePeriod) {
    // The frames asked for, as (page id, create).
    std::vector<std::pair<int, int>> opened;
    const ServiceHandle pageFrameOpener =
        PageFrameOpener.Fill([&](int pageId, int create, const StockUserInfo*, UINT) -> CPageFrameBase* {
            opened.emplace_back(pageId, create);
            return frame;
        });
    // The answer is 1 even without a page, so only the empty log shows that the handler stopped
    // before asking for a frame.
    EXPECT_EQ(frame->SendMessage(CUOChildFrame::kShowTechPeriodMessage, 29849, 0), 1);
    EXPECT_TRUE(opened.empty()) << "no page: nothing opens";

    auto* page = AddPage<KeyLoggingPage>();
    const UINT marker = messages::ParentMessage() & 0xFFFF;
    // The high word is the command less 29843: 29849 gives 6, 29844 gives 1 and 29853 gives 10.
    const struct {
        WPARAM command;
        LPARAM highWord;
    } cases[] = {{29849, 6}, {29844, 1}, {29853, 10}};
    for (const auto& c : cases) {
        page->keys.clear();
        opened.clear();
        EXPECT_EQ(frame->SendMessage(CUOChildFrame::kShowTechPeriodMessage, c.command, 0), 1);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened[0], std::make_pair(-1, 1)) << "the default frame, opened when needed";
        // The page is fetched again after the message, as the handler does itself after showing
        // the technical page.
        CViewCutPage* shown = frame->GetCurrentPage();
        auto* logged = dynamic_cast<KeyLoggingPage*>(shown);
        ASSERT_NE(logged, nullptr) << "the page that shows the instrument takes the key";
        ASSERT_EQ(logged->keys.size(), 1u) << c.command;
        EXPECT_EQ(logged->keys[0].first, static_cast<UINT>(VK_F8));
        EXPECT_EQ(logged->keys[0].second, static_cast<LPARAM>((c.highWord << 16) | marker)) << c.command;
        // The page reads the period from the key and becomes a K-line page of that period.
        EXPECT_EQ(logged->GetPageRecord()->type, 105) << c.command;
        EXPECT_EQ(logged->GetPageRecord()->flags & 0xFF, c.highWord) << c.command;
    }
}

TEST_F(FrameMessagesTest, TheTrendMessageReachesTheCurrentPage) {
    EXPECT_EQ(frame->SendMessage(CUOChildFrame::kShowTrendMessage, 0, 0), 0) << "no page: nothing";
    auto* page = AddPage<frame_testing::CommandLogPage>();
    // The handler answers 0 with or without a page, so the page's command log is what proves the
    // delivery.
    frame->SendMessage(CUOChildFrame::kShowTrendMessage, 0, 0);
    EXPECT_EQ(page->commands, std::vector<UINT>{30013});
}

TEST_F(FrameMessagesTest, AnArbitragePairWithoutItsFormulaIsToldAndReleased) {
    ModalAnswers answers;
    // The handler takes ownership and releases the text with delete[], so it must come from new[]
    // and the test must not free it.
    char* pair = new char[16];
    std::strcpy(pair, "IF2401&IF2402");
    EXPECT_EQ(
        frame->SendMessage(CCutTechAnalysis::kArbitrageFormulaMessage, 0, reinterpret_cast<LPARAM>(pair)), 0);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "套利分析公式错误！请重新安装客户端！");
    // A null text returns before the formula is looked up, so the count of message boxes stays at
    // one.
    EXPECT_EQ(frame->SendMessage(CCutTechAnalysis::kArbitrageFormulaMessage, 0, 0), 0);
    EXPECT_EQ(answers.Requests().size(), 1u);
}

} // namespace
