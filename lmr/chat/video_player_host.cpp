/*
 * Plays an address through the media control and shows its pictures by polling. PlayUrl starts a
 * timer, each tick invalidates the window, and the resulting WM_PAINT fetches the latest frame and
 * stretches it over the client area. A process-wide pointer, open to callers through
 * ActiveSmallPlayer, refers to one host without owning it.
 */
#include "lmr/chat/video_player_host.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"

#include <string>

namespace {

CVideoPlayerHost* g_activeSmallPlayer = nullptr;

const platform::RestingState kActivePlayerState(
    "active small player", [] { return g_activeSmallPlayer != nullptr ? std::string("set") : std::string(); },
    [] { g_activeSmallPlayer = nullptr; });

} // namespace

CVideoPlayerHost*& ActiveSmallPlayer() {
    return g_activeSmallPlayer;
}

bool CVideoPlayerHost::CreateHost(CWnd* parent, const RECT& rect) {
    return CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), "",
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(rect), parent, 0) != FALSE;
}

void CVideoPlayerHost::PlayUrl(const CString& url) {
    m_player.SetUrl(url.GetString());
    // Setting a timer under the same id replaces the earlier one, so playing a second address does
    // not add ticks. It runs until WM_DESTROY.
    SetTimer(kFrameTimer, kFrameMs, nullptr);
}

LRESULT CVideoPlayerHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        if (wParam == kFrameTimer) {
            Invalidate(FALSE);
            return 0;
        }
        break;
    case WM_DESTROY:
        KillTimer(kFrameTimer);
        // Cleared here so that the pointer is not left on a destroyed window; an entry for another
        // host stays.
        if (ActiveSmallPlayer() == this)
            ActiveSmallPlayer() = nullptr;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVideoPlayerHost::Paint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    platform::MediaFrame frame;
    if (m_player.LatestFrame(frame) && frame.width > 0 && frame.height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = frame.width;
        // A negative height says the rows are stored top first; a positive one would show the
        // picture upside down. At 32 bits a pixel, a frame 64 wide has rows of 256 bytes and needs
        // no padding.
        info.bmiHeader.biHeight = -frame.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        ::StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, frame.width, frame.height,
                        frame.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    } else {
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    ::EndPaint(m_hWnd, &paint);
}
