/*
 * Creates the bar by its id in a page frame and checks its docking, its size and the order of its
 * commands, then that releasing it destroys the tool bar's window.
 */
#include "lmr/frame/dialogs/dlg_tool_bar_main.h"

#include "lmr/frame/frame_test_support.h"

#include <gtest/gtest.h>

namespace {

using MainToolBarBarTest = frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame>;

TEST_F(MainToolBarBarTest, TheBarCarriesElevenCommandsOnTheLeftOfThePageFrame) {
    auto* bar =
        dynamic_cast<CDlgToolBarMain*>(CreateControlBar(frame->GetBarMap(), frame, nullptr, kMainBarId));
    ASSERT_NE(bar, nullptr);
    frame->RecalcLayout();
    EXPECT_EQ(bar->HasStyle(CDlgToolBarBase::kAnySide), CDlgToolBarBase::kDockedLeft);
    EXPECT_EQ(bar->HasStyle(CDlgToolBarBase::kResizable), 0u) << "the tool bar neither resizes nor zooms";
    EXPECT_EQ(bar->GetExtent(), 30);
    CMainToolBar* toolBar = bar->GetToolBar();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->GetDlgCtrlID(), 28598);
    // Masks the style first, so bits the control adds itself do not matter.
    EXPECT_EQ(static_cast<DWORD>(toolBar->GetStyle()) & 0x50000B0E, 0x50000B0Eu);
    std::vector<UINT> commands;
    for (INT_PTR i = 0; i < toolBar->m_commandIds.GetSize(); ++i)
        commands.push_back(toolBar->m_commandIds[i]);
    EXPECT_EQ(commands, (std::vector<UINT>{29878, 30013, 29849, 29862, 29981, 29974, 29864, 29874, 29869,
                                           29870, 30006}));
    // The handle is copied beforehand because the release frees the object that toolBar points to;
    // IsWindow needs only the handle.
    const HWND toolBarWindow = toolBar->m_hWnd;
    ReleaseControlBar(frame->GetBarMap(), kMainBarId, TRUE);
    EXPECT_FALSE(::IsWindow(toolBarWindow));
}

} // namespace
