// The information browser's web list: a list whose name is a web address is downloaded by a worker,
// one download at a time in the whole program, and the page's text comes back to the window it was
// asked for on the user-interface thread.
#include "lmr/info/pages/dlg_uo_info_data_browse.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/pages/web_page_fetch.h"

#include <mutex>

namespace {

// The address being downloaded; empty while no download runs.
std::mutex g_pendingLock;
CString g_pendingAddress;

bool TakePendingAddress(const CString& address) {
    std::lock_guard<std::mutex> lock(g_pendingLock);
    if (!g_pendingAddress.IsEmpty())
        return false;
    g_pendingAddress = address;
    return true;
}

void ReleasePendingAddress() {
    std::lock_guard<std::mutex> lock(g_pendingLock);
    g_pendingAddress.Empty();
}

} // namespace

bool IsWebListDownloadPending() {
    std::lock_guard<std::mutex> lock(g_pendingLock);
    return !g_pendingAddress.IsEmpty();
}

void CDlgUOInfoDataBrowse::StartWebListDownload(const CString& address) {
    if (!TakePendingAddress(address))
        return;
    if (m_webListWorker.joinable())
        m_webListWorker.join();
    const HWND window = m_hWnd;
    m_webListWorker = std::thread([this, window, address] {
        std::string body;
        const bool fetched = FetchWebPageBody(address, &body);
        if (fetched) {
            std::lock_guard<std::mutex> lock(m_webListLock);
            m_webListText = CString(body.c_str());
            m_webListAddress = address;
        }
        ReleasePendingAddress();
        // The text waits in the window; only the news of it crosses to the window's thread.
        if (fetched)
            ::PostMessage(window, kWebListArrivedMessage, 0, 0);
    });
}

void CDlgUOInfoDataBrowse::TakeWebListText() {
    InfoBrowseRequest request;
    {
        std::lock_guard<std::mutex> lock(m_webListLock);
        request.listName = m_webListAddress;
        request.sourceName = m_webListText;
    }
    request.mode = InfoBrowseRequest::kWebListArrived;
    ShowInfoList(request);
}

void CDlgUOInfoDataBrowse::EndWebListDownload() {
    if (m_webListWorker.joinable())
        m_webListWorker.join();
}
