#pragma once
// The section names of a profile file, or the key names of one of its sections, read at once into a
// buffer as large as the file: users copy these files around, so nothing is taken from them beyond
// what they hold.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

// Empty when the file is missing; names in file order, empty ones left out.
void ReadProfileSectionNames(LPCSTR file, CStringArray& names);
void ReadProfileKeyNames(LPCSTR file, LPCSTR section, CStringArray& names);
