#pragma once
// How a walk ends when it finds something, and what it leaves for the one who looks into it. The
// walk stops at the first sanitizer report, crash, hang or end of the program that it did not ask
// for; finding.txt in the walk's folder then says which and in what step, and screen.png shows the
// screen. A sanitizer's report and a crash's stack are in the program's error stream
// (lmr-stderr.txt); the walk's script puts the pieces together in report.txt.
//
// A hang is no message handled for the hang time: a watch thread posts the main thread a message
// every so often, and the walk's window that gets it notes when. On a hang the watch writes the
// finding and stops the main thread with SIGABRT, so that the sanitizer prints where it hangs.
#include "tools/tour/tour_clock.h"
#include "tools/tour/tour_display.h"
#include "tools/tour/tour_log.h"

#include <atomic>
#include <string>

// Whether the text (of the error stream) holds a sanitizer's report, and the report's first line.
bool FindSanitizerReport(const std::string& text, std::string& firstLine);

class WalkFindings {
public:
    WalkFindings(std::string folder, TourDisplay& display, const ErrorLog& log);
    // Watches the main thread (the caller) for hangs from now on, and catches its deaths and ends.
    void Watch(int hangSeconds);
    // The step the walk is in, for a finding to name; leaving a step inside a modal dialog returns to
    // the step that brought the dialog up (0: none).
    void EnterStep(int number);
    void LeaveStep(int outer);
    // A step that takes this long has the program waiting on its clock, which the walk holds: the
    // watch lets the clock run in small slices until the step ends.
    void LetClockRunInLongSteps(TourClock& clock, int seconds);
    // The walk ends by its own choice: its end is no finding.
    void Ending();
    // A finding the walk met itself (a report in the error stream that did not end the program).
    void Report(const std::string& kind, const std::string& what);

    const std::string& Folder() const { return folder_; }

private:
    void WriteFinding(const std::string& kind, const std::string& what, bool picture);
    void WatchLoop(int hangSeconds);
    static void OnDeath();
    static void OnSelfExit(int code);
    static LRESULT CALLBACK BeatProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::string folder_;
    TourDisplay& display_;
    const ErrorLog& log_;
    long logStart_ = 0;
    HWND beat_ = nullptr;
    unsigned long mainThread_ = 0;
    std::atomic<int> step_{0};
    std::atomic<int64_t> stepSince_{0};
    std::atomic<int64_t> lastBeat_{0};
    std::atomic<bool> ending_{false};
    std::atomic<bool> found_{false};
    std::atomic<TourClock*> clock_{nullptr};
    int longStepSeconds_ = 0;
};
