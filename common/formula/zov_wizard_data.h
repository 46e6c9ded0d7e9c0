#pragma once
// One figure of a formula group: its main formula's name and the names of its further formulas.
// A formula group is a list of pointers to such records, owned by whoever built it.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

#include <vector>

struct ZovWizardData {
    CString name;
    CStringArray formulas;
};

// Frees the records of a formula group and empties it.
inline void FreeWizardList(std::vector<ZovWizardData*>* list) {
    for (ZovWizardData* record : *list)
        delete record;
    list->clear();
}
