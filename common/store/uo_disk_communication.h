#pragma once
// The connection operations of the communication library for a connection whose server is the local
// data store: each connection is a store that answers from the local files and delivers its answers
// to the caller's window as a network connection would.
#include "common/config/server_record.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"

constexpr WORD kSendStoreRecord = 0x0C11;
constexpr WORD kSendRequestWithFlag = 0x0C12;
constexpr WORD kSendNothing = 0x0C13;

class CUODiskCommunication : public CObject {
public:
    // A new store for the record's notification window; its handle goes to the variable whose token
    // the record holds. 0 with "内存不足" when the store cannot be made.
    virtual int Connect(ServerRecord* record);
    virtual int IsConnect(DWORD handle);
    virtual int Disconnect(DWORD handle);
    // A send record: a store record is filed (the result is then 0), a request is answered.
    virtual int SendData(DWORD handle, const void* record, int length);
    // Not offered: null and "本版本不支持此功能".
    virtual void* SendFile(DWORD handle, int unused);
    // 0 without an error text; else 1, the text copied into the buffer when one is given.
    virtual int GetLastError(LPSTR buffer, int size);
    virtual int ReleaseConnection(DWORD handle);
};

// The process-wide instance.
CUODiskCommunication& GetUODiskCommunication();
