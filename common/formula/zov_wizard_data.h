#pragma once
// One figure of a formula group: its main formula's name and the names of its further formulas.
// A formula group is a list of pointers to such records, owned by whoever built it.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

#include <vector>

struct ZovWizardData {
    // The kind of a notification record that chooses an instrument.
    static constexpr int kChooseStock = 13;

    CString name;
    CStringArray formulas;
    // A notification record's kind and the object it carries (for kChooseStock the instrument's
    // StockUserInfo); 0 and null for a formula figure.
    int kind = 0;
    void* object = nullptr;

    int GetKind() const { return kind; }
    void* GetExpression() const { return object; }
};

// Frees the records of a formula group and empties it.
inline void FreeWizardList(std::vector<ZovWizardData*>* list) {
    for (ZovWizardData* record : *list)
        delete record;
    list->clear();
}
