#pragma once
// The channel object of a channel manager: owns the channel's library connection and the
// one-second timer that probes it and reconnects it after a break, first to the current (or a
// random) server, then rotating through the channel's servers.
#include "common/config/zov_thread.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CCommConnection;
class CCommDataManager;
struct LoginServerEntry;

class CommThreadData : public ZovThread {
public:
    // Creates the connection when the window and the kind are given, and starts the timer when the
    // manager is not in worker mode and its reconnect timer is on.
    CommThreadData(int nChannel, HWND hWnd, int nServerKind, int nPrerequisite,
                   const LoginServerEntry* pEntry, CCommDataManager* pManager, DWORD dwExtra);
    ~CommThreadData() override;

    // Kills the reconnect timer, then stops the base.
    BOOL Stop() override;

    // 1 when a connection exists or was made; 0 without a window, when the library refuses it (the
    // connection is then dropped) or when the channel's current server cannot be read (it is kept).
    int CreateConnection(HWND hWnd, int nServerKind, const LoginServerEntry* pEntry,
                         CCommDataManager* pManager, DWORD dwExtra);
    // Starts (replacing) or kills the one-second timer, whose identifier is this object; on the main
    // manager the channel-connected flag then follows the connection. Returns the identifier.
    UINT_PTR SetTimer(BOOL bOn);
    // 1 when no connection exists for the channel (-1: the prerequisite), else whether it is connected.
    int PrerequisiteReady(int nChannel);
    // One reconnect-timer tick.
    void OnTimerTick();

    HWND m_hWnd;
    short m_nChannel;
    int m_nServerKind;
    short m_nPrerequisite = -1;
    BYTE m_bInitial = 1; // cleared by the first reconnect by rotation
    BYTE m_bPending = 1; // taken by the manager's TakePendingChannel
    CCommConnection* m_pConnection = nullptr;
    UINT_PTR m_nTimerId = 0;
    LONGLONG m_llValue = 0;
    CString m_strCurrentServer;
    BYTE m_bBackup = 0;           // the first attempt after a break was made
    signed char m_cCountdown = 0; // ticks to stay quiet
    CCommDataManager* m_pManager;
    CString m_strStatus;  // shown instead of "断开" when set
    DWORD m_dwRights = 0; // channels this server may also serve (rights bits)

private:
    void Reconnect();
    void SetConnectedFlag(BOOL bConnected);
};

// 1 when the IPv4 routing table holds a default route.
int HasDefaultRoute();
// A server address of this machine (127.x.x.x, "localhost"), read within its 128 characters.
bool IsLoopbackServerAddress(LPCSTR lpszAddress);
// 1 when the server can be reached: a loopback server (127.x.x.x, "localhost") needs no network,
// any other needs a default route.
int HasRouteToServer(LPCSTR lpszAddress);
