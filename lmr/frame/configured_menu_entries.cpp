/*
 * Finds the section, key and text behind a configured menu's command number by counting through
 * the menu's file again. No table of numbers is kept: the file is read at each lookup, so a number
 * matches its menu item only while the file is as it was when the menu was filled. The counting
 * must therefore take sections and skip separators exactly as the filler does.
 */
#include "lmr/frame/configured_menu_entries.h"

#include "lmr/frame/info_tree_file.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

#include <cstring>
#include <vector>

namespace {

constexpr char kCustomMenuPrefix[] = "添加主菜单";
constexpr char kSystemInfoPrefix[] = "_系统信息_";
constexpr char kHiddenPrefix[] = "$$$$$$";

bool StartsWith(const CString& text, const char* prefix) {
    return text.Left(static_cast<int>(std::strlen(prefix))) == prefix;
}

CString TrimmedLeft(CString text) {
    text.TrimLeft();
    return text;
}

struct Numbering {
    UINT first;
    UINT last;
};

Numbering NumberingOf(ConfiguredMenu menu) {
    switch (menu) {
    case ConfiguredMenu::Info:
        return {kFirstInfoMenuItem, kLastInfoMenuItem};
    case ConfiguredMenu::Custom:
        // The custom menu has its own first number but shares its upper bound with the info menu.
        return {kFirstCustomMenuItem, kLastInfoMenuItem};
    case ConfiguredMenu::Service:
        break;
    }
    return {kFirstServiceMenuItem, kLastServiceMenuItem};
}

// The sections whose keys the menu numbers, in file order, as the filler reads them.
std::vector<CString> NumberedSections(ConfiguredMenu menu, const CString& file) {
    CStringArray all;
    ReadIniKeyNames(nullptr, all, file);
    std::vector<CString> used;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        // For the service menu only a title section in first place is left out; the same name
        // further down is numbered like any other.
        const bool take = menu == ConfiguredMenu::Custom ? IsCustomMenuSection(all[i])
                          : menu == ConfiguredMenu::Info ? IsInfoMenuSection(all[i])
                                                         : !(i == 0 && all[i] == kServiceTitleSection);
        if (take)
            used.push_back(menu == ConfiguredMenu::Custom ? TrimmedLeft(all[i]) : all[i]);
    }
    return used;
}

} // namespace

bool IsCustomMenuSection(const CString& section) {
    return StartsWith(TrimmedLeft(section), kCustomMenuPrefix);
}

bool IsInfoMenuSection(const CString& section) {
    return !StartsWith(section, kCustomMenuPrefix) && !StartsWith(section, kSystemInfoPrefix) &&
           !StartsWith(section, kHiddenPrefix);
}

CString ConfiguredMenuFile(ConfiguredMenu menu) {
    return GetUserPath(kUserPathSettings, 0) +
           (menu == ConfiguredMenu::Service ? kServiceTreeFileName : kInfoTreeFileName);
}

std::optional<ConfiguredMenuEntry> FindConfiguredMenuEntry(ConfiguredMenu menu, UINT id) {
    const Numbering numbering = NumberingOf(menu);
    // Numbers outside the menu's range are turned away before the file is read.
    if (id < numbering.first || id > numbering.last)
        return std::nullopt;
    const CString file = ConfiguredMenuFile(menu);
    UINT next = numbering.first;
    for (const CString& section : NumberedSections(menu, file)) {
        CStringArray keys;
        ReadIniKeyNames(section, keys, file);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
            // The service menu shows every key as an item; the other two make separators of some.
            if (menu != ConfiguredMenu::Service && keys[k] == kConfiguredMenuSeparatorKey)
                continue;
            // Only real items advance the counter: keys A, separator, B get the first number and
            // the one after it. It runs on across sections.
            if (next++ == id)
                return ConfiguredMenuEntry{section, keys[k], ReadIniText(section, keys[k], "", file)};
        }
    }
    // The number lies in the menu's range, but the file has fewer items.
    return std::nullopt;
}
