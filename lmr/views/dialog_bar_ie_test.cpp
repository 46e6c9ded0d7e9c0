// The HTML tab view's address bar over a stand-in of the view that logs the addresses it opens.
#include "lmr/views/dialog_bar_ie.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

class AddressLoggingView : public CWnd, public HtmlTabHost {
public:
    void OpenUrlInTab(LPCSTR url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

class AddressBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            view.CreateEx(0, nullptr, "网页", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, nullptr, nullptr));
        ASSERT_TRUE(
            other.CreateEx(0, nullptr, "其他", WS_POPUP | WS_VISIBLE, 0, 450, 700, 400, nullptr, nullptr));
    }
    void TearDown() override {
        bar.reset();
        view.DestroyWindow();
        other.DestroyWindow();
        WindowTest::TearDown();
    }
    CDialogBarIE* MakeBar(CWnd* parent) {
        bar = std::make_unique<CDialogBarIE>();
        EXPECT_TRUE(bar->Create(parent, CDialogBarIE::kTemplateId, CDialogBarIE::kBarStyle | WS_VISIBLE,
                                CDialogBarIE::kTemplateId));
        return bar.get();
    }
    // Enter in the address box as the message loop offers it: to the box's edit field, then up.
    bool EnterConsumed(CDialogBarIE* addressBar) {
        HWND box = addressBar->GetAddressBox().m_hWnd;
        HWND field = ::GetWindow(box, GW_CHILD);
        MSG msg{};
        msg.hwnd = field != nullptr ? field : box;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        return CWnd::WalkPreTranslateTree(addressBar->m_hWnd, &msg) != FALSE;
    }
    CRect RectInBar(CWnd* child) {
        CRect rect;
        child->GetWindowRect(&rect);
        bar->ScreenToClient(&rect);
        return rect;
    }

    AddressLoggingView view;
    CWnd other;
    std::unique_ptr<CDialogBarIE> bar;
};

TEST_F(AddressBarTest, TheAddressBoxAndTheGoButtonFollowTheBarsSize) {
    CDialogBarIE* addressBar = MakeBar(&view);
    CComboBoxExAddress& box = addressBar->GetAddressBox();
    ASSERT_TRUE(::IsWindow(box.m_hWnd));
    EXPECT_EQ(box.GetDlgCtrlID(), static_cast<int>(CDialogBarIE::kAddressBoxId));
    EXPECT_EQ(box.GetStyle() & 0xFFFF, 0x0042u) << "an editable drop-down that scrolls sideways";
    CWnd* button = addressBar->GetDlgItem(CDialogBarIE::kGoButtonId);
    ASSERT_NE(button, nullptr);
    const CSize buttonSize = RectInBar(button).Size();
    const struct { int cx, cy; } cases[] = {{600, 30}, {420, 26}};
    for (const auto& c : cases) {
        addressBar->MoveWindow(0, 0, c.cx, c.cy);
        EXPECT_EQ(RectInBar(&box), CRect(45, 3, 45 + c.cx - 150, c.cy - 3)) << c.cx;
        EXPECT_EQ(RectInBar(button), CRect(CPoint(c.cx - 75, 5), buttonSize)) << c.cx;
    }
}

TEST_F(AddressBarTest, TheGoButtonOpensTheTypedAddressInTheViewsBrowserTab) {
    CDialogBarIE* addressBar = MakeBar(&view);
    addressBar->MoveWindow(0, 0, 600, 30);
    CWnd* button = addressBar->GetDlgItem(CDialogBarIE::kGoButtonId);
    ASSERT_NE(button, nullptr);
    const struct {
        const char* typed;
        std::vector<std::string> opened;
    } cases[] = {{"", {}}, {"http://127.0.0.1/行情.htm", {"http://127.0.0.1/行情.htm"}}};
    for (const auto& c : cases) {
        view.opened.clear();
        addressBar->GetAddressBox().SetWindowText(c.typed);
        CRect rect;
        button->GetClientRect(&rect);
        Click(button->m_hWnd, rect.CenterPoint());
        EXPECT_EQ(view.opened, c.opened) << c.typed;
    }
}

TEST_F(AddressBarTest, EnterOpensATypedAddressAndIsLeftAloneWhenNothingIsTyped) {
    const struct {
        const char* label;
        bool inHtmlView;
        const char* typed;
        bool consumed;
        std::vector<std::string> opened;
    } cases[] = {
        {"an address", true, "about:blank", true, {"about:blank"}},
        {"nothing typed", true, "", false, {}},
        {"no HTML tab view above the bar", false, "about:blank", true, {}},
    };
    for (const auto& c : cases) {
        view.opened.clear();
        CDialogBarIE* addressBar = MakeBar(c.inHtmlView ? static_cast<CWnd*>(&view) : &other);
        addressBar->GetAddressBox().SetWindowText(c.typed);
        EXPECT_EQ(EnterConsumed(addressBar), c.consumed) << c.label;
        EXPECT_EQ(view.opened, c.opened) << c.label;
    }
}

TEST_F(AddressBarTest, CommandUpdatesLeaveTheBarsControlsEnabled) {
    CDialogBarIE* addressBar = MakeBar(&view);
    addressBar->OnUpdateCmdUI(nullptr, TRUE);
    EXPECT_TRUE(addressBar->GetDlgItem(CDialogBarIE::kGoButtonId)->IsWindowEnabled());
    EXPECT_TRUE(addressBar->GetAddressBox().IsWindowEnabled());
}

} // namespace
