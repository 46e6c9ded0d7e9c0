#include "lmr/frame/received_data.h"

#include "lmr/frame/local_data_connection.h"
#include "lmr/settings/public_data.h"

#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/store/program_settings_files.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/native_path.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/wnd.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

namespace {
// Deflate gives at most about 1032 bytes for each compressed byte.
constexpr unsigned long long kMaxInflateRatio = 1032;
constexpr unsigned long long kInflateSlack = 64;
constexpr WORD kShanghai = 0x1100;
constexpr WORD kShenzhen = 0x1200;
constexpr int kAnswerCountOffset = 16;
constexpr int kNameTableEntries = 20;
constexpr int kNameTableEntrySize = 36;

std::vector<CWnd*>& DataWindows() {
    static std::vector<CWnd*> windows;
    return windows;
}

// A fault in peer data inside a notification: one message box at a time, the others to the run log,
// so a stream of bad answers never stacks boxes inside one another.
void ReportUnpackFault(LPCSTR text) {
    static bool showing = false;
    if (showing) {
        WriteRunLog(text);
        return;
    }
    showing = true;
    AfxMessageBox(text, MB_OK);
    showing = false;
}

bool IsKeptWhateverTheSetting(WORD type) {
    switch (type) {
    case 0x0A0F:
    case 0x0A10:
    case 0x040C:
    case 0x040F:
    case 0x1400:
    case 0x1401:
        return true;
    default:
        return false;
    }
}

CString TrimmedText(const char* bytes, size_t size) {
    CString text(std::string(bytes, strnlen(bytes, size)).c_str());
    text.Trim();
    return text;
}
} // namespace

UnpackedAnswer::~UnpackedAnswer() {
    if (m_record == nullptr)
        return;
    m_record->pData = m_savedData;
    m_record->dwDataLength = m_savedLength;
    m_record->dwSecondLength = m_savedSecondLength;
}

void UnpackedAnswer::Take(CommNotifyRecord* record, std::vector<BYTE>&& bytes) {
    m_record = record;
    m_savedData = record->pData;
    m_savedLength = record->dwDataLength;
    m_savedSecondLength = record->dwSecondLength;
    m_bytes = std::move(bytes);
    record->pData = m_bytes.data();
    record->dwDataLength = record->dwSecondLength = static_cast<DWORD>(m_bytes.size());
}

const BYTE* UnpackCompressedPacket(const BYTE* answer, CommNotifyRecord* record, UnpackedAnswer* unpacked,
                                   BOOL* isUnpacked) {
    if (isUnpacked != nullptr)
        *isUnpacked = FALSE;
    if (answer == nullptr)
        return answer;
    // The record says how many bytes the answer has; without it none can be read.
    if (record == nullptr) {
        ReportUnpackFault("数据解开1！");
        return nullptr;
    }
    const BoundedBytes packet(answer, record->dwDataLength);
    if (packet.Field<WORD>(0) != kCompressedAnswerType)
        return answer;
    if (record->dwDataLength < kCompressedHeadSize + 1) {
        ReportUnpackFault("数据解开2！");
        return nullptr;
    }
    const auto compressed = packet.Field<LONG>(4);
    const auto size = packet.Field<LONG>(8);
    if (size <= 0 || compressed <= 0 ||
        static_cast<unsigned long long>(record->dwDataLength) !=
            static_cast<unsigned long long>(compressed) + 13)
        return nullptr;
    if (static_cast<DWORD>(size) > kMaxUnpackedAnswer ||
        static_cast<unsigned long long>(size) > compressed * kMaxInflateRatio + kInflateSlack)
        return nullptr;
    try {
        std::vector<BYTE> bytes(static_cast<size_t>(size));
        uLongf produced = static_cast<uLongf>(size);
        if (uncompress(bytes.data(), &produced, answer + kCompressedHeadSize,
                       static_cast<uLong>(compressed)) != Z_OK ||
            produced != static_cast<uLongf>(size))
            return nullptr;
        unpacked->Take(record, std::move(bytes));
    } catch (const std::bad_alloc&) {
        ReportUnpackFault("数据解开4！");
        return nullptr;
    }
    if (isUnpacked != nullptr)
        *isUnpacked = TRUE;
    return static_cast<const BYTE*>(record->pData);
}

BOOL IsAlwaysStoredAnswer(const BYTE* answer, int length) {
    const std::optional<WORD> type =
        BoundedBytes(answer, static_cast<size_t>(std::max(length, 0))).Read<WORD>(0);
    if (!type)
        return FALSE;
    return (*type >= 0x0501 && *type <= 0x0505) || *type == 0x0A08;
}

DWORD GetCommonTradeDate() {
    const CUOBourseInfo* shanghai = GetBourseInfo(kShanghai);
    const CUOBourseInfo* shenzhen = GetBourseInfo(kShenzhen);
    if (shanghai == nullptr || shenzhen == nullptr || shanghai->tradeDate != shenzhen->tradeDate)
        return 0;
    return static_cast<DWORD>(shanghai->tradeDate);
}

BOOL IsAnswerKeptLocally(const BYTE* answer, int length) {
    const std::optional<WORD> type =
        BoundedBytes(answer, static_cast<size_t>(std::max(length, 0))).Read<WORD>(0);
    if (!type)
        return FALSE;
    if (IsKeptWhateverTheSetting(*type) || IsAlwaysStoredAnswer(answer, length))
        return TRUE;
    const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(kReadLocalDataSetting);
    return option == nullptr || option->m_value.Left(1) == "1";
}

int StoreAnswerLocally(const BYTE* answer, int length, HWND fallbackWindow) {
    if (answer == nullptr || length < 2 || !IsAnswerKeptLocally(answer, length))
        return 0;
    return FileAnswerInLocalStore(answer, length, GetCommonTradeDate(), fallbackWindow);
}

void RegisterDataWindow(CWnd* window) {
    if (window != nullptr)
        DataWindows().push_back(window);
}

void UnregisterDataWindow(CWnd* window) {
    auto& windows = DataWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

void BroadcastToDataWindows(WPARAM wParam, const CommNotifyRecord* record) {
    // A copy: a window may leave the list while it handles the notification.
    const std::vector<CWnd*> windows = DataWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->m_hWnd != nullptr && ::IsWindow((*it)->m_hWnd))
            ::SendMessage((*it)->m_hWnd, messages::CommDataMessage(), wParam,
                          reinterpret_cast<LPARAM>(record));
}

BOOL FindCodeInNameTable(LPCSTR code, NameTableIndex* out, const BYTE* answer, int length) {
    if (code == nullptr || out == nullptr || answer == nullptr || length < kNameTableEntries)
        return FALSE;
    const BoundedBytes table(answer, static_cast<size_t>(length));
    const int count = table.Field<WORD>(kAnswerCountOffset);
    // Only the entries that came are read.
    const int entries = std::min(count, (length - kNameTableEntries) / kNameTableEntrySize);
    CString wanted(code);
    wanted.Trim();
    for (int i = 0; i < entries; ++i) {
        const BoundedBytes entry =
            table.Part(kNameTableEntries + static_cast<size_t>(i) * kNameTableEntrySize, kNameTableEntrySize);
        if (TrimmedText(reinterpret_cast<const char*>(entry.Data() + 2), 6) != wanted)
            continue;
        out->first = entry.Field<DWORD>(8);
        out->second = entry.Field<DWORD>(12);
        out->third = entry.Field<DWORD>(16);
        for (int w = 0; w < 6; ++w)
            out->words[w] = entry.Field<WORD>(24 + 2 * static_cast<size_t>(w));
        return TRUE;
    }
    return FALSE;
}

CString WriteAnswerToFile(const BYTE* bytes, int length, LPCSTR wantedName) {
    if (bytes == nullptr || length <= 0)
        return CString();
    CString name = wantedName != nullptr && *wantedName != '\0' ? CString(wantedName) : CString("temp.txt");
    // The name comes from a peer: one plain file name, never a way out of the settings folder nor
    // one of the program's own settings files.
    if (name.FindOneOf("\\/:") >= 0 || name == "." || name == ".." || IsProgramSettingsFile(name))
        return CString();
    const CString path = GetUserPath(kUserPathSettings, 0) + name;
    std::ofstream file(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary | std::ios::trunc);
    if (!file.write(reinterpret_cast<const char*>(bytes), length))
        return CString();
    return path;
}
