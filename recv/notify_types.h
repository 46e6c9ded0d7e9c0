#pragma once
// The notification types and data fields the library's sessions and its own windows share beyond
// those every host knows (common/config/comm_notify_record.h).
#include "platform/base/win_types.h"

constexpr DWORD kNotifyConnecting = 1;
constexpr DWORD kNotifyFailed = 2;
constexpr DWORD kNotifyHint = 256;
constexpr DWORD kNotifyIdle = 512;
// A data or send record of a packet given up.
constexpr DWORD kDataCancelled = 16;
// The sixth field of the status window's copy of a raw read.
constexpr DWORD kRawReadCopy = 3;
