// The page frames of the main window's page area taken as a whole.
#include "lmr/frame/main_frame/main_frame.h"

#include "lmr/views/page_frame_base.h"

#include "platform/window/window_api.h"

#include <vector>

int CMainFrame::CloseOtherPageFrames(CWnd* keep) {
    if (m_hWndMDIClient == nullptr)
        return 1;
    // The handles first: a frame that closes changes the list being walked.
    std::vector<HWND> frames;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (dynamic_cast<CPageFrameBase*>(CWnd::FromHandlePermanent(child)) != nullptr)
            frames.push_back(child);
    const HWND kept = keep != nullptr ? keep->GetSafeHwnd() : nullptr;
    for (HWND frame : frames)
        if (frame != kept && frame != m_hWnd && ::IsWindow(frame))
            ::SendMessage(frame, WM_CLOSE, 0, 0);
    return 1;
}
