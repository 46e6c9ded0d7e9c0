#include "lmr/info/web/rich_edit_view_ext.h"

#include "lmr/info/web/web_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace web_testing;

class RichEditViewExtTest : public WebViewTest {};

TEST_F(RichEditViewExtTest, AClickPutsTheCaretInThePaneWithoutActivatingAFramesView) {
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), "memo", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, 300, 200), frame, 1));
    auto* pane = new CRichEditViewExt;
    ASSERT_TRUE(
        pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 190), &holder, 1001));
    auto* plain = new CRichEditView;
    ASSERT_TRUE(
        plain->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 10, 290, 190), &holder, 1002));
    frame->SetActiveView(nullptr);
    Click(pane->m_hWnd, {50, 50});
    EXPECT_EQ(::GetFocus(), pane->m_hWnd);
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    // A plain view beside it becomes the frame's view.
    Click(plain->m_hWnd, {50, 50});
    EXPECT_EQ(frame->GetActiveView(), plain);
    frame->SetActiveView(nullptr);
    holder.DestroyWindow();
}

} // namespace
