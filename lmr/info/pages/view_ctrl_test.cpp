/*
 * Checks a mini page view that takes over a static control in a real dialog. The fixture creates
 * the dialog under the page frame and a view object that has no window yet; a test then calls
 * CreateInDialog to give it one. The view object belongs to the fixture and not to its window,
 * which decides the order of the teardown.
 */
#include "lmr/info/pages/view_ctrl.h"

#include "lmr/grid/grid_table_tree_display_ex.h"
#include "lmr/grid/plain_quote_tree_test_support.h"
#include "lmr/info/pages/pages_test_support.h"

#include "platform/window/dialog_template.h"
#include "platform/window/dialog_wnd.h"

#include <memory>

using namespace pages_testing;

namespace {

constexpr UINT kDialogId = 31999;
constexpr UINT kPlaceId = 1001;

// The first control is the one to be replaced; the second lends its rectangle to a plain page for
// comparison.
const platform::DialogResource hostTemplate(platform::DialogTemplate{
    kDialogId,
    "",
    WS_CHILD | WS_VISIBLE | DS_CONTROL,
    0,
    0,
    0,
    200,
    120,
    "MS Shell Dlg",
    9,
    {{kPlaceId, "Static", "", WS_VISIBLE | SS_LEFT, 10, 10, 100, 60},
     {1002, "Static", "", WS_VISIBLE | SS_LEFT, 120, 10, 60, 60}}});

class ViewCtrlTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Filled before a view gets its window, so that the quote list inside is built with the
        // plain tree.
        services.Fill(TreeQuoteControlFactory, [](bool) { return std::make_unique<PlainQuoteTree>(); });
        dialog = new CDialog;
        ASSERT_TRUE(dialog->Create(kDialogId, frame));
    }
    void TearDown() override {
        // Destroying the dialog takes the view's child window with it. The view object survives
        // that, so it is deleted here once, whether or not a test gave it a window.
        dialog->DestroyWindow();
        delete dialog;
        delete view;
        PageTest::TearDown();
    }
    CRect ItemRect(UINT id) {
        CRect rect;
        dialog->GetDlgItem(id)->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        return rect;
    }
    CDialog* dialog = nullptr;
    CViewCtrl* view = new CViewCtrl;
    ServiceSet services;
};

TEST_F(ViewCtrlTest, TheViewTakesTheControlsPlaceAndId) {
    // Measured while the control still stands, since CreateInDialog destroys it.
    const CRect place = ItemRect(kPlaceId);
    ASSERT_TRUE(view->CreateInDialog(kPlaceId, dialog));
    EXPECT_EQ(dialog->GetDlgItem(kPlaceId), view);
    EXPECT_EQ(ItemRect(kPlaceId), place);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL | WS_BORDER), 0u);
    EXPECT_EQ(view->GetExStyle(), 0u);
    EXPECT_EQ(view->GetPageFrame(), nullptr) << "a frame above the dialog is not the page's frame";

    // An id the dialog does not have and a null dialog both fail before a window is made, so this
    // object can live on the stack.
    CViewCtrl missing;
    EXPECT_FALSE(missing.CreateInDialog(4242, dialog));
    EXPECT_FALSE(missing.CreateInDialog(kPlaceId + 1, nullptr));
}

TEST_F(ViewCtrlTest, ItIsTheMiniPageWithItsListInTheMiniWindowsMode) {
    ASSERT_TRUE(view->CreateInDialog(kPlaceId, dialog));
    EXPECT_NE(view->GetTabStrip(), nullptr);
    auto* list = dynamic_cast<CGridTableTreeDisplayEx*>(view->PanelWindow(CViewMini::kQuotes));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetTree(), nullptr);
    EXPECT_EQ(list->GetTree()->GetModeWord(), CTreeQuoteControl::kMiniMode);
}

TEST_F(ViewCtrlTest, ItsWindowGoingLeavesTheObjectToTheDialog) {
    ASSERT_TRUE(view->CreateInDialog(kPlaceId, dialog));
    view->DestroyWindow();
    EXPECT_EQ(view->m_hWnd, nullptr) << "the object outlives its window";
}

TEST_F(ViewCtrlTest, AClickOnTheViewActivatesNoPage) {
    ASSERT_TRUE(view->CreateInDialog(kPlaceId, dialog));
    // A page over the neighbouring control, made the plain way, answers the mouse activation the
    // same way: a page becomes the active view from its own press handling, never from this message.
    auto* plain = new CViewCutPage;
    ASSERT_TRUE(
        plain->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, ItemRect(1002), dialog, 1003, nullptr));
    auto* current = MakePage<CViewCutPage>(CRect(0, 300, 100, 350));
    struct Case {
        const char* what;
        CWnd* clicked;
        CView* active;
    } cases[] = {
        {"the dialog's page", view, current},
        {"a page made the plain way", plain, current},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, so that one click cannot affect the outcome of the next.
        frame->SetActiveView(current);
        c.clicked->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(main->m_hWnd),
                               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        EXPECT_EQ(frame->GetActiveView(), c.active);
    }
}

} // namespace
