#pragma once
// Whether the page frame's multi-day command asks for its period first. A setting that arrives
// with its period already known (a dropped period) turns the question off while it is applied.

// True unless a suppressor is in force.
extern bool MultiPeriodPromptEnabled;

// Turns the question off for its lifetime, then puts back what it found, so that nested
// suppressors keep it off until the outermost one ends.
class MultiPeriodPromptSuppressor {
public:
    MultiPeriodPromptSuppressor() : m_previous(MultiPeriodPromptEnabled) { MultiPeriodPromptEnabled = false; }
    ~MultiPeriodPromptSuppressor() { MultiPeriodPromptEnabled = m_previous; }
    MultiPeriodPromptSuppressor(const MultiPeriodPromptSuppressor&) = delete;
    MultiPeriodPromptSuppressor& operator=(const MultiPeriodPromptSuppressor&) = delete;

private:
    bool m_previous;
};
