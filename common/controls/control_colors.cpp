#include "common/controls/control_colors.h"

#include "platform/base/resting_state.h"

#include <memory>
#include <string>

namespace {

constexpr int kReadInPlace = 1;

std::unique_ptr<ControlColorTable>& ownTable() {
    static auto table = std::make_unique<ControlColorTable>();
    return table;
}

ControlColorTable*& tableInUse() {
    static ControlColorTable* table = ownTable().get();
    return table;
}

// Whether the host has given its colours since the start; they then hold for the life of the module.
bool g_hostColours = false;

const platform::RestingState kControlColoursState(
    "control colour table", [] { return g_hostColours ? std::string("the host's colours taken") : std::string(); },
    [] {
        ownTable() = std::make_unique<ControlColorTable>();
        tableInUse() = ownTable().get();
        g_hostColours = false;
    });

} // namespace

void SetControlColorTable(int nKind, ControlColorTable* pTable) {
    if (!pTable)
        return;
    g_hostColours = true;
    if (nKind == kReadInPlace) {
        tableInUse() = pTable;
        return;
    }
    ControlColorTable& own = *ownTable();
    own.CopyColoursFrom(*pTable);
    tableInUse() = &own;
}

ControlColorTable& GetControlColorTable() {
    return *tableInUse();
}
