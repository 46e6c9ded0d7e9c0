#include "common/config/process_snapshot.h"

#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"

#include <unistd.h>

namespace {

CString WindowsName(const std::string& name) {
    return CString(name.find('.') == std::string::npos ? (name + ".exe").c_str() : name.c_str());
}

} // namespace

CProcessEntry::CProcessEntry(DWORD id, const CString& name, const CString& path)
    : m_id(id), m_name(name), m_path(path) {
    if (id != 0)
        m_handle = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
}

CProcessEntry::~CProcessEntry() {
    if (m_handle != nullptr)
        ::CloseHandle(m_handle);
}

bool CProcessList::Fill() {
    Discard();
    return false;
}

void CProcessList::Discard() {
    m_entries.clear();
    m_cursor = 0;
}

CProcessEntry* CProcessList::Next() {
    return m_cursor < m_entries.size() ? m_entries[m_cursor++].get() : nullptr;
}

bool CToolhelpProcessList::Fill() {
    Discard();
    // Only this user's programs are ours to find, activate or embed.
    const uid_t user = ::getuid();
    for (const platform::ProcessInfo& process : platform::ListProcesses()) {
        if (process.uid != user)
            continue;
        const CString path = process.executablePath.empty()
                                 ? CString()
                                 : CString(platform::WindowsPathFromNative(process.executablePath).c_str());
        m_entries.push_back(std::make_unique<CProcessEntry>(process.pid, WindowsName(process.name), path));
    }
    return true;
}

CProcessList* CreateProcessList() {
    return new CToolhelpProcessList;
}
