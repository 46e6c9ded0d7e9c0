#include "lmr/frame/control_colour_sync.h"

#include "lmr/frame/api_compile.h"
#include "lmr/settings/public_data.h"

#include "common/controls/control_colors.h"

namespace {
// The background of the first pair; each pair's text colour follows its background.
constexpr int kFirstControlColour = 59;
} // namespace

void SyncControlColorsToFormulaDll(int kind) {
    ControlColorTable& table = GetControlColorTable();
    const ColorProperty* colours = GetPublicData()->m_colors;
    for (int i = 0; i < ControlColorTable::kEntryCount; ++i) {
        table.entries[i].crBack = colours[kFirstControlColour + 2 * i].colour;
        table.entries[i].crText = colours[kFirstControlColour + 2 * i + 1].colour;
    }
    table.RebuildBrushes();
    GetApiCompile().SetControlColor(kind, &table);
}
