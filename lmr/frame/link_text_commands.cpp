// The analysis menu's block and trend entries open what the text main menu's entries of the same
// names open: the self-selected, category or system blocks as a category page, the intraday trend
// with its bottom chart. The page then gets the command as well.
#include "lmr/frame/frame_commands.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_action.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr LONG kCategoryLink = 130;
constexpr LONG kTrendLink = 96;

struct LinkOfCommand {
    UINT id;
    LONG type;
    LONG parameter;
};
constexpr LinkOfCommand kLinks[] = {
    {kSelfBlocksCommand, kCategoryLink, 768},   {kCategoryStocksCommand, kCategoryLink, 256},
    {kSystemBlocksCommand, kCategoryLink, 512}, {kTrendChartKeyCommand, kTrendLink, 48},
    {kBuySellForceCommand, kTrendLink, 49},     {kVolumeRatioCommand, kTrendLink, 50},
};

CommandResult OpenLink(const CommandContext& context) {
    const auto link = std::find_if(std::begin(kLinks), std::end(kLinks),
                                   [&](const LinkOfCommand& entry) { return entry.id == context.id; });
    if (link == std::end(kLinks))
        return CommandResult::NotMine;
    CString text;
    text.Format("%i;%i", static_cast<int>(link->type), static_cast<int>(link->parameter));
    RunMenuAction(text);
    return CommandResult::Taken;
}

constexpr FrameCommand kLinkTextCommands[] = {
    {kSelfBlocksCommand, kSystemBlocksCommand, &OpenLink},
    {kTrendChartKeyCommand, kVolumeRatioCommand, &OpenLink},
};

} // namespace

std::span<const FrameCommand> LinkTextCommands() {
    return kLinkTextCommands;
}
