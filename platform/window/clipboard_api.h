#pragma once
// The clipboard: one per process, shared with other programs through the display's clipboard when
// there is one. CF_TEXT holds GBK text with its terminating zero; CF_DIB a packed device-independent
// bitmap (platform/gdi/packed_dib.h), offered to the display as an image; private formats are
// registered by name and hold whatever bytes their owner wrote.
#include "platform/base/global_memory.h"
#include "platform/base/win_types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8

#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// Fails with ERROR_ACCESS_DENIED while another thread has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees what the clipboard holds; the opening window becomes its owner.
BOOL EmptyClipboard();
// The clipboard takes the global memory block (freed when the clipboard is emptied again); returns
// it, or null with the last error when the clipboard is not open or the block is not valid.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// Puts a copy of the bytes, followed by zeros zero bytes, on the open clipboard in the format: the
// block SetClipboardData takes, made and freed again when the clipboard refuses it. FALSE when
// memory runs out or the clipboard is not open.
BOOL SetClipboardBytes(UINT format, const void* bytes, size_t length, size_t zeros = 1);
// A block owned by the clipboard, valid until the clipboard is emptied or opened again; null when
// the format is not there or the clipboard is not open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// The same name gives the same number (0xC000-0xFFFF) in every program of ours.
UINT RegisterClipboardFormat(LPCSTR name);
// Copies a registered format's name (truncated to fit, zero-terminated); its length, or 0.
int GetClipboardFormatName(UINT format, LPSTR name, int maxCount);
