#pragma once
// The block definitions as the category choices read them: the system's "block.def", or the user's
// "UsrDefblock.def" while there is no system file.
#include "platform/base/cstring.h"

class CStringArray;

CString SystemDefinitionsFile();
// The keys of the section (with a null section, the section names) of the file that stands.
void ReadStandingDefinitions(const char* section, CStringArray* out);
