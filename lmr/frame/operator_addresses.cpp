#include "lmr/frame/operator_addresses.h"

#include "common/config/web_address.h"
#include "platform/base/processes.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

CString OperatorAddress(UINT command) {
    CString key;
    key.Format("%u", command);
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfileString("system", key, "") : CString();
}

bool OpenOperatorAddress(CWnd* owner, const CString& address, LPCSTR verb, int show) {
    if (!IsOpenableWebAddress(address))
        return false;
    ::ShellExecute(owner != nullptr ? owner->m_hWnd : nullptr, verb, address, nullptr, nullptr, show);
    return true;
}
