// A unit's link dialog as the page shows it: while it is open every view of the frame shows its
// number (the design view's captions), and the unit whose links are set is marked.
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_split_view_base.h"

#include <vector>

namespace split_view_links {
constexpr DWORD kLinkedUnitShown = 0x200;
constexpr DWORD kLinkDialogOpen = 0x400;
} // namespace split_view_links

INT_PTR CUOSplitViewBase::ShowUnitLinkDialog(const std::function<INT_PTR()>& runDialog) {
    using namespace split_view_links;
    CPageFrameBase* frame = GetPageFrame();
    std::vector<CUOBaseView*> views = frame != nullptr ? *frame->GetViewList() : std::vector<CUOBaseView*>();
    for (CUOBaseView* view : views)
        view->AddState(kStateDesignView | kLinkDialogOpen, TRUE);
    AddState(kLinkedUnitShown, TRUE);
    const INT_PTR result = runDialog();
    RemoveState(kLinkedUnitShown, TRUE);
    for (CUOBaseView* view : views) {
        view->RemoveState(kStateDesignView, TRUE);
        view->RemoveState(kLinkDialogOpen, TRUE);
    }
    return result;
}
