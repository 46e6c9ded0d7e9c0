#include "common/controls/download_templ_launcher.h"

#include "common/controls/zov_base_dialog.h"

namespace {

struct DownloadTemplRegistry {
    DownloadTemplDialogFactory factory;
    std::map<DWORD, std::shared_ptr<CZovBaseDialog>> dialogs;
};

DownloadTemplRegistry& downloadTemplRegistry() {
    static DownloadTemplRegistry registry;
    return registry;
}

} // namespace

void SetDownloadTemplDialogFactory(DownloadTemplDialogFactory factory) {
    downloadTemplRegistry().factory = std::move(factory);
}

const std::map<DWORD, std::shared_ptr<CZovBaseDialog>>& GetDownloadTemplDialogs() {
    return downloadTemplRegistry().dialogs;
}

void ClearDownloadTemplDialogs() {
    downloadTemplRegistry().dialogs.clear();
}

std::shared_ptr<CZovBaseDialog> OpenDownloadTemplDialog(int first, int kind, void* data) {
    DownloadTemplRegistry& registry = downloadTemplRegistry();
    if (!registry.factory)
        return nullptr;
    std::shared_ptr<CZovBaseDialog> dialog = registry.factory(kind, first, data);
    if (!dialog)
        return nullptr;
    dialog->DoModal();
    const DWORD key = (static_cast<DWORD>(kind) << 16) | (static_cast<DWORD>(first) & 0xFFFF);
    registry.dialogs[key] = dialog;
    return dialog;
}

INT_PTR ShowDownloadTemplDialogs(int argument) {
    if (argument == 1) {
        // A copy: showing a dialog may open or replace others.
        const auto dialogs = downloadTemplRegistry().dialogs;
        for (const auto& [key, dialog] : dialogs)
            dialog->ShowEx(SW_SHOW);
        return 0;
    }
    if (argument == -1) {
        const std::shared_ptr<CZovBaseDialog> dialog = OpenDownloadTemplDialog(1, 1, nullptr);
        return reinterpret_cast<INT_PTR>(dialog.get());
    }
    return 0;
}

CWinThread* StartDownloadWorker(int priority, UINT stackSize, DWORD flags, AFX_THREADPROC job,
                                LPVOID jobParam) {
    auto* thread = new CWinThread(job, jobParam);
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

CWinThread* StartDownloadJob(AFX_THREADPROC job, LPVOID jobParam) {
    return StartDownloadWorker(THREAD_PRIORITY_HIGHEST, 0, 0, job, jobParam);
}

void PrepareFrameObject(CObject*) {}
