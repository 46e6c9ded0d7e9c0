#pragma once
// The entry names of a section of the application profile, in file order.
#include "platform/base/cstring.h"

#include <vector>

std::vector<CString> ReadProfileEntryNames(LPCSTR section);
