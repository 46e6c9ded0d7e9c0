/*
 * Builds the list of entries in two stages. The name of the current page style is read from one
 * settings file and then serves as the section name in the shortcut file, where each key is parsed
 * into an entry with a link. Only when no line yields an entry is the built-in table copied
 * instead, so the two sources are never mixed.
 */
#include "formix/sprite/keyboard_entries.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/formula/formula_text.h"

#include <cstdlib>

namespace {

struct BuiltInEntry {
    const char* key;
    const char* name;
    int kind;
};

constexpr BuiltInEntry kBuiltInEntries[] = {
    {"1", "1分钟", kKeyEntryPlain},    {"2", "3分钟", kKeyEntryPlain},
    {"3", "5分钟", kKeyEntryPlain},    {"4", "10分钟", kKeyEntryPlain},
    {"5", "15分钟", kKeyEntryPlain},   {"6", "30分钟", kKeyEntryPlain},
    {"7", "1小时", kKeyEntryPlain},    {"8", "2小时", kKeyEntryPlain},
    {"9", "4小时", kKeyEntryPlain},    {"12", "日周期", kKeyEntryPlain},
    {"13", "周周期", kKeyEntryPlain},  {"14", "月周期", kKeyEntryPlain},
    {"15", "季周期", kKeyEntryPlain},  {"16", "年周期", kKeyEntryPlain},
    {"601", "自选一", kKeyEntryPlain}, {"602", "自选二", kKeyEntryPlain},
    {"603", "自选三", kKeyEntryPlain}, {".M", "多分钟线(可带参数)", kKeyEntryMultiMinute},
};

CString InSettings(LPCSTR file) {
    return GetUserPath(kUserPathSettings, 0) + file;
}

// "name;type;flags;market", further pieces ignored; null when fewer than four pieces are left.
std::unique_ptr<ZovDefaultKeyInfo> ShortcutEntry(const CString& key, const CString& value) {
    CStringArray pieces;
    SplitStringToArray(value, ";", pieces);
    // Guards the reads of pieces 0 to 3 below: "A;1;2" splits into three pieces and gives no
    // entry.
    if (pieces.GetSize() < 4)
        return nullptr;
    auto entry = std::make_unique<ZovDefaultKeyInfo>();
    entry->key = key;
    entry->name = pieces[0];
    entry->link = std::make_unique<StockLinkParam>();
    entry->link->Init();
    // A piece that doesn't start with a number becomes 0 here, and the entry is still kept.
    entry->link->type = std::atoi(pieces[1]);
    entry->link->flags = std::atoi(pieces[2]);
    entry->link->code.market = static_cast<WORD>(std::atoi(pieces[3]));
    return entry;
}

} // namespace

KeyEntries LoadKeyboardEntries() {
    KeyEntries entries;
    CString style;
    ReadIniString("页面风格", "当前风格", style, InSettings("windowstyle.ini"), "");
    const CString shortcuts = InSettings("KeyShortCut.ini");
    CStringArray keys;
    ReadIniKeyNames(style, keys, shortcuts);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CString value;
        ReadIniString(style, keys[i], value, shortcuts, "");
        // An empty or too short value is skipped without ending the loop, so one bad line doesn't
        // cost the user the other shortcuts.
        if (auto entry = value.IsEmpty() ? nullptr : ShortcutEntry(keys[i], value))
            entries.push_back(std::move(entry));
    }
    // A single usable shortcut is enough to leave out the whole built-in table.
    if (!entries.empty())
        return entries;
    for (const BuiltInEntry& builtIn : kBuiltInEntries) {
        auto entry = std::make_unique<ZovDefaultKeyInfo>();
        entry->key = builtIn.key;
        entry->name = builtIn.name;
        entry->kind = builtIn.kind;
        entries.push_back(std::move(entry));
    }
    return entries;
}
