/*
 * Passes the title and instrument on; the cast gives null for a null page too, so one check
 * suffices.
 */
#include "lmr/grid/page_title.h"

#include "lmr/views/view_cut_page/view_cut_page.h"

void ShowInPageTitle(CWnd* page, const CString& title, const CodeInfo& code) {
    auto* view = dynamic_cast<CViewCutPage*>(page);
    PageTitleBar* bar = view != nullptr ? view->GetTitleBar() : nullptr;
    if (bar == nullptr)
        return;
    bar->SetTitle(title, &code);
}
