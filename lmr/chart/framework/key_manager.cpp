/*
 * Turns a pressed key into a call on a page view's handler by way of process-wide tables.
 * DispatchKey packs the key and the held modifiers into one int, g_hotKeyFunctions maps that code
 * to a function id, and DispatchKeyCode calls the handler for the id. The row table is what gets
 * shown and edited, while lookups read only the two maps, so an edited row takes effect once
 * ApplyKeyEntry has run on it. Clearing empties all three, and a load starts with that.
 */
#include "lmr/chart/framework/key_manager.h"

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/window/input_api.h"
#include "platform/window/mirror_file.h"

#include <map>
#include <string>

namespace {

// These bits are the low word of a key code and are written to the settings file, so changing a
// value breaks saved bindings.
constexpr WORD kKeyCtrl = 0x08;
constexpr WORD kKeyShift = 0x04;
constexpr WORD kKeyAlt = 0x10;

// Owns its rows: ClearKeySettings deletes them, so every row pushed here must come from new.
std::vector<KeyPageInfo*> g_keyFunctionTable;
std::map<int, int> g_hotKeyFunctions;
std::map<std::string, int> g_wizardCodeFunctions;

// A name's index becomes its function id, so the order must match the switch in DispatchKeyCode:
// entry 5, 自选商品, is case 5, OnKeyWatchList.
const char* const kDefaultKeyRowNames[] = {"成交明细",          "分价表",   "上证领先",      "深证领先",
                                           "日线/分时走势切换", "自选商品", "日线周期-操作", "日线周期+操作",
                                           "个股资料"};

// Loading keeps the first mapping of a code or key read twice.
template <typename Key> void ReadKeyMapEntry(std::map<Key, int>& map, const Key& key, int id) {
    map.emplace(key, id);
}

} // namespace

int CKeyManager::DispatchKey(UINT key, UINT repeat, UINT flags, CUOView* activeView) {
    return DispatchKeyCode(MakeKeyCode(static_cast<WORD>(key)), repeat, flags, activeView);
}

// An unbound key looks up as -1 and an id above 15 matches no case; both answer kNoKeyFunction,
// which stays distinct from the 0 of a handler that was not overridden.
int CKeyManager::DispatchKeyCode(int keyCode, UINT repeat, UINT flags, CUOView* view) {
    switch (FindHotKeyFunction(keyCode)) {
    case 0:
        return OnKeyTradeDetail(view, 0);
    case 1:
        return OnKeyPriceTable(view, 0);
    case 2:
        return OnKeyShanghaiLead(view);
    case 3:
        return OnKeyShenzhenLead(view);
    case 4:
        return OnKeyToggleDailyTrend(view);
    case 5:
        return OnKeyWatchList(view);
    case 6:
        return OnKeyPrevPeriod(view, repeat, flags);
    case 7:
        return OnKeyNextPeriod(view, repeat, flags);
    case 8:
        return OnKeyStockInfo(view);
    case 9:
        return OnKeyKLineChart(view);
    case 10:
        return OnKeyFunction10(view);
    case 11:
        return OnKeyFunction11(view);
    case 12:
        return OnKeyNextIndexPage(view);
    case 13:
        return OnKeyPrevIndexPage(view);
    case 14:
        return OnKeyFunction14(view);
    case 15:
        return OnKeyFunction15(view);
    default:
        return kNoKeyFunction;
    }
}

std::vector<KeyPageInfo*>& GetKeyFunctionTable() {
    return g_keyFunctionTable;
}

void ClearKeySettings() {
    g_hotKeyFunctions.clear();
    g_wizardCodeFunctions.clear();
    for (KeyPageInfo* row : g_keyFunctionTable)
        delete row;
    g_keyFunctionTable.clear();
}

// Assignment replaces an earlier binding of the same code, unlike ReadKeyMapEntry. Codes are
// compared by their bytes, so case matters.
void SetWizardCodeFunction(const CString& code, int id) {
    g_wizardCodeFunctions[std::string(static_cast<LPCSTR>(code))] = id;
}

void SetHotKeyFunction(WORD modifiers, WORD virtualKey, int id) {
    g_hotKeyFunctions[MakeKeyCodeOf(modifiers, virtualKey)] = id;
}

// Empty fields are skipped, otherwise all rows without a code or key would compete for one empty
// entry.
void ApplyKeyEntry(const KeyPageInfo* row) {
    if (row == nullptr)
        return;
    if (!row->wizardCode.IsEmpty())
        SetWizardCodeFunction(row->wizardCode, row->id);
    if (!row->hotKey.IsEmpty())
        SetHotKeyFunction(row->hotKey.modifiers, row->hotKey.virtualKey, row->id);
}

// Appends without clearing, so it is meant for an empty table. The rows carry no code or key, so
// applying them binds nothing.
void AddDefaultKeyRows() {
    int id = 0;
    for (const char* name : kDefaultKeyRowNames) {
        auto* row = new KeyPageInfo;
        row->id = id++;
        row->name = name;
        g_keyFunctionTable.push_back(row);
    }
}

int FindWizardCodeFunction(const CString& code) {
    const auto found = g_wizardCodeFunctions.find(std::string(static_cast<LPCSTR>(code)));
    return found == g_wizardCodeFunctions.end() ? -1 : found->second;
}

int FindHotKeyFunction(int keyCode) {
    const auto found = g_hotKeyFunctions.find(keyCode);
    return found == g_hotKeyFunctions.end() ? -1 : found->second;
}

// Both directions must keep the same order and field types: rows, then wizard codes, then hot
// keys, each section led by an int count. Loading adds to what is already there, which is why
// LoadKeySettingsFile clears first.
void SerializeKeyTables(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(g_keyFunctionTable.size());
        for (const KeyPageInfo* row : g_keyFunctionTable)
            ar << row->id << row->name << row->wizardCode << row->hotKey.modifiers << row->hotKey.virtualKey;
        ar << static_cast<int>(g_wizardCodeFunctions.size());
        for (const auto& [code, id] : g_wizardCodeFunctions)
            ar << CString(code.c_str()) << id;
        ar << static_cast<int>(g_hotKeyFunctions.size());
        for (const auto& [keyCode, id] : g_hotKeyFunctions)
            ar << keyCode << id;
        return;
    }
    // Counts are not trusted: every record is read as it comes, and a file cut short raises the
    // archive's error before anything past its end is read.
    int rows = 0;
    ar >> rows;
    for (int i = 0; i < rows; ++i) {
        auto* row = new KeyPageInfo;
        // The row joins the table before it is read, so if the read throws, the table already owns
        // it and a later clear frees it.
        g_keyFunctionTable.push_back(row);
        ar >> row->id >> row->name >> row->wizardCode >> row->hotKey.modifiers >> row->hotKey.virtualKey;
    }
    int wizardCodes = 0;
    ar >> wizardCodes;
    for (int i = 0; i < wizardCodes; ++i) {
        CString code;
        int id = -1;
        ar >> code >> id;
        ReadKeyMapEntry(g_wizardCodeFunctions, std::string(static_cast<LPCSTR>(code)), id);
    }
    int hotKeys = 0;
    ar >> hotKeys;
    for (int i = 0; i < hotKeys; ++i) {
        int keyCode = 0;
        int id = -1;
        ar >> keyCode >> id;
        ReadKeyMapEntry(g_hotKeyFunctions, keyCode, id);
    }
}

namespace {

int LoadKeySettingsFile(const char* path) {
    // Clearing comes before the open, so a missing file leaves empty tables rather than the
    // previous settings.
    ClearKeySettings();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        // Four ints, 16 bytes, stand before the tables; they are read only to get past them.
        int header[4] = {};
        for (int& word : header)
            ar >> word;
        SerializeKeyTables(ar);
    } catch (CException* e) {
        // The rows read so far stay; the file is kept for the user to look at or replace.
        e->Delete();
        return 0;
    }
    return 1;
}

int SaveKeySettingsFile(const char* path) {
    // The mirror file replaces the target whole when it closes, or not at all.
    CMirrorFile file;
    try {
        if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary))
            return 0;
        {
            // The archive's scope ends before the file is closed, so its buffered bytes reach the
            // mirror file before that replaces the target.
            CArchive ar(&file, CArchive::store, 4096);
            ar << 0 << 1 << 0 << 0;
            SerializeKeyTables(ar);
        }
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        return 0;
    }
    return 1;
}

} // namespace

int LoadSaveKeySettings(const char* path, int mode) {
    if (path == nullptr)
        return 0;
    // Any mode other than 1 saves.
    return mode == 1 ? LoadKeySettingsFile(path) : SaveKeySettingsFile(path);
}

// The key goes in the high word and the modifiers in the low one: Ctrl+A, 0x08 with 0x41, gives
// 0x00410008.
int MakeKeyCodeOf(WORD modifiers, WORD virtualKey) {
    return static_cast<int>((static_cast<DWORD>(virtualKey) << 16) | modifiers);
}

// GetKeyState sets the top bit while a key is down, which makes the result negative. It reflects
// the messages the thread has taken so far, so call this while handling the key's own message.
int MakeKeyCode(WORD virtualKey) {
    WORD modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= kKeyShift;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= kKeyAlt;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= kKeyCtrl;
    return MakeKeyCodeOf(modifiers, virtualKey);
}

// 0x70 gives F1 and 0x7B gives F12; other keys give an empty text.
CString GetFunctionKeyName(WORD virtualKey) {
    CString text;
    if (virtualKey >= 0x70 && virtualKey <= 0x7B)
        text.Format("F%d", virtualKey - 0x6F);
    return text;
}

// Digit and letter key codes equal their characters. Codes from 0x61 are moved down by 0x30, so
// 0x61 shows as 1.
CString GetKeyName(WORD virtualKey) {
    CString text;
    if ((virtualKey >= 0x30 && virtualKey <= 0x39) || (virtualKey >= 0x41 && virtualKey <= 0x5A))
        text.Format("%c", static_cast<char>(virtualKey));
    else if (virtualKey >= 0x70 && virtualKey <= 0x7B)
        text = GetFunctionKeyName(virtualKey);
    else if (virtualKey >= 0x61 && virtualKey <= 0x6F)
        text.Format("%c", static_cast<char>(virtualKey - 0x30));
    return text;
}

// The modifiers come out in a fixed order whatever was typed: 0x18 with 0x41 gives Ctrl+Alt+A.
CString FormatHotKey(const KeyCombination& combination) {
    if (combination.IsEmpty())
        return CString();
    CString text;
    if (combination.modifiers & kKeyCtrl)
        text += "Ctrl+";
    if (combination.modifiers & kKeyShift)
        text += "Shift+";
    if (combination.modifiers & kKeyAlt)
        text += "Alt+";
    text += GetKeyName(combination.virtualKey);
    return text;
}

// Function key names are tried before the first character is taken, since F10 would otherwise be
// read as the letter F.
WORD ParseKeyName(const CString& text) {
    for (WORD key = 0x70; key <= 0x7B; ++key)
        if (text.CompareNoCase(GetFunctionKeyName(key)) == 0)
            return key;
    return text.IsEmpty() ? 0 : static_cast<BYTE>(text[0]);
}

// Resets the modifiers, then collects them piece by piece, ignoring case; the last piece names the
// key. For ctrl+shift+f10 the bits add up to 0x0C and f10 gives 0x79.
void ParseHotKey(const CString& text, KeyCombination& combination) {
    combination.modifiers = 0;
    CString last;
    int start = 0;
    for (CString piece = text.Tokenize("+", start); start != -1; piece = text.Tokenize("+", start)) {
        if (piece.IsEmpty())
            continue;
        if (piece.CompareNoCase("Ctrl") == 0)
            combination.modifiers |= kKeyCtrl;
        else if (piece.CompareNoCase("Shift") == 0)
            combination.modifiers |= kKeyShift;
        else if (piece.CompareNoCase("Alt") == 0)
            combination.modifiers |= kKeyAlt;
        last = piece;
    }
    combination.virtualKey = last.IsEmpty() ? 0 : ParseKeyName(last);
}
