// The frame-wide effect of an answer before the pages see it: server shutdown notices, values the
// server pushes into the instrument records, its acknowledgements, and the files it sends. Every
// answer is outside bytes: each count, offset and text is checked against the length that came.
#include "lmr/chart/framework/answer_handlers.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/api_xia_dan.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/formula_package.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/order_reminder.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/received_data_files.h"
#include "lmr/frame/short_alarm_texts.h"
#include "lmr/frame/site_settings_answer.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/usage_reports.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/process_texts.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "common/controls/data_tip.h"
#include "common/formula/express_request.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/kwemtor_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file_functions.h"

#include <string>

namespace {

constexpr int kRequesterOffset = 4;
constexpr int kValueOffset = 16;

// The server's notice that it goes away: the text's length at 20 and the text from 24; the byte at
// 2 says whether the user is shown it.
constexpr WORD kServerLeavesNotice = 0x080C;
constexpr int kLeaveTextLengthOffset = 20;
constexpr int kLeaveTextOffset = 24;
constexpr int kLeaveQuietOffset = 2;
constexpr DWORD kLeaveReconnectRequester = 1;

// Values for the instrument records: 12-byte entries of a code and a value.
constexpr WORD kInstrumentValues = 0x0E09;
constexpr int kValueEntriesOffset = 20;
constexpr int kValueEntrySize = 12;

// The quote server's answer to the usage report: 1 at 16 and "ok" at 22.
constexpr WORD kUsageReportAnswer = 0x0E0A;
constexpr WORD kUserIdReportAnswer = 0x0E0C;
constexpr int kAnswerTextOffset = 22;

constexpr WORD kIndexQuoteAnswer = 0x0A02;
constexpr WORD kCommentaryAnswer = 0x0A08;
constexpr WORD kInfoServiceLoginAnswer = 0x0D04;
constexpr WORD kInfoPushAnswer = 0x0906;
constexpr WORD kInfoIndexAnswer = 0x0502;
// The login server's kind: its file answers may carry the welcome page, and a failed login of a
// kind that shares its bits offers the connect command.
constexpr DWORD kServerKindMask = 0xF0F;
constexpr DWORD kLoginServerKind = 0x102;

// The tip of a failed connect ends at the frame's bottom-right corner.
constexpr int kConnectionTipLeft = 5;
constexpr int kConnectionTipUp = 18;

// A failed connect or login is the last line of the page frame's waiting window, when one is open.
void ReportFailedLogin(const CString& server, const char* text) {
    CProgressDlg* dialog = CalculationProgress();
    if (dialog == nullptr || !::IsWindow(dialog->m_hWnd))
        return;
    CString line;
    if (text != nullptr)
        line.Format("登陆失败,服务器%s:%s", static_cast<LPCSTR>(server), text);
    else
        line.Format("登陆失败,服务器%s:请查看网络", static_cast<LPCSTR>(server));
    dialog->SetProgress(1.0f);
    dialog->AppendMessage(line);
    dialog->SetProgress(0.0f);
}

bool IsAcknowledged(const BYTE* answer, int length) {
    return length >= kAnswerTextOffset + 2 &&
           BoundedBytes(answer, static_cast<size_t>(length)).Field<DWORD>(kValueOffset) == 1 &&
           answer[kAnswerTextOffset] == 'o' && answer[kAnswerTextOffset + 1] == 'k' &&
           (length == kAnswerTextOffset + 2 || answer[kAnswerTextOffset + 2] == 0);
}

void StoreInstrumentValues(const BYTE* answer, int length) {
    if (length < kValueEntriesOffset)
        return;
    const BoundedBytes values(answer, static_cast<size_t>(length));
    const DWORD count = values.Field<DWORD>(kValueOffset);
    const DWORD fitting = static_cast<DWORD>(length - kValueEntriesOffset) / kValueEntrySize;
    for (DWORD i = 0; i < count && i < fitting; ++i) {
        const size_t at = kValueEntriesOffset + static_cast<size_t>(i) * kValueEntrySize;
        const CodeInfo code = values.Field<CodeInfo>(at);
        // An instrument the tables do not hold has no record of its own: the stand-in record that
        // would answer for it shows the current instrument, so it is left alone.
        if (StockUserInfo* stock = GetStockUserInfo(&code, FALSE))
            stock->prevClose = values.Field<LONG>(at + sizeof(CodeInfo));
    }
}

// Answers to the formula library's timed alarm (requester 1) and selection (requester 2) data
// requests go back to the library as these requests.
constexpr WORD kLibraryDataAnswers[] = {0x010C, 0x0A0F, 0x0A10, 0x040C, 0x1400};
constexpr DWORD kAlarmDataRequester = 1;
constexpr DWORD kSelectionDataRequester = 2;
constexpr int kAlarmDataRequest = 0x9A0;
constexpr int kSelectionDataRequest = 0x9C0;

// The answer is the library's to read while the call lasts, as the request of the given type; the
// frame is the window it reports to. Only a loaded library asked for it.
void HandAnswerToLibrary(CWnd* frame, const AnswerView& answer, int type) {
    if (!GetApiCompile().IsLoaded())
        return;
    ExpressRequest request;
    request.Init(type);
    request.data = const_cast<BYTE*>(answer.Data());
    request.owner = frame;
    request.args[0] = answer.Length();
    GetApiCompile().OpenExpress(type, &request);
}

// The frame's readers that take an answer as its bytes and their length.
template <typename Reader> AnswerHandlers::Handler BytesOf(Reader read) {
    return [read](const AnswerView& answer) { read(answer.Data(), answer.Length()); };
}

} // namespace

void CUOChildFrame::RegisterFrameAnswers() {
    AnswerHandlers& on = m_answerHandlers;
    on.OnType(kServerLeavesNotice,
              [this](const AnswerView& answer) { OnServerLeaves(answer.Data(), answer.Length()); });
    on.OnType(kInstrumentValues, BytesOf(StoreInstrumentValues));
    on.OnType(kUsageReportAnswer, [](const AnswerView& answer) {
        if (IsAcknowledged(answer.Data(), answer.Length()))
            SetLogoutAcknowledged(true);
    });
    on.OnType(kUserIdReportAnswer, [](const AnswerView& answer) {
        if (IsAcknowledged(answer.Data(), answer.Length()))
            SetUserIdAcknowledged(true);
    });
    on.OnRequester(kBlockFileRequester, kBlockFileAnswer, [this](const AnswerView& answer) {
        if (answer.Length() >= kBlockDataOffset)
            SaveBlockAnswer(answer.Data(), answer.Length());
    });
    on.OnType(kExtensionFileAnswer, [this](const AnswerView& answer) {
        SaveExtensionFile(answer.Data(), answer.Length(), kDispatchedPackageFlags);
    });
    for (const WORD type : {kFinanceFileAnswer, kExRightsFileAnswer, kSystemBlocksAnswer, kArchiveAnswer})
        on.OnType(type, BytesOf(SaveDataFileAnswer));
    for (const WORD type : {kFinanceRecordsAnswer, kExRightsRecordsAnswer})
        on.OnType(type, BytesOf(SaveDataRecordsAnswer));
    on.OnType(kSiteSettingsAnswer, BytesOf(ApplySiteSettingsAnswer));
    on.OnType(kNamedFileAnswer, [this](const AnswerView& answer) {
        OnNamedFileAnswer(answer.Record(), answer.Data(), answer.Length());
    });
    on.OnType(kStrategyNoticeAnswer, BytesOf(PostOrderReminder));
    on.OnType(kIndexQuoteAnswer, [](const AnswerView& answer) {
        if (CUOChildFrame::IndexQuoteSink)
            CUOChildFrame::IndexQuoteSink(answer.Data(), answer.Length());
    });
    on.OnType(kCommentaryAnswer, [this](const AnswerView& answer) {
        if (CUOChildFrame::CommentarySink)
            CUOChildFrame::CommentarySink(this, answer.Data(), answer.Length());
    });
    on.OnType(kShortAlarmAnswer, [](const AnswerView& answer) {
        if (CUOChildFrame::ShortAlarmSink)
            CUOChildFrame::ShortAlarmSink(answer.Data(), answer.Length());
    });
    on.OnType(kInfoServiceLoginAnswer, [this](const AnswerView& answer) {
        ForwardInfoAnswer(answer.Data(), answer.Length());
        if (CUOChildFrame::InfoServiceLoginSink)
            CUOChildFrame::InfoServiceLoginSink(answer.Data(), answer.Length());
        RequestInfoServiceList(answer.Record());
    });
    on.OnType(kInfoPushAnswer, [](const AnswerView& answer) {
        if (CUOChildFrame::InfoPushSink)
            CUOChildFrame::InfoPushSink(answer.Record());
    });
    on.OnType(kAccountServiceAnswer, [this](const AnswerView& answer) {
        ForwardInfoAnswer(answer.Data(), answer.Length());
        OnAccountServiceAnswer(answer.Data(), answer.Length());
    });
    on.OnType(kInfoIndexAnswer,
              [this](const AnswerView& answer) { OnInfoIndexAnswer(answer.Data(), answer.Length()); });
    for (const WORD type : kLibraryDataAnswers) {
        on.OnRequester(kAlarmDataRequester, type, [this](const AnswerView& answer) {
            HandAnswerToLibrary(this, answer, kAlarmDataRequest);
        });
        on.OnRequester(kSelectionDataRequester, type, [this](const AnswerView& answer) {
            HandAnswerToLibrary(this, answer, kSelectionDataRequest);
        });
    }
}

void CUOChildFrame::DispatchInfoAnswer(const AnswerView& answer) {
    m_answerHandlers.Dispatch(answer);
}

void CUOChildFrame::ForwardInfoAnswer(const BYTE* answer, int length) {
    // The trading container keeps its own copy of the account service's records.
    const HWND container = TheApiXiaDan().m_hContainerWindow;
    if (container == nullptr || length < 0)
        return;
    const auto record = MakeKwemtorAccountRecords(answer, static_cast<size_t>(length));
    if (record)
        ::SendMessage(container, messages::KwemtorMessage(), record->size(),
                      reinterpret_cast<LPARAM>(record->data()));
}

void CUOChildFrame::OnServerLeaves(const BYTE* answer, int length) {
    if (length < kLeaveTextOffset)
        return;
    const BoundedBytes notice(answer, static_cast<size_t>(length));
    const DWORD textLength = notice.Field<DWORD>(kLeaveTextLengthOffset);
    if (textLength > 0 && textLength <= static_cast<DWORD>(length - kLeaveTextOffset) &&
        answer[kLeaveQuietOffset] == 0)
        ShowOpenPrompt(
            CString(
                std::string(reinterpret_cast<const char*>(answer + kLeaveTextOffset), textLength).c_str()),
            0);
    CCommDataManager& channels = GetCommDataManager();
    channels.SetChannelTimer(FALSE, -1, FALSE);
    channels.ConnectOrDisconnect(-1);
    if (notice.Field<DWORD>(kRequesterOffset) == kLeaveReconnectRequester)
        PostMessage(WM_COMMAND, kConnectCommand, 0);
}

void CUOChildFrame::OnConnectionFailed(const CommNotifyRecord* record) {
    CCommDataManager& channels = GetCommDataManager();
    CCommConnection* connection = channels.FindConnectionByHandle(record->dwHandle);
    const auto* text = static_cast<const char*>(record->pData);
    ReportFailedLogin(connection != nullptr ? ServerNameText(connection->Record().szName) : CString(), text);
    UpdateTrayState(-1.0f);
    if (connection == nullptr)
        return;
    if (text == nullptr) {
        connection->SetLastErrorText(CString());
        return;
    }
    connection->SetLastErrorText(text);
    if (record->dwDataKind != 0) {
        ShowOpenPrompt(text, 0);
        if ((record->dwServerKind & kLoginServerKind) != 0)
            PostMessage(WM_COMMAND, kConnectCommand, 0);
        channels.SetChannelTimer(FALSE, static_cast<int>(record->dwServerKind), TRUE);
    }
    // A connect the user asked for answers once with where every channel stands.
    if (channels.m_bLoginPending) {
        channels.m_bLoginPending = 0;
        CRect client;
        GetClientRect(&client);
        CPoint corner(client.right - kConnectionTipLeft, client.bottom - kConnectionTipUp);
        ClientToScreen(&corner);
        GetPublicData()->ShowTipMessage(corner.x, corner.y, "连接/断开", channels.GetStatusText(), 0,
                                        static_cast<int>(kTipAnchored | kTipAnchorEnd | kTipAnchorBottom));
    }
}

void CUOChildFrame::SaveBlockAnswer(const BYTE* answer, int length) {
    const CString name = ReceivedFileName(answer, length, kBlockNameOffset, kBlockNameWidth);
    std::string_view data;
    if (name.IsEmpty() || !ReceivedFileData(answer, length, kBlockLengthOffset, kBlockDataOffset, &data))
        return;
    CString path;
    path.Format("%s%s.BLK", static_cast<LPCSTR>(GetUserPath(0, 0)), static_cast<LPCSTR>(name));
    if (!WriteReceivedFile(path, data))
        return;
    // The page in front shows the block that came.
    PageOpenParam shown;
    shown.Reset();
    shown.SetName(name);
    SendMessage(messages::CompileDragDataMessage(), drag_code::OpenLinkPage,
                reinterpret_cast<LPARAM>(&shown));
}

INT_PTR CUOChildFrame::SaveExtensionFile(const BYTE* answer, int length, int flags) {
    const CString name = ReceivedFileName(answer, length, kExtensionNameOffset, kExtensionNameWidth);
    std::string_view data;
    if (name.IsEmpty() ||
        !ReceivedFileData(answer, length, kExtensionLengthOffset, kExtensionDataOffset, &data))
        return 0;
    // Nothing a server sends becomes a library this platform loads or a page.
    if (IsLibraryOrPageName(name))
        return 0;
    const CString path = GetUserPath(kUserPathExtensions, 0) + name;
    const int dot = name.ReverseFind('.');
    if (dot < 0 || name.Mid(dot).CompareNoCase(".fun") != 0) {
        // A library the server sends is kept as data behind its header: nothing here loads it.
        const std::vector<BYTE> image = MakeDllFileImage(answer, data);
        WriteReceivedFile(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
        return 0;
    }
    if (!WriteReceivedFile(path, data))
        return 0;
    const INT_PTR result = ImportFormulaFile(this, path, flags | kFormulaPackageFlags);
    ::DeleteFile(path);
    return result;
}

void CUOChildFrame::OnNamedFileAnswer(const CommNotifyRecord* record, const BYTE* answer, int length) {
    // The local store files the data under the normalised name (hkstatic.dat among them); here only
    // what the frame does with some of the files.
    const CString name = ReceivedFileName(answer, length, kNamedFileNameOffset, kNamedFileNameWidth);
    std::string_view data;
    if (name.IsEmpty() ||
        !ReceivedFileData(answer, length, kNamedFileLengthOffset, kNamedFileDataOffset, &data))
        return;
    // A new news file (dynnews.ini) reaches the scrolling news bar as a data window of its own.
    if (name.CompareNoCase(WelcomePageName()) == 0 &&
        (record->dwServerKind & kServerKindMask) == kLoginServerKind && !data.empty())
        ShowOpenPrompt(CString(std::string(data).c_str()), 0);
}
