#pragma once
// Writes the kinds of a formula listing as the formula library's own files: each kind's tree is
// built as the library builds it and saved through the library's writer into the settings folder
// of the program folder in force (its "Indicators" files).
#include "tools/shipped_formulas/formula_listing.h"

#include <string>
#include <vector>

// False with a message when a formula does not compile or a kind's files cannot be written.
bool WriteShippedFormulas(const std::vector<ListedKind>& kinds, std::string& error);
