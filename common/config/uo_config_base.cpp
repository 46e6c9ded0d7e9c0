#include "common/config/uo_config_base.h"

#include "common/config/comm_password.h"
#include "common/config/dial_library.h"
#include "common/config/ini_file.h"
#include "common/config/letter_pairs.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/registry.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

const char kSiteSection[] = "站点公共信息";
const char kSwitchSection[] = "行情站点信息";
const char kProxyPrefix[] = "代理";
const char kInternetSettingsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// Where record passwords and server accounts live in the store, beside the record in its own section.
const char kRecordPasswordKey[] = "Password";
const char kRecordUserKey[] = "User";
const char kConfirmedPasswordKey[] = "ConfirmedPassword";
const char kProxyPasswordKey[] = "ProxyPassword";

// Every keyed entry of a section starts with this text.
CString g_strKeyPrefix;

bool BeginsWith(LPCSTR lpszText, LPCSTR lpszStart) {
    return strncmp(lpszText, lpszStart, strlen(lpszStart)) == 0;
}

bool FileExists(LPCSTR lpszFile) {
    return GetFileAttributes(lpszFile) != INVALID_FILE_ATTRIBUTES;
}

void CopyText(char* pDest, int nSize, LPCSTR lpszText) {
    memset(pDest, 0, nSize);
    strncpy(pDest, lpszText, nSize - 1);
}

// The server name the site record keeps as the channel's current choice. A name may fill its slot
// without a terminator, so it is read through ServerNameText.
char (&CurrentServerSlot(SiteRecord& site, int nChannel))[128] {
    if (nChannel == 7)
        return site.szCurServer7;
    if (nChannel >= 2 && nChannel <= 6)
        return site.szCurServer[nChannel - 1];
    return site.szCurServer[0];
}

// Records written before the proxy moved keep it in the old fields.
void UpgradeSiteRecord(SiteRecord& site) {
    if (site.nVersion != 0)
        return;
    site.nVersion = 1;
    memcpy(site.proxy.szUser, site.szOldProxyUser, sizeof(site.szOldProxyUser));
    memcpy(site.proxy.szPassword, site.szOldProxyPassword, sizeof(site.szOldProxyPassword));
    memset(site.proxy.szAddress, 0, sizeof(site.proxy.szAddress));
    memcpy(site.proxy.szAddress, site.szOldProxyAddress,
           strnlen(site.szOldProxyAddress, sizeof(site.szOldProxyAddress)));
    site.proxy.nPort = site.nOldProxyPort;
    site.proxy.nType = site.nOldProxyType;
    // The old place must not keep a copy of the proxy password, and version-1 records use the
    // space for the confirmed account.
    memset(site.szOldProxyUser, 0, offsetof(SiteRecord, szUser) - offsetof(SiteRecord, szOldProxyUser));
}

// The site record's passwords and the keys under which the store keeps them.
template <typename Action> void ForEachSitePassword(SiteRecord& site, Action action) {
    action(kRecordPasswordKey, site.szPassword, static_cast<int>(sizeof(site.szPassword)));
    action(kConfirmedPasswordKey, site.szConfirmedPassword,
           static_cast<int>(sizeof(site.szConfirmedPassword)));
    action(kProxyPasswordKey, site.proxy.szPassword, static_cast<int>(sizeof(site.proxy.szPassword)));
}

// A server record's account: the file keeps neither its user name nor its password readable.
template <typename Action> void ForEachServerAccountField(ServerRecord& record, Action action) {
    action(kRecordUserKey, record.szUser, static_cast<int>(sizeof(record.szUser)));
    action(kRecordPasswordKey, record.szPassword, static_cast<int>(sizeof(record.szPassword)));
}

// The sections of the file that `accepts` takes, in file order.
template <typename Accepts> int ListSections(CStringArray& arrNames, LPCSTR lpszFile, Accepts accepts) {
    CStringArray arrSections;
    ReadIniKeyNames(nullptr, arrSections, lpszFile);
    for (int i = 0; i < arrSections.GetSize(); ++i)
        if (accepts(arrSections[i]))
            arrNames.Add(arrSections[i]);
    return static_cast<int>(arrNames.GetSize());
}

CString SwitchFile() {
    return GetUserPath(4, 0) + "Communication.ini";
}

BOOL ReadSwitch(LPCSTR lpszKey) {
    return ReadIniIntDefault(kSwitchSection, lpszKey, 0, SwitchFile()) == 1;
}

void WriteSwitch(LPCSTR lpszKey, BOOL bOn) {
    WriteIniString(kSwitchSection, lpszKey, bOn ? "1" : "0", SwitchFile());
}

bool QueryDword(HKEY hKey, LPCSTR lpszName, DWORD& dwValue) {
    DWORD size = sizeof(dwValue);
    return RegQueryValueEx(hKey, lpszName, nullptr, nullptr, reinterpret_cast<BYTE*>(&dwValue), &size) ==
           ERROR_SUCCESS;
}

bool QueryText(HKEY hKey, LPCSTR lpszName, CString& strValue) {
    char buffer[1024] = {};
    DWORD size = sizeof(buffer) - 1;
    if (RegQueryValueEx(hKey, lpszName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) !=
        ERROR_SUCCESS)
        return false;
    strValue = buffer;
    return true;
}

std::vector<CString> Split(const CString& strText, char separator) {
    std::vector<CString> parts;
    int start = 0;
    for (;;) {
        int end = strText.Find(separator, start);
        if (end < 0) {
            parts.push_back(strText.Mid(start));
            return parts;
        }
        parts.push_back(strText.Mid(start, end - start));
        start = end + 1;
    }
}

int ReadSystemProxyOfKind(HKEY hKey, ProxySettings& settings, int nKind) {
    CString strServer;
    if (!QueryText(hKey, "ProxyServer", strServer))
        return 0;
    std::vector<CString> parts;
    for (const CString& part : Split(strServer, ';'))
        if (!part.IsEmpty())
            parts.push_back(part);
    if (parts.empty())
        return 0;
    CString strPart = parts[0];
    if (parts.size() > 1) {
        LPCSTR word = nKind == 1 ? "http" : "sockets";
        auto found =
            std::find_if(parts.begin(), parts.end(), [&](const CString& p) { return p.Find(word) >= 0; });
        if (found == parts.end())
            return 0;
        strPart = *found;
    }
    int equals = strPart.Find('=');
    if (equals >= 0)
        strPart = strPart.Mid(equals + 1);
    std::vector<CString> pieces = Split(strPart, ':');
    if (pieces.size() != 2)
        return 0;
    settings.nType = nKind;
    settings.strAddress = pieces[0];
    settings.nPort = static_cast<WORD>(atoi(pieces[1]));
    return 1;
}

} // namespace

LPCSTR ChannelName(int nChannel) {
    switch (nChannel) {
    case 2:
        return "期货";
    case 3:
        return "资讯";
    case 4:
        return "外汇";
    case 5:
        return "港股";
    case 6:
        return "外盘";
    case 7:
        return "交易";
    default:
        return "行情";
    }
}

LPCSTR MarketChannelWord(int nChannel) {
    switch (nChannel) {
    case 1:
        return "行情";
    case 2:
    case 4:
    case 5:
    case 6:
        return ChannelName(nChannel);
    default:
        return "";
    }
}

CUOConfigBase::CUOConfigBase() {
    g_strKeyPrefix = "Socket/Http/Https";
}

CUOConfigBase::~CUOConfigBase() = default;

int CUOConfigBase::ReadInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault) {
    return ReadIniIntDefault(lpszSection, lpszKey, nDefault, GetFileName());
}

int CUOConfigBase::WriteInt(LPCSTR lpszSection, LPCSTR lpszKey, int nValue) {
    CString strValue;
    strValue.Format("%d", nValue);
    return WriteString(lpszSection, lpszKey, strValue);
}

CString CUOConfigBase::ReadString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault) {
    return ReadIniText(lpszSection, lpszKey, lpszDefault ? lpszDefault : "", GetFileName()).Left(4095);
}

int CUOConfigBase::WriteString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText) {
    return WriteIniString(lpszSection, lpszKey, lpszText, GetFileName());
}

int CUOConfigBase::ReadBytes(LPCSTR lpszSection, LPCSTR lpszKey, BYTE** ppData, int* pnLength) {
    CString strText = ReadString(lpszSection, lpszKey, nullptr);
    *ppData = nullptr;
    *pnLength = 0;
    if (strText.IsEmpty())
        return 0;
    int length = strText.GetLength() / 2;
    // One byte more for the terminator the decoder stores.
    *ppData = new BYTE[length + 1];
    *pnLength = DecodeLetterPairs(strText, strText.GetLength(), *ppData, length);
    return 1;
}

int CUOConfigBase::WriteBytes(LPCSTR lpszSection, LPCSTR lpszKey, const BYTE* pData, int nLength) {
    return WriteString(lpszSection, lpszKey, EncodeLetterPairsUnsigned(pData, nLength));
}

CString CUOConfigBase::GetFileName() {
    if (m_strFileName.IsEmpty())
        m_strFileName = GetUserPath(4, 0) + "Communication.ini";
    return m_strFileName;
}

CString CUOConfigBase::FileOrDefault(LPCSTR lpszFile) {
    return lpszFile != nullptr ? CString(lpszFile) : GetFileName();
}

int CUOConfigBase::ReadSitePublicInfo(SiteRecord& site, LPCSTR lpszFile) {
    CString strFile = FileOrDefault(lpszFile);
    if (!FileExists(strFile))
        return 1;
    SiteRecord read;
    int nRead = ReadIniRecord(kSiteSection, kSiteSection, &read, sizeof(read), strFile);
    if (nRead == 0)
        return 0;
    UpgradeSiteRecord(read);
    GetSiteDefaultChannel(read);
    ForEachSitePassword(read, [&](LPCSTR lpszKey, char* pField, int nSize) {
        TakeRecordPassword(strFile, kSiteSection, lpszKey, pField, nSize);
    });
    site = read;
    if (m_hDialLibrary == nullptr)
        BindDialLibrary();
    return nRead;
}

int CUOConfigBase::WriteSitePublicInfo(const SiteRecord& site, LPCSTR lpszFile) {
    CString strFile = FileOrDefault(lpszFile);
    SiteRecord stored = site;
    ForEachSitePassword(stored, [&](LPCSTR lpszKey, char* pField, int nSize) {
        PutRecordPassword(strFile, kSiteSection, lpszKey, pField, nSize);
    });
    return WriteIniRecord(kSiteSection, kSiteSection, &stored, sizeof(stored), strFile);
}

int CUOConfigBase::GetSiteVersion() {
    int nVersion = ReadInt(kSiteSection, "当前版本号", 1);
    if (nVersion == 1)
        WriteInt(kSiteSection, "当前版本号", 1);
    return nVersion;
}

void CUOConfigBase::SetSiteVersion(int nVersion) {
    WriteInt(kSiteSection, "当前版本号", nVersion);
}

int CUOConfigBase::GetDefaultChannel() {
    SiteRecord site;
    ClearSiteRecord(site);
    if (ReadSitePublicInfo(site, nullptr) == 0)
        return 1;
    return GetSiteDefaultChannel(site);
}

int CUOConfigBase::ReadServerRecord(LPCSTR lpszName, ServerRecord& record, int nChannel, LPCSTR lpszFile) {
    if (lpszName == nullptr || CString(lpszName).CompareNoCase(kSiteSection) == 0 ||
        BeginsWith(lpszName, kProxyPrefix))
        return 0;
    CString strFile = FileOrDefault(lpszFile);
    ServerRecord read;
    if (ReadIniRecord(lpszName, lpszName, &read, sizeof(read), strFile) == 0)
        return 0;
    // The account is taken first: the upgraded record written back would otherwise drop it.
    ForEachServerAccountField(read, [&](LPCSTR lpszKey, char* pField, int nSize) {
        TakeRecordPassword(strFile, lpszName, lpszKey, pField, nSize);
    });
    if (read.nVersion == 0) {
        read.nVersion = 1;
        if (read.szOldAddress[0] != '\0')
            memcpy(read.szAddress, read.szOldAddress, sizeof(read.szAddress));
        WriteServerRecord(lpszName, read, strFile);
    }
    record = read;
    if (nChannel == kAnyChannel)
        return 1;
    return record.szAddress[0] != '\0' && BeginsWith(record.szName, ChannelName(nChannel)) ? 1 : 0;
}

int CUOConfigBase::WriteServerRecord(LPCSTR lpszName, const ServerRecord& record, LPCSTR lpszFile) {
    CString strFile = FileOrDefault(lpszFile);
    ServerRecord stored = record;
    ForEachServerAccountField(stored, [&](LPCSTR lpszKey, char* pField, int nSize) {
        PutRecordPassword(strFile, lpszName, lpszKey, pField, nSize);
    });
    return WriteIniRecord(lpszName, lpszName, &stored, sizeof(stored), strFile);
}

int CUOConfigBase::ListServers(CStringArray& arrNames, int nChannel, LPCSTR lpszFile) {
    CString strFile = FileOrDefault(lpszFile);
    return ListSections(arrNames, strFile, [&](LPCSTR lpszName) {
        ServerRecord record;
        return ReadServerRecord(lpszName, record, nChannel, strFile) != 0;
    });
}

int CUOConfigBase::PickRandomServer(ServerRecord& record, int nChannel, LPCSTR lpszFile) {
    CStringArray arrNames;
    int nCount = ListServers(arrNames, nChannel, lpszFile);
    if (nCount == 0)
        return 0;
    srand(static_cast<unsigned>(time(nullptr)));
    return ReadServerRecord(arrNames[rand() % nCount], record, nChannel, lpszFile);
}

int CUOConfigBase::PickNextServer(LPCSTR lpszCurrent, ServerRecord& record, int nChannel, LPCSTR lpszFile) {
    CStringArray arrNames;
    int nCount = ListServers(arrNames, nChannel, lpszFile);
    for (int i = 0; i < nCount; ++i)
        if (lpszCurrent != nullptr && arrNames[i].CompareNoCase(lpszCurrent) == 0)
            return ReadServerRecord(arrNames[(i + 1) % nCount], record, nChannel, lpszFile);
    return 0;
}

int CUOConfigBase::SaveCurrentServer(LPCSTR lpszName, int nChannel, LPCSTR lpszFile) {
    SiteRecord site;
    ClearSiteRecord(site);
    if (ReadSitePublicInfo(site, lpszFile) == 0)
        return 0;
    // The trading channel's choice is kept by the login, not here.
    if (nChannel != 7)
        CopyText(CurrentServerSlot(site, nChannel), 128, lpszName != nullptr ? lpszName : "");
    return WriteSitePublicInfo(site, lpszFile);
}

int CUOConfigBase::GetCurrentServerRecord(ServerRecord& record, int nChannel, SiteRecord* pSite,
                                          LPCSTR lpszFile) {
    CString strFile = FileOrDefault(lpszFile);
    if (!FileExists(strFile))
        return record.szAddress[0] != '\0' && record.wPort != 0 ? 1 : 0;
    SiteRecord local;
    SiteRecord& site = pSite != nullptr ? *pSite : ClearSiteRecord(local);
    if (ReadSitePublicInfo(site, strFile) == 0)
        return 0;
    ServerRecord current;
    ClearServerRecord(current);
    if (!ReadServerRecord(ServerNameText(CurrentServerSlot(site, nChannel)), current, nChannel, strFile))
        return 0;
    return CopyServerRecord(&record, &current, &site);
}

int CUOConfigBase::ReadProxyRecord(LPCSTR lpszName, ProxyRecord& record, LPCSTR lpszFile) {
    if (lpszName == nullptr || !BeginsWith(lpszName, kProxyPrefix))
        return 0;
    CString strFile = FileOrDefault(lpszFile);
    ProxyRecord read;
    if (ReadIniRecord(lpszName, lpszName, &read, sizeof(read), strFile) == 0)
        return 0;
    TakeRecordPassword(strFile, lpszName, kRecordPasswordKey, read.szPassword, sizeof(read.szPassword));
    record = read;
    return 1;
}

int CUOConfigBase::WriteProxyRecord(LPCSTR lpszName, const ProxyRecord& record, LPCSTR lpszFile) {
    CString strFile = FileOrDefault(lpszFile);
    ProxyRecord stored = record;
    PutRecordPassword(strFile, lpszName, kRecordPasswordKey, stored.szPassword, sizeof(stored.szPassword));
    return WriteIniRecord(lpszName, lpszName, &stored, sizeof(stored), strFile);
}

int CUOConfigBase::ListProxySections(CStringArray& arrNames, LPCSTR lpszFile) {
    CString strFile = FileOrDefault(lpszFile);
    return ListSections(arrNames, strFile, [&](LPCSTR lpszName) {
        ProxyRecord record;
        return ReadProxyRecord(lpszName, record, strFile) != 0;
    });
}

CString CUOConfigBase::PrefixedKey(LPCSTR lpszSuffix, int nIndex) const {
    CString strKey = g_strKeyPrefix + lpszSuffix;
    if (nIndex >= 0) {
        CString strIndex;
        strIndex.Format("%d", nIndex);
        strKey += strIndex;
    }
    return strKey;
}

CString CUOConfigBase::CurrentSectionOf(LPCSTR lpszSection) {
    return ReadString(lpszSection, PrefixedKey("_Cur_Server"), "").Left(127);
}

int CUOConfigBase::ReadServerEntry(LPCSTR lpszSection, ServerEntry& entry, int nIndex) {
    CString strSection = lpszSection;
    if (nIndex < 0) {
        strSection = CurrentSectionOf(lpszSection);
        nIndex = 0;
    }
    entry.strName = ReadString(strSection, PrefixedKey("_Name", nIndex), "");
    entry.strAddress = ReadString(strSection, PrefixedKey("_Address", nIndex), "");
    entry.nPort = ReadInt(strSection, PrefixedKey("_Port", nIndex), 8001);
    entry.strHttpVirtualPath = ReadString(strSection, PrefixedKey("_HttpVirtualPath", nIndex), "");
    return entry.strAddress.IsEmpty() ? -1 : nIndex;
}

int CUOConfigBase::ReadServerEntryAuto(LPCSTR lpszSection, ServerEntry& entry, int nIndex) {
    CStringArray arrSections;
    ReadIniKeyNames(nullptr, arrSections, GetFileName());
    int nCount = static_cast<int>(arrSections.GetSize());
    if (!ReadAutoSelectSite() || nCount < 2)
        return ReadServerEntry(lpszSection, entry, nIndex);
    // The choice leaves out the first section of the file.
    CString strChosen = arrSections[GetTickCount() % (nCount - 1) + 1];
    int nRead = ReadServerEntry(strChosen, entry, std::max(nIndex, 0));
    SetCurrentServer(lpszSection, strChosen);
    return nRead;
}

void CUOConfigBase::WriteServerEntry(LPCSTR lpszSection, const ServerEntry* pEntry, int nIndex) {
    if (pEntry != nullptr) {
        WriteString(lpszSection, PrefixedKey("_Name", nIndex), pEntry->strName);
        WriteString(lpszSection, PrefixedKey("_Address", nIndex), pEntry->strAddress);
        WriteInt(lpszSection, PrefixedKey("_Port", nIndex), pEntry->nPort);
        return;
    }
    for (LPCSTR suffix : {"_Name", "_Address", "_Port", "_UserID", "_SavePwd", "_Pwd", "_ZiXunSrv"})
        WriteString(lpszSection, PrefixedKey(suffix, nIndex), nullptr);
    WriteString(lpszSection, nullptr, nullptr);
}

int CUOConfigBase::GetServerCount(LPCSTR lpszSection) {
    return ReadInt(lpszSection, PrefixedKey("_ServerNum"), 0);
}

void CUOConfigBase::SetServerCount(LPCSTR lpszSection, int nCount) {
    WriteInt(lpszSection, PrefixedKey("_ServerNum"), nCount);
}

void CUOConfigBase::SetCurrentServer(LPCSTR lpszSection, LPCSTR lpszText) {
    WriteString(lpszSection, PrefixedKey("_Cur_Server"), lpszText);
}

void CUOConfigBase::SetCurrentServer(LPCSTR lpszSection, int nValue) {
    WriteInt(lpszSection, PrefixedKey("_Cur_Server"), nValue);
}

int CUOConfigBase::ReadInfoServer(LPCSTR lpszSection, BYTE* pRecord, int nIndex) {
    const int kInfoServerSize = 324;
    memset(pRecord, 0, kInfoServerSize);
    CString strSection = lpszSection;
    if (nIndex < 0) {
        strSection = CurrentSectionOf(lpszSection);
        nIndex = 0;
    }
    CString strText = ReadString(strSection, PrefixedKey("_ZiXunSrv", nIndex), "");
    if (strText.IsEmpty())
        return -1;
    BYTE decoded[kInfoServerSize + 1];
    int nDecoded = DecodeLetterPairs(strText, strText.GetLength(), decoded, kInfoServerSize);
    memcpy(pRecord, decoded, nDecoded);
    return nIndex;
}

void CUOConfigBase::DeleteInfoServer(LPCSTR lpszSection, const BYTE* pRecord, int nIndex) {
    if (pRecord == nullptr)
        WriteString(lpszSection, PrefixedKey("_ZiXunSrv", nIndex), nullptr);
}

int CUOConfigBase::ReadProxySettings(LPCSTR lpszSection, ProxySettings& settings) {
    if (ReadUseSystemNetSettings())
        return ReadSystemProxy(settings, -1);
    int nUse = ReadInt(lpszSection, PrefixedKey("_UseProxy"), 0);
    settings.strAddress = ReadString(lpszSection, PrefixedKey("_ProxyAddr"), "");
    settings.nPort = ReadInt(lpszSection, PrefixedKey("_ProxyPort"), 1080);
    settings.strUser = ReadString(lpszSection, PrefixedKey("_ProxyUser"), "");
    settings.nType = ReadInt(lpszSection, PrefixedKey("_ProxyType"), 0);
    if (!settings.strUser.IsEmpty())
        settings.strPassword = ReadPasswordValue(ReadString(lpszSection, PrefixedKey("_ProxyPwd"), ""));
    return nUse;
}

void CUOConfigBase::WriteProxySettings(LPCSTR lpszSection, const ProxySettings* pSettings) {
    if (pSettings == nullptr) {
        WriteInt(lpszSection, PrefixedKey("_UseProxy"), 0);
        return;
    }
    WriteInt(lpszSection, PrefixedKey("_UseProxy"), 1);
    WriteString(lpszSection, PrefixedKey("_ProxyAddr"), pSettings->strAddress);
    WriteInt(lpszSection, PrefixedKey("_ProxyPort"), pSettings->nPort);
    WriteString(lpszSection, PrefixedKey("_ProxyUser"), pSettings->strUser);
    WriteInt(lpszSection, PrefixedKey("_ProxyType"), pSettings->nType);
    if (!pSettings->strUser.IsEmpty() && !pSettings->strPassword.IsEmpty())
        WriteString(lpszSection, PrefixedKey("_ProxyPwd"), ProtectPasswordValue(pSettings->strPassword));
}

int CUOConfigBase::ReadAccount(LPCSTR lpszSection, AccountSettings& account, int nIndex) {
    CString strSection = lpszSection;
    if (nIndex == -1) {
        strSection = CurrentSectionOf(lpszSection);
        nIndex = 0;
    }
    account.strUser = ReadString(strSection, PrefixedKey("_UserID", nIndex), "");
    if (account.strUser.IsEmpty())
        return 1;
    account.bSavePassword = ReadInt(strSection, PrefixedKey("_SavePwd", nIndex), 0);
    if (!account.bSavePassword) {
        account.strPassword.Empty();
        return 1;
    }
    CString strStored = ReadString(strSection, PrefixedKey("_Pwd", nIndex), "");
    if (!strStored.IsEmpty())
        account.strPassword = ReadPasswordValue(strStored);
    return 1;
}

void CUOConfigBase::WriteAccount(LPCSTR lpszSection, const AccountSettings& account, int nIndex) {
    WriteString(lpszSection, PrefixedKey("_UserID", nIndex), account.strUser);
    if (account.strUser.IsEmpty())
        return;
    WriteInt(lpszSection, PrefixedKey("_SavePwd", nIndex), account.bSavePassword);
    if (!account.bSavePassword)
        WriteString(lpszSection, PrefixedKey("_Pwd", nIndex), "");
    else if (!account.strPassword.IsEmpty())
        WriteString(lpszSection, PrefixedKey("_Pwd", nIndex), ProtectPasswordValue(account.strPassword));
}

int CUOConfigBase::GetDialEntry(LPCSTR lpszSection, CString& strEntry) {
    if (ReadUseSystemNetSettings()) {
        DWORD dwNoNet = 0;
        return ReadSystemAutodial(dwNoNet, strEntry) && BindDialLibrary() ? 1 : 0;
    }
    if (ReadInt(lpszSection, "UseDial", 0) == 0 || !BindDialLibrary())
        return 0;
    strEntry = ReadString(lpszSection, "DialEntry", "");
    return 1;
}

void CUOConfigBase::SetDialEntry(LPCSTR lpszSection, LPCSTR lpszEntry) {
    if (lpszEntry == nullptr || *lpszEntry == '\0') {
        WriteInt(lpszSection, "UseDial", 0);
        return;
    }
    WriteInt(lpszSection, "UseDial", 1);
    WriteString(lpszSection, "DialEntry", lpszEntry);
}

int CUOConfigBase::BindDialLibrary() {
    if (m_hDialLibrary == nullptr)
        m_hDialLibrary = LoadDialLibrary();
    return m_hDialLibrary != nullptr ? 1 : 0;
}

int CUOConfigBase::ReadSystemProxy(ProxySettings& settings, int nKind) {
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kInternetSettingsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    DWORD dwEnable = 0;
    int nFound = 0;
    if (QueryDword(hKey, "ProxyEnable", dwEnable) && dwEnable != 0) {
        if (nKind == -1)
            nFound = ReadSystemProxyOfKind(hKey, settings, 1) || ReadSystemProxyOfKind(hKey, settings, 0);
        else
            nFound = ReadSystemProxyOfKind(hKey, settings, nKind);
    }
    RegCloseKey(hKey);
    return nFound;
}

int CUOConfigBase::ReadSystemAutodial(DWORD& dwNoNetAutodial, CString& strProfile) {
    strProfile.Empty();
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kInternetSettingsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    DWORD dwEnable = 0;
    bool ok = QueryDword(hKey, "EnableAutodial", dwEnable) && dwEnable != 0 &&
              QueryDword(hKey, "NoNetAutodial", dwNoNetAutodial);
    RegCloseKey(hKey);
    if (!ok || RegOpenKeyEx(HKEY_CURRENT_USER, "RemoteAccess", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return 0;
    CString strValue;
    ok = QueryText(hKey, "InternetProfile", strValue);
    RegCloseKey(hKey);
    if (!ok)
        return 0;
    strProfile = strValue;
    return 1;
}

BOOL CUOConfigBase::ReadAutoReconnect() {
    return ReadSwitch("断线自动重连");
}
void CUOConfigBase::WriteAutoReconnect(BOOL bOn) {
    WriteSwitch("断线自动重连", bOn);
}
BOOL CUOConfigBase::ReadReconnectToBackup() {
    return ReadSwitch("重连使用备分站点");
}
void CUOConfigBase::WriteReconnectToBackup(BOOL bOn) {
    WriteSwitch("重连使用备分站点", bOn);
}
BOOL CUOConfigBase::ReadUseSystemNetSettings() {
    return ReadSwitch("使用IE网络设置");
}
void CUOConfigBase::WriteUseSystemNetSettings(BOOL bOn) {
    WriteSwitch("使用IE网络设置", bOn);
}
BOOL CUOConfigBase::ReadAutoSelectSite() {
    return ReadSwitch("自动选择站点");
}
void CUOConfigBase::WriteAutoSelectSite(BOOL bOn) {
    WriteSwitch("自动选择站点", bOn);
}

BOOL CUOConfigBase::SetAppProfileFile(LPCSTR lpszPath) {
    // The path handed over last, so that repeated calls with the same file leave the application
    // alone.
    static std::mutex lastPathLock;
    static CString strLastPath;
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr || lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    std::lock_guard<std::mutex> guard(lastPathLock);
    if (strLastPath == lpszPath)
        return FALSE;
    strLastPath = lpszPath;
    app->SetProfileFile(lpszPath);
    return TRUE;
}
