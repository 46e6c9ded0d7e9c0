// Reads arbitrary bytes as the application profile that holds the user-editable chip-distribution
// settings, loads them as a new page frame does, and computes the distribution of a small day chart
// in each form with whatever day lists and counts were loaded.
#include "fuzz_program_folder.h"

#include "lmr/chart/drawing/figures/chip_distribution.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/settings/public_data.h"

#include "common/formula/uo_data_source.h"
#include "common/stock/bar_records.h"
#include "platform/window/win_app.h"

#include <cstring>

namespace {

constexpr int kBars = 160;
constexpr DWORD kForms[] = {0x800000, 0x1000000, 0x2000000};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("move_cost_profile_fuzz");
        GetUserPath(kUserPathSettings, 0);
        GetPublicData()->InitDefaults();
    });
    const CString profile = GetAppPath() + "Setting\\Quillmere.ini";
    static CWinApp app("MoveCostFuzz");
    std::free(const_cast<char*>(app.m_pszProfileName));
    app.m_pszProfileName = strdup(profile);
    WriteFuzzInput(profile, data, size);
    const MoveCostData defaults = *GetMoveCostGlobal();
    if (LoadMoveCostData() == 1) {
        CUOLinear graphics;
        graphics.CalcAxisMargins(nullptr, 0, nullptr);
        graphics.SetLogicalRange(0, 0, 200, 100);
        graphics.SetDrawRect(CRect(0, 0, 200, 100));
        graphics.SetValueRange(0, 100, 0, 0, 1, 0, 1);
        StockDay bars[kBars]{};
        for (int i = 0; i < kBars; ++i)
            bars[i] =
                StockDay{static_cast<DWORD>(20240000 + i), 50, 60 + i % 30, 40 - i % 30, 50, 0, 100, 0, 0, 0};
        CUODataSource source;
        source.financeRecord.valid = 1;
        source.financeRecord.figures[2] = 1e9f;
        ChipState state;
        for (DWORD form : kForms) {
            GetPublicData()->ClearOptionBits(0x3800000, 0);
            GetPublicData()->SetOptionBits(form, 0);
            ComputeChipDistribution(graphics, &source, bars, kBars, &state, kBars - 1);
        }
        GetPublicData()->ClearOptionBits(0x3800000, 0);
    }
    *GetMoveCostGlobal() = defaults;
    return 0;
}
