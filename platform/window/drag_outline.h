#pragma once
// The outline a drag shows over every window (where a bar would dock or float). Our windows cannot
// draw on the desktop, so the outline is four thin topmost pop-ups, one per edge, that never take
// the focus; on the headless backend they are ordinary windows a test can find and measure.
#include <array>

#include "platform/base/geometry_classes.h"

namespace platform {

class DragOutline {
public:
    DragOutline() = default;
    ~DragOutline();
    DragOutline(const DragOutline&) = delete;
    DragOutline& operator=(const DragOutline&) = delete;

    // The outline of rect (screen), edges thickness thick; dithered draws it grey (a floating
    // frame), else black (a docked place). A zero thickness hides it.
    void Show(const RECT& rect, SIZE thickness, bool dithered);
    void Hide();
    // What is shown: empty when hidden.
    CRect Shown() const { return shown_; }

private:
    std::array<HWND, 4> edges_{};
    CRect shown_;
    SIZE thickness_{};
    bool dithered_ = false;
};

} // namespace platform
