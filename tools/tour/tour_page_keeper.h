#pragma once
// Keeps a page up while a walk takes its steps on it. After a step that changed the main window, or
// that left another kind of page up, the page is brought back as a user brings it back: its own way
// in (the page tab it is opened from, then its command), then Esc and that way again. A page that
// does not come back (a step changed its layout for good) is said so in the next step's note, and
// the walk goes on on the page as it now is.
#include "tools/tour/tour_recorder.h"
#include "tools/tour/tour_walk.h"

#include <string>

class PageKeeper {
public:
    PageKeeper(TourRecorder& recorder, TourPage page);

    // The page as it shows now is the one to keep.
    void Capture();
    // The page brought up with its command and kept; false once the program is ending.
    bool BringUp();
    // Before a step: the page brought back when it is needed; false once the program is ending.
    bool Ready();
    // The page frame the page was captured in.
    HWND Frame() const { return frame_; }
    const TourPage& Page() const { return page_; }

private:
    static constexpr int kAttempts = 2;
    // One way of bringing the page back (see above); false once the program is ending.
    bool Attempt(int attempt);

    TourRecorder& recorder_;
    TourPage page_;
    HWND frame_ = nullptr;
    std::string kind_;
};
