#include "platform/controls/rich_edit_view.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"

using namespace platform;
using namespace platform::testing;

namespace {

class RichEditViewTest : public WindowTest {};

TEST_F(RichEditViewTest, TheViewIsARichEditControlOfItsDocument) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "文本", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
    auto* doc = new CRichEditDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CRichEditView);
    context.m_pCurrentDoc = doc;
    auto* view = dynamic_cast<CRichEditView*>(frame->CreateView(&context));
    ASSERT_NE(view, nullptr);
    char className[32] = "";
    ::GetClassName(view->m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, RICHEDIT_CLASS);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(doc->GetView(), view);
    view->GetRichEditCtrl().ReplaceSel("行情");
    EXPECT_EQ(view->GetRichEditCtrl().GetTextLength(), 4);
    EXPECT_EQ(CWnd::FromHandlePermanent(view->m_hWnd), view);
    EXPECT_EQ(view->m_rectMargin, CRect(1800, 1440, 1800, 1440));
    // The document closes with its last view.
    frame->DestroyWindow();
}

} // namespace
