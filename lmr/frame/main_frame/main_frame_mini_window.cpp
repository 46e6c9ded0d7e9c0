// The mini quote window of the main frame: one per process, made on first use by the maker that the
// mini window command's runner hands over.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/window_api.h"

namespace {

struct MiniWindowSlot {
    CWnd* window = nullptr;
    HWND handle = nullptr;
    BOOL shown = FALSE;
};

MiniWindowSlot& MiniSlot() {
    static MiniWindowSlot slot;
    return slot;
}

const platform::RestingState kMiniWindowState(
    "mini window",
    [] {
        return CMainFrame::GetMiniWindow() != nullptr || MiniSlot().shown ? std::string("made or shown")
                                                                          : std::string();
    },
    [] { MiniSlot() = {}; });

// The feature-use report of the mini window.
constexpr UINT kMiniWindowUseReport = 123;
constexpr char kMiniWindowUseText[] = "3&0";

// From the top of the work area to the window's top, and from its right edge to the window's.
constexpr int kMiniWindowRaise = 10;
constexpr int kMiniWindowLowestTop = 20;
constexpr int kMiniWindowRightGap = 10;

} // namespace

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

void CMainFrame::ShowMiniWindow(const MiniWindowMaker& maker) {
    MiniWindowSlot& slot = MiniSlot();
    CWnd* mini = GetMiniWindow();
    if (mini == nullptr) {
        if (!maker)
            return;
        mini = maker(this);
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

CommandResult ShowMiniWindowForCommand(const CMainFrame::MiniWindowMaker& maker) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return CommandResult::NotMine;
    main->ShowMiniWindow(maker);
    if (CMainFrame::GetMiniWindow() == nullptr)
        return CommandResult::NotMine;
    ReportFeatureUse(kMiniWindowUseReport, kMiniWindowUseText);
    return CommandResult::Taken;
}
