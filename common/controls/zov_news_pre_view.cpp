#include "common/controls/zov_news_pre_view.h"

#include <cstdlib>

#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_print_settings.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_bar.h"
#include "platform/window/dialog_template.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

namespace {

constexpr UINT kPreviewPrint = 0xE304;
constexpr UINT kPreviewNext = 0xE302;
constexpr UINT kPreviewPrevious = 0xE303;
constexpr UINT kPreviewZoomIn = 0xE305;
constexpr UINT kPreviewZoomOut = 0xE306;
constexpr UINT kPreviewClose = 0xE300;
constexpr UINT kFilePrint = 0xE107;

platform::DialogItem previewButton(UINT id, const char* text, short x, short y) {
    return {static_cast<int>(id), "Button", text, WS_VISIBLE | WS_TABSTOP, x, y, 31, 11};
}

platform::DialogItem previewEdit(UINT id, short x, short y, short cx, bool visible) {
    return {static_cast<int>(id),
            "Edit",
            "",
            static_cast<DWORD>((visible ? WS_VISIBLE : 0) | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
            x,
            y,
            cx,
            13};
}

platform::DialogItem previewLabel(const char* text, short x, short y, bool visible) {
    return {-1, "Static", text, static_cast<DWORD>(visible ? WS_VISIBLE : 0), x, y, 30, 10};
}

const platform::DialogResource previewBarTemplate(
    TerminalDialogTable(CZovNewsPreView::kBarTemplate, "", WS_CHILD, 490, 30,
                        {previewButton(kPreviewPrint, "打印", 3, 3),
                         previewButton(kPreviewNext, "下一页", 37, 3),
                         previewButton(kPreviewPrevious, "前一页", 69, 3),
                         previewButton(kPreviewZoomIn, "放大", 37, 16),
                         previewButton(kPreviewZoomOut, "缩小", 69, 16),
                         previewButton(kPreviewClose, "关闭", 3, 16),
                         previewLabel("左边距:", 106, 4, true),
                         previewEdit(CZovNewsPreView::kLeftEdit, 136, 1, 41, true),
                         previewLabel("上边距:", 106, 17, true),
                         previewEdit(CZovNewsPreView::kTopEdit, 136, 15, 41, true),
                         {-1, "Static", "我自己输入打印标题:", WS_VISIBLE, 184, 4, 109, 10},
                         previewEdit(CZovNewsPreView::kTitleEdit, 184, 15, 109, true),
                         previewLabel("右边距:", 300, 4, false),
                         previewEdit(CZovNewsPreView::kRightEdit, 330, 1, 41, false),
                         previewLabel("下边距:", 300, 17, false),
                         previewEdit(CZovNewsPreView::kBottomEdit, 330, 15, 41, false)}));

} // namespace

IMPLEMENT_DYNCREATE(CZovNewsPreView, CPreviewView)

BEGIN_MESSAGE_MAP(CZovNewsPreView, CPreviewView)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_COMMAND(kPreviewPrint, &CZovNewsPreView::OnPreviewPrint)
ON_COMMAND(kPreviewClose, &CZovNewsPreView::OnPreviewClose)
END_MESSAGE_MAP()

int CZovNewsPreView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    GetPrintSettings().title.Empty();
    if (CPreviewView::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* bar = new CDialogBar;
    CWnd* frame = GetParent();
    if (!frame || !bar->Create(frame, kBarTemplate, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR)) {
        delete bar;
        return 0;
    }
    bar->m_bAutoDelete = TRUE;
    bar->EnableToolTips(TRUE);
    m_pToolBar = bar;
    CString margin;
    margin.Format("%i", GetPrintSettings().left);
    bar->SetDlgItemText(kLeftEdit, margin);
    margin.Format("%i", GetPrintSettings().top);
    bar->SetDlgItemText(kTopEdit, margin);
    for (UINT id : {kLeftEdit, kTopEdit, kTitleEdit})
        if (CWnd* edit = bar->GetDlgItem(static_cast<int>(id)))
            edit->EnableWindow(m_marginsEditable);
    return 0;
}

BOOL CZovNewsPreView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nID >= kTitleEdit && nID <= kBottomEdit) {
        if (nCode == EN_UPDATE && m_pToolBar && ::IsWindow(m_pToolBar->GetSafeHwnd()) &&
            m_pToolBar->GetDlgItem(static_cast<int>(nID)))
            storeField(nID);
        return TRUE;
    }
    return CPreviewView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CZovNewsPreView::storeField(UINT nID) {
    CString text;
    m_pToolBar->GetDlgItemText(static_cast<int>(nID), text);
    ZovPrintSettings& settings = GetPrintSettings();
    switch (nID) {
    case kTitleEdit:
        settings.title = text;
        break;
    case kLeftEdit:
        settings.left = std::atoi(text);
        break;
    case kTopEdit:
        settings.top = std::atoi(text);
        break;
    case kRightEdit:
        settings.right = std::atoi(text);
        break;
    default:
        settings.bottom = std::atoi(text);
        break;
    }
    Invalidate(TRUE);
}

void CZovNewsPreView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE) {
        OnPreviewClose();
        return;
    }
    CPreviewView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZovNewsPreView::OnPreviewPrint() {
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kFilePrint, 0);
    OnPreviewClose();
}

void CZovNewsPreView::OnPreviewClose() {
    HWND top = m_hWnd;
    while (HWND up = ::GetParent(top))
        top = up;
    ::SetFocus(top);
    PostMessage(WM_CLOSE);
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_CLOSE);
}
