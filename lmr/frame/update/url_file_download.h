#pragma once
// Fetching one address into a file: only a whole answer with status 200 that is not empty and not
// larger than the caller allows replaces the file, so a failed or cut download leaves the old file
// as it was.
#include "platform/base/cstring.h"

#include <cstddef>

bool DownloadUrlToFile(const CString& url, const CString& path, size_t maxBytes);
