#pragma once
// Changes to whole sections of an INI file made in one atomic replacement of the file, so that a
// crash in the middle leaves the old file or the new one and never loses a section. A section that
// is rewritten goes to the end of the file, where a deleted and newly written section would go.
#include "platform/base/cstring.h"

#include <utility>
#include <vector>

// Moves the named sections that exist (names compared without regard to letter case) to the end
// of the file in the order given; the other sections stay where they are. False when the file
// could not be replaced.
bool MoveIniSectionsToEnd(LPCSTR lpszFile, const std::vector<CString>& names);
// Replaces the section by one holding exactly these keys and values.
bool ReplaceIniSection(LPCSTR lpszFile, LPCSTR lpszSection,
                       const std::vector<std::pair<CString, CString>>& keys);
