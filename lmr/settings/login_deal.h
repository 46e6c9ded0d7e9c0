#pragma once
// The login reply application: a server that accepts a login sends a configuration text in INI form
// (server lists of the market channels, the authentication servers, the user's rights, the
// information trees and their data paths, the commentary servers, the chat program's settings). A
// worker thread turns it into the client's files and into the task's results.
#include "lmr/settings/login_deal_task.h"

#include "platform/base/win_types.h"

#include <cstddef>
#include <vector>

// The reply's fields as the application reads them.
namespace login_reply {
inline constexpr size_t kTypeOffset = 0;
inline constexpr size_t kStatusOffset = 16;
inline constexpr size_t kTextLengthOffset = 20;
inline constexpr size_t kTextOffset = 24;
// The head, the text's terminator included.
inline constexpr size_t kHeadAndTerminator = 25;
// Reply types that make a full login (the stock quote server's and the information server's).
inline constexpr WORD kStockLoginType = 258;
inline constexpr WORD kInfoLoginType = 2059;
} // namespace login_reply

// An accepted reply of a full-login type with a configuration text: it replaces the client's trees
// and rights rather than adding to them.
bool IsFullLoginWithText(const std::vector<BYTE>& reply);
// The reply (accepted or not) carries a configuration text: the worker applies only such a reply.
bool HasReplyText(const std::vector<BYTE>& reply);

// Copies the reply (received bytes, bounded by what came) into the task, then starts the worker; it
// returns once the worker runs, since the worker works on the copy. The task is the page frame's to
// free when the worker hands it back. When the worker cannot be started, the task is freed here and
// nothing is applied (false).
bool StartLoginDeal(LoginDealTask* task, const BYTE* reply, size_t length);
// The worker: applies the task's reply, then hands the task to its notification window with a
// synchronous send of the notification message (wParam = message + 112, lParam = the task); the
// window answers 1 when it took the task over. Otherwise the task is freed here.
DWORD WINAPI LoginDealThread(LPVOID parameter);
// Applies one reply (a task's copy) to the files and to the task's results. 0 for a missing reply or
// a refused login (negative status), else 1.
int ApplyLoginReply(LoginDealTask& task);
// The page the login names as the first page of a run when no page of the last run is remembered:
// the Shanghai A-share report (26203).
int GetDefaultStartPageId();
