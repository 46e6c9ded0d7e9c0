#include "lmr/frame/marvane_doc.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

IMPLEMENT_DYNCREATE(CMarvaneDoc, CUODoc)

BOOL CMarvaneDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        auto* page = dynamic_cast<CViewCutPage*>(GetNextView(pos));
        auto* frame = page != nullptr && page->m_hWnd != nullptr
                          ? dynamic_cast<CUOChildFrame*>(page->GetParentFrame())
                          : nullptr;
        if (frame == nullptr)
            continue;
        if (frame->GetPageId() == static_cast<int>(kArbitrageCommand))
            return FALSE;
        if (frame->GetPageDefinition().pageId == -1) {
            const int kind = page->GetPageKind();
            if (kind != 4 && kind != 5)
                return FALSE;
        }
        break;
    }
    return CUODoc::DoSave(lpszPathName, bReplace);
}
