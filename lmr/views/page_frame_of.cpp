#include "lmr/views/page_frame_of.h"

#include "lmr/views/page_frame_base.h"

#include "platform/window/window_api.h"

CPageFrameBase* PageFrameOf(const CWnd* window) {
    for (HWND at = window != nullptr ? window->m_hWnd : nullptr; at != nullptr; at = ::GetParent(at))
        if (auto* frame = dynamic_cast<CPageFrameBase*>(CWnd::FromHandlePermanent(at)))
            return frame;
    return nullptr;
}
