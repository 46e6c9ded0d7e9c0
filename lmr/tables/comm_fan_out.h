#pragma once
// How the main window passes the notices of its own channels on to the windows that subscribed to
// them with "ZOV Comm Data": connection events to one window, data packets to all.
#include <vector>

#include "platform/base/win_types.h"

struct CommNotifyRecord;

// Events (kinds 1, 2, 4, 8 and 256) go to the first subscriber that exists, is enabled and is not
// the main window. A data packet (kind 32) goes to every such subscriber in order, or only to the
// first when the packet's first 16-bit word is 257. wParam carries the connection object.
// File packets (type 1286) and idle calls are the main window's own work and are not sent; a
// compressed body is expanded by the caller before it comes here.
void FanOutCommNotice(const std::vector<HWND>& subscribers, HWND mainWindow, WPARAM connection,
                      const CommNotifyRecord* record);
