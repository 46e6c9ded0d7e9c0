/*
 * Keeps the texts of the configured markets in one process-wide state that the functions here
 * share. LoadNegativeIndexSettings has to run first: it fills the list of markets and marks each
 * as not loaded. LoadStockInfoIni then reads a market's file when its mark asks for it, and
 * FindStockInfoText only looks up what was read. MarkMarketInfoChanged resets the mark alone, so
 * old texts stay readable until the next load.
 */
#include "common/store/market_info_texts.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/coll_types.h"
#include "platform/base/file_functions.h"

#include <map>

namespace {

constexpr int kInfoSettingFolder = 4;
constexpr char kInfoItemSeparator = 0x02;
const char kNotLoaded[] = "1";
const char kLoaded[] = "0";

struct MarketInfoTexts {
    // Market key to "1" (configured) or "0" (texts loaded).
    std::map<CString, CString> configured;
    std::map<CString, CString> files;
    // Market key to "<INFO key>-<item name>" to text; a market appears here only after a section
    // with at least one key was read.
    std::map<CString, std::map<CString, CString>> texts;
};

MarketInfoTexts& TheMarketInfoTexts() {
    static MarketInfoTexts state;
    return state;
}

CString SettingFolder() {
    return GetUserPath(kInfoSettingFolder, 0);
}

// The market's text file; empty when the configured name is not one file name inside the settings
// folder.
CString MarketInfoFile(const CString& key) {
    const auto& files = TheMarketInfoTexts().files;
    const auto found = files.find(key);
    const CString name = found == files.end() ? key + ".ini" : found->second;
    return IsSafeFileName(name) ? SettingFolder() + name : CString();
}

void ReadMarketInfoSection(const CString& key, const CString& path) {
    CStringArray names;
    ReadIniKeyNames("INFO", names, path);
    // Leaving before operator[] below keeps a market without keys out of the map, whose size is
    // the count that callers get.
    if (names.GetSize() == 0)
        return;
    auto& texts = TheMarketInfoTexts().texts[key];
    for (int i = 0; i < names.GetSize(); ++i) {
        CString value;
        if (!ReadIniString("INFO", names[i], value, path, ""))
            continue;
        int start = 0;
        // "1=a", 0x02, "7=" gives item 1 the text "a" and item 7 an empty text. After the last
        // item start becomes length + 1, which ends the loop.
        while (start <= value.GetLength()) {
            int end = value.Find(kInfoItemSeparator, start);
            if (end < 0)
                end = value.GetLength();
            const CString item = value.Mid(start, end - start);
            const int equals = item.Find('=');
            // Position 0 is an item without a name and -1 one without "="; both are skipped. Only
            // the first "=" splits, so a text may contain more.
            if (equals > 0)
                texts[names[i] + "-" + item.Left(equals)] = item.Mid(equals + 1);
            start = end + 1;
        }
    }
}

int DropMarketInfo(const CString& key) {
    auto& state = TheMarketInfoTexts();
    if (state.texts.erase(key))
        state.configured[key] = kNotLoaded;
    return static_cast<int>(state.texts.size());
}

} // namespace

CString GetMarketInfoKey(WORD market) {
    CString key;
    // 0x8105 gives "8100", while 0x0005 gives "0" because nothing pads the number.
    key.Format("%0x", static_cast<unsigned>(market & 0xFFF0));
    if (key.GetLength() > 4)
        key = key.Right(4);
    key.MakeUpper();
    return key;
}

void LoadNegativeIndexSettings() {
    auto& state = TheMarketInfoTexts();
    state.configured.clear();
    state.files.clear();
    const CString path = SettingFolder() + "NegativeIndex.ini";
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
        CStringArray keys;
        ReadIniKeyNames("SHOWVALUE", keys, path);
        for (int i = 0; i < keys.GetSize(); ++i) {
            CString value;
            state.configured[keys[i]] = kNotLoaded;
            // An empty value in the file selects the key's own file: "8100=" gives 8100.ini.
            state.files[keys[i]] =
                ReadIniString("SHOWVALUE", keys[i], value, path, "") ? value : keys[i] + ".ini";
        }
    }
    state.texts.clear();
}

void MarkMarketInfoChanged(const CString& fileName) {
    if (fileName.IsEmpty())
        return;
    auto& state = TheMarketInfoTexts();
    for (auto& [key, loaded] : state.configured) {
        const auto file = state.files.find(key);
        if (key.CompareNoCase(fileName) == 0 ||
            (file != state.files.end() && file->second.CompareNoCase(fileName + ".ini") == 0))
            loaded = kNotLoaded;
    }
}

int LoadStockInfoIni(WORD market, int load) {
    auto& state = TheMarketInfoTexts();
    const CString key = GetMarketInfoKey(market);
    const auto configured = state.configured.find(key);
    if (configured == state.configured.end())
        return 0;
    if (!load)
        return DropMarketInfo(key);
    if (configured->second == kLoaded)
        return 0;
    const CString path = MarketInfoFile(key);
    if (path.IsEmpty() || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        // Texts from an earlier load go too when the file has since vanished; the mark stays "1",
        // so the next call tries again.
        DropMarketInfo(key);
        return 0;
    }
    DropMarketInfo(key);
    ReadMarketInfoSection(key, path);
    state.configured[key] = kLoaded;
    return static_cast<int>(state.texts.size());
}

void FindStockInfoText(LPCSTR key, WORD market, CString& text) {
    // Cleared first, so every early return leaves an empty text.
    text.Empty();
    if (!key)
        return;
    const auto& state = TheMarketInfoTexts();
    const CString marketKey = GetMarketInfoKey(market);
    if (!state.configured.count(marketKey))
        return;
    const auto loaded = state.texts.find(marketKey);
    if (loaded == state.texts.end())
        return;
    const auto found = loaded->second.find(key);
    if (found != loaded->second.end())
        text = found->second;
}
