#pragma once
// A file written whole from bytes in memory: they go to a fresh file beside the target, which takes
// the target's place only once every byte is written, so a reader never meets half a file and a
// failed write keeps the old one.
#include "platform/base/win_types.h"

#include <cstddef>

// False when the file cannot be made or written; the target is untouched then.
bool WriteFileWhole(LPCSTR path, const void* bytes, size_t length);
