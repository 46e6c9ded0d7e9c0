#pragma once
// Test support of the views: a window of the given class (a page frame, a page) that writes down the
// commands it gets and then handles them as the class does, and a main window with such a page frame.
#include "lmr/views/page_frame_base.h"

#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

template <typename Base> using CommandNoting = platform::testing::CommandKeepingWindow<Base>;

using CommandNotingFrame = CommandNoting<CPageFrameBase>;

// A main window with a page frame that writes down its commands, the active page frame while the
// object lives.
class ActiveCommandNotingFrame {
public:
    ActiveCommandNotingFrame() {
        main_->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300));
        frame_->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                       main_);
        SetLastActiveChildFrame(frame_);
    }
    ~ActiveCommandNotingFrame() {
        SetLastActiveChildFrame(nullptr);
        main_->DestroyWindow();
    }
    ActiveCommandNotingFrame(const ActiveCommandNotingFrame&) = delete;
    ActiveCommandNotingFrame& operator=(const ActiveCommandNotingFrame&) = delete;

    bool Shown() const { return ::IsWindow(main_->m_hWnd) && ::IsWindow(frame_->m_hWnd); }
    CommandNotingFrame* frame() const { return frame_; }

private:
    // Both free themselves when their windows go.
    CMDIFrameWnd* main_ = new CMDIFrameWnd;
    CommandNotingFrame* frame_ = new CommandNotingFrame;
};
