#include "recv/delphi_requests.h"

#include "common/config/program_logs.h"
#include "platform/base/cstring.h"
#include "platform/base/pointer_token.h"
#include "recv/connect_record.h"
#include "recv/uo_communication.h"

#include <strings.h>

#include <cstring>

namespace {

constexpr WORD kBatchType = 0x8FFE;
constexpr WORD kDistinctCodesType = 0x0A01;
constexpr size_t kRecordCountOffset = 16;
constexpr size_t kRecordCodesOffset = 20;
constexpr size_t kBatchSizesOffset = 18;

void putWord(std::vector<BYTE>& bytes, size_t offset, WORD value) {
    bytes[offset] = static_cast<BYTE>(value & 0xFF);
    bytes[offset + 1] = static_cast<BYTE>(value >> 8);
}

// Header, codes, and eight zero bytes after the last code.
std::vector<BYTE> requestRecord(WORD type, const std::vector<CodeInfo>& codes) {
    std::vector<BYTE> record(kRecordCodesOffset + sizeof(CodeInfo) * (codes.size() + 1), 0);
    putWord(record, 0, type);
    putWord(record, kRecordCountOffset, static_cast<WORD>(codes.size()));
    if (!codes.empty())
        memcpy(&record[kRecordCodesOffset], codes.data(), sizeof(CodeInfo) * codes.size());
    return record;
}

std::string codeText(const CodeInfo& code) {
    return std::string(code.code, strnlen(code.code, sizeof(code.code)));
}

bool sameCode(const CodeInfo& a, const CodeInfo& b) {
    return a.market == b.market && strcasecmp(codeText(a).c_str(), codeText(b).c_str()) == 0;
}

int connectFromDescriptor(CUOCommunication* manager, const DelphiRequest& request) {
    auto* descriptor = static_cast<CompactConnectDescriptor*>(const_cast<void*>(request.pData));
    ConnectRecord record;
    ClearServerRecord(record);
    strncpy(record.szAddress, FieldText(descriptor->szAddress, sizeof(descriptor->szAddress)).c_str(),
            sizeof(record.szAddress) - 1);
    record.wPort = static_cast<WORD>(descriptor->dwPort & 0xFFFF);
    memcpy(record.szUser, descriptor->szUser, sizeof(record.szUser));
    memcpy(record.szPassword, descriptor->szPassword, sizeof(record.szPassword));
    record.dwNotifyWindow = descriptor->dwNotifyWindow;
    record.wFlags = descriptor->wOptions;
    record.dwServerKind = descriptor->dwServerKind;
    const DWORD handleToken = platform::PointerToken(&descriptor->dwHandle);
    record.dwHandleAddress = handleToken;
    // No export shows a message: the connection's parameters go to the run log, never the password.
    CString text;
    text.Format("%s,%s,%s,%i,%i,%i,%i", FieldText(descriptor->szUser, sizeof(descriptor->szUser)).c_str(), "",
                FieldText(descriptor->szAddress, sizeof(descriptor->szAddress)).c_str(),
                static_cast<int>(descriptor->dwNotifyWindow),
                static_cast<int>(static_cast<SHORT>(descriptor->wOptions)),
                static_cast<int>(descriptor->dwServerKind), static_cast<int>(descriptor->dwPort));
    WriteRunLog(text);
    const int result = manager->ConnectSession(&record);
    platform::ReleasePointerToken(handleToken);
    return result;
}

int sendCodeRequest(CUOCommunication* manager, const DelphiRequest& request, WORD type) {
    const int count = static_cast<int>(request.dwLength);
    if (count <= 0 || static_cast<int>(request.dwHandle) <= 0)
        return -1;
    const std::vector<BYTE> batch =
        BuildCodeRequestBatch(type, static_cast<const CodeInfo*>(request.pData), count);
    if (batch.empty())
        return -2;
    return manager->SendData(request.dwHandle, batch.data(), static_cast<int>(batch.size()));
}

} // namespace

std::vector<BYTE> BuildCodeRequestBatch(WORD type, const CodeInfo* codes, int count) {
    if (!codes || count <= 0)
        return {};
    const std::vector<CodeInfo> all(codes, codes + count);
    std::vector<std::vector<BYTE>> records{requestRecord(type, all)};
    if (type == kDelphiCodeRequest) {
        std::vector<CodeInfo> distinct;
        for (const CodeInfo& code : all) {
            bool seen = false;
            for (const CodeInfo& kept : distinct)
                seen = seen || sameCode(kept, code);
            if (!seen)
                distinct.push_back(code);
        }
        records.push_back(requestRecord(kDistinctCodesType, distinct));
    }
    size_t total = kBatchSizesOffset + 2 * records.size();
    for (const auto& record : records)
        total += record.size();
    std::vector<BYTE> batch(total, 0);
    putWord(batch, 0, kBatchType);
    putWord(batch, kRecordCountOffset, static_cast<WORD>(records.size()));
    size_t offset = kBatchSizesOffset + 2 * records.size();
    for (size_t i = 0; i < records.size(); ++i) {
        putWord(batch, kBatchSizesOffset + 2 * i, static_cast<WORD>(records[i].size()));
        memcpy(&batch[offset], records[i].data(), records[i].size());
        offset += records[i].size();
    }
    return batch;
}

int DelphiConnect(CUOCommunication* manager, const DelphiRequest* request) {
    if (!request || !request->pData)
        return 0;
    if (request->dwType == kDelphiConnectType)
        return connectFromDescriptor(manager, *request);
    const WORD type = static_cast<WORD>(request->dwType & 0xFFFF);
    if (type == kDelphiSendRaw)
        return static_cast<int>(request->dwLength) <= 0
                   ? 0
                   : manager->SendData(request->dwHandle, request->pData,
                                       static_cast<int>(request->dwLength));
    if (type == kDelphiCodeRequest || type == kDelphiCodeRequestPlain)
        return sendCodeRequest(manager, *request, type);
    return -1;
}
