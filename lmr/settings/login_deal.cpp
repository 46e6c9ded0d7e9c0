// The login's worker: one thread per accepted reply, working on its own copy of the reply, so the
// page frame may release the received bytes as soon as the worker is started.
#include "lmr/settings/login_deal.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/carrier_codes.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/threads.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <memory>

namespace {

// The head and terminator always, the text as far as it came and no further than it claims; the
// terminator stays 0. The claimed length is the server's word: it never sizes more than arrived.
std::vector<BYTE> CopyReply(const BYTE* reply, size_t length) {
    if (reply == nullptr || length < login_reply::kTextOffset)
        return {};
    const LONG textLength = BoundedBytes(reply, length).Field<LONG>(login_reply::kTextLengthOffset);
    const size_t text =
        std::min(static_cast<size_t>(std::max<LONG>(textLength, 0)), length - login_reply::kTextOffset);
    std::vector<BYTE> copy(login_reply::kHeadAndTerminator + text, 0);
    std::copy_n(reply, login_reply::kTextOffset + text, copy.begin());
    return copy;
}

} // namespace

int GetDefaultStartPageId() {
    return static_cast<int>(kShanghaiAReportCommand);
}

bool HasReplyText(const std::vector<BYTE>& reply) {
    return reply.size() >= login_reply::kHeadAndTerminator &&
           BoundedBytes(reply.data(), reply.size()).Field<LONG>(login_reply::kTextLengthOffset) > 0;
}

bool StartLoginDeal(LoginDealTask* task, const BYTE* reply, size_t length) {
    if (task == nullptr)
        return false;
    task->reply = CopyReply(reply, length);
    if (task->rights == nullptr)
        task->rights = std::make_unique<UserRights>();
    task->state = LoginDealTask::kStarted;
    HANDLE thread = CreateThread(nullptr, 0, &LoginDealThread, task, 0, nullptr);
    if (thread == nullptr) {
        delete task;
        return false;
    }
    CloseHandle(thread);
    return true;
}

DWORD WINAPI LoginDealThread(LPVOID parameter) {
    std::unique_ptr<LoginDealTask> task(static_cast<LoginDealTask*>(parameter));
    task->state = LoginDealTask::kCopied;
    if (HasReplyText(task->reply))
        ApplyLoginReply(*task);
    if (task->notifyWindow == nullptr)
        return 0;
    // A page frame that takes the task answers 1 and frees it; a frame that went away meanwhile
    // answers nothing, and the task is freed here.
    const HWND window = task->notifyWindow;
    const UINT message = task->notifyMessage;
    if (::SendMessage(window, message, message + main_offset::LoginReply,
                      reinterpret_cast<LPARAM>(task.get())) == 1)
        task.release();
    return 0;
}
