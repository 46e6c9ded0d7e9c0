#include "lmr/views/frame_sub_title.h"

#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/window/frame_wnd.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"

namespace {

bool SubTitleWithoutPageName() {
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->GetProfileInt("system", "子标题不显示页面名称", 0) != 0;
}

} // namespace

void UpdateFrameSubTitle(CString text, int keepGiven) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    if (keepGiven == 0 && text.IsEmpty())
        if (CViewCutPage* page = frame->GetCurrentPage())
            text = page->GetCaptionTitle();
    const CString& pageName = frame->GetPageDefinition().name;
    CString subTitle;
    if (SubTitleWithoutPageName() || pageName.IsEmpty())
        subTitle = text;
    else if (!text.IsEmpty())
        subTitle.Format("%s-%s", pageName.GetString(), text.GetString());
    frame->SetSubTitle(subTitle);
    // The main window composes its caption from its own title and the active frame's subtitle.
    if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); main != nullptr && main->m_hWnd != nullptr)
        main->OnUpdateFrameTitle(TRUE);
}
