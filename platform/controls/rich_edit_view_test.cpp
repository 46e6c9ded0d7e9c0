/*
 * Drives real view windows inside a frame to check the paste question and the tie between view,
 * control and document. The first test pastes the same clipboard text into an accepting and a
 * refusing view, so the answer of QueryAcceptData is what separates the results. The second
 * creates a view with a document in its creation context and follows the links both ways.
 */
#include "platform/controls/rich_edit_view.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/controls/clipboard_text.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"

using namespace platform;
using namespace platform::testing;

namespace {

class RichEditViewTest : public WindowTest {};

// A view that refuses every pasted format, and counts the questions.
class RefusingRichEditView : public CRichEditView {
    DECLARE_DYNCREATE(RefusingRichEditView)
public:
    int asked = 0;
    HRESULT QueryAcceptData(LPDATAOBJECT, CLIPFORMAT* lpcfFormat, DWORD dwReco, BOOL, HGLOBAL) override {
        ++asked;
        EXPECT_EQ(*lpcfFormat, CF_TEXT);
        EXPECT_EQ(dwReco, static_cast<DWORD>(RECO_PASTE));
        return E_FAIL;
    }
};
// The frame builds views from their runtime class, so the subclass needs dynamic creation of its
// own.
IMPLEMENT_DYNCREATE(RefusingRichEditView, CRichEditView)

TEST_F(RichEditViewTest, PasteGoesThroughTheAcceptDataQuestion) {
    // Allocated with new because a CFrameWnd deletes itself once its window is destroyed;
    // DestroyWindow at the end therefore frees it.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "文本", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CRichEditView);
    auto* accepting = dynamic_cast<CRichEditView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    context.m_pNewViewClass = RUNTIME_CLASS(RefusingRichEditView);
    auto* refusing = dynamic_cast<RefusingRichEditView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_NE(accepting, nullptr);
    ASSERT_NE(refusing, nullptr);
    ASSERT_TRUE(PutClipboardText(frame->m_hWnd, "行情"));

    accepting->SendMessage(WM_PASTE);
    // Two characters measure 4, as each takes two units of the text length.
    EXPECT_EQ(accepting->GetRichEditCtrl().GetTextLength(), 4);

    // Refused by message and by the keys alike.
    refusing->SendMessage(WM_PASTE);
    // Keystrokes go to the focused window, unlike the message sent directly above.
    refusing->SetFocus();
    KeyDown(VK_CONTROL);
    PressKey('V');
    KeyUp(VK_CONTROL);
    KeyDown(VK_SHIFT);
    PressKey(VK_INSERT);
    KeyUp(VK_SHIFT);
    // One question each for the message, Ctrl+V and Shift+Insert.
    EXPECT_EQ(refusing->asked, 3);
    EXPECT_EQ(refusing->GetRichEditCtrl().GetTextLength(), 0);
    frame->DestroyWindow();
}

TEST_F(RichEditViewTest, TheViewIsARichEditControlOfItsDocument) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "文本", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
    auto* doc = new CRichEditDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CRichEditView);
    // The new view is added to this document's list, which is where GetView looks for it.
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
    // GetRichEditCtrl has run by now, yet the handle still maps to the view and not to the inner
    // control object.
    EXPECT_EQ(CWnd::FromHandlePermanent(view->m_hWnd), view);
    EXPECT_EQ(view->m_rectMargin, CRect(1800, 1440, 1800, 1440));
    // The document closes with its last view.
    frame->DestroyWindow();
}

} // namespace
