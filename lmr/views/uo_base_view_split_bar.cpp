// The view base's split-page bar, the bordered split page's frame and the return of the focus to
// the program's main window.
#include "lmr/views/dialog_split.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/settings/public_data.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_thread.h"

namespace {
// The option bit of bordered split pages.
constexpr DWORD kBorderedSplitPages = 0x1000;
} // namespace

CWnd* CUOBaseView::GetSplitBar() {
    return m_pSplitBar;
}

HWND CUOBaseView::GetSplitBarWindow() {
    return m_pSplitBar != nullptr ? m_pSplitBar->m_hWnd : nullptr;
}

// Replaces any earlier bar, which is destroyed first. This method sets m_pSplitBar and the shown
// flag only after CreateBar has succeeded; a bar that fails is deleted here.
void CUOBaseView::CreateSplitBar(int show) {
    if (m_pSplitBar != nullptr)
        m_pSplitBar->DestroyWindow();
    auto* bar = new CDialogSplit(&m_pSplitBar);
    if (!bar->CreateBar(this)) {
        delete bar;
        return;
    }
    m_pSplitBar = bar;
    m_bSplitBarShown = show != 0 ? 1 : 0;
    bar->ShowWindow(show != 0 ? SW_SHOW : SW_HIDE);
}

// Makes this view the split frame's current page. When it already is, the method returns early and
// leaves focus and window order alone.
void CUOBaseView::SyncSplitBar() {
    if (!TestState(kStateSplitFrame) || m_pSplitBar == nullptr)
        return;
    auto* frame = dynamic_cast<CPageFrameBase*>(GetParentFrame());
    if (frame == nullptr || !frame->IsSplitFrame())
        return;
    auto* page = dynamic_cast<CViewCutPage*>(this);
    if (page == nullptr || frame->GetCurrentPage() == page)
        return;
    BringWindowToTop();
    SetFocus();
    frame->SetActiveView(this);
    frame->ActivatePage(page);
}

void CUOBaseView::OnViewNcPaint() {
    if (m_pSplitBar == nullptr || !GetPublicData()->TestOptionBits(kBorderedSplitPages, 0)) {
        Default();
        return;
    }
    // A window DC starts at the window's outer top left corner, so the strips are placed from (0,
    // 0) and the screen rectangle serves only for its size. With a height of 600 and an edge of 4,
    // the bottom strip starts at 596.
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    const int width = window.Width();
    const int height = window.Height();
    const int side = ::GetSystemMetrics(SM_CXFRAME);
    const int edge = ::GetSystemMetrics(SM_CYFRAME);
    const COLORREF colour = m_pSplitBar->GetBorderColor();
    dc.FillSolidRect(0, 0, width, edge, colour);
    dc.FillSolidRect(0, height - edge, width, edge, colour);
    dc.FillSolidRect(0, 0, side, height, colour);
    dc.FillSolidRect(width - side, 0, side, height, colour);
}

// Keeps the handle between calls and looks it up again once that window is gone, or while none has
// been found. FromHandle may return a temporary object, so callers should not store the pointer.
CWnd* GetTopLevelMainWnd() {
    static HWND kept = nullptr;
    if (kept == nullptr || !::IsWindow(kept)) {
        CWnd* main = AfxGetMainWnd();
        CWnd* top = main != nullptr && main->m_hWnd != nullptr ? main->GetTopLevelParent() : nullptr;
        kept = top != nullptr ? top->m_hWnd : nullptr;
    }
    return kept != nullptr ? CWnd::FromHandle(kept) : nullptr;
}

// The order matters: SyncSplitBar may move the focus to the view, so the main window takes it
// last.
void ReturnFocusToMainWindow(CUOBaseView* view) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (view != nullptr && frame != nullptr && frame->IsSplitFrame())
        view->SyncSplitBar();
    if (CWnd* main = GetTopLevelMainWnd())
        main->SetFocus();
}
