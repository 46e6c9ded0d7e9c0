#pragma once
// The account verification worker: an invisible window that carries one ready request of the
// account service to a verification server through a channel manager of its own, hands the first
// whole answer to the party its mode names, then disconnects and closes. The object frees itself
// with its window.
#include "common/controls/zov_base_dialog.h"

#include <memory>
#include <vector>

class CCommDataManager;

// What the host hands to the verification branch of the options export. It lives in memory only
// and carries a native pointer.
struct VerificationRequest {
    DWORD dwUnused;
    void* pData;
    DWORD dwKind;
    DWORD dwLength;
};

class CUserCheck : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 30882, kStatusLine = 10036, kSwitchButton = 3 };
    enum : int { kModeHostRequest = 2, kModePasswordQuery = 4 };
    // The host window receives answers of this type with this wParam.
    static constexpr WORD kHostAnswerType = 268;
    static constexpr WORD kServerTextType = 260;
    static constexpr WPARAM kHostAnswerParam = 1035;

    explicit CUserCheck(HWND hOwner);

    // Takes a copy of the request, sets the mode and creates the hidden window; the object is
    // destroyed again when that fails. The window, or null.
    static HWND Start(HWND hOwner, int nMode, const BYTE* pRequest, size_t nLength);

    // The verification server's host and port: the cache, unless refreshing or empty, else the
    // chosen entry of "userCheckAddr.cfg". 1 when an address was found.
    static int GetVerifierAddress(CString& strHost, CString& strPort, BOOL bRefresh);
    int ConnectVerifier(BOOL bRefresh);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;

protected:
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void routeAnswer(const BYTE* packet, size_t length);
    void finish();

    std::unique_ptr<CCommDataManager> m_pManager;
    int m_nChannel = 1;
    int m_nMode = 0;
    HWND m_hOwner;
    std::vector<BYTE> m_pending;
    bool m_bFinished = false;
    DWORD m_dwSession = 0;    // the session its connection leaves behind, released with the window
    HWND m_hMarked = nullptr; // the window whose sessions' traffic is kept from the trace
};

// The verification block: the window that receives the host's answers, with the account the
// verification server is reached with (empty: the host logs in through its request).
void SetVerificationHostWindow(HWND hWnd);
HWND GetVerificationHostWindow();

// The verification branch of the options export: the request's data (kind 2 first gets the
// library's version text at offset 352) go to a new worker whose answers reach hHost.
void StartHostVerification(const VerificationRequest* pRequest, HWND hHost);
