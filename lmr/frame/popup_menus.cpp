/*
 * Fills pop-up menus from two sources: indicator items from an ini section, and ranking items from
 * the exchanges' market descriptors. BuildIndicatorMenu turns the Hong Kong command over to
 * BuildHongKongMarketMenu, which checks the descriptors and leaves the appending to
 * AppendRankingKinds. The command table offers the same Hong Kong menu at the cursor. The menus
 * passed in stay the caller's to create and destroy.
 */
#include "lmr/frame/popup_menus.h"

#include "lmr/frame/frame_commands.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "platform/base/profile.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <vector>

namespace {

constexpr char kIndicatorGroupsFile[] = "TechList.ini";
constexpr WORD kHongKongMarkets[] = {0x2100, 0x2200};
constexpr WORD kShanghaiShenzhenMarkets[] = {0x1100, 0x1200};
// The kinds of the exchanges' indexes, which no stock ranking covers.
constexpr SHORT kIndexKinds[] = {0, 14};
constexpr size_t kKindNameWidth = 20;

// The order of the array is the order of the exchanges in the menu.
std::span<const WORD> MarketsOf(RankingBourses bourses) {
    if (bourses == RankingBourses::HongKong)
        return kHongKongMarkets;
    return kShanghaiShenzhenMarkets;
}

bool IsIndexKind(SHORT kind) {
    return std::find(std::begin(kIndexKinds), std::end(kIndexKinds), kind) != std::end(kIndexKinds);
}

// Every command but the two tested here gets the third section.
const char* IndicatorSection(UINT command) {
    if (command == kTrendIndicatorsCommand)
        return "趋势指标";
    if (command == kSwingIndicatorsCommand)
        return "摆动指标";
    return "量仓指标";
}

CommandResult ShowHongKongRankings(const CommandContext& context) {
    CMenu menu;
    menu.CreatePopupMenu();
    // The count is tested as well, because the builder answers 1 even when no kind had anything to
    // list.
    if (BuildHongKongMarketMenu(&menu) != 0 && menu.GetMenuItemCount() > 0 && context.frame != nullptr) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // Returns only once the menu has closed, so it can be destroyed right after; the choice
        // goes to the frame as a WM_COMMAND.
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, context.frame);
    }
    menu.DestroyMenu();
    return CommandResult::Taken;
}

constexpr FrameCommand kPopupMenuCommands[] = {
    {kHongKongRankingMenuCommand, kHongKongRankingMenuCommand, &ShowHongKongRankings},
};

} // namespace

std::span<const FrameCommand> PopupMenuCommands() {
    return kPopupMenuCommands;
}

int BuildIndicatorMenu(CMenu* menu, UINT command) {
    if (command == kHongKongRankingMenuCommand)
        return BuildHongKongMarketMenu(menu);
    const char* section = IndicatorSection(command);
    const CString file = GetUserPath(kUserPathSettings, 0) + kIndicatorGroupsFile;
    // With a null key the call returns the section's key names, each ended by a zero and the last
    // by two. The zeroed buffer makes a missing section look like an empty list.
    std::vector<char> keys(32 * 1024, 0);
    ::GetPrivateProfileString(section, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), file);
    char value[256];
    UINT id = 0;
    // Steps over the name and its zero, so a name of two bytes advances by three; an empty name
    // ends the list.
    for (const char* key = keys.data(); *key != 0; key += std::strlen(key) + 1) {
        ::GetPrivateProfileString(section, key, "", value, sizeof(value), file);
        if (value[0] != 0)
            menu->AppendMenu(MF_STRING, ++id, CString(key) + "\t" + value);
    }
    return 1;
}

int BuildHongKongMarketMenu(CMenu* menu) {
    if (!HasRankingBourses(RankingBourses::HongKong))
        return 0;
    AppendRankingKinds(menu, RankingBourses::HongKong, false);
    return 1;
}

bool HasRankingBourses(RankingBourses bourses) {
    // One missing descriptor refuses the whole list, which lets AppendRankingKinds use the
    // pointers it looks up later without testing them.
    for (WORD market : MarketsOf(bourses))
        if (FindBourseInfo(market) == nullptr)
            return false;
    return true;
}

void AppendRankingKinds(CMenu* menu, RankingBourses bourses, bool separateBourses) {
    if (!HasRankingBourses(bourses))
        return;
    // Hong Kong keeps its kinds 0 and 14; only the Shanghai and Shenzhen list drops them.
    const bool withoutIndexes = bourses == RankingBourses::ShanghaiShenzhen;
    bool first = true;
    for (WORD market : MarketsOf(bourses)) {
        const CUOBourseInfo* bourse = FindBourseInfo(market);
        bool added = false;
        // Stops at the smaller of the exchange's own count and kMaxMarketKinds.
        for (SHORT kind = 0; kind < bourse->kindCount && kind < kMaxMarketKinds; ++kind) {
            CString name = FixedFieldText(bourse->kindNames[kind], kKindNameWidth);
            // Trimmed before the test, so a name made of blanks counts as empty and its kind is
            // skipped.
            name.Trim();
            if (name.IsEmpty() || bourse->kinds[kind].stockCount <= 0 ||
                (withoutIndexes && IsIndexKind(kind)))
                continue;
            // The kind's market menu id, moved into the page-switch range of the rankings.
            menu->AppendMenu(MF_STRING,
                             bourse->kindCommandIds[kind] - kMarketReportCommands.first +
                                 kStockRankingListPlaceholder,
                             name);
            added = true;
        }
        // Tied to items really added, so the first exchange never contributes a separator alone.
        if (first && added && separateBourses)
            menu->AppendMenu(MF_SEPARATOR);
        first = false;
    }
}
