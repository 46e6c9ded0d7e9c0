#include "common/config/comm_connection.h"

#include "common/config/api_communication.h"
#include "common/config/login_server_entry.h"
#include "common/config/send_descriptor.h"
#include "common/config/site_record.h"
#include "platform/base/pointer_token.h"

#include <cstring>

namespace {

// Fields of the record that only the library and this class use.
constexpr size_t kConnectionCounterOffset = 486;
constexpr size_t kLoginLengthOffset = 490;
constexpr size_t kLoginAddressOffset = 492;
constexpr size_t kExtraValueOffset = 496;
constexpr size_t kLoginEntryValueOffset = 498;
constexpr size_t kExtraFlagsOffset = 502;
constexpr WORD kConnectionFlags = 8;

template <size_t N> void CopyText(char (&dest)[N], const char* source) {
    strncpy(dest, source, N);
}

} // namespace

CCommConnection::CCommConnection() {
    ClearServerRecord(m_record);
    m_pApi = new CApiCommunication;
}

CCommConnection::~CCommConnection() {
    FreeLoginData();
    if (m_pApi)
        m_pApi->ZovDisconnect(m_dwHandle);
    delete m_pApi;
    if (m_dwHandleToken)
        platform::ReleasePointerToken(m_dwHandleToken);
}

int CCommConnection::Init(LPCSTR lpszSettingsPath) {
    return m_pApi ? m_pApi->ZovCommInit(lpszSettingsPath, &m_record) : 0;
}

int CCommConnection::Connect() {
    if (!m_pApi)
        return 0;
    if (m_wLoginLength > 0) {
        memcpy(reinterpret_cast<BYTE*>(&m_record) + kLoginLengthOffset, &m_wLoginLength,
               sizeof(m_wLoginLength));
        SetRecordDword(kLoginAddressOffset, m_dwLoginToken);
    }
    return m_pApi->ZovConnect(&m_record);
}

int CCommConnection::QueryConnected() {
    return m_pApi ? m_pApi->ZovIsConnect(m_dwHandle) : 0;
}

int CCommConnection::Disconnect() {
    if (!m_pApi)
        return 0;
    int nResult = m_pApi->ZovDisconnect(m_dwHandle);
    m_dwHandle = 0;
    return nResult;
}

int CCommConnection::SendData(const void* pData, int nLength) {
    if (!m_pApi || !m_dwHandle)
        return 0;
    SendDescriptor send;
    InitSendRecord(send);
    send.pData = pData;
    send.dwLength = static_cast<DWORD>(nLength);
    return m_pApi->ZovSendData(m_dwHandle, &send, 0);
}

int CCommConnection::GetConnectStatus(int nValue) {
    return m_pApi ? m_pApi->ZovGetConnectStatus(m_dwHandle, nValue) : -1;
}

int CCommConnection::DropLibraryConnection(int nValue) {
    return m_pApi ? m_pApi->ZovSendFile(m_dwHandle, nValue) : 0;
}

int CCommConnection::GetLastError(int nValue1, int nValue2) {
    return m_pApi ? m_pApi->ZovGetLastError(nValue1, nValue2) : 0;
}

int CCommConnection::SetCommOptions(DWORD dwFlags, HWND hWnd, HWND hParent) {
    if (!m_pApi)
        return 0;
    if (!hWnd)
        hWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(m_record.dwNotifyWindow));
    return m_pApi->ZovSetCommOptions(hParent, &m_record, hWnd, dwFlags, &m_record);
}

void CCommConnection::SetControlColor(int nValue, void* pColourTable) {
    if (m_pApi)
        m_pApi->ZovSetControlColor(nValue, pColourTable);
}

void CCommConnection::SetLoginData(const BYTE* pData, int nLength, DWORD dwValue) {
    FreeLoginData();
    if (pData && nLength > 0) {
        m_wLoginLength = static_cast<WORD>(nLength);
        m_pLoginData = new BYTE[m_wLoginLength];
        memcpy(m_pLoginData, pData, m_wLoginLength);
        m_dwLoginToken = platform::PointerToken(m_pLoginData);
    }
    m_dwLoginValue = dwValue;
}

void CCommConnection::PrepareRecord(HWND hWnd, int nServerKind, DWORD dwExtra) {
    if (!m_dwHandleToken)
        m_dwHandleToken = platform::PointerToken(&m_dwHandle);
    m_record.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(hWnd));
    m_record.wFlags = kConnectionFlags;
    m_record.dwHandleAddress = m_dwHandleToken;
    m_record.wSaveMarker = 0;
    m_record.wPort = 0;
    m_record.dwServerKind = static_cast<DWORD>(nServerKind);
    SetRecordDword(kExtraValueOffset, dwExtra);
}

void CCommConnection::ApplyLoginEntry(const LoginServerEntry& entry, BOOL bOnlyNonEmpty) {
    if (!bOnlyNonEmpty || entry.szUser[0])
        CopyText(m_record.szUser, entry.szUser);
    if (!bOnlyNonEmpty || entry.szPassword[0])
        CopyText(m_record.szPassword, entry.szPassword);
    if (!bOnlyNonEmpty || entry.szAddress[0])
        CopyText(m_record.szAddress, entry.szAddress);
    if (!bOnlyNonEmpty || entry.nPort != 0)
        m_record.wPort = static_cast<WORD>(entry.nPort);
    GetSharedSiteRecord().bFromLoginServerList = 1;
}

void CCommConnection::AddExtraFlags(DWORD dwFlags) {
    m_record.wFlags = static_cast<WORD>(m_record.wFlags | dwFlags);
    SetRecordDword(kExtraFlagsOffset, dwFlags);
}

DWORD CCommConnection::GetConnectionCounter() const {
    return GetRecordDword(kConnectionCounterOffset);
}

void CCommConnection::SetLoginEntryValue(DWORD dwValue) {
    SetRecordDword(kLoginEntryValueOffset, dwValue);
}

void CCommConnection::SetRecordDword(size_t nOffset, DWORD dwValue) {
    memcpy(reinterpret_cast<BYTE*>(&m_record) + nOffset, &dwValue, sizeof(dwValue));
}

DWORD CCommConnection::GetRecordDword(size_t nOffset) const {
    DWORD dwValue;
    memcpy(&dwValue, reinterpret_cast<const BYTE*>(&m_record) + nOffset, sizeof(dwValue));
    return dwValue;
}

// The record must never name a block that is gone, so its login fields go with the data.
void CCommConnection::FreeLoginData() {
    if (m_dwLoginToken) {
        platform::ReleasePointerToken(m_dwLoginToken);
        memset(reinterpret_cast<BYTE*>(&m_record) + kLoginLengthOffset, 0, sizeof(WORD) + sizeof(DWORD));
    }
    m_dwLoginToken = 0;
    delete[] m_pLoginData;
    m_pLoginData = nullptr;
    m_wLoginLength = 0;
}
