#pragma once
// The base through which the owner-drawn list and its header take the scheme colours again: every
// instance is known to the colour-scheme broadcast for as long as it lives.
class CBackground {
public:
    CBackground();
    virtual ~CBackground();
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;
    // Take the scheme colours again and repaint.
    virtual void RefreshColors() {}
    // Calls RefreshColors on every instance.
    static void RefreshAllColors();
};
