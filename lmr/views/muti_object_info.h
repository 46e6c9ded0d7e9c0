#pragma once
// One chart of the floating watch board and of the multi-chart page: its instrument, its indicators
// (a name and its parameter texts each), what it shows and its 1-based place in the settings.
#include "common/formula/zov_wizard_data.h"
#include "common/stock/code_info.h"

#include <memory>
#include <vector>

struct MutiObjectInfo {
    // View flags.
    static constexpr int kIntradayTrend = 0;
    static constexpr int kKLine = 1;

    CodeInfo code{};
    std::vector<std::unique_ptr<ZovWizardData>> indicators;
    int viewFlag = kIntradayTrend;
    SHORT index = 0;
};

// The charts of one board, in settings order; the board owns them.
using MutiObjectList = std::vector<std::unique_ptr<MutiObjectInfo>>;
