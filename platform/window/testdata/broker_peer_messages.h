#pragma once
// The messages the cross-process window tests and their peer program exchange.
#include "platform/window/win_messages.h"

namespace broker_peer {

constexpr const char* kFrameClass = "BrokerPeerFrame";
constexpr const char* kFrameTitle = "Peer Frame";
constexpr const char* kPopupClass = "BrokerPeerPopup";
// The popup (50 by 40 pixels) is painted all in this colour.
constexpr COLORREF kPopupColour = RGB(20, 160, 90);

// Peer -> test, once its windows exist: wParam the frame, lParam the popup.
constexpr UINT kReady = WM_USER + 1;
// Test -> peer frame: the peer sends kAnswer(lParam) to the window in wParam and returns its
// result plus one.
constexpr UINT kAsk = WM_USER + 35;
// Peer -> test: the test answers with wParam doubled.
constexpr UINT kAnswer = WM_USER + 12;
// Test -> peer frame: returns the id of the process that sent it.
constexpr UINT kWhoSent = WM_USER + 3;
// Test -> peer frame: embeds the peer's popup in the test's window in wParam; returns the popup.
constexpr UINT kEmbedPopup = WM_USER + 4;
// Test -> peer frame: the peer sends kKillMe to the window in wParam, then waits for an answer
// to a send it will never get (the test ends the peer meanwhile).
constexpr UINT kHang = WM_USER + 6;
constexpr UINT kKillMe = WM_USER + 13;
// Test posts kEcho to the peer frame; the peer posts kEchoed(wParam + lParam) to the test window
// named on its command line.
constexpr UINT kEcho = WM_USER + 7;
constexpr UINT kEchoed = WM_USER + 14;
// Test -> peer frame: the peer sends kPoked(an address of its own, -5) to the window in wParam,
// then posts it kPoked(9, an address of its own).
constexpr UINT kPoke = WM_USER + 8;
constexpr UINT kPoked = WM_USER + 15;

} // namespace broker_peer
