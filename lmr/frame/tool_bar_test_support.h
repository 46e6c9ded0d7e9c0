#pragma once
// Test support of the tool bars: a frame with dock bars of its own and one tool bar of the given
// class, loaded from the resource, docked along the frame's top as the page frames dock theirs.
#include <gtest/gtest.h>

#include "lmr/frame/dock_bar_ex.h"
#include "platform/controls/commctrl.h"
#include "platform/base/resting_state.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

namespace tool_bar_testing {

inline constexpr DWORD kPageToolBarStyle = 0x50002810;

template <typename Bar, UINT Resource, int Width = 800, int Height = 300>
class DockedToolBarTest : public platform::testing::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "工具条", WS_POPUP | WS_VISIBLE, CRect(0, 0, Width, Height)));
        EnableFrameDocking(frame, CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, kPageToolBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
        ASSERT_TRUE(bar.LoadToolBar(Resource));
        bar.EnableBarDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
        frame->RecalcLayout();
    }
    void TearDown() override {
        frame->DestroyWindow();
        platform::BringStatesToRest();
        AppWindowTest::TearDown();
    }
    CFrameWnd* frame = nullptr;
    Bar bar;
};

} // namespace tool_bar_testing
