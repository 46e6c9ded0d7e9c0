#pragma once
// The program's connection to its local data store: made on first use, it answers requests from the
// local files (its answers reach the main window like a server's) and files received answers. Its
// 18-byte records carry the bytes' address as a pointer token, as the store reads them.
#include "platform/base/win_types.h"

// The store's connection handle, made on first use with the main window (else the given window) as
// the window its answers go to; 0 when it cannot be made.
DWORD GetLocalDataHandle(HWND fallbackWindow);
// Whether a notification came from the local store.
BOOL IsLocalDataHandle(DWORD handle);
// The store answers the request (3090); readLocal 1 answers every kind from the local files.
int AskLocalStore(const BYTE* request, int length, int readLocal, HWND fallbackWindow);
// The store files the answer under the trading date key (3089).
int FileAnswerInLocalStore(const BYTE* answer, int length, DWORD dateKey, HWND fallbackWindow);
// Forgets the connection (tests that each make their own windows).
void ResetLocalDataConnection();
