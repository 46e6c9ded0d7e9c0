#include "lmr/frame/update/url_download_task.h"

#include "lmr/frame/formula_package.h"
#include "lmr/frame/update/url_fetch.h"

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {
bool IsWebAddress(CString address) {
    address.MakeLower();
    return address.Find("http://") == 0 || address.Find("https://") == 0;
}
} // namespace

UrlDownloadTask::~UrlDownloadTask() {
    if (m_worker.joinable())
        m_worker.join();
}

bool UrlDownloadTask::Start(const CString& address, UINT id, HWND owner, HWND target, UINT message) {
    if (m_worker.joinable() || !IsWebAddress(address))
        return false;
    m_id = id;
    m_owner = owner;
    m_target = target;
    m_message = message;
    m_worker = std::thread([this, address, owner] {
        UrlFetchAnswer answer = FetchUrlBody(address, kMaxBytes);
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_fetched = answer.status == UrlFetchStatus::Done && !answer.body.empty();
            m_body = std::move(answer.body);
        }
        ::PostMessage(owner, kDoneMessage, 0, 0);
    });
    return true;
}

void UrlDownloadTask::Deliver() {
    if (!m_worker.joinable())
        return;
    m_worker.join();
    std::string body;
    bool fetched = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        body.swap(m_body);
        fetched = m_fetched;
    }
    if (!fetched || !::IsWindow(m_target))
        return;
    FormulaPackage package;
    package.bytes = reinterpret_cast<const BYTE*>(body.data());
    package.count = static_cast<int>(body.size());
    package.owner = m_owner;
    ::SendMessage(m_target, m_message, m_id, reinterpret_cast<LPARAM>(&package));
}
