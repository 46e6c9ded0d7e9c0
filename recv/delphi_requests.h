#pragma once
// Requests of hosts that work only with plain fixed-layout records: a connect from a compact
// descriptor, raw bytes on a session, and quote requests for a list of codes.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <vector>

class CUOCommunication;

// In memory only, with a native data pointer like the send descriptor.
struct DelphiRequest {
    DWORD dwType;
    const void* pData;
    DWORD dwLength; // bytes for raw sends, the number of codes for code requests
    DWORD dwHandle;
};

constexpr DWORD kDelphiConnectType = 0x100000;
constexpr WORD kDelphiSendRaw = 0x0101;
constexpr WORD kDelphiCodeRequest = 0x0201;
constexpr WORD kDelphiCodeRequestPlain = 0x0A03;

#pragma pack(push, 1)
struct CompactConnectDescriptor {
    char szAddress[17];
    DWORD dwPort; // the low 16 bits count
    char szUser[64];
    char szPassword[64];
    DWORD dwNotifyWindow;
    DWORD dwHandle; // the library writes the new session handle here
    WORD wOptions;
    DWORD dwServerKind;
};
#pragma pack(pop)
static_assert(sizeof(CompactConnectDescriptor) == 163);

// The batch container of one code request: the record of the request type with every code and,
// for 0x0201 only, a 0x0A01 record of the distinct codes.
std::vector<BYTE> BuildCodeRequestBatch(WORD type, const CodeInfo* codes, int count);

// Dispatch of the request on the manager: 0 for a null request or data, -1 for an unknown type.
int DelphiConnect(CUOCommunication* manager, const DelphiRequest* request);
