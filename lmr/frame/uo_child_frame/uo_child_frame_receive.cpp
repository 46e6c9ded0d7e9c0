// Data in: the way of a data notification from a channel (or the local store) to the pages. The
// packet is inflated, a batch is split into its members, server notices take their own road, an
// answer that came from a server is offered to the local store, and every notification reaches
// the frame's page and the registered data windows.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/local_data_connection.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/page_replies.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/usage_reports.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/store/market_info_texts.h"
#include "common/store/outstanding_requests.h"
#include "platform/base/bounded_bytes.h"
#include "platform/window/message_api.h"

#include <cstring>
#include <memory>
#include <optional>

namespace {
// Answer types of the routing.
constexpr WORD kFirstDataType = 0x0100;
constexpr WORD kLastAnswerType = 0x8FFF;
constexpr WORD kReconnectAnswer = 0x0206;
constexpr WORD kLoginResultNotice = 0x0103;
constexpr WORD kTextNotice = 0x0104;
constexpr WORD kServerSwitchNotice = 0x010E;
constexpr int kBatchCountOffset = 16;
constexpr int kBatchLengthsOffset = 18;
constexpr int kAnswerHeadSize = 20;
// The quotes of the instruments shown, pushed as they trade.
constexpr WORD kPushedQuoteList = 0x0A01;
// The text notice: its length at 16, its text from 20; a web pop-up takes the one of market 0x0F01
// and requester 14.
constexpr int kNoticeTextLengthOffset = 16;
constexpr WORD kWebNoticeMarket = 0x0F01;
constexpr DWORD kWebNoticeRequester = 14;
constexpr size_t kServerSwitchCopySize = 52;
constexpr size_t kServerSwitchHandleOffset = 44;

// Answers that stay out of the local store.
bool IsNeverStored(WORD type) {
    switch (type) {
    case 0x0C0A:
    case 0x010F:
    case 0x0403:
    case 0x0A02:
    case 0x0A04:
    case 0x0A09:
        return true;
    default:
        return false;
    }
}

bool IsLoginAnswer(WORD type) {
    return type == 0x0102 || (type >= 0x0107 && type <= 0x010A);
}

// The channel of the server kinds the reconnect answer names; 0 for another value.
bool IsReconnectServerKind(WORD kind) {
    return kind == 258 || (kind >= 263 && kind <= 267);
}

// The formula library's tool window follows the server's data it asked for (the picking window's
// data update moves its progress bar by them); the local store's answers are not counted. A packet
// too short for an answer head is no answer the window could read.
void ShowDataToFormulaTool(const CommNotifyRecord& record) {
    if (IsLocalDataHandle(record.dwHandle) || record.pData == nullptr ||
        record.dwDataLength < kAnswerHeadSize)
        return;
    const WORD type = BoundedBytes(record.pData, record.dwDataLength).Field<WORD>(0);
    if (type < kFirstDataType || type > kLastAnswerType)
        return;
    if (HWND window = LiveWindowOf(StockSelectionWindowSlot()))
        ::SendMessage(window, messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}

} // namespace

int CUOChildFrame::OnMarketNotify(int nCode, CommNotifyRecord* pRecord) {
    if (nCode != 0 || pRecord == nullptr)
        return 0;
    if (pRecord->dwType == kCommNotifyConnected) {
        HandleLoginAnswer(pRecord);
        SendStartupRequests(static_cast<int>(pRecord->dwServerKind));
        SendStartUsageReport(this);
        // A session that has just logged in gets the requests of what the frame shows: until now
        // the local store answered them.
        const UINT message = messages::GetMainWindowMessage();
        PostMessage(message, message + main_offset::AfterLogin, 0);
        return 0;
    }
    if (pRecord->dwType == kCommNotifyData) {
        ShowDataToFormulaTool(*pRecord);
        OnAnswerPacket(pRecord);
    }
    if (pRecord->dwType == kCommNotifyFailed)
        OnConnectionFailed(pRecord);
    if (pRecord->dwType == kCommNotifyClosed)
        UpdateTrayState(-1.0f);
    return 0;
}

int CUOChildFrame::OnInfoNotify(int nCode, CommNotifyRecord* pRecord) {
    // A notification of no known connection (the local store's) is the market road's alone.
    if (pRecord == nullptr || GetCommDataManager().FindConnectionByHandle(pRecord->dwHandle) == nullptr)
        return 0;
    return OnMarketNotify(nCode, pRecord);
}

void CUOChildFrame::OnAnswerPacket(CommNotifyRecord* record) {
    if (record->dwDataKind != kCommDataWholePacket || record->pData == nullptr || record->dwDataLength < 2)
        return;
    const auto* packet = static_cast<const BYTE*>(record->pData);
    const WORD outerType = BoundedBytes(packet, record->dwDataLength).Field<WORD>(0);
    // A page's request is answered to the window that sent it, never to the pages; the local store
    // keeps no such answers.
    if (IsPageReplyType(outerType)) {
        if (!IsLocalDataHandle(record->dwHandle))
            DeliverPageReply(*record);
        return;
    }
    if (outerType > kLastAnswerType)
        return;
    UnpackedAnswer unpacked;
    const BYTE* answer = UnpackCompressedPacket(packet, record, &unpacked, nullptr);
    if (answer == nullptr)
        return;
    const auto length = static_cast<int>(record->dwDataLength);
    const BoundedBytes bytes(answer, record->dwDataLength);
    const WORD type = bytes.Field<WORD>(0);
    if (type == kReconnectAnswer && length >= kBatchCountOffset + 2) {
        if (const WORD kind = bytes.Field<WORD>(kBatchCountOffset); IsReconnectServerKind(kind)) {
            GetCommDataManager().SetChannelTimer(TRUE, kind, TRUE);
            return;
        }
    }
    if (type == kLoginResultNotice || type == kTextNotice || type == kServerSwitchNotice) {
        OnServerNotice(answer, record);
        DistributeCommData(record);
        return;
    }
    if (type == kBatchAnswerType) {
        if (length < kBatchLengthsOffset)
            return;
        const int count = bytes.Field<WORD>(kBatchCountOffset);
        size_t offset = kBatchLengthsOffset + 2 * static_cast<size_t>(count);
        for (int i = 0; i < count && offset <= static_cast<size_t>(length); ++i) {
            const WORD memberLength = bytes.Field<WORD>(kBatchLengthsOffset + 2 * static_cast<size_t>(i));
            // A member that runs past the batch ends the split.
            if (offset + memberLength > static_cast<size_t>(length))
                return;
            CommNotifyRecord member{};
            member.dwSize = record->dwSize;
            member.dwHandle = record->dwHandle;
            member.dwType = record->dwType;
            member.dwDataKind = kCommDataWholePacket;
            member.dwDataLength = member.dwSecondLength = memberLength;
            member.pData = answer + offset;
            OnAnswerPacket(&member);
            offset += memberLength;
        }
        return;
    }
    // The login answers belong to the login's own handler.
    if (IsLoginAnswer(type))
        return;
    UnpackedAnswer renamed;
    if (type == kNamedFileAnswer)
        answer = NormaliseNamedFileAnswer(answer, record, &renamed);
    // The local store answers only what the program asked it; a server's answer of a kind that
    // writes files does its work only when it answers a request this program sent. The pages see
    // every answer.
    const bool local = IsLocalDataHandle(record->dwHandle);
    // Pushed quotes come as answers to the standing subscription of the shown codes.
    if (!local && type == kPushedQuoteList && CUOChildFrame::QuotePushSink)
        CUOChildFrame::QuotePushSink(answer, length);
    if (local || MatchAnsweredRequest(answer, length) != AnswerMatch::Unasked) {
        // The head is read here once; a packet too short for one is no answer a handler reads.
        if (const std::optional<AnswerView> view = AnswerView::OfRecord(record))
            DispatchInfoAnswer(*view);
        if (!IsNeverStored(type) && !local) {
            StoreAnswerLocally(answer, length, m_hWnd);
            if (type == kNamedFileAnswer)
                MarkMarketInfoChanged(
                    ReceivedFileName(answer, length, kNamedFileNameOffset, kNamedFileNameWidth));
        }
    }
    DistributeCommData(record);
}

WPARAM CUOChildFrame::FromAnotherChannel(const CommNotifyRecord* record) const {
    CCommConnection* main = GetCommDataManager().GetConnection(1);
    return main != nullptr && !main->HandleEquals(record->dwHandle) ? 1 : 0;
}

void CUOChildFrame::DistributeCommData(const CommNotifyRecord* record) {
    if (record == nullptr)
        return;
    const UINT message = messages::CommDataMessage();
    const auto lParam = reinterpret_cast<LPARAM>(record);
    const WPARAM other = FromAnotherChannel(record);
    if (NotifiesEveryView()) {
        // A copy: a view may leave the list while it handles the data.
        const std::vector<CUOBaseView*> views = m_viewList;
        for (CUOBaseView* view : views)
            if (view != nullptr && ::IsWindow(view->m_hWnd))
                view->SendMessage(message, other, lParam);
    } else if (CUOBaseView* view = GetCurrentView(); view != nullptr && ::IsWindow(view->m_hWnd)) {
        view->SendMessage(message, other, lParam);
    }
    // The mini quote window's list takes every packet the frame hands on.
    if (CWnd* mini = CMainFrame::GetMiniWindow())
        mini->SendMessage(message, 0, lParam);
    BroadcastToDataWindows(0, record);
}

void CUOChildFrame::OnServerNotice(const BYTE* answer, const CommNotifyRecord* record) {
    const auto length = static_cast<size_t>(record->dwDataLength);
    const BoundedBytes notice(answer, length);
    const UINT message = messages::GetMainWindowMessage();
    switch (notice.Field<WORD>(0)) {
    case kTextNotice: {
        if (length < kAnswerHeadSize)
            return;
        const auto textLength = notice.Field<DWORD>(kNoticeTextLengthOffset);
        // Only the text that came is shown.
        if (textLength < 1 || textLength > length - kAnswerHeadSize)
            return;
        const CString text(
            std::string(reinterpret_cast<const char*>(answer + kAnswerHeadSize), textLength).c_str());
        const bool web =
            notice.Field<WORD>(8) == kWebNoticeMarket && notice.Field<DWORD>(4) == kWebNoticeRequester;
        if (!web)
            ShowOpenPrompt(text, 0);
        else if (CUOChildFrame::WebNoticeSink)
            CUOChildFrame::WebNoticeSink(text);
        return;
    }
    case kServerSwitchNotice: {
        if (length < kServerSwitchCopySize)
            return;
        auto copy = std::make_unique<BYTE[]>(kServerSwitchCopySize);
        std::memcpy(copy.get(), answer, kServerSwitchCopySize);
        std::memcpy(copy.get() + kServerSwitchHandleOffset, &record->dwHandle, sizeof record->dwHandle);
        if (PostMessage(message, message + main_offset::ServerSwitch, reinterpret_cast<LPARAM>(copy.get())))
            copy.release();
        return;
    }
    case kLoginResultNotice:
        PostMessage(message, message + main_offset::LoginResult, 0);
        return;
    default:
        return;
    }
}
