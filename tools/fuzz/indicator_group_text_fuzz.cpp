// Arbitrary bytes as an indicator-group text of the profile or the settings files: read as a pane's
// initial layout and as a named combination, then written back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/formula/zov_wizard_data.h"
#include "lmr/chart/kline/indicator_group_text.h"
#include "lmr/settings/favorite_groups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Profile values are texts: they end at the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CString value(text.c_str());
    const InitialIndicatorPlan plan = ParseInitialIndicators(value);
    IndicatorGroups groups{plan.mainOverlays, plan.subCharts};
    BuildIndicatorGroupText(groups);
    std::vector<ZovWizardData*> combination;
    ParseFavoriteGroups(value, &combination);
    FavoriteGroupsText(combination);
    FreeWizardList(&combination);
    return 0;
}
