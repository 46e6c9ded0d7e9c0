#include "lmr/tables/comm_fan_out.h"

#include <cstring>
#include <optional>

#include "common/config/comm_notify_record.h"
#include "common/config/file_name_check.h"
#include "common/config/packet_body_codec.h"
#include "common/messages/registered_messages.h"
#include "platform/base/exception.h"
#include "platform/window/message_api.h"
#include "platform/window/mirror_file.h"
#include "platform/window/window_api.h"

namespace {

constexpr WORD kFirstReceiverOnlyPacket = 257;

bool IsConnectionEvent(DWORD kind) {
    return kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 256;
}

bool TakesNotices(HWND window, HWND mainWindow) {
    return window && window != mainWindow && IsWindow(window) && IsWindowEnabled(window);
}

DWORD PacketDword(const BYTE* packet, size_t offset) {
    DWORD value;
    std::memcpy(&value, packet + offset, sizeof value);
    return value;
}

} // namespace

LRESULT CommNoticeFanOut::Notify(const std::vector<HWND>& subscribers, HWND mainWindow, WPARAM connection,
                                 const CommNotifyRecord* record) {
    if (!record || (subscribers.empty() && record->dwType != kCommNotifyData))
        return 0;
    if (IsConnectionEvent(record->dwType)) {
        for (HWND window : subscribers) {
            if (TakesNotices(window, mainWindow)) {
                SendMessage(window, messages::CommDataMessage(), connection,
                            reinterpret_cast<LPARAM>(record));
                break;
            }
        }
        return 0;
    }
    if (record->dwType == kCommNotifyIdle)
        return RunIdleWork();
    if (record->dwType != kCommNotifyData)
        return 0;

    const auto* data = static_cast<const BYTE*>(record->pData);
    size_t length = data ? record->dwDataLength : 0;
    std::optional<std::vector<BYTE>> expanded;
    CommNotifyRecord expandedRecord;
    if (record->dwDataKind == kCommDataWholePacket && IsCompressedPacketBody(data, length)) {
        expanded = ExpandPacketBody(data, length);
        if (!expanded)
            return 0;
        data = expanded->data();
        length = expanded->size();
        expandedRecord = *record;
        expandedRecord.pData = data;
        expandedRecord.dwDataLength = static_cast<DWORD>(length);
        record = &expandedRecord;
    }
    WORD firstWord = 0;
    if (length >= sizeof firstWord)
        std::memcpy(&firstWord, data, sizeof firstWord);
    if (firstWord == kArrivedFilePacket) {
        if (const auto file = ReadArrivedFilePacket(data, length))
            StoreArrivedFile(*file);
        return 0;
    }
    for (HWND window : subscribers) {
        if (!TakesNotices(window, mainWindow))
            continue;
        SendMessage(window, messages::CommDataMessage(), connection, reinterpret_cast<LPARAM>(record));
        if (firstWord == kFirstReceiverOnlyPacket)
            break;
    }
    return 0;
}

std::optional<ArrivedFile> ReadArrivedFilePacket(const BYTE* packet, size_t length) {
    if (!packet || length < kArrivedFileDataOffset)
        return std::nullopt;
    ArrivedFile file;
    file.length = PacketDword(packet, kArrivedFileLengthOffset);
    if (file.length == 0 || file.length > length - kArrivedFileDataOffset)
        return std::nullopt;
    const auto* nameField = reinterpret_cast<const char*>(packet + kArrivedFileNameOffset);
    file.name = CString(nameField, static_cast<int>(strnlen(nameField, kArrivedFileNameWidth)));
    // The server names the file; only a bare name inside the folder is written.
    if (!IsSafeFileName(file.name))
        return std::nullopt;
    file.value = PacketDword(packet, kArrivedFileValueOffset);
    file.data = packet + kArrivedFileDataOffset;
    return file;
}

void CommNoticeFanOut::StoreArrivedFile(const ArrivedFile& arrived) {
    m_host.RememberArrivedFile(arrived.name, arrived.value);
    CMirrorFile file;
    if (!file.Open(m_host.ArrivedFileFolder() + arrived.name,
                   CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return;
    try {
        file.Write(arrived.data, arrived.length);
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
    }
}

LRESULT CommNoticeFanOut::RunIdleWork() {
    MSG msg;
    while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!m_host.RunIdle(m_idleCount++))
            break;
    }
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return 0;
    m_idleCount = 0;
    // The quit request belongs to the program's own loop: it is put back for that loop to end on.
    if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return 1;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return 1;
}
