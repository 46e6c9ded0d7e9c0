#include "common/config/user_check_addr.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

const char kAddressSection[] = "TCP/IP";
const char kDefaultEntryKey[] = "默认项";
constexpr int kAddressListFolderKind = 4;

} // namespace

CUserCheckAddr::CUserCheckAddr(LPCSTR iniFileName) : m_iniFileName(iniFileName ? iniFileName : "") {}

int CUserCheckAddr::GetAddress(CString& address, CString& port) {
    const CString file = GetUserPath(kAddressListFolderKind, 0) + m_iniFileName;
    if (m_entry == -1)
        m_entry = ReadIniIntDefault(kAddressSection, kDefaultEntryKey, 1, file);
    CString key;
    key.Format("Address%i", m_entry);
    const CString found = ReadIniStringDefault(kAddressSection, key, "", file);
    if (found.IsEmpty()) {
        m_entry = 1;
        return 0;
    }
    address = found;
    key.Format("Port%i", m_entry);
    port = ReadIniStringDefault(kAddressSection, key, "", file);
    WriteIniInt(kAddressSection, kDefaultEntryKey, m_entry, file);
    return 1;
}

void CUserCheckAddr::Next() {
    if (m_entry != -1)
        ++m_entry;
}
