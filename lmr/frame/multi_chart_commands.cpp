// The grids of the multi-chart pages: a layout command stores the rows and columns of its group's
// option as the option writer keeps options, then asks the active page frame to build the group's
// multi-chart page afresh with them.
#include "lmr/frame/frame_commands.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kMultiStockGridOption = 26187;
constexpr int kMultiPeriodGridOption = 26196;

struct LayoutChoice {
    UINT id;
    int option;
    const char* grid;
    UINT pageCommand;
};
constexpr LayoutChoice kLayoutChoices[] = {
    {kFourStocksLayoutCommand, kMultiStockGridOption, "2*2", kMultiStockCommand},
    {kNineStocksLayoutCommand, kMultiStockGridOption, "3*3", kMultiStockCommand},
    {kSixteenStocksLayoutCommand, kMultiStockGridOption, "4*4", kMultiStockCommand},
    {kFourPeriodsLayoutCommand, kMultiPeriodGridOption, "2*2", kMultiPeriodCommand},
    {kSixPeriodsLayoutCommand, kMultiPeriodGridOption, "2*3", kMultiPeriodCommand},
    {kEightPeriodsLayoutCommand, kMultiPeriodGridOption, "2*4", kMultiPeriodCommand},
};

CommandResult ChooseLayout(const CommandContext& context) {
    const auto choice = std::find_if(std::begin(kLayoutChoices), std::end(kLayoutChoices),
                                     [&](const LayoutChoice& entry) { return entry.id == context.id; });
    ZovSettingProperty* option =
        choice != std::end(kLayoutChoices) ? GetPublicData()->FindSettingProperty(choice->option) : nullptr;
    if (option == nullptr)
        return CommandResult::Taken;
    option->m_value = choice->grid;
    WriteConfigFileKey(ConfigEntryKey(option->m_name, option->m_id), OptionLineOf(*option, kConfigOptions),
                       kConfigOptions);
    if (CPageFrameBase* active = GetActiveChildFrame())
        active->SendMessage(WM_COMMAND, choice->pageCommand, 0);
    return CommandResult::Taken;
}

constexpr FrameCommand kMultiChartCommands[] = {
    {kFourStocksLayoutCommand, kSixteenStocksLayoutCommand, &ChooseLayout},
    {kFourPeriodsLayoutCommand, kEightPeriodsLayoutCommand, &ChooseLayout},
};

} // namespace

std::span<const FrameCommand> MultiChartCommands() {
    return kMultiChartCommands;
}
