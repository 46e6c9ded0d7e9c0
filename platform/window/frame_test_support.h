#pragma once
// Pieces shared by the frame, document, view and splitter tests: rectangles read as the layout sees
// them, and a view that paints a known colour.
#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/view.h"
#include "platform/window/window_test_support.h"

namespace platform::testing {

// A child's window rectangle in its parent's client coordinates.
inline CRect RectInParent(HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    HWND parent = ::GetParent(child);
    ::ScreenToClient(parent, &corners[0]);
    ::ScreenToClient(parent, &corners[1]);
    return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

inline CRect RectInParent(const CWnd& child) {
    return RectInParent(child.m_hWnd);
}

// A 300 by 200 popup frame with the title, and a view of the class in its pane (the view is V).
template <typename V>
void CreateFramedView(LPCSTR title, CRuntimeClass* viewClass, CFrameWnd*& frame, V*& view) {
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, title, WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    view = dynamic_cast<V*>(frame->CreateView(&context));
    ASSERT_NE(view, nullptr);
}

} // namespace platform::testing

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
