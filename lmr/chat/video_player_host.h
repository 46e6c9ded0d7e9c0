#pragma once
// The window a small or large video player plays in: it owns the media control and paints the
// control's latest picture over its whole client area (black before the first), asking for a new
// picture every 40 ms while the control plays.
#include "platform/backend/media_player.h"
#include "platform/window/wnd.h"

class CVideoPlayerHost : public CWnd {
public:
    static constexpr UINT_PTR kFrameTimer = 1;
    static constexpr UINT kFrameMs = 40;

    // A visible child over the rectangle; false when it cannot be made.
    bool CreateHost(CWnd* parent, const RECT& rect);
    platform::MediaPlayer& Player() { return m_player; }
    // Plays the address; the pictures follow.
    void PlayUrl(const CString& url);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    platform::MediaPlayer m_player;
};

// The small player that started last, paused when another starts; null when none.
CVideoPlayerHost*& ActiveSmallPlayer();
