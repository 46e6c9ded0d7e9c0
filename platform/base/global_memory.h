#pragma once
// Global memory blocks as the clipboard, drag and drop and older code use them. A fixed block's
// handle is its address, as code casts it to a pointer directly; a moveable block's handle is a
// number that is never handed out again, so a freed handle fails instead of touching memory.
#include "platform/base/win_types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE GMEM_SHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define ERROR_NOT_LOCKED 158L

// Null with ERROR_NOT_ENOUGH_MEMORY when the memory is not there.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's address (for a moveable block, counting one more lock); null with
// ERROR_INVALID_HANDLE for an unknown handle.
LPVOID GlobalLock(HGLOBAL memory);
// True while a moveable block is still locked; false once unlocked (last error NO_ERROR), for a
// fixed block, or with ERROR_NOT_LOCKED / ERROR_INVALID_HANDLE.
BOOL GlobalUnlock(HGLOBAL memory);
// Null on success; the handle itself with ERROR_INVALID_HANDLE when it is unknown.
HGLOBAL GlobalFree(HGLOBAL memory);
// The size asked for; 0 with ERROR_INVALID_HANDLE for an unknown handle.
SIZE_T GlobalSize(HGLOBAL memory);
// Resizes the block (GMEM_ZEROINIT zeroes what is added). A moveable block keeps its handle; a fixed
// block may only move, and so change its handle, when flags hold GMEM_MOVEABLE. Null on failure,
// the block unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
