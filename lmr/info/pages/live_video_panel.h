#pragma once
// What the multi-information view asks of its live-video panel: to play or stop, and to show or hide
// its video window. The live-video view lives with the chat and implements this.
class LiveVideoPanel {
public:
    // 0 stops, 1 plays.
    virtual void SetPlayState(int state) = 0;
    virtual void ShowVideoWindow(bool shown) = 0;

protected:
    ~LiveVideoPanel() = default;
};
