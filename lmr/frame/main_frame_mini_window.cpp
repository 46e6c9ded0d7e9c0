// The mini quote window of the main frame: one per process, made by the maker the program installs.
#include "lmr/frame/main_frame.h"

#include "platform/gdi/sys_metrics.h"
#include "platform/window/window_api.h"

namespace {

struct MiniWindowSlot {
    CMainFrame::MiniWindowMaker maker;
    CWnd* window = nullptr;
    HWND handle = nullptr;
    BOOL shown = FALSE;
};

MiniWindowSlot& MiniSlot() {
    static MiniWindowSlot slot;
    return slot;
}

// From the top of the work area to the window's top, and from its right edge to the window's.
constexpr int kMiniWindowRaise = 10;
constexpr int kMiniWindowLowestTop = 20;
constexpr int kMiniWindowRightGap = 10;

} // namespace

void CMainFrame::SetMiniWindowMaker(MiniWindowMaker maker) {
    MiniSlot().maker = std::move(maker);
}

CWnd* CMainFrame::GetMiniWindow() {
    const MiniWindowSlot& slot = MiniSlot();
    if (slot.window == nullptr || slot.handle == nullptr || !::IsWindow(slot.handle))
        return nullptr;
    return slot.window;
}

BOOL CMainFrame::IsMiniWindowShown() {
    return MiniSlot().shown;
}

void CMainFrame::SetMiniWindowShown(BOOL shown) {
    MiniSlot().shown = shown;
}

void CMainFrame::ShowMiniWindow() {
    MiniWindowSlot& slot = MiniSlot();
    CWnd* mini = GetMiniWindow();
    if (mini == nullptr) {
        if (!slot.maker)
            return;
        mini = slot.maker(this);
        if (mini == nullptr || mini->m_hWnd == nullptr)
            return;
        slot.window = mini;
        slot.handle = mini->m_hWnd;
    }
    slot.shown = TRUE;
    mini->ShowWindow(SW_SHOW);
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CRect window;
    mini->GetWindowRect(&window);
    int top = (work.bottom - window.Height()) / 2 - kMiniWindowRaise;
    if (top <= 0)
        top = kMiniWindowLowestTop;
    mini->SetWindowPos(nullptr, work.right - kMiniWindowRightGap - window.Width(), top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
