// The print preview of a view: a frame of its own beside the page frame, with the print commands in
// its menu and a preview view that shows the page the view prints.
#include "lmr/views/uo_base_view.h"

#include "lmr/views/page_frame_base.h"

#include "common/controls/zov_news_pre_view.h"
#include "common/controls/zov_print_wnd.h"
#include "platform/window/create_context.h"
#include "platform/window/frame_ids.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_box.h"
#include "platform/window/print_preview_state.h"

namespace {

constexpr UINT kPreviewFrameResource = 426;
constexpr UINT kPreviewFrameCaption = 57344;
constexpr UINT kPreviewPane = 0xE900;

const platform::MenuTableRegistrar kPreviewFrameMenu(kPreviewFrameResource, {{"操作",
                                                                              {{58116, "打印"},
                                                                               {58114, "下一页"},
                                                                               {58115, "前一页"},
                                                                               {58117, "放大"},
                                                                               {58118, "缩小"},
                                                                               {58112, "关闭"}}}});

} // namespace

void CUOBaseView::PrintPreview() {
    auto* state = new CPrintPreviewState;
    if (!OpenPreviewFrame(state, RUNTIME_CLASS(CZovNewsPreView))) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete state;
    }
}

BOOL CUOBaseView::OpenPreviewFrame(CPrintPreviewState* state, CRuntimeClass* previewClass, CView* printView) {
    if (m_pPreviewFrame != nullptr && ::IsWindow(m_pPreviewFrame->m_hWnd)) {
        m_pPreviewFrame->ShowWindow(SW_SHOWNORMAL);
        // The open preview keeps its own state.
        delete state;
        return TRUE;
    }
    auto* frame = new CZovPrintWnd(ActivePageFrame(), &m_pPreviewFrame, this);
    if (!frame->LoadFrame(kPreviewFrameResource, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, nullptr)) {
        if (frame->m_hWnd == nullptr)
            delete frame;
        return FALSE;
    }
    m_pPreviewFrame = frame;
    // The window takes its menu bar from the frame's own menu.
    frame->OnUpdateFrameMenu(nullptr);
    CString caption;
    if (caption.LoadString(kPreviewFrameCaption))
        frame->SetWindowText(caption);

    auto* preview =
        dynamic_cast<CPreviewView*>(previewClass != nullptr ? previewClass->CreateObject() : nullptr);
    if (auto* newsPreview = dynamic_cast<CZovNewsPreView*>(preview))
        // No information view is built yet, so every view's margins and title may be typed.
        newsPreview->SetMarginsEditable(TRUE);
    CCreateContext context;
    context.m_pNewViewClass = previewClass;
    context.m_pCurrentFrame = frame;
    context.m_pLastView = this;
    if (preview == nullptr || !preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(),
                                               frame, kPreviewPane, &context)) {
        if (preview != nullptr && preview->m_hWnd == nullptr)
            delete preview;
        // An empty preview frame would only stand in the way.
        frame->DestroyWindow();
        return FALSE;
    }
    preview->m_pPreviewState = state;
    if (!preview->SetPrintView(printView != nullptr ? printView : this)) {
        // The preview owns the state now and frees it as it closes.
        preview->OnPreviewClose();
        return TRUE;
    }
    frame->SetActiveView(preview);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    frame->RecalcLayout();
    return TRUE;
}
