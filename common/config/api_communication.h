#pragma once
// The binding of the communication library "Recv": the main program does not link it but loads it
// by file name and calls its ten exports through CApiCommunication, one instance per connection.
// Without the library the program cannot work, so the binding ends the process.
#include "common/config/send_descriptor.h"
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"

struct ServerRecord;

// The exports as the library defines them (C linkage, these names).
typedef int (*ZovCommInitProc)(LPCSTR lpszSettingsPath, ServerRecord* pServer);
typedef int (*ZovConnectProc)(ServerRecord* pServer);
typedef int (*ZovIsConnectProc)(DWORD dwHandle);
typedef int (*ZovDisconnectProc)(DWORD dwHandle);
typedef int (*ZovSendDataProc)(DWORD dwHandle, SendDescriptor* pSend, int nLength);
typedef int (*ZovSendFileProc)(DWORD dwHandle, int nValue);
typedef int (*ZovGetLastErrorProc)(int nValue1, int nValue2);
typedef int (*ZovSetCommOptionsProc)(HWND hParent, ServerRecord* pServer, HWND hWnd, DWORD dwFlags,
                                     ServerRecord* pServer2);
typedef void (*ZovSetControlColorProc)(int nValue, void* pColourTable);
typedef int (*ZovGetConnectStatusProc)(DWORD dwHandle, int nValue);

class CApiCommunication : public CObject {
public:
    // Binds the library; when it cannot be loaded the process ends here.
    CApiCommunication();
    // Unloads the library once and clears the module handle; the addresses stay as they are.
    ~CApiCommunication() override;

    // Each calls the bound export with the same arguments; unbound, ZovGetConnectStatus gives -1
    // and the others 0 (ZovSetControlColor does nothing).
    virtual int ZovCommInit(LPCSTR lpszSettingsPath, ServerRecord* pServer);
    virtual int ZovConnect(ServerRecord* pServer);
    virtual int ZovIsConnect(DWORD dwHandle);
    virtual int ZovDisconnect(DWORD dwHandle);
    virtual int ZovSendData(DWORD dwHandle, SendDescriptor* pSend, int nLength);
    virtual int ZovSendFile(DWORD dwHandle, int nValue);
    virtual int ZovGetLastError(int nValue1, int nValue2);
    virtual int ZovSetCommOptions(HWND hParent, ServerRecord* pServer, HWND hWnd, DWORD dwFlags,
                                  ServerRecord* pServer2);
    virtual void ZovSetControlColor(int nValue, void* pColourTable);
    virtual int ZovGetConnectStatus(DWORD dwHandle, int nValue);
};

// The exports of a communication library that is already part of the process.
struct CommLibraryExports {
    ZovCommInitProc commInit;
    ZovConnectProc connect;
    ZovIsConnectProc isConnect;
    ZovDisconnectProc disconnect;
    ZovSendDataProc sendData;
    ZovSendFileProc sendFile;
    ZovGetLastErrorProc getLastError;
    ZovSetCommOptionsProc setCommOptions;
    ZovSetControlColorProc setControlColor;
    ZovGetConnectStatusProc getConnectStatus;
};
// The library installs its own exports for the channel managers it runs itself, so they reach the
// very library they run in (its thread managers and status window) instead of loading a second
// copy by name. While installed, a binding loads nothing; null goes back to loading by name.
void SetInProcessCommLibrary(const CommLibraryExports* pExports);

// The folder the library is loaded from (empty: the program folder) and its file name (empty:
// "Recv.dll"); each keeps at most 259 characters.
void SetCommLibraryFolder(LPCTSTR lpszFolder);
void SetCommLibraryName(LPCTSTR lpszName);
// The name the last binding chose.
CString GetCommLibraryName();
