#pragma once
// The login connection manager: a hidden window that lives for the program's run and speaks for
// the program to the outside trading container. It binds the container library, becomes the
// window the container answers and, with a container there, the trade window that the
// communication settings tell when they open and close. Requests of the settings ("ZOV WEP
// HqjyData") become "Kwemtor" commands to the container; the container's commands change the
// stored trading servers and proxies, the trading login and the user's own block.
#include "common/messages/kwemtor_records.h"
#include "platform/window/wnd.h"

#include <vector>

class WEPHqjymessage : public CWnd {
public:
    WEPHqjymessage();
    ~WEPHqjymessage() override;
    WEPHqjymessage(const WEPHqjymessage&) = delete;
    WEPHqjymessage& operator=(const WEPHqjymessage&) = delete;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnSettingsRequest(WPARAM wParam, const void* request);
    LRESULT OnContainerRecord(const BYTE* record, size_t length);
    void SendToContainer(const std::vector<BYTE>& record) const;
    // {command; 1; empty text}.
    void AskContainer(DWORD command) const;
    void SendStoredList(DWORD command) const;
    void OnTradingLogin(const BYTE* record, size_t length);
    void OnHoldings(const BYTE* record, size_t length, bool add);
    void OnCloseAll();
    void SetTradeWindow(HWND window) const;

    // The container's last trading login; its account names the folder of the saved settings.
    KwemtorLogin m_login;
    // How the answer to the last holdings request is shown: 0 not at all, else the instrument list's
    // mode.
    WPARAM m_holdingsMode = 0;
    bool m_isTradeWindow = false;
};
