#pragma once
// A rotating list of server addresses in an INI file of the settings folder (section "TCP/IP"): the
// entries are tried in turn, starting from the one used last; past the last entry one read fails and
// the list starts again at entry 1.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CUserCheckAddr {
public:
    explicit CUserCheckAddr(LPCSTR iniFileName);
    virtual ~CUserCheckAddr() = default;

    // 1 with the current entry's address and port, which becomes "默认项"; 0 when the entry has no
    // address, and the list goes back to entry 1.
    int GetAddress(CString& address, CString& port);
    // The next entry; nothing before the first read.
    void Next();

private:
    CString m_iniFileName;
    int m_entry = -1;
};
