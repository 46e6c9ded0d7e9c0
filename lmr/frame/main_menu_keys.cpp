/*
 * Keeps the command keys in one constant table and derives both uses from it: the text at the
 * right of a menu item and the accelerator table. The lookups go through the span that
 * MainMenuKeys gives, so a changed row reaches the menu text and the translated keys together. A
 * row's flags decide whether it becomes an accelerator entry, and its text decides whether the
 * menu shows it; the two are independent.
 */
#include "lmr/frame/main_menu_keys.h"

#include "lmr/tables/command_ids.h"

#include "platform/window/input_api.h"

#include <algorithm>
#include <vector>

namespace {

// FVIRTKEY makes the entry compare virtual-key codes, which for letters and digits equal the
// capital letter or digit character, so 'F' and '1' can stand beside VK_F5.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kAlt = FVIRTKEY | FALT;
constexpr BYTE kPlain = FVIRTKEY;
constexpr BYTE kNamedOnly = 0;

// A key may repeat among the kNamedOnly rows, as F5 and Delete do, because those rows make no
// accelerator entry.
constexpr MenuKey kMainMenuKeys[] = {
    {kFormulaManagerCommand, kCtrl, 'F', "Ctrl+F"},
    {kChooseIndicatorCommand, kCtrl, 'I', "Ctrl+I"},
    {kChooseInstrumentCommand, kCtrl, 'S', "Ctrl+S"},
    {kMultiStockCommand, kCtrl, 'M', "Ctrl+M"},
    {kAddToBlockCommand, kCtrl, 'Z', "Ctrl+Z"},
    {kAddToBlockCommand, kCtrl, 'A', nullptr},
    {kFinanceChartCommand, kCtrl, VK_F5, "Ctrl+F5"},
    {kInfoTreeCommand, kCtrl, VK_F1, "Ctrl+F1"},
    {kForwardAdjustCommand, kPlain, VK_F11, "F11"},
    {kFullScreenCommand, kAlt, VK_RETURN, "ALT+ENTER"},
    {kDayTrendCommand, kAlt, '1', "Alt+1"},
    {kTwoDaysCommand, kAlt, '2', "Alt+2"},
    {kThreeDaysCommand, kAlt, '3', "Alt+3"},
    {kFourDaysCommand, kAlt, '4', "Alt+4"},
    {kFiveDaysCommand, kAlt, '5', "Alt+5"},
    {kSixDaysCommand, kAlt, '6', "Alt+6"},
    {kSevenDaysCommand, kAlt, '7', "Alt+7"},
    {kEightDaysCommand, kAlt, '8', "Alt+8"},
    {kNineDaysCommand, kAlt, '9', "Alt+9"},
    {kTenDaysCommand, kAlt, '0', "Alt+0"},
    {kDrawingBarCommand, kNamedOnly, 'X', "Ctrl+X"},
    {kCompanyInfoCommand, kNamedOnly, VK_F10, "F10"},
    // The pages' function keys: F1 and F2 the tick details and the price table, F5 between the
    // trend and the K-line chart, F12 the trade.
    {kTickDetailCommand, kNamedOnly, VK_F1, "F1"},
    {kPriceTableCommand, kNamedOnly, VK_F2, "F2"},
    {kTrendPageCommand, kNamedOnly, VK_F5, "F5"},
    {kTechAnalysisCommand, kNamedOnly, VK_F5, "F5"},
    {kTradeCommand, kNamedOnly, VK_F12, "F12"},
    {kEscapeCommand, kNamedOnly, VK_ESCAPE, "Esc"},
    {kRemoveOverlayCommand, kNamedOnly, VK_DELETE, "Del"},
    {kRemoveFromSelfSelectCommand, kNamedOnly, VK_DELETE, "Delete"},
    {kContextHelpCommand, FVIRTKEY | FSHIFT, VK_F1, "Shift+F1"},
    {kVersionListCommand, FVIRTKEY | FCONTROL | FSHIFT | FALT, VK_F11, nullptr},
};

} // namespace

std::span<const MenuKey> MainMenuKeys() {
    return kMainMenuKeys;
}

const char* MainMenuKeyText(UINT command) {
    // Rows with null text are passed over, so kAddToBlockCommand yields "Ctrl+Z" whichever of its
    // two rows comes first.
    const auto it = std::find_if(MainMenuKeys().begin(), MainMenuKeys().end(), [command](const MenuKey& key) {
        return key.command == command && key.text;
    });
    return it != MainMenuKeys().end() ? it->text : "";
}

CString MainMenuItemText(UINT command, const char* caption) {
    CString text = caption;
    // A command without a key gets no trailing tab. With one, "最近10日" for kTenDaysCommand becomes
    // "最近10日\tAlt+0".
    if (const char* key = MainMenuKeyText(command); *key != '\0')
        text += CString("\t") + key;
    return text;
}

HACCEL CreateMainMenuAccelerators() {
    std::vector<ACCEL> entries;
    for (const MenuKey& key : MainMenuKeys())
        if (key.fVirt != kNamedOnly)
            entries.push_back({key.fVirt, key.key, static_cast<WORD>(key.command)});
    return ::CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}
