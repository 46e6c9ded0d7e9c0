#pragma once
// Settings values that list their entries between separators.
#include "platform/base/cstring.h"

#include <vector>

// The non-empty pieces of a text between separators.
std::vector<CString> NonEmptyPieces(const CString& text, char separator);
