#include "recv/dial_up_step.h"

#include "common/config/uo_config_base.h"
#include "common/stock/fixed_text.h"
#include "platform/window/win_thread.h"
#include "recv/dlg_dial_up.h"
#include "recv/library_profile.h"

#include <cstring>

namespace {

// The entry as the phone book spells it; a name the book does not list is dialled as given.
CString phoneBookSpelling(const CString& strName) {
    DialEntryName entries[kMaxDialRecords];
    const DWORD count = EnumDialEntries(entries);
    for (DWORD i = 0; i < count; ++i) {
        CString entry = FixedFieldText(entries[i].szEntryName, sizeof entries[i].szEntryName);
        entry.Trim();
        if (entry.CompareNoCase(strName) == 0)
            return entry;
    }
    return strName;
}

// True when a connection of the entry is up; one that is not is hung up.
bool entryAlreadyConnected(const CString& strEntry) {
    DialConnection connections[kMaxDialRecords];
    const DWORD count = EnumDialConnections(connections);
    for (DWORD i = 0; i < count; ++i) {
        if (FixedFieldText(connections[i].szEntryName, sizeof connections[i].szEntryName) != strEntry)
            continue;
        DialConnectStatus status;
        if (GetDialConnectStatus(connections[i].hConnection, status) == 0 && status.dwState == kDialStateConnected)
            return true;
        HangUpDial(connections[i].hConnection);
        return false;
    }
    return false;
}

} // namespace

DWORD& LibraryDialConnection() {
    static DWORD connection = 0;
    return connection;
}

int RunDialUpStep(const CString& strEntry) {
    // Without the dial-up functions there is nothing to dial: the connection goes out as it is.
    if (!DialFunctionsBound())
        return 1;
    CString name = strEntry;
    name.Trim();
    name = phoneBookSpelling(name);
    if (entryAlreadyConnected(name))
        return 1;
    DialParams params{};
    params.dwSize = sizeof params;
    std::strncpy(params.szEntryName, name, sizeof params.szEntryName - 1);
    BOOL passwordStored = TRUE;
    GetDialEntryParams(params, passwordStored);
    CDlgDialParam parameters(&params, nullptr);
    parameters.m_bSavePassword = passwordStored;
    if (parameters.DoModal() != IDOK)
        return 0;
    DWORD& connection = LibraryDialConnection();
    if (connection != 0) {
        HangUpDial(connection);
        connection = 0;
    }
    SetDialEntryParams(params, parameters.m_bSavePassword ? FALSE : TRUE);
    CDlgDialStatus progress(&connection, params, AfxGetMainWnd());
    progress.DoModal();
    return connection != 0 ? 1 : 0;
}

void OfferDialHangUp() {
    DWORD& connection = LibraryDialConnection();
    if (connection == 0)
        return;
    DialConnectStatus status;
    if (GetDialConnectStatus(connection, status) != 0 || status.dwState != kDialStateConnected)
        return;
    if (CDlgDialClose().DoModal() != IDOK)
        return;
    HangUpDial(connection);
    connection = 0;
}

CString ConnectDialEntry() {
    SiteRecord site{};
    CUOConfigBase().ReadSitePublicInfo(site, LibraryProfileFile());
    if (site.bUseSystemNetSettings) {
        DWORD noNetAutodial = 0;
        CString profile;
        return CUOConfigBase::ReadSystemAutodial(noNetAutodial, profile) ? profile : CString();
    }
    if (site.bUseDialEntry)
        return FixedFieldText(site.szDialEntry, sizeof site.szDialEntry);
    return CString();
}
