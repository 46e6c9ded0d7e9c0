#include "platform/window/frame_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_map.h"
#include "platform/window/view.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr UINT kFirstItem = 34001, kSecondItem = 34002, kThirdItem = 34003, kAddedItem = 34004;

// Update handlers that change the popup they are updating, as dynamic menus do.
class MenuFrame : public CFrameWnd {
public:
    std::string updated;
    bool removeSecond = false, insertAfterFirst = false;

    void OnUpdateFirst(CCmdUI* pCmdUI) {
        updated += "1";
        if (removeSecond)
            pCmdUI->m_pMenu->DeleteMenu(pCmdUI->m_nIndex + 1, MF_BYPOSITION);
        if (insertAfterFirst) {
            pCmdUI->m_pMenu->InsertMenu(pCmdUI->m_nIndex + 1, MF_BYPOSITION | MF_STRING, kAddedItem, "新");
            // The handler steps over what it added, as the loop's own index tells it to.
            ++pCmdUI->m_nIndex;
            ++pCmdUI->m_nIndexMax;
        }
    }
    void OnUpdateSecond(CCmdUI*) { updated += "2"; }
    void OnUpdateThird(CCmdUI* pCmdUI) {
        updated += "3";
        pCmdUI->Enable(FALSE);
    }
    void OnUpdateAdded(CCmdUI*) { updated += "+"; }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MenuFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(kFirstItem, &MenuFrame::OnUpdateFirst)
ON_UPDATE_COMMAND_UI(kSecondItem, &MenuFrame::OnUpdateSecond)
ON_UPDATE_COMMAND_UI(kThirdItem, &MenuFrame::OnUpdateThird)
ON_UPDATE_COMMAND_UI(kAddedItem, &MenuFrame::OnUpdateAdded)
END_MESSAGE_MAP()

class FrameWndTest : public WindowTest {
protected:
    MenuFrame* makeFrame(DWORD style = WS_POPUP) {
        auto* frame = new MenuFrame;
        EXPECT_TRUE(frame->Create(nullptr, "行情", style, CRect(0, 0, 300, 200)));
        return frame;
    }
    HMENU makePopup() {
        HMENU popup = ::CreatePopupMenu();
        ::AppendMenu(popup, MF_STRING, kFirstItem, "一");
        ::AppendMenu(popup, MF_STRING, kSecondItem, "二");
        ::AppendMenu(popup, MF_STRING, kThirdItem, "三");
        return popup;
    }
};

TEST_F(FrameWndTest, PopupUpdatesFollowHandlersThatRemoveOrAddItems) {
    MenuFrame* frame = makeFrame();
    struct Case {
        bool remove, insert;
        const char* updated;
        int count;
    };
    const Case cases[] = {{false, false, "123", 3}, {true, false, "13", 2}, {false, true, "123", 4}};
    for (const Case& c : cases) {
        HMENU popup = makePopup();
        frame->updated.clear();
        frame->removeSecond = c.remove;
        frame->insertAfterFirst = c.insert;
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        EXPECT_EQ(frame->updated, c.updated);
        EXPECT_EQ(::GetMenuItemCount(popup), c.count);
        EXPECT_TRUE(::GetMenuState(popup, kThirdItem, MF_BYCOMMAND) & MF_GRAYED);
        if (c.insert) {
            // The first item has no command; the item its update stepped onto is not greyed for it.
            EXPECT_FALSE(::GetMenuState(popup, kAddedItem, MF_BYCOMMAND) & MF_GRAYED);
        }
        ::DestroyMenu(popup);
    }
    frame->DestroyWindow();
}

TEST_F(FrameWndTest, TitleRulesAddOrPrefixTheDocumentName) {
    struct Case {
        DWORD style;
        int window;
        const char* title;
    };
    const Case cases[] = {
        {0, 0, "行情"},
        {FWS_ADDTOTITLE, 0, "行情 - 日线"},
        {FWS_ADDTOTITLE | FWS_PREFIXTITLE, 0, "日线 - 行情"},
        {FWS_ADDTOTITLE, 2, "行情 - 日线:2"},
    };
    for (const Case& c : cases) {
        MenuFrame* frame = makeFrame(WS_POPUP | c.style);
        frame->m_nWindow = c.window;
        frame->UpdateFrameTitleForDocument((c.style & FWS_ADDTOTITLE) ? "日线" : nullptr);
        CString text;
        frame->GetWindowText(text);
        EXPECT_STREQ(text, c.title);
        frame->DestroyWindow();
    }
}

// A view that notes how its frame's activation reaches it.
class ActivationView : public CView {
public:
    std::vector<UINT> states;
    void OnDraw(CDC*) override {}
    void OnActivateFrame(UINT nState, CFrameWnd*) override { states.push_back(nState); }
};

TEST_F(FrameWndTest, TheActiveViewHearsItsTopLevelFrameActivateAndDeactivate) {
    MenuFrame* frame = makeFrame(WS_POPUP | WS_VISIBLE);
    auto* view = new ActivationView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame,
                             AFX_IDW_PANE_FIRST));
    frame->SetActiveView(view, FALSE);
    HWND other = CreateTestWindow();
    view->states.clear();
    ::SetActiveWindow(frame->m_hWnd);
    ::SetActiveWindow(other);
    EXPECT_EQ(view->states, (std::vector<UINT>{WA_ACTIVE, WA_INACTIVE}));
    frame->DestroyWindow();
    ::DestroyWindow(other);
}

TEST_F(FrameWndTest, LiveFramesAreListedPerThread) {
    MenuFrame* frame = makeFrame();
    const auto& frames = CFrameWnd::GetThreadFrames();
    EXPECT_NE(std::find(frames.begin(), frames.end(), frame), frames.end());
    frame->DestroyWindow();
    EXPECT_EQ(std::find(frames.begin(), frames.end(), frame), frames.end());
}

} // namespace
