#pragma once
// The market channels of one owner: one connection per channel, created from the market switches,
// found by market, kind, handle or request, connected and switched on request, shown as status text
// and a connection menu; every notification of the communication library is routed through it to
// the owner's CCommDataNotify.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <utility>
#include <vector>

class CCommConnection;
class CCommDataNotify;
class CMenu;
class CommThreadData;
struct CodeInfo;
struct LoginServerEntry;

// Notification codes that carry a CCommConnection instead of a notification record.
constexpr int kCommNotifyConnect = 1024;
constexpr int kCommNotifyIsConnected = 1025;
constexpr int kCommNotifyDisconnect = 1026;

// Identifiers of the connection menu.
constexpr UINT kConnectionMenuServerBase = 4096;
constexpr UINT kConnectionMenuDisconnectAll = 100;
constexpr UINT kConnectionMenuSettings = 110;
constexpr UINT kConnectionMenuReconnectAll = 200;

class CCommDataManager {
public:
    CCommDataManager();
    // Deletes the objects of the pending list; owners remove their channels first.
    virtual ~CCommDataManager();
    CCommDataManager(const CCommDataManager&) = delete;
    CCommDataManager& operator=(const CCommDataManager&) = delete;

    virtual int OnCommNotify(CCommDataNotify* pNotify, int nCode, void* pData);

    int AddChannels(HWND hWnd, int nUnused, int nQuotes, int nInfo, int nFutures, int nForex, int nHongKong,
                    int nOuterFutures, BOOL bWorker, const LoginServerEntry* pEntry, DWORD dwExtra);
    int CreateChannel(int nChannel, HWND hWnd, int nServerKind, int nPrerequisite,
                      const LoginServerEntry* pEntry, DWORD dwExtra);
    CCommConnection* GetConnection(int nChannel, CommThreadData** ppChannel = nullptr);
    CCommConnection* FindByServerKind(int nServerKind, CommThreadData** ppChannel = nullptr);
    CCommConnection* FindConnectedChannel(int nChannel, CommThreadData** ppChannel = nullptr);
    int ChannelForMarket(int nChannel);
    CCommConnection* FindConnectionByHandle(DWORD dwHandle, int* pnChannel = nullptr,
                                            CommThreadData** ppChannel = nullptr);
    int TakePendingChannel();
    int CountConnected(int* pnDisconnected = nullptr);
    CString GetStatusText();
    int BuildConnectionMenu(CMenu* pMenu, int nUnused, BOOL bWithCommands);
    void ConnectOrDisconnect(int nChannel, LPCSTR lpszServer = nullptr);
    void SetChannelTimer(BOOL bOn, int nChannel, BOOL bByKind);
    void DisconnectChannel(int nChannel);
    void RemoveChannel(CommThreadData* pChannel);
    void RemoveAllChannels();
    int GetInitialFlag(int nChannel);
    int GetInitialFlagOfHandle(DWORD dwHandle);
    // The connect result; 0 when the channel has no connection or no current server.
    int ConnectChannel(int nChannel, BOOL bForce, int nUnused, const LoginServerEntry* pEntry,
                       DWORD dwExtraFlags);

    // 1 once the connection start has read the site record.
    void SetSiteFlag(int nValue) { m_nSiteFlag = nValue; }

    BYTE m_bWorker = 0;
    BYTE m_bReconnectTimer = 1;
    BYTE m_bLoginPending = 0;
    int m_nSiteFlag = 0;

private:
    CommThreadData* Channel(int nChannel);
    void SetConnectedOnMain(int nChannel, int nValue);
    // Disconnects on request: clears the backup flag and the rights mask.
    void DropConnection(int nChannel, CommThreadData* pChannel);
    static BOOL IsLive(CCommConnection* pConnection);
    // Refreshes the connection's record from the channel's current server; FALSE without a
    // connection or when the current server cannot be read.
    static BOOL ReadCurrentServer(int nChannel, CommThreadData* pChannel);
    void DeletePending();

    // Newest channel first: lists and searches visit channels in reverse creation order.
    std::vector<std::pair<int, CommThreadData*>> m_channels;
    std::vector<CommThreadData*> m_pending;
};

// The main manager, created on first use.
CCommDataManager& GetCommDataManager();
BOOL IsMainCommDataManager(const CCommDataManager* pManager);
// Whether the main manager's default channel can reach its server: a loopback server always, any
// other only over a default route (with no such channel, whether there is a default route).
bool CanReachMainServer();

// The communication settings file, by default the settings folder's "Communication.ini".
void SetCommIniPath(LPCSTR lpszPath);
CString GetCommIniPath();
// The market-switch file, by default the settings folder's "Quillmere.ini".
CString GetMarketSwitchPath();

// Disconnects a held handle, applies the non-empty parts of the entry (save marker 100), connects.
int ApplyServerEntry(CCommDataManager* pManager, CCommConnection* pConnection,
                     const LoginServerEntry* pEntry);

// The channel of a market word's class, then the main manager's ChannelForMarket.
int GetChannelOfMarket(const CodeInfo* pCode);
// The market switch of channels 2, 4, 5 and 6; the quotes channel 1 has no switch and is always on.
// Any other channel is off.
BOOL IsChannelMarketEnabled(int nChannel);
// The channel a request record belongs to; -1 when it names none.
int GetRequestChannel(const void* pRecord, int nLength);
