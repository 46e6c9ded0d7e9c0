#pragma once
// The strip of self-drawn button groups along the top of the main window belongs to a higher folder:
// the program installs how to make it, and the main window docks what it gets along its top edge.
// Without a maker the main window has no strip.
#include "lmr/services/service_slot.h"
#include "platform/window/win_messages.h"

class CControlBar;
class CFrameWnd;

// Makes the strip as a bar of the frame; null when it cannot be made. The frame owns what it gets.
inline ServiceSlot<CControlBar*(CFrameWnd* frame)> MainTitleStripMaker{"MainTitleStripMaker"};
// The strip made for the frame, or null without a maker.
CControlBar* MakeMainTitleStrip(CFrameWnd* frame);
// Sent to the strip: its hypertext panel shows the page whose name lParam points to (a text); a
// strip without a panel does nothing.
inline constexpr UINT kNavigateTitlePanelMessage = WM_USER + 0x311;
