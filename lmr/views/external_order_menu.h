#pragma once
// The menu of the external order programs the user configured: one entry opens at once, more are
// offered as a pop-up menu. The page frame opens an entry (its address and program opener).
#include "lmr/services/service_slot.h"
#include "platform/base/win_types.h"

#include <functional>

class CPageFrameBase;
class CWnd;

// The profile section of the order programs: key = menu text, value = command.
inline constexpr const char* kExternalOrderSection = "外部委托设置";

// Opens the configured entry chosen at the screen point (x, y); nothing without an active page
// frame or without an entry.
void ShowExternalOrderMenu(CWnd* window, int x, int y);

// The page frame's opener of an entry: (frame, command, section, name); the program installs it.
inline ServiceSlot<void(CPageFrameBase*, LPCSTR, LPCSTR, LPCSTR)> ExternalOrderOpener{"ExternalOrderOpener"};
