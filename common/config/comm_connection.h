#pragma once
// One library connection of a market channel: the server record handed to the communication
// library, the handle the library stores into it while connected, and the login data sent along.
#include "common/config/comm_notify_record.h"
#include "common/config/server_record.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CApiCommunication;
struct LoginServerEntry;

class CCommConnection {
public:
    // The record cleared (version 1), no login data, no handle; binds its own library object.
    CCommConnection();
    // Frees the login data and tells the library to disconnect the handle (also a null one).
    ~CCommConnection();
    CCommConnection(const CCommConnection&) = delete;
    CCommConnection& operator=(const CCommConnection&) = delete;

    int Init(LPCSTR lpszSettingsPath);
    // Puts held login data into the record, then connects through the library.
    int Connect();
    BOOL IsConnected() const { return m_dwHandle != 0; }
    int QueryConnected();
    // The library's result; the handle is null afterwards.
    int Disconnect();
    // A null pointer with length -1 is a probe of the connection.
    int SendData(const void* pData, int nLength);
    int GetConnectStatus(int nValue);
    int DropLibraryConnection(int nValue);
    int GetLastError(int nValue1, int nValue2);
    // A null window means the record's notification window.
    int SetCommOptions(DWORD dwFlags, HWND hWnd, HWND hParent);
    void SetControlColor(int nValue, void* pColourTable);
    // Replaces the held copy (none for a length of 0 or below) and the value.
    void SetLoginData(const BYTE* pData, int nLength, DWORD dwValue);
    BOOL IsForRecord(const CommNotifyRecord* pRecord) const {
        return pRecord && pRecord->dwHandle == m_dwHandle;
    }
    BOOL HandleEquals(DWORD dwHandle) const { return dwHandle == m_dwHandle; }
    BOOL HasFlags(WORD wFlags) const { return m_record.wFlags == wFlags; }

    // Points the record at this connection: window, flags 8, the handle's address, save marker 0,
    // port 0, server kind and extra value.
    void PrepareRecord(HWND hWnd, int nServerKind, DWORD dwExtra);
    // Account, address and port of a login server entry; site byte 783 is set.
    void ApplyLoginEntry(const LoginServerEntry& entry, BOOL bOnlyNonEmpty);
    // ORs the flags into the record's flags and stores them at offset 502.
    void AddExtraFlags(DWORD dwFlags);

    ServerRecord& Record() { return m_record; }
    DWORD GetHandle() const { return m_dwHandle; }
    void SetHandle(DWORD dwHandle) { m_dwHandle = dwHandle; }
    DWORD GetConnectionCounter() const;
    // What the last failed login said; empty once a failure came without a text.
    const CString& GetLastErrorText() const { return m_lastErrorText; }
    void SetLastErrorText(const CString& text) { m_lastErrorText = text; }
    void SetLoginEntryValue(DWORD dwValue);

private:
    void SetRecordDword(size_t nOffset, DWORD dwValue);
    DWORD GetRecordDword(size_t nOffset) const;
    void FreeLoginData();

    DWORD m_dwHandle = 0;
    CApiCommunication* m_pApi = nullptr;
    ServerRecord m_record;
    WORD m_wLoginLength = 0;
    BYTE* m_pLoginData = nullptr;
    DWORD m_dwLoginValue = 0;
    DWORD m_dwHandleToken = 0;
    DWORD m_dwLoginToken = 0;
    CString m_lastErrorText;
};
