#pragma once
// The request records pages send to the server through the active page frame ("ZOV_ZiXun_Data_Request",
// wParam the size, lParam the record): the express request of hex-letter tokens and the add-user
// request. Both take the parameter text exactly as the address holds it.
#include "platform/base/win_types.h"

#include <string>
#include <vector>

inline constexpr WORD kExpressRequestType = 9;
inline constexpr WORD kAddUserRequestType = 0x0B30;
inline constexpr size_t kExpressHeadSize = 20;
inline constexpr size_t kExpressEntrySize = 260;
inline constexpr size_t kAddUserRequestSize = 190;
// An express text of more tokens than this is refused whole: each token costs an entry of 260
// bytes, and no page of ours sends as many.
inline constexpr size_t kMostExpressTokens = 64;

// The serial of the requests pages cause, one byte shared by all of them; it wraps from 255 to 0.
// The express request takes the current value and moves it on; the others move it on first.
BYTE TakeExpressSerial();
BYTE NextPageRequestSerial();

// The express request of the parameters: 280 + 260 x count bytes; empty for empty parameters or
// too many tokens.
std::vector<BYTE> BuildExpressCommandRequest(const std::string& parameters);
// The 190-byte add-user request; empty for empty parameters.
std::vector<BYTE> BuildAddUserRequest(const std::string& parameters);

// Built and sent to the active page frame when there is one; the size sent, 0 when nothing went. The
// answer comes back to replyWindow, the window of the page that asked.
int SendExpressCommandRequest(LPCSTR parameters, HWND replyWindow);
int SendAddUserRequest(LPCSTR parameters, HWND replyWindow);
