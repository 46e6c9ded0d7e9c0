// The information page prints what its text view shows: the print run's steps are the view's, and
// the preview opens in a frame of its own over the text view's pages.
#include "lmr/info/pages/view_info.h"

#include "lmr/info/web/info_text_ctrl.h"

#include "common/controls/zov_news_pre_view.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_box.h"
#include "platform/window/print_preview_state.h"

bool CViewInfo::RunPrintCommand(UINT id) {
    switch (id) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
        if (HasTextView())
            OnFilePrint();
        return true;
    case ID_FILE_PRINT_PREVIEW: {
        if (!HasTextView()) {
            PrintPreview();
            return true;
        }
        auto* state = new CPrintPreviewState;
        if (!OpenPreviewFrame(state, RUNTIME_CLASS(CZovNewsPreView), m_textCtrl)) {
            AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
            delete state;
        }
        return true;
    }
    default:
        return false;
    }
}

BOOL CViewInfo::OnPreparePrinting(CPrintInfo* info) {
    return HasTextView() ? m_textCtrl->OnPreparePrinting(info) : FALSE;
}

void CViewInfo::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    if (HasTextView())
        m_textCtrl->OnBeginPrinting(dc, info);
}

void CViewInfo::OnPrint(CDC* dc, CPrintInfo* info) {
    if (HasTextView())
        m_textCtrl->OnPrint(dc, info);
}

void CViewInfo::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    if (HasTextView())
        m_textCtrl->OnEndPrinting(dc, info);
}
