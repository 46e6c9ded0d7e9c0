#pragma once
// The saved combined conditions of "Union.exp" in the settings folder, as the alarm definition
// offers them for choosing. The picking windows own the file; this only reads it.
#include "common/formula/selection_conditions.h"
#include "formix/tree/union_file_slots.h"

#include <memory>
#include <vector>

class CArchive;

using SavedUnions = std::vector<std::unique_ptr<UnionSelCondition>>;

// The header, then per slot a presence byte and, when not 0, a combined condition. A header of
// another version reads nothing; a damaged record raises the archive's exception with those before
// kept.
void ReadSavedUnions(CArchive& ar, SavedUnions& unions);
// Empty when the file is missing or as far as it could be read.
SavedUnions LoadSavedUnions(LPCSTR path);
