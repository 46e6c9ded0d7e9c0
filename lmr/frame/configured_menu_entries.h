#pragma once
// The items of the main menu's pop-ups that the operator fills from files: the custom and the
// information menus from "InfoTree.ini", the service menu from "ServiceTree.ini". The filler of each
// pop-up and the page frame that carries a chosen item out number the items by the same rules, so
// a command finds again the key and section its item was made from, however the file's other
// sections are laid out.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <optional>

inline constexpr const char* kServiceTreeFileName = "ServiceTree.ini";
// A first section of that name in "ServiceTree.ini" is the menu's own heading, not an entry.
inline constexpr const char* kServiceTitleSection = "Title";
// A key of that name stands for a separator.
inline constexpr const char* kConfiguredMenuSeparatorKey = "菜单分割条";
// The ids each pop-up numbers its items with; an item past its last id is left out.
inline constexpr UINT kFirstInfoMenuItem = 28514;
inline constexpr UINT kFirstCustomMenuItem = 28574;
inline constexpr UINT kLastInfoMenuItem = 28690;
inline constexpr UINT kFirstServiceMenuItem = 41123;
inline constexpr UINT kLastServiceMenuItem = 41222;

enum class ConfiguredMenu { Info, Custom, Service };

// Sections of the custom menu: the parts after the prefix name a path of pop-ups below it.
bool IsCustomMenuSection(const CString& section);
// Sections the information menu shows: neither the custom menu's nor the system's own.
bool IsInfoMenuSection(const CString& section);
// The configuration file of the menu, in the settings folder.
CString ConfiguredMenuFile(ConfiguredMenu menu);

struct ConfiguredMenuEntry {
    CString section;
    CString key;
    // The command string; empty when the file gives the key no value.
    CString command;
};

// The entry behind the item id of the menu, numbered as its filler numbers it; none for a
// separator or an id no item takes.
std::optional<ConfiguredMenuEntry> FindConfiguredMenuEntry(ConfiguredMenu menu, UINT id);
