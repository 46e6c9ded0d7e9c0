// The mouse wheel of a page: the keys a turn becomes on each kind of chart page, and a turn over
// another page going on to that page.
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "platform/base/resting_state.h"

#include <vector>

using namespace views_testing;

namespace view_cut_page_wheel_test {

// Sends wheel messages to page windows and checks what they leave in the message queue. Turn
// delivers a turn at a screen point that Inside supplies, and PostedKeys then drains the key
// presses the page posted to itself. One test walks a table of view types and option values, the
// other follows a turn from one page to its neighbour.
class WheelTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The program folder is set before InitDefaults, and the tests look up their options in
        // the public data only after both.
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    // The keys posted to the window, taken from the queue.
    static std::vector<UINT> PostedKeys(CWnd* window) {
        std::vector<UINT> keys;
        MSG message{};
        // Removing the messages leaves no key behind for the next case; the filter leaves messages
        // other than WM_KEYDOWN in the queue.
        while (::PeekMessage(&message, window->m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            keys.push_back(static_cast<UINT>(message.wParam));
        return keys;
    }
    static void Turn(CWnd* page, short delta, CPoint screen, UINT flags = 0) {
        // SendMessage returns after the handler has run, so its posted keys are already queued.
        // The cast through WORD keeps a negative delta within the high word: -120 becomes 0xFF88
        // and does not spill into higher bits.
        page->SendMessage(WM_MOUSEWHEEL, (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16) | flags,
                          MAKELPARAM(screen.x, screen.y));
    }
    static CPoint Inside(CWnd* window) {
        CRect rect;
        window->GetWindowRect(&rect);
        return rect.CenterPoint();
    }
};

// The count is delta / 120 cut toward zero: 240 gives two keys, -360 three and 119 none. An option
// value that matches neither choice posts nothing, type 5 needs no option, and type 0 takes no
// wheel keys.
TEST_F(WheelTest, EachNotchOfAChartPageIsTheKeyItsOptionChooses) {
    const struct {
        int viewType;
        int option;
        const char* value;
        short delta;
        std::vector<UINT> keys;
    } cases[] = {
        {4, 26198, "切换k线图合约", 240, {VK_PRIOR, VK_PRIOR}},
        {4, 26198, "缩放k线图显示比例", -120, {VK_DOWN}},
        {4, 26198, "别的", 120, {}},
        {4, 26198, "切换k线图合约", 119, {}},
        {3, 26199, "切换分时图合约", -120, {VK_NEXT}},
        {3, 26199, "切换多日分时图", 120, {VK_UP}},
        {5, 0, nullptr, -360, {VK_NEXT, VK_NEXT, VK_NEXT}},
        {17, 0, nullptr, 120, {VK_PRIOR}},
        {0, 0, nullptr, 120, {}},
    };
    auto* page = MakeView<CViewCutPage>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        SCOPED_TRACE(c.viewType);
        CString kept;
        ZovSettingProperty* option = c.option != 0 ? GetPublicData()->FindSettingProperty(c.option) : nullptr;
        if (c.option != 0) {
            ASSERT_NE(option, nullptr);
            kept = option->m_value;
            // The option belongs to the shared public data, so its old value is put back after
            // each case; the key check is an EXPECT so that a failure still reaches that step.
            option->m_value = c.value;
        }
        page->SetViewType(c.viewType);
        Turn(page, c.delta, Inside(page));
        EXPECT_EQ(PostedKeys(page), c.keys);
        if (option != nullptr)
            option->m_value = kept;
    }
}

// The windows lie side by side, so the centre of one is never over the other. View type 5 makes
// the expected keys independent of the wheel options.
TEST_F(WheelTest, ATurnOverAnotherPageGoesOnToItMarkedOnce) {
    auto* left = MakeView<CViewCutPage>(CRect(0, 0, 200, 300));
    auto* right = MakeView<CViewCutPage>(CRect(200, 0, 400, 300), nullptr, 0xE901);
    left->SetViewType(5);
    right->SetViewType(5);
    Turn(left, 120, Inside(right));
    EXPECT_EQ(PostedKeys(left), std::vector<UINT>{}) << "the page under the wheel takes the turn";
    MSG posted{};
    // The forwarded turn is only posted, so the test takes it from the queue, checks its mark and
    // delta, and dispatches it by hand to let the right page act.
    ASSERT_TRUE(::PeekMessage(&posted, right->m_hWnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam) & 0xF000, 0xF000);
    EXPECT_EQ(static_cast<short>(HIWORD(posted.wParam)), 120);
    ::DispatchMessage(&posted);
    EXPECT_EQ(PostedKeys(right), std::vector<UINT>{VK_PRIOR});
    // A marked turn is not passed on again, wherever the point lies.
    Turn(right, -120, Inside(left), 0xF000);
    EXPECT_EQ(PostedKeys(right), std::vector<UINT>{VK_NEXT});
    EXPECT_FALSE(::PeekMessage(&posted, left->m_hWnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
}

} // namespace view_cut_page_wheel_test
