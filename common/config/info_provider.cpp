/*
 * Finds where information is fetched from and where it is cached. The current provider names a
 * section of an INI file, and a given key, or a pattern filled with the market's name, picks the
 * entry in it. The entry's fields, split at semicolons, are the address, the item path and the
 * content type; placeholders in the first two are then replaced. The provider is kept in one
 * process-wide string that GetInfoProvider fills on first use and SetInfoProvider and
 * ResetInfoProvider change. JoinFields and ParseInfoPathEntry pack and unpack the four names that
 * such a lookup starts from.
 */
#include "common/config/info_provider.h"

#include <cstring>

#include "common/config/file_name_check.h"
#include "common/config/info_index.h"
#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "platform/base/file_functions.h"

namespace {

constexpr const char* kProviderSection = "资讯商配置";
// Under this provider GetInfoMarketName adds the kind of instrument to the Shanghai and Shenzhen
// names.
constexpr const char* kKindNamingProvider = "巨潮资讯";
// Stands in for an INI entry when no INI file is named: its item path is a bare "%s", so the
// item's own path comes through whole, and its type is html.
constexpr const char* kBuiltInItemEntry = "%s;%s;html";
constexpr const char* kDefaultIniFile = "infopath.ini";

// The masks cut a market word into nested parts: 0x1103 has class 0x1000, bourse 0x1100 and kind
// 3.
constexpr WORD kClassMask = 0xF000;
constexpr WORD kBourseMask = 0xFFF0;
constexpr WORD kKindMask = 0x000F;
constexpr WORD kStockClass = 0x1000;
constexpr WORD kHongKongClass = 0x2000;
constexpr WORD kFuturesClass = 0x4000;
constexpr WORD kOuterClass = 0x5000;
constexpr WORD kForexClass = 0x8000;
constexpr WORD kShanghai = 0x1100;
constexpr WORD kShenzhen = 0x1200;
constexpr WORD kBondKind = 3;
constexpr WORD kFundKind = 4;
constexpr WORD kWarrantKind = 10;

// An empty string means that no provider has been settled yet. The result is a reference, so
// assigning to it changes the provider for all callers.
CString& currentProvider() {
    static CString provider;
    return provider;
}

CString settingsFile(LPCSTR lpszName) {
    return GetUserPath(kUserPathSettings, 0) + lpszName;
}

CString currentQuoteServer() {
    return ReadIniText("行情站点信息", "Socket/Http/Https_Cur_Server", "", settingsFile("Communication.ini"));
}

bool readProviderSections(CStringArray& sections) {
    return ReadIniKeyNames(nullptr, sections, settingsFile(kDefaultIniFile)) != 0;
}

CString trimmedCode(const CodeInfo& code) {
    CString text = CodeInfoToText(&code);
    text.Trim();
    return text;
}

// The word that replaces "$jys" in an address, such as "sznse" for 0x1201. Markets without a word
// give an empty text, so the placeholder simply disappears.
CString marketFolderWord(WORD wMarket) {
    switch (wMarket & kClassMask) {
    case kStockClass:
        if ((wMarket & kBourseMask) == kShanghai)
            return "shase";
        if ((wMarket & kBourseMask) == kShenzhen)
            return "sznse";
        return "";
    case kFuturesClass:
        return "future";
    case kForexClass:
        return "rorovozi";
    default:
        return "";
    }
}

// The file-name part of a path.
CString fileNamePart(const CString& path) {
    const size_t separator = platform::LastPathSeparator(path.str());
    return separator == std::string::npos ? path : path.Mid(static_cast<int>(separator) + 1);
}

// Field fieldIndex of [section] key, or the built-in item entry; 0 with the entry written empty
// when it is missing.
struct InfoEntry {
    // The section and key are settled first, because they select the entry that the fields are
    // split from and also name the cache folder.
    CString section;
    CString key;
    CStringArray fields;
};

// A given section or key wins; otherwise the section is the current provider and the key comes
// from the pattern. With "%s资讯" and market 0x1201 the key is "深证资讯". It fails if either ends up
// empty.
bool resolveSectionAndKey(const CodeInfo* pCode, LPCSTR lpszKeyPattern, LPCSTR lpszSection, LPCSTR lpszKey,
                          InfoEntry& entry) {
    entry.section = (lpszSection && *lpszSection) ? CString(lpszSection) : GetInfoProvider();
    if (entry.section.IsEmpty())
        return false;
    entry.key = lpszKey ? lpszKey : "";
    if (entry.key.IsEmpty() && pCode && lpszKeyPattern) {
        // The pattern comes from callers and settings: its "%s" is replaced as text.
        entry.key = lpszKeyPattern;
        entry.key.Replace("%s", GetInfoMarketName(pCode->market));
    }
    return !entry.key.IsEmpty();
}

bool readEntryFields(InfoEntry& entry, LPCSTR lpszIniFile, size_t minFields) {
    const CString file = settingsFile(lpszIniFile);
    const CString value = GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES
                              ? CString()
                              : ReadIniText(entry.section, entry.key, "", file);
    if (value.IsEmpty()) {
        // A missing file, a missing key and an empty value are treated alike: an empty entry is
        // written under the key, and the next read still counts it as missing.
        WriteIniString(entry.section, entry.key, "", file);
        return false;
    }
    CUOTools::SplitString(value, ";", entry.fields);
    return static_cast<size_t>(entry.fields.GetSize()) >= minFields;
}

bool makeCacheFolder(const InfoEntry& entry, LPCSTR lpszBaseFolder, CString* pCacheFolder) {
    if (!pCacheFolder)
        return true;
    // Both names become folders below, so they are checked before anything is created. A caller
    // that wants no cache folder skips the check as well.
    if (!IsSafeFileName(entry.section) || !IsSafeFileName(entry.key))
        return false;
    CString folder =
        (lpszBaseFolder && *lpszBaseFolder) ? CString(lpszBaseFolder) : GetUserPath(kUserPathInfoData, 0);
    // The base folder is joined as it stands, so a caller's own has to end with a separator.
    folder += entry.section + "\\" + entry.key + "\\";
    CreateDirectories(folder, TRUE);
    *pCacheFolder = folder;
    return true;
}

} // namespace

// Returns the settled provider, or else the one stored for the current quote server, or else the
// first section of the default INI file. The last choice is also saved, so this getter can write
// to the profile.
CString GetInfoProvider() {
    CString& current = currentProvider();
    if (!current.IsEmpty())
        return current;
    const CString server = currentQuoteServer();
    IMarvaneApp* app = GetMarvaneApp();
    const CString stored = app ? app->GetProfileString(kProviderSection, server, "") : CString();
    CStringArray sections;
    if (stored.IsEmpty()) {
        if (!readProviderSections(sections))
            return current;
        if (sections.GetSize() > 0)
            SetInfoProvider(sections[0], TRUE);
        // The variable is a reference to the shared string, so it already holds what
        // SetInfoProvider has just assigned.
        return current;
    }
    // Set before the sections are read, so the stored name still holds when the list cannot be
    // read.
    current = stored;
    if (!readProviderSections(sections))
        return current;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        if (sections[i].CompareNoCase(stored) == 0)
            return sections[i];
    // Reached when the stored provider is no longer among the sections; the first one listed takes
    // its place, also in the profile.
    if (sections.GetSize() > 0)
        SetInfoProvider(sections[0], TRUE);
    return current;
}

// A null name clears the provider. Saving uses the current quote server as the key, so each server
// keeps a provider of its own.
void SetInfoProvider(LPCSTR lpszProvider, BOOL bSave) {
    currentProvider() = lpszProvider ? lpszProvider : "";
    IMarvaneApp* app = GetMarvaneApp();
    if (bSave && app)
        app->WriteProfileString(kProviderSection, currentQuoteServer(), currentProvider());
}

// Clears only the string in memory; the profile keeps its value, and the next GetInfoProvider
// looks it up again. After a change of quote server this is needed to pick up that server's
// provider.
void ResetInfoProvider() {
    currentProvider().Empty();
}

// The market's name as used in keys, so a changed word here would miss existing INI entries. Under
// the kind-naming provider 0x110A gives "上证权证", under others "上证"; a stock market of another
// bourse gives "股票".
CString GetInfoMarketName(WORD wMarket) {
    const bool namesKinds = GetInfoProvider() == kKindNamingProvider;
    const WORD kind = wMarket & kKindMask;
    switch (wMarket & kClassMask) {
    case kHongKongClass:
        return "港股";
    case kStockClass: {
        const WORD bourse = wMarket & kBourseMask;
        if (bourse != kShanghai && bourse != kShenzhen)
            return "股票";
        const CString name = bourse == kShanghai ? "上证" : "深证";
        if (!namesKinds)
            return name;
        if (kind == kBondKind)
            return name + "债券";
        if (kind == kWarrantKind)
            return name + "权证";
        if (kind == kFundKind)
            return name + "基金";
        return name;
    }
    case kFuturesClass:
        return "期货";
    case kForexClass:
        return "外汇";
    case kOuterClass:
        return "外盘";
    default:
        return "未知";
    }
}

CString ExpandInfoAddress(const CString& strPattern, const CodeInfo* pCode) {
    if (!pCode)
        return strPattern;
    CString address = strPattern;
    // Lower case comes first so that "$JYS" and "$CODE" are found too; the texts put in afterwards
    // keep their own case. Without a code the pattern is returned as it came.
    address.MakeLower();
    address.Replace("$jys", marketFolderWord(pCode->market));
    address.Replace("$code", trimmedCode(*pCode));
    return address;
}

// Returns 1 on success and 0 on failure. The address and type are written before the cache folder
// is made, so they may be set even when the result is 0.
int ResolveInfoKeyPath(const CodeInfo* pCode, LPCSTR lpszKeyPattern, CString* pAddress, CString* pCacheFolder,
                       LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile, CString* pContentType,
                       LPCSTR lpszBaseFolder) {
    InfoEntry entry;
    if (!resolveSectionAndKey(pCode, lpszKeyPattern, lpszSection, lpszKey, entry))
        return 0;
    if (pAddress || pContentType) {
        if (!lpszIniFile || !*lpszIniFile || !readEntryFields(entry, lpszIniFile, 1))
            return 0;
        if (pAddress) {
            *pAddress = ExpandInfoAddress(entry.fields[0], pCode);
            if (pCode)
                pAddress->Replace("%s", trimmedCode(*pCode));
        }
        // The type is optional: an entry with fewer than three fields leaves the caller's string
        // as it was.
        if (pContentType && entry.fields.GetSize() > 2)
            *pContentType = entry.fields[2];
    }
    return makeCacheFolder(entry, lpszBaseFolder, pCacheFolder) ? 1 : 0;
}

// Works like ResolveInfoKeyPath but takes the second field, the item path, and falls back to the
// built-in entry when no INI file is named. Without an item the path is left unset, though the
// call can still return 1.
int ResolveInfoItemPath(const CodeInfo* pCode, const InfoIndex* pItem, LPCSTR lpszKeyPattern, CString* pPath,
                        CString* pCacheFolder, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile,
                        CString* pContentType, LPCSTR lpszBaseFolder) {
    InfoEntry entry;
    if (!resolveSectionAndKey(pCode, lpszKeyPattern, lpszSection, lpszKey, entry))
        return 0;
    const bool withIniFile = lpszIniFile && *lpszIniFile;
    if (pPath || pContentType) {
        if (withIniFile) {
            if (!readEntryFields(entry, lpszIniFile, 2))
                return 0;
        } else {
            CUOTools::SplitString(kBuiltInItemEntry, ";", entry.fields);
        }
        if (pPath && pItem) {
            // The path field may be full with no closing zero, so its length is bounded by the
            // field size.
            const CString itemPath(pItem->szPath,
                                   static_cast<int>(strnlen(pItem->szPath, sizeof(pItem->szPath))));
            *pPath = ExpandInfoAddress(entry.fields[1], pCode);
            // Replaced last, so the item's name is neither lowered nor searched for "$code". An
            // INI pattern supplies the folders itself and gets only the file name.
            pPath->Replace("%s", withIniFile ? fileNamePart(itemPath) : itemPath);
        }
        if (pContentType && entry.fields.GetSize() > 2)
            *pContentType = entry.fields[2];
    }
    return makeCacheFolder(entry, lpszBaseFolder, pCacheFolder) ? 1 : 0;
}

CString JoinFields(LPCSTR lpszPattern, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile) {
    CString joined;
    const LPCSTR fields[] = {lpszPattern, lpszSection, lpszKey, lpszIniFile};
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0)
            joined += ";";
        // A blank holds the place of a null or empty field: "p", null, "k", "" joins to "p; ;k; ".
        joined += (fields[i] && *fields[i]) ? fields[i] : " ";
    }
    return joined;
}

void ParseInfoPathEntry(const CString& strText, CString& strPattern, CString& strSection, CString& strKey,
                        CString& strIniFile) {
    CStringArray fields;
    CUOTools::SplitString(strText, ";", fields);
    CString* outs[] = {&strPattern, &strSection, &strKey, &strIniFile};
    // Outputs without a field keep the caller's value, apart from the INI file, which gets the
    // default name when fewer than four fields are found.
    for (INT_PTR i = 0; i < 4 && i < fields.GetSize(); ++i) {
        *outs[i] = fields[i];
        outs[i]->Trim();
    }
    if (fields.GetSize() < 4)
        strIniFile = kDefaultIniFile;
}

// Creates the folder on each call; the result ends with a separator, so a file name can be
// appended directly.
CString GetUsrDefInfoPath() {
    const CString folder = GetUserPath(kUserPathInfoData, 0) + "UsrDefInfo\\";
    CreateDirectories(folder, TRUE);
    return folder;
}
