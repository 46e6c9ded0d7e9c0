#pragma once
// The profile's copy of a tool bar's saved layout, as letter-pair text: the picture-size option and
// the text option (32 bits each), then one 32-bit record per button, at most 260 bytes in all.
#include <optional>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

inline constexpr int kLayoutCopyMaxBytes = 260;
inline constexpr UINT kLayoutCopyPrefixBytes = 8;
inline constexpr int kLayoutCopyRecordBytes = 4;

CString EncodeLayoutCopy(const BYTE* bytes, int count);
// The bytes the text stands for; nothing when they do not hold both options in range and whole
// button records, so an edited or cut copy is never handed to the tool bar.
std::optional<std::vector<BYTE>> DecodeLayoutCopy(LPCSTR text);
