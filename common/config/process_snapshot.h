#pragma once
// The running processes of this user, as the program looks for another program it started: each
// entry's process id, its executable's file name (".exe" added to a name without an extension, as
// the Windows code compares) and, where the system shows it, its executable's full path. The
// listing walks /proc, the one strategy this system has.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

class CProcessEntry {
public:
    CProcessEntry(DWORD id, const CString& name, const CString& path);
    ~CProcessEntry();
    CProcessEntry(const CProcessEntry&) = delete;
    CProcessEntry& operator=(const CProcessEntry&) = delete;

    DWORD m_id;
    CString m_name;
    // GBK with backslashes; empty when the system does not show it.
    CString m_path;
    // Opened for queries when the id is not 0; null when it cannot be.
    HANDLE m_handle = nullptr;
};

class CProcessList {
public:
    virtual ~CProcessList() = default;
    // Discards the entries, rewinds and gathers the running processes; true on success.
    virtual bool Fill();
    // The next entry, null past the last.
    CProcessEntry* Next();

protected:
    void Discard();
    std::vector<std::unique_ptr<CProcessEntry>> m_entries;
    size_t m_cursor = 0;
};

// The snapshot of the processes of this user.
class CToolhelpProcessList : public CProcessList {
public:
    bool Fill() override;
};

// A new list the caller owns and deletes.
CProcessList* CreateProcessList();
