#pragma once
// The main window hands the registered messages it relays to the active page frame.
#include "platform/base/win_types.h"

// 0 when there is no active frame or the active frame is the main window itself; otherwise the
// frame's answer to the same message.
LRESULT RelayToActiveFrame(HWND activeFrame, HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam);

// The relay of one of the registered messages the main window passes on: the page frame's answer,
// except for the messages whose relay answers 0 ("ZOV WINDOW DATA ROROVOZI",
// "ZOV_DOWNLOADDATA_Other_MSG" and "ZOV_ZiXun_Data_Request").
LRESULT RelayRegisteredMessage(HWND activeFrame, HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam);
