// "Compile Update Data" at the page frame: a formula compiled again or its parameters changed reaches
// every page the frame shows, the current page last.
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

int CUOChildFrame::OnCompileUpdateData(WPARAM wParam, LPARAM lParam) {
    CViewCutPage* current = GetCurrentPage();
    if (current == nullptr)
        return 0;
    // A page may close what it shows while it hears of the change: only live windows are told.
    std::vector<HWND> others;
    for (CUOBaseView* view : *GetViewList())
        if (auto* page = dynamic_cast<CViewCutPage*>(view); page != nullptr && page != current)
            others.push_back(page->m_hWnd);
    for (HWND window : others)
        if (auto* page = dynamic_cast<CViewCutPage*>(CWnd::FromHandlePermanent(window));
            page != nullptr && ::IsWindow(window))
            page->OnFormulaUpdate(wParam, lParam);
    current->OnFormulaUpdate(wParam, lParam);
    return 0;
}
