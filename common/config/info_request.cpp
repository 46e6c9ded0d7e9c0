#include "common/config/info_request.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/config/channel_routing.h"
#include "common/config/info_index.h"
#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/stock/data_head.h"
#include "common/stock/fixed_text.h"
#include "platform/base/byte_fields.h"
#include "platform/base/file_functions.h"

namespace {

constexpr WORD kInfoTypeMask = 0x1F00;
constexpr WORD kInfoTypeRange = 0x500;
constexpr short kInfoCount = 50;
constexpr short kDownloadCount = 51;
constexpr short kVersionCount = 35;
constexpr size_t kHeadSize = sizeof(AskDataHead);
constexpr size_t kDownloadStateOffset = 20;
constexpr size_t kDownloadStateFlagOffset = 32;
constexpr size_t kVersionOffset = 24;
constexpr size_t kVersionKindOffset = 20;
constexpr size_t kVersionPathOffset = 36;
constexpr size_t kVersionPathWidth = 256;
constexpr BYTE kInformationChannel = 3;
constexpr BYTE kQuoteChannel = 1;
constexpr const char* kLiveCommentarySection = "实时解盘";

size_t recordLength(short count, size_t extra) {
    return static_cast<size_t>(count) * 8 + extra;
}

BYTE* newRecord(size_t length, WORD wType, BYTE cSerial, short count) {
    BYTE* record = new BYTE[length]();
    auto* head = reinterpret_cast<AskDataHead*>(record);
    head->type = wType;
    head->serial = cSerial;
    head->count = count;
    return record;
}

// A bounded copy into a zero-filled field: a text of the full width has no terminator.
void copyRequestText(BYTE* record, size_t offset, size_t width, const CString& text) {
    memcpy(record + offset, text.GetString(), std::min(width, static_cast<size_t>(text.GetLength())));
}

BYTE channelOfIniFile(LPCSTR lpszIniFile) {
    const CString file(lpszIniFile ? lpszIniFile : "");
    return file.CompareNoCase("secrettree.ini") == 0 || file.CompareNoCase("baseinfotree.ini") == 0
               ? kInformationChannel
               : kQuoteChannel;
}

CString requestFieldText(const BYTE* record, size_t offset, size_t width) {
    return FixedFieldText(reinterpret_cast<const char*>(record + offset), width);
}

} // namespace

BYTE* BuildInfoRequest(const CodeInfo* pCode, BYTE cSerial, WORD* pnLength, WORD wType,
                       LPCSTR lpszKeyPatternOrFile, DWORD dwRequesterKey, const InfoIndex* pItem,
                       LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszIniFile) {
    if (pnLength)
        *pnLength = 0;
    const bool content = wType == kInfoContentRequest || wType == kInfoContentRequest2;
    const bool index = wType == kInfoIndexRequest || wType == kInfoIndexRequest2;
    if ((wType & kInfoTypeMask) != kInfoTypeRange || !(content || index || wType == kInfoUserFileRequest))
        return nullptr;
    if ((content || wType == kInfoUserFileRequest) && !pItem)
        return nullptr;
    BYTE* record = newRecord(kInfoRecordSize, wType, cSerial, kInfoCount);
    auto* head = reinterpret_cast<AskDataHead*>(record);
    head->key = dwRequesterKey;
    head->SetChannel(channelOfIniFile(lpszIniFile));
    const CString descriptor = JoinFields(lpszKeyPatternOrFile, lpszSection, lpszKey, lpszIniFile);
    CString path;
    CString cacheFolder;
    if (content) {
        if (!ResolveInfoItemPath(pCode, pItem, lpszKeyPatternOrFile, &path, &cacheFolder, lpszSection,
                                 lpszKey, lpszIniFile, nullptr, nullptr)) {
            delete[] record;
            return nullptr;
        }
        if ((!lpszIniFile || !*lpszIniFile) &&
            CString(lpszSection ? lpszSection : "") == kLiveCommentarySection)
            SetRequestChannel(record, static_cast<int>(kInfoRecordSize), pItem->GetServerKind());
        copyRequestText(record, kInfoTitleOffset, kInfoTitleWidth,
                        FixedFieldText(pItem->szTitle, sizeof(pItem->szTitle)));
        WriteField<int32_t>(record, kInfoStartOffset, pItem->lOffset);
        // Wraps as the 32-bit field does, whatever the server sent.
        WriteField<uint32_t>(record, kInfoEndOffset,
                             static_cast<uint32_t>(pItem->lOffset) + static_cast<uint32_t>(pItem->lLength));
    } else if (index) {
        if (!ResolveInfoKeyPath(pCode, lpszKeyPatternOrFile, &path, &cacheFolder, lpszSection, lpszKey,
                                lpszIniFile, nullptr, nullptr)) {
            delete[] record;
            return nullptr;
        }
    } else {
        copyRequestText(record, kInfoTitleOffset, kInfoTitleWidth,
                        FixedFieldText(pItem->szTitle, sizeof(pItem->szTitle)));
        path = lpszKeyPatternOrFile ? lpszKeyPatternOrFile : "";
        GetUsrDefInfoPath();
    }
    if (pCode && wType != kInfoUserFileRequest)
        head->code = *pCode;
    if (wType != kInfoUserFileRequest)
        copyRequestText(record, kInfoDescriptorOffset, kInfoDescriptorWidth, descriptor);
    copyRequestText(record, kInfoPathOffset, kInfoPathWidth, path);
    if (pnLength)
        *pnLength = static_cast<WORD>(kInfoRecordSize);
    return record;
}

BYTE* BuildDownloadFileRequest(LPCSTR lpszFile, BYTE cSerial, WORD* pnLength, BOOL bSkipState, DWORD dwValue,
                               WORD wValue) {
    if (pnLength)
        *pnLength = 0;
    if (!lpszFile || !*lpszFile)
        return nullptr;
    char drive[MAX_PATH] = {}, dir[MAX_PATH] = {}, name[MAX_PATH] = {}, ext[MAX_PATH] = {};
    _splitpath(lpszFile, drive, dir, name, ext);
    const CString folder = CString(drive) + dir;
    const CString fileName = CString(name) + ext;
    const size_t length = recordLength(kDownloadCount, 28);
    BYTE* record = newRecord(length, kInfoDownloadRequest, cSerial, kDownloadCount);
    reinterpret_cast<AskDataHead*>(record)->option = wValue;
    copyRequestText(record, kInfoPathOffset, kInfoPathWidth, fileName);
    if (!bSkipState) {
        DownloadStateRecord state{};
        CUOTools::ReadDownloadState(&state, folder, fileName, "DownLoadCfg.cfg");
        memcpy(record + kDownloadStateOffset, state.bytes, sizeof(state.bytes));
        WriteField<int32_t>(record, kDownloadStateFlagOffset, 1);
    }
    if (dwValue != 0)
        WriteField<DWORD>(record, kDownloadStateOffset, dwValue);
    if (pnLength)
        *pnLength = static_cast<WORD>(length);
    return record;
}

BYTE* BuildVersionCheckRequest(LPCSTR lpszIniFile, BYTE cSerial, WORD* pnLength, WORD wKind, WORD wAskedType,
                               BOOL bSkipVersion) {
    if (pnLength)
        *pnLength = 0;
    if (!lpszIniFile || !*lpszIniFile)
        return nullptr;
    const size_t length = recordLength(kVersionCount, 28);
    BYTE* record = newRecord(length, kVersionCheckRequest, cSerial, kVersionCount);
    WriteField<WORD>(record, kVersionKindOffset, wKind);
    copyRequestText(record, kVersionPathOffset, kVersionPathWidth, lpszIniFile);
    if (!bSkipVersion && wAskedType == kVersionCheckRequest)
        WriteField<int32_t>(record, kVersionOffset,
                            ReadIniIntDefault("站点公共信息", "当前版本号", 0, lpszIniFile));
    if (pnLength)
        *pnLength = static_cast<WORD>(length);
    return record;
}

CString GetInfoRequestTitle(const BYTE* pBody) {
    if (!pBody)
        return CString();
    // The body starts after the head, so its fields lie the head's size earlier.
    const CString path = requestFieldText(pBody, kInfoPathOffset - kHeadSize, kInfoPathWidth);
    const size_t separator = platform::LastPathSeparator(path.str());
    const CString name = separator == std::string::npos ? path : path.Mid(static_cast<int>(separator) + 1);
    return requestFieldText(pBody, kInfoTitleOffset - kHeadSize, kInfoTitleWidth) + "-" + name;
}
