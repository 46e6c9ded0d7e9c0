#pragma once
// Small readings the information browser's parts share: an int32 field of an item's head, today as
// YYYYMMDD; how its requests go out.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Where a published item's head keeps its column number.
constexpr size_t kHeadColumnNumberOffset = 199;
// The page frame's send flags of the browser's requests.
constexpr DWORD kBrowserSendFlags = 1;

int32_t HeadInt(const BYTE* head, size_t offset);
int TodayDate();
