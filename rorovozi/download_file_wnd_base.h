#pragma once
// A hidden window that fetches URLs in the background: StartDownload runs one worker thread per
// request, and the worker reports each stage back with registered messages sent to this window, so
// the handlers below run on the window's own thread. A request whose worker still runs is not
// started twice. Destruction waits up to 10 seconds for each worker, then stops the rest; none is
// killed.
#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "platform/base/kernel_objects.h"
#include "platform/base/threads.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "rorovozi/download_messages.h"
#include "rorovozi/download_worker.h"

template <class TBase> class FCDownloadFileWndBase : public TBase {
public:
    FCDownloadFileWndBase() = default;
    ~FCDownloadFileWndBase() override { StopWorkers(); }
    FCDownloadFileWndBase(const FCDownloadFileWndBase&) = delete;
    FCDownloadFileWndBase& operator=(const FCDownloadFileWndBase&) = delete;

    void StartDownload(const DownloadRequest& request) {
        if (request.url.empty() || Running(request))
            return;
        for (size_t i = 0; i < m_workerRequests.size(); ++i) {
            if (!(m_workerRequests[i] == request))
                continue;
            CloseHandle(m_workerHandles[i]);
            m_workerHandles.erase(m_workerHandles.begin() + static_cast<long>(i));
            m_workerRequests.erase(m_workerRequests.begin() + static_cast<long>(i));
            break;
        }
        auto* param = new DownloadWorkerParam{this->GetSafeHwnd(), request, m_stop};
        HANDLE thread = CreateThread(nullptr, 0, DownloadThreadProc, param, CREATE_SUSPENDED, nullptr);
        if (!thread) {
            delete param;
            return;
        }
        m_workerHandles.push_back(thread);
        m_workerRequests.push_back(request);
        ResumeThread(thread);
    }

    // The workers recorded: those running and those finished whose request was not made again.
    size_t WorkerCount() const { return m_workerHandles.size(); }

    // Whether the worker of this request is still running. Its outcome is reported before its
    // thread ends, so a caller that saw the outcome may still find it running for a moment.
    bool Running(const DownloadRequest& request) const {
        for (size_t i = 0; i < m_workerRequests.size(); ++i) {
            if (m_workerRequests[i] == request)
                return WaitForSingleObject(m_workerHandles[i], 0) == WAIT_TIMEOUT;
        }
        return false;
    }

    // Whether any worker is still running.
    bool Busy() const {
        for (HANDLE worker : m_workerHandles) {
            if (WaitForSingleObject(worker, 0) == WAIT_TIMEOUT)
                return true;
        }
        return false;
    }

    // Ends every worker. The window goes first, so no report reaches it; each worker then has up to
    // 10 seconds to finish its request (the logout sent on closing among them), and one still
    // running after that is stopped by the flag its transfer watches. Workers are never killed.
    void StopWorkers() {
        if (this->GetSafeHwnd())
            this->DestroyWindow();
        for (HANDLE worker : m_workerHandles)
            awaitWorker(worker);
        m_stop->store(true);
        for (HANDLE worker : m_workerHandles) {
            awaitWorker(worker);
            CloseHandle(worker);
        }
        m_workerHandles.clear();
        m_workerRequests.clear();
    }

protected:
    virtual bool OnCheckTime(const DownloadRequest& request, const std::string& lastModified) = 0;
    virtual void OnFinished(const DownloadRequest& /*request*/, const char* /*body*/, size_t /*length*/) {}
    virtual void OnProxyValidate(const DownloadRequest& /*request*/, std::string& /*user*/,
                                 std::string& /*password*/) {}
    virtual void OnError(const DownloadRequest& /*request*/) {}
    virtual void OnStartDownload(const DownloadRequest& /*request*/) {}
    virtual void OnProgress(const DownloadRequest& /*request*/, size_t /*soFar*/, size_t /*total*/) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CheckTimeMessage()) {
            auto* p = reinterpret_cast<DownloadCheckTimeParam*>(wParam);
            return OnCheckTime(p->request, std::string(p->lastModified)) ? 1 : 0;
        }
        if (message == DownFinishedMessage()) {
            auto* p = reinterpret_cast<DownloadFinishedParam*>(wParam);
            OnFinished(p->request, p->body, p->length);
            return 0;
        }
        if (message == ProxyValidateMessage()) {
            auto* p = reinterpret_cast<ProxyValidateParam*>(wParam);
            OnProxyValidate(p->request, p->userName, p->password);
            return 0;
        }
        if (message == ProgressMessage()) {
            auto* p = reinterpret_cast<DownloadProgressParam*>(wParam);
            OnProgress(p->request, p->soFar, p->total);
            return 0;
        }
        if (message == DownloadErrorMessage()) {
            OnError(*reinterpret_cast<const DownloadRequest*>(wParam));
            return 0;
        }
        if (message == StartDownloadMessage()) {
            OnStartDownload(*reinterpret_cast<const DownloadRequest*>(wParam));
            return 0;
        }
        return TBase::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr DWORD kWorkerWaitMs = 10000;
    static constexpr DWORD kWorkerPollMs = 5;

    // Waits up to 10 seconds for a worker to end, serving the sends already on their way meanwhile.
    static void awaitWorker(HANDLE worker) {
        const DWORD start = GetTickCount();
        while (WaitForSingleObject(worker, 0) == WAIT_TIMEOUT && GetTickCount() - start < kWorkerWaitMs) {
            MSG msg;
            PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
            Sleep(kWorkerPollMs);
        }
    }

    std::deque<HANDLE> m_workerHandles;
    std::deque<DownloadRequest> m_workerRequests;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};
