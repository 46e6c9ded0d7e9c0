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

#include <cstring>
#include <vector>

namespace {

constexpr char kIndicatorGroupsFile[] = "TechList.ini";
constexpr WORD kHongKongMarkets[] = {0x2100, 0x2200};
// The market menus' ids of the kinds, moved into the page-switch range of the rankings.
constexpr LONG kFirstMarketMenuId = 26737;
constexpr LONG kFirstRankingPage = 27208;
constexpr size_t kKindNameWidth = 20;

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
    if (BuildHongKongMarketMenu(&menu) != 0 && menu.GetMenuItemCount() > 0 && context.frame != nullptr) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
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
    std::vector<char> keys(32 * 1024, 0);
    ::GetPrivateProfileString(section, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), file);
    char value[256];
    UINT id = 0;
    for (const char* key = keys.data(); *key != 0; key += std::strlen(key) + 1) {
        ::GetPrivateProfileString(section, key, "", value, sizeof(value), file);
        if (value[0] != 0)
            menu->AppendMenu(MF_STRING, ++id, CString(key) + "\t" + value);
    }
    return 1;
}

int BuildHongKongMarketMenu(CMenu* menu) {
    CUOBourseInfo* bourses[std::size(kHongKongMarkets)];
    for (size_t i = 0; i < std::size(kHongKongMarkets); ++i)
        if ((bourses[i] = FindBourseInfo(kHongKongMarkets[i])) == nullptr)
            return 0;
    for (const CUOBourseInfo* bourse : bourses)
        for (SHORT kind = 0; kind < bourse->kindCount && kind < kMaxMarketKinds; ++kind) {
            CString name = FixedFieldText(bourse->kindNames[kind], kKindNameWidth);
            name.Trim();
            if (name.IsEmpty() || bourse->kinds[kind].stockCount <= 0)
                continue;
            menu->AppendMenu(MF_STRING, bourse->kindCommandIds[kind] - kFirstMarketMenuId + kFirstRankingPage,
                             name);
        }
    return 1;
}
