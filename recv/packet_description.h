#pragma once
// The readable description of a packet that the connection status window logs: its sequence byte,
// its type and name, and for compressed, combined, configuration-file and test packets what they
// carry. Only the bytes given are read; a nested packet is described up to a few levels deep.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

// The name of a packet type, or null for a type without one.
LPCSTR PacketTypeName(WORD type);

// The description of length bytes at packet. A received test packet gets the current tick count
// written at offset 12 first, so it must be writable then; inflating a compressed packet needs a
// host window that is still a window. Empty for a packet shorter than its type word.
CString DescribePacket(BYTE* packet, size_t length, BOOL bHostIsWindow, BOOL bSending);
