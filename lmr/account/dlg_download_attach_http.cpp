// The dialog's page-address use: the address handed over by the browser view, the HTTP worker that
// fetches the file it names, the progress it reports and what is done with the file at the end.
#include "lmr/account/attachment_file.h"
#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/account/pym_grid_data.h"
#include "lmr/account/web_download.h"

#include "common/messages/registered_messages.h"
#include "lmr/tables/info_item_texts.h"
#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/base/sync.h"
#include "platform/base/threads.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr char kAddressMarker[] = "UOINFOUOURL";
constexpr char kItemSeparator[] = "&";
constexpr DWORD kWorkerLookMs = 1;
constexpr DWORD kServeSendsMs = 10;

// What the worker is handed; it deletes it when it ends.
struct DownloadTask {
    HANDLE stopEvent;
    CString url;
    CString localPath;
    int showErrors;
    HWND window;
    int keepInMemory;
};

DWORD WINAPI DownloadWorker(LPVOID parameter) {
    DownloadTask* task = static_cast<DownloadTask*>(parameter);
    const CString result = FetchUrlText(task->url, task->localPath, task->showErrors != 0, task->window,
                                        task->keepInMemory != 0, task->stopEvent);
    ::PostMessage(task->window, WM_COMMAND, IDCANCEL, 0);
    ResetEvent(task->stopEvent);
    delete task;
    return result.IsEmpty() ? 0 : 1;
}

// A name from a server keeps only its last part: no folder of it is ever made or reached.
CString WithoutFolders(const CString& name) {
    const int folder = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    return name.Mid(folder + 1);
}

CDlgDownloadAttachFile* g_pageAddressDialog = nullptr;

} // namespace

bool ParseAttachmentAddress(const CString& address, AttachmentAddress& parsed) {
    const int marker = address.Find(kAddressMarker);
    if (marker < 0)
        return false;
    CStringArray items;
    if (CPymGridData::SplitFields(address.Mid(marker), items, kItemSeparator) <= 2)
        return false;
    const CString name = WithoutFolders(items[1]);
    char* end = nullptr;
    const long type = std::strtol(items[2], &end, 10);
    const char* extension = type >= 0 && type <= INT_MAX ? AttachExtension(static_cast<int>(type)) : nullptr;
    if (name.IsEmpty() || end == static_cast<LPCSTR>(items[2]) || extension == nullptr)
        return false;
    parsed.url = address.Left(std::max(marker - 1, 0));
    parsed.name = name;
    parsed.extension = extension;
    return true;
}

LRESULT CDlgDownloadAttachFile::OnClickUrl(WPARAM wParam, LPARAM lParam) {
    const UINT message = messages::HtmlClickUrlMessage();
    if (wParam == message && lParam == static_cast<LPARAM>(message))
        return 1;
    if (lParam == 0)
        return 0;
    m_queuedAddresses.emplace_back(reinterpret_cast<LPCSTR>(lParam));
    PostMessage(messages::DownloadFileMessage(), 1, 0);
    return 1;
}

LRESULT CDlgDownloadAttachFile::OnDownloadFile(WPARAM wParam, LPARAM lParam) {
    if (wParam != 1)
        return 1;
    if (WorkerStillRunning()) {
        PostMessage(messages::DownloadFileMessage(), wParam, lParam);
        return 0;
    }
    if (m_queuedAddresses.empty())
        return 0;
    const CString address = m_queuedAddresses.front();
    m_queuedAddresses.pop_front();
    AttachmentAddress parsed;
    if (!ParseAttachmentAddress(address, parsed))
        return 0;
    // The file is made at once under a fresh name only the user can read; the worker fills it.
    m_localPath = WriteAttachmentToTempFile(nullptr, 0, parsed.extension);
    if (m_localPath.IsEmpty())
        return 0;
    m_progressStarted = false;
    auto* task = new DownloadTask{m_stopEvent, parsed.url, m_localPath, 1, m_hWnd, 0};
    m_worker = CreateThread(nullptr, 0, &DownloadWorker, task, 0, nullptr);
    if (m_worker == nullptr) {
        delete task;
        ::DeleteFile(m_localPath);
        m_localPath.Empty();
    }
    return 0;
}

LRESULT CDlgDownloadAttachFile::OnProgress(const UrlFetchProgress* progress) {
    if (progress == nullptr)
        return 1;
    if (!m_progressStarted) {
        m_progressStarted = true;
        StartProgress(progress->total);
    }
    m_progress.SetPos(progress->done);
    if (progress->done == progress->total)
        m_progressStarted = false;
    return 1;
}

bool CDlgDownloadAttachFile::WorkerStillRunning() {
    if (m_worker == nullptr)
        return false;
    SetEvent(m_stopEvent);
    return WaitForSingleObject(m_worker, kWorkerLookMs) == WAIT_TIMEOUT;
}

void CDlgDownloadAttachFile::StopWorker() {
    if (m_worker == nullptr)
        return;
    SetEvent(m_stopEvent);
    while (WaitForSingleObject(m_worker, 0) == WAIT_TIMEOUT) {
        MSG msg;
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        ::MsgWaitForMultipleObjects(1, &m_worker, FALSE, kServeSendsMs, QS_SENDMESSAGE);
    }
    CloseHandle(m_worker);
    m_worker = nullptr;
    FinishDownload(0);
}

void CDlgDownloadAttachFile::FinishDownload(DWORD exitCode) {
    if (m_localPath.IsEmpty())
        return;
    const CString path = m_localPath;
    m_localPath.Empty();
    // A stopped or failed download leaves no part of a file behind.
    if (exitCode == 0) {
        ::DeleteFile(path);
        return;
    }
    const int dot = path.ReverseFind('.');
    const CString extension = dot < 0 ? CString() : path.Mid(dot);
    HWND owner = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : nullptr;
    if (IsViewableAttachment(extension)) {
        ::ShellExecute(owner, nullptr, path, nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    const int slash = path.ReverseFind('\\');
    ::MessageBox(owner, "文件已保存在：" + path.Left(slash + 1), "下载...", MB_OK | MB_ICONINFORMATION);
}

void OpenPageAddressDownload(const CString& address) {
    if (g_pageAddressDialog != nullptr)
        g_pageAddressDialog->DestroyWindow();
    CStringArray items;
    const int count = CPymGridData::SplitFields(address, items, kItemSeparator);
    // Without a piece before the last there is no file to name, so nothing is downloaded.
    if (count < 2)
        return;
    auto* dialog =
        new CDlgDownloadAttachFile(nullptr, &g_pageAddressDialog, CDlgDownloadAttachFile::kTitleListTemplate);
    dialog->m_caption = "下载...";
    dialog->m_nameLabel = "文件名";
    dialog->m_itemName = WithoutFolders(items[count - 2]);
    dialog->m_directHttp = 1;
    if (!dialog->CreateAndShow()) {
        delete dialog;
        return;
    }
    g_pageAddressDialog = dialog;
    dialog->SendMessage(messages::HtmlClickUrlMessage(), 0,
                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(address)));
}
