/*
 * One table pairs key names with virtual-key codes, and the lookup searches that same table, so an
 * entry added there is at once found by its name.
 */
#include "tools/walk/walk_keys.h"

#include "platform/window/input_api.h"

const std::vector<WalkKey>& WalkKeys() {
    // Built on the first call and kept from then on, so the returned reference stays valid. Plus
    // and Minus are the keypad's keys, =+ and -_ the main ones.
    static const std::vector<WalkKey> keys = {
        {"F1", VK_F1},          {"F2", VK_F2},         {"F3", VK_F3},         {"F4", VK_F4},
        {"F5", VK_F5},          {"F6", VK_F6},         {"F7", VK_F7},         {"F8", VK_F8},
        {"F9", VK_F9},          {"F10", VK_F10},       {"F11", VK_F11},       {"F12", VK_F12},
        {"Enter", VK_RETURN},   {"Esc", VK_ESCAPE},    {"Up", VK_UP},         {"Down", VK_DOWN},
        {"Left", VK_LEFT},      {"Right", VK_RIGHT},   {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
        {"Home", VK_HOME},      {"End", VK_END},       {"Plus", VK_ADD},      {"Minus", VK_SUBTRACT},
        {"=+", VK_OEM_PLUS},    {"-_", VK_OEM_MINUS},  {"Tab", VK_TAB},       {"Space", VK_SPACE},
        {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT},
    };
    return keys;
}

UINT WalkKeyCode(const std::string& name) {
    // The whole name must match, case included: "Esc" gives VK_ESCAPE, while "esc" falls through
    // to 0, which is no key's code.
    for (const WalkKey& key : WalkKeys())
        if (name == key.name)
            return key.vk;
    return 0;
}
