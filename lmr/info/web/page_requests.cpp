#include "lmr/info/web/page_requests.h"

#include "lmr/frame/page_replies.h"
#include "lmr/info/web/key_value_list.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/views/page_frame_base.h"

#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"

#include <algorithm>
#include <cstring>

namespace {
BYTE g_serial = 0;

const platform::RestingState kPageRequestSerialState(
    "page request serial", [] { return g_serial != 0 ? std::to_string(g_serial) : std::string(); },
    [] { g_serial = 0; });

constexpr size_t kAddUserBranch = 18;
constexpr size_t kAddUserName = 23;
constexpr size_t kAddUserPassword = 39;
constexpr size_t kAddUserLimit = 56;
constexpr size_t kAddUserOvertime = 57;
constexpr size_t kAddUserComment = 62;
constexpr size_t kAddUserTextWidth = 16;
constexpr size_t kAddUserCommentWidth = 128;

void PutWord(std::vector<BYTE>& record, size_t at, WORD value) {
    record[at] = static_cast<BYTE>(value & 0xFF);
    record[at + 1] = static_cast<BYTE>(value >> 8);
}

// The value of the key as a number's low byte: absent 0, present without a value the default.
BYTE NumberOf(const KeyValueList& list, const char* key, BYTE withoutValue) {
    const KeyValueList::Token* token = list.Find(key);
    if (token == nullptr)
        return 0;
    return token->value ? static_cast<BYTE>(ReadDecimal(*token->value)) : withoutValue;
}

void PutText(std::vector<BYTE>& record, size_t at, size_t width, const KeyValueList& list, const char* key) {
    const KeyValueList::Token* token = list.Find(key);
    if (token == nullptr || !token->value)
        return;
    std::memcpy(record.data() + at, token->value->data(), std::min(width, token->value->size()));
}

int SendToActiveFrame(const std::vector<BYTE>& record, HWND replyWindow) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (record.empty() || frame == nullptr)
        return 0;
    // Noted first: the answer may come while the send still waits.
    NotePageRequestWindow(record.data(), static_cast<int>(record.size()), replyWindow);
    frame->SendMessage(messages::ZiXunDataRequestMessage(), record.size(),
                       reinterpret_cast<LPARAM>(record.data()));
    return static_cast<int>(record.size());
}
} // namespace

BYTE TakeExpressSerial() {
    return g_serial++;
}

BYTE NextPageRequestSerial() {
    return ++g_serial;
}

std::vector<BYTE> BuildExpressCommandRequest(const std::string& parameters) {
    if (parameters.empty())
        return {};
    const KeyValueList list(parameters, '&');
    if (list.Count() > kMostExpressTokens)
        return {};
    std::vector<BYTE> record(kExpressHeadSize + kExpressEntrySize * (list.Count() + 1), 0);
    PutWord(record, 0, kExpressRequestType);
    record[2] = TakeExpressSerial();
    const auto count = static_cast<DWORD>(list.Count());
    std::memcpy(record.data() + 16, &count, sizeof(count));
    size_t entry = 0;
    for (const KeyValueList::Token& token : list.Tokens()) {
        const CString decoded = DecodeCommandToken("ZovExpressCommand", token.key.c_str());
        if (decoded.IsEmpty())
            continue;
        const size_t length = std::min<size_t>(kExpressEntrySize, static_cast<size_t>(decoded.GetLength()));
        std::memcpy(record.data() + kExpressHeadSize + kExpressEntrySize * entry++,
                    static_cast<LPCSTR>(decoded), length);
    }
    return record;
}

std::vector<BYTE> BuildAddUserRequest(const std::string& parameters) {
    if (parameters.empty())
        return {};
    const KeyValueList list(parameters, '&');
    std::vector<BYTE> record(kAddUserRequestSize, 0);
    PutWord(record, 0, kAddUserRequestType);
    record[2] = NextPageRequestSerial();
    PutWord(record, 16, 1);
    record[kAddUserBranch] = NumberOf(list, "ZovAddUsrCommand", 255);
    PutText(record, kAddUserName, kAddUserTextWidth, list, "user");
    PutText(record, kAddUserPassword, kAddUserTextWidth, list, "password");
    record[kAddUserLimit] = NumberOf(list, "limit", 1);
    record[kAddUserOvertime] = NumberOf(list, "overtime", 5);
    PutText(record, kAddUserComment, kAddUserCommentWidth, list, "comment");
    return record;
}

int SendExpressCommandRequest(LPCSTR parameters, HWND replyWindow) {
    return SendToActiveFrame(BuildExpressCommandRequest(parameters != nullptr ? parameters : ""),
                             replyWindow);
}

int SendAddUserRequest(LPCSTR parameters, HWND replyWindow) {
    return SendToActiveFrame(BuildAddUserRequest(parameters != nullptr ? parameters : ""), replyWindow);
}
