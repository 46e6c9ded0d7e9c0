#include "lmr/views/page_frame_base.h"

#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/views_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A page that notes the keys its own key handling is given.
class KeyNotingPage : public CViewCutPage {
public:
    int OnViewKey(UINT key, UINT repeat, UINT flags) override {
        keys.push_back(std::to_string(key) + "/" + std::to_string(repeat) + "/" + std::to_string(flags));
        return 1;
    }
    std::vector<std::string> keys;
};

class FocusActiveFrameViewTest : public PageFrameTest {};

TEST_F(FocusActiveFrameViewTest, TheCurrentPageBecomesTheActiveViewOnceAndTakesTheKey) {
    EXPECT_EQ(0, FocusActiveFrameView(VK_DOWN, 1)) << "a frame without a page";
    auto* page = MakeView<KeyNotingPage>();
    frame->currentPage = page;
    EXPECT_EQ(1, FocusActiveFrameView(VK_DOWN, 1));
    EXPECT_EQ(page->keys,
              std::vector<std::string>{std::to_string(VK_DOWN) + "/1/" + std::to_string(0xFFFF0000u)});
    EXPECT_EQ(page, frame->GetActiveView());
    EXPECT_EQ(page->m_hWnd, ::GetFocus());

    page->keys.clear();
    EXPECT_EQ(0, FocusActiveFrameView(VK_UP, 1)) << "the page already is the active view";
    EXPECT_TRUE(page->keys.empty());
    frame->currentPage = nullptr;
    SetLastActiveChildFrame(nullptr);
    EXPECT_EQ(0, FocusActiveFrameView(VK_UP, 1)) << "no page frame";
}

} // namespace
