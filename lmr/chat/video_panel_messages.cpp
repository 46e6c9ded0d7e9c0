/*
 * Separates a fixed answer from no answer: a held FALSE settles the message, while nullopt leaves
 * it to the panel's own handling.
 */
#include "lmr/chat/video_panel_messages.h"

#include "platform/window/input_api.h"

std::optional<BOOL> VideoPanelFixedAnswer(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)
            return FALSE;
        return std::nullopt;
    case WM_LBUTTONDBLCLK:
        return FALSE;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return TRUE;
    default:
        return std::nullopt;
    }
}
