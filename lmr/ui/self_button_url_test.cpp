// A button of a web page opens its address as the information menus' entries do: through the active
// page frame, and only an address that may be opened.
#include "lmr/ui/self_button.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A page frame that notes the pages it is asked to open.
class NotingFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            const auto* record = reinterpret_cast<const PageOpenParam*>(lParam);
            opened.push_back(std::to_string(wParam) + " " + record->name);
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> opened;
};

class SelfButtonUrlTest : public frame_testing::PageFrameTest<CMDIFrameWnd, NotingFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        AddPage<CViewCutPage>();
        main->MDIActivate(frame);
    }
};

TEST_F(SelfButtonUrlTest, AWebPageButtonOpensItsAddressInThePageFrame) {
    const struct {
        const char* target;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://127.0.0.1/news.htm;url", {"4107 https://127.0.0.1/news.htm"}},
        {"file:///etc/passwd;url", {}},
    };
    for (const auto& c : cases) {
        frame->opened.clear();
        CSelfButton button;
        button.flags = kSelfButtonUrlPage;
        button.commandId = 1;
        button.target = c.target;
        EXPECT_EQ(0, button.OnClick(nullptr, 0, 0, nullptr));
        EXPECT_EQ(frame->opened, c.opened) << c.target;
    }
}

} // namespace
