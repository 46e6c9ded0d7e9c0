#pragma once
// The server's stock-selection conditions: the 64-byte request for the stocks a named condition
// selects (type 0x0408) and the codes of its answer (a byte count at 48 of the block at 52: a 4-byte
// field, then 8-byte codes). Answers are outside bytes: only whole codes inside both the count and
// the packet are read.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <array>
#include <vector>

constexpr size_t kConditionStockRequestSize = 64;

// The name is cut to its first 32 bytes, without a terminator when it fills the field.
std::array<BYTE, kConditionStockRequestSize> BuildConditionStockRequest(const CString& strName, BYTE serial,
                                                                        DWORD requester);
std::vector<CodeInfo> ReadConditionStockCodes(const BYTE* packet, size_t size);
// Sends the request through the active page frame with a new request serial; nothing without one.
void RequestConditionStocks(const CString& strName, DWORD requester);
