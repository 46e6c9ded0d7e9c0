#pragma once
// Names the user types that become section names of "Communication.ini".
#include "platform/base/cstring.h"

// No brackets and no control characters: either would end the section's header early or split it.
bool IsUsableSectionName(const CString& strName);
// Whether the file holds a section of the name already, the case of either ignored.
bool IsSectionNameTaken(LPCSTR lpszFile, const CString& strName);
