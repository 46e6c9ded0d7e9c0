// The login answer's way through the page frame: the answer a connection delivers with its connected
// notification goes to the login's worker; the worker hands its task back with "ZOV_GET_ZOVMAIN"
// sub-code 112, and the frame takes the rights and allowed markets over on the user-interface thread.
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/settings/login_deal.h"
#include "lmr/settings/public_data.h"

#include "common/messages/registered_messages.h"
#include "platform/base/byte_fields.h"
#include "platform/window/message_api.h"

#include <memory>

namespace {

constexpr size_t kKindOffset = 8;
constexpr WORD kStockLoginKind = 0x0102;
// What the completion window is told once the frame has finished with the reply.
constexpr WPARAM kLoginReplyDone = 1033;
constexpr DWORD kLoginDealPollMillis = 10;

} // namespace

void CUOChildFrame::DispatchLoginReply(CommNotifyRecord* record) {
    if (record == nullptr || record->pData == nullptr)
        return;
    UnpackedAnswer unpacked;
    const BYTE* reply =
        UnpackCompressedPacket(static_cast<const BYTE*>(record->pData), record, &unpacked, nullptr);
    if (reply == nullptr || record->dwDataLength < login_reply::kTextOffset)
        return;
    auto task = std::make_unique<LoginDealTask>();
    task->rights = std::make_unique<UserRights>();
    task->rights->CopyFrom(*GetPublicData()->m_userRights);
    task->notifyWindow = m_hWnd;
    task->notifyMessage = messages::GetMainWindowMessage();
    task->notifyRecord = *record;
    task->notifyRecord.pData = nullptr;
    task->stockLogin = ReadField<WORD>(reply, kKindOffset) == kStockLoginKind ? TRUE : FALSE;
    task->accepted = ReadField<SHORT>(reply, login_reply::kStatusOffset) >= 0 ? TRUE : FALSE;
    if (StartLoginDeal(task.release(), reply, record->dwDataLength))
        ++m_loginDeals;
}

LRESULT CUOChildFrame::OnServerLoginReply(LoginDealTask* task) {
    std::unique_ptr<LoginDealTask> owned(task);
    if (owned == nullptr)
        return 0;
    --m_loginDeals;
    CPublicData* settings = GetPublicData();
    settings->m_userRights->CopyFrom(*owned->rights);
    if (owned->marketsReplaced)
        CopyMarketSet(settings->m_allowedMarkets, owned->allowedMarkets);
    if (owned->completionWindow != nullptr)
        ::PostMessage(owned->completionWindow, owned->completionMessage, kLoginReplyDone, 0);
    return 1;
}

void CUOChildFrame::WaitForLoginDeals() {
    // The workers' sends are served while waiting; each ends with its hand-back.
    while (m_loginDeals > 0) {
        MSG msg;
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        if (m_loginDeals > 0)
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kLoginDealPollMillis, QS_SENDMESSAGE);
    }
}
