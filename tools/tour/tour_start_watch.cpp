/*
 * Polls a starting program for its main window and clears the modal that keeps that window
 * disabled. The caller repeats TakeLook, which never waits itself, and has to let messages run
 * between looks, since WM_CLOSE is only posted.
 */
#include "tools/tour/tour_start_watch.h"

#include "tools/tour/tour_input.h"
#include "tools/tour/tour_windows.h"

#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <utility>

StartWatch::StartWatch(int mostRounds, int readyRounds, std::function<void(HWND modal)> firstSight)
    : mostRounds_(mostRounds), neededReadyRounds_(readyRounds), firstSight_(std::move(firstSight)) {}

StartWatch::Look StartWatch::TakeLook() {
    main_ = ShownMainWindow();
    readyRounds_ = main_ != nullptr ? readyRounds_ + 1 : 0;
    // This count is never reset: with mostRounds 3, the fourth look without a window gives up.
    if (main_ == nullptr && ++startRounds_ > mostRounds_)
        return Look::NoMainWindow;
    if (readyRounds_ >= neededReadyRounds_ && !IsWindowEnabled(main_))
        LeaveStartModal();
    // Asked afresh, as leaving the modal may already have enabled the window.
    return readyRounds_ >= neededReadyRounds_ && IsWindowEnabled(main_) ? Look::Ready : Look::Waiting;
}

void StartWatch::LeaveStartModal() {
    const HWND modal = ShownModal();
    if (modal == nullptr)
        return;
    if (modal != lastStartModal_) {
        lastStartModal_ = modal;
        SetActiveWindow(modal);
        SetFocus(modal);
        if (firstSight_)
            firstSight_(modal);
        PressKey(VK_ESCAPE);
    } else {
        PostMessage(modal, WM_CLOSE, 0, 0);
    }
}
