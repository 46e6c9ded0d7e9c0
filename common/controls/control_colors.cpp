#include "common/controls/control_colors.h"

namespace {

constexpr int kReadInPlace = 1;

ControlColorTable& ownTable() {
    static ControlColorTable table;
    return table;
}

ControlColorTable*& tableInUse() {
    static ControlColorTable* table = &ownTable();
    return table;
}

} // namespace

void SetControlColorTable(int nKind, ControlColorTable* pTable) {
    if (!pTable)
        return;
    if (nKind == kReadInPlace) {
        tableInUse() = pTable;
        return;
    }
    ControlColorTable& own = ownTable();
    own.CopyColoursFrom(*pTable);
    tableInUse() = &own;
}

ControlColorTable& GetControlColorTable() {
    return *tableInUse();
}
