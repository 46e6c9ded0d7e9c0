#pragma once
// A whole file read or written through an archive. Writing goes to a fresh file beside the target,
// which replaces it only when everything was written, so a failed save keeps the old file.
#include "platform/base/win_types.h"

#include <cstddef>
#include <functional>

class CArchive;

// FALSE when the file cannot be made or the writer raised an exception; the target is untouched then.
BOOL SaveArchiveFile(LPCSTR path, const std::function<void(CArchive&)>& write);
// FALSE when the file does not exist or is damaged; what the reader kept before the damage stays.
BOOL LoadArchiveFile(LPCSTR path, const std::function<void(CArchive&)>& read);
// The same over bytes already in memory (a file read whole, a received block); FALSE when they are
// damaged.
BOOL LoadArchiveBytes(const BYTE* data, size_t size, const std::function<void(CArchive&)>& read);
