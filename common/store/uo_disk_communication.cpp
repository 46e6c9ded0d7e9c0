#include "common/store/uo_disk_communication.h"

#include "common/messages/registered_messages.h"
#include "common/store/store_answer.h"
#include "common/store/uo_disk.h"
#include "platform/base/cstring.h"
#include "platform/base/pointer_token.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr const char* kBadHandleText = "非法的通讯句柄";

std::vector<std::unique_ptr<CUODisk>>& DiskConnections() {
    static std::vector<std::unique_ptr<CUODisk>> connections;
    return connections;
}

CString& DiskConnectionError() {
    static CString text;
    return text;
}

CUODisk* FindDiskConnection(DWORD handle) {
    for (const auto& store : DiskConnections()) {
        if (handle != 0 && store->GetToken() == handle)
            return store.get();
    }
    return nullptr;
}

} // namespace

int CUODiskCommunication::Connect(ServerRecord* record) {
    DiskConnectionError().Empty();
    if (!record)
        return 0;
    auto* handleOut = static_cast<DWORD*>(platform::PointerFromToken(record->dwHandleAddress));
    if (handleOut)
        *handleOut = 0;
    std::unique_ptr<CUODisk> store;
    try {
        store =
            std::make_unique<CUODisk>(reinterpret_cast<HWND>(static_cast<uintptr_t>(record->dwNotifyWindow)),
                                      messages::CommDataMessage());
    } catch (const std::bad_alloc&) {
        DiskConnectionError() = "内存不足";
        return 0;
    }
    if (handleOut)
        *handleOut = store->GetToken();
    DiskConnections().push_back(std::move(store));
    return 1;
}

int CUODiskCommunication::IsConnect(DWORD handle) {
    DiskConnectionError().Empty();
    if (FindDiskConnection(handle))
        return 1;
    DiskConnectionError() = kBadHandleText;
    return 0;
}

int CUODiskCommunication::Disconnect(DWORD handle) {
    if (!FindDiskConnection(handle)) {
        DiskConnectionError() = kBadHandleText;
        return 0;
    }
    DiskConnectionError().Empty();
    ReleaseConnection(handle);
    return 1;
}

int CUODiskCommunication::SendData(DWORD handle, const void* record, int) {
    DiskConnectionError().Empty();
    CUODisk* store = FindDiskConnection(handle);
    if (!store) {
        DiskConnectionError() = kBadHandleText;
        return 0;
    }
    int result = 0;
    if (record) {
        const auto* bytes = static_cast<const BYTE*>(record);
        const StoreSendRecord sent = ReadStoreSendRecord(bytes);
        const auto* data = static_cast<const BYTE*>(platform::PointerFromToken(sent.token));
        if (sent.kind == kSendStoreRecord)
            CDataManagerBase::StoreAnswerRecord(bytes, kStoreRecordSize);
        else if (sent.kind == kSendRequestWithFlag)
            result = data ? store->AnswerRequest(data, sent.length, sent.flag) : 0;
        else if (sent.kind != kSendNothing)
            result = data ? store->AnswerRequest(data, sent.length, 1) : 0;
    }
    if (result == 0)
        DiskConnectionError() = "一般性错误";
    return result;
}

void* CUODiskCommunication::SendFile(DWORD, int) {
    DiskConnectionError() = "本版本不支持此功能";
    return nullptr;
}

int CUODiskCommunication::GetLastError(LPSTR buffer, int size) {
    const CString& text = DiskConnectionError();
    if (text.IsEmpty())
        return 0;
    if (!buffer || size <= 0)
        return 1;
    const int n = std::min(size - 1, text.GetLength());
    std::memcpy(buffer, static_cast<LPCSTR>(text), static_cast<size_t>(n));
    buffer[n] = '\0';
    return 1;
}

int CUODiskCommunication::ReleaseConnection(DWORD handle) {
    auto& connections = DiskConnections();
    const auto found =
        std::find_if(connections.begin(), connections.end(), [&](const std::unique_ptr<CUODisk>& store) {
            return handle != 0 && store->GetToken() == handle;
        });
    if (found == connections.end())
        return 0;
    connections.erase(found);
    return 1;
}

CUODiskCommunication& GetUODiskCommunication() {
    static CUODiskCommunication communication;
    return communication;
}
