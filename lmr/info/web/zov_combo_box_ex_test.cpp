#include "lmr/info/web/zov_combo_box_ex.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kBoxId = 10071;

// A window that writes down the notifications of its address box that reach its own handlers.
class NotifiedParent : public CWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nID == kBoxId)
            heard.push_back(static_cast<UINT>(nCode));
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> heard;
};

class ZovComboBoxExTest : public platform::testing::WindowTest {};

template <typename Box> std::vector<UINT> NotificationsThatReachTheParent() {
    NotifiedParent parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
    Box box;
    box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 200, 120), &parent, kBoxId);
    for (UINT code : {CBN_EDITUPDATE, CBN_SELENDOK, CBN_SELCHANGE, CBN_DROPDOWN, CBN_KILLFOCUS})
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(kBoxId, code), reinterpret_cast<LPARAM>(box.m_hWnd));
    box.DestroyWindow();
    parent.DestroyWindow();
    return parent.heard;
}

TEST_F(ZovComboBoxExTest, TheAddressBoxKeepsItsEditSelectionAndDropDownNotifications) {
    EXPECT_EQ(NotificationsThatReachTheParent<CComboBoxEx>(),
              (std::vector<UINT>{CBN_EDITUPDATE, CBN_SELENDOK, CBN_SELCHANGE, CBN_DROPDOWN, CBN_KILLFOCUS}));
    EXPECT_EQ(NotificationsThatReachTheParent<CZovComboBoxEx>(), std::vector<UINT>{CBN_KILLFOCUS});
}

} // namespace
