#include "lmr/views/view_ctrl.h"

#include "lmr/views/views_test_support.h"

#include "platform/window/dialog_template.h"
#include "platform/window/dialog_wnd.h"

using namespace views_testing;
using namespace platform::testing;

namespace {

constexpr UINT kDialogId = 31999;
constexpr UINT kPlaceId = 1001;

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

class ViewCtrlTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        dialog = new CDialog;
        ASSERT_TRUE(dialog->Create(kDialogId, frame));
    }
    void TearDown() override {
        dialog->DestroyWindow();
        delete dialog;
        PageFrameTest::TearDown();
    }
    CRect ItemRect(UINT id) {
        CRect rect;
        dialog->GetDlgItem(id)->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        return rect;
    }
    CDialog* dialog = nullptr;
};

TEST_F(ViewCtrlTest, TheViewTakesTheControlsPlaceAndId) {
    const CRect place = ItemRect(kPlaceId);
    auto* view = new CViewCtrl;
    ASSERT_TRUE(view->CreateInDialog(kPlaceId, dialog));
    EXPECT_EQ(dialog->GetDlgItem(kPlaceId), view);
    EXPECT_EQ(ItemRect(kPlaceId), place);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL | WS_BORDER), 0u);
    EXPECT_EQ(view->GetExStyle(), 0u);
    EXPECT_EQ(view->GetPageFrame(), nullptr) << "a frame above the dialog is not the page's frame";
    EXPECT_EQ(frame->GetMainPage(), nullptr);

    auto* missing = new CViewCtrl;
    EXPECT_FALSE(missing->CreateInDialog(4242, dialog));
    EXPECT_FALSE(missing->CreateInDialog(kPlaceId + 1, nullptr));
    delete missing;
}

TEST_F(ViewCtrlTest, AClickOnTheViewActivatesNoPage) {
    auto* view = new CViewCtrl;
    ASSERT_TRUE(view->CreateInDialog(kPlaceId, dialog));
    // A page over the neighbouring control, made the plain way, does take the activation.
    auto* plain = MakeView<CViewCutPage>(ItemRect(1002), dialog, 1003);
    auto* current = MakeView<CViewCutPage>(CRect(0, 300, 100, 350));
    struct Case {
        const char* what;
        CWnd* clicked;
        CView* active;
    } cases[] = {
        {"the dialog's page", view, current},
        {"a page made the plain way", plain, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->SetActiveView(current);
        c.clicked->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(main->m_hWnd),
                               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        EXPECT_EQ(frame->GetActiveView(), c.active);
    }
}

} // namespace
