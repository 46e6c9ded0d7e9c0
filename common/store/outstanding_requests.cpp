#include "common/store/outstanding_requests.h"

#include "common/config/info_request.h"
#include "common/config/program_logs.h"
#include "common/store/file_answer_layouts.h"
#include "common/store/info_answers.h"
#include "common/store/request_batch.h"
#include "common/store/uo_disk.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/cstring.h"
#include "platform/base/kept_for_process.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr DWORD kRequestLifeMs = 10 * 60 * 1000;
// Far more than the program ever has on its way; the oldest goes first when more are noted.
constexpr size_t kMostOutstanding = 256;

// What a request or an answer is known by; empty when the record is too short to say.
using KeyReader = CString (*)(const BYTE* record, int length);

// The record of length bytes; a negative length holds nothing.
BoundedBytes RecordBytes(const BYTE* record, int length) {
    return BoundedBytes(record, static_cast<size_t>(std::max(length, 0)));
}

WORD RecordType(const BYTE* record, int length) {
    return RecordBytes(record, length).Field<WORD>(0);
}

CString InfoRequestKey(const BYTE* request, int length) {
    return InfoFiledName(request, length, kRequestHeadSize);
}

CString InfoAnswerKey(const BYTE* answer, int length) {
    return InfoFiledName(answer, length, kAnswerHeadSize);
}

CString FieldName(const BYTE* record, int length, int offset, int width) {
    return length > offset ? CleanInfoFileName(InfoRecordText(record, length, offset, width)) : CString();
}

CString SiteSettingsKey(const BYTE* answer, int length) {
    return FieldName(answer, length, kSiteSettingsPathOffset, kSiteSettingsPathWidth);
}

// A name known together with a number: the window that asked, a bundle's folder kind.
CString Joined(const CString& name, DWORD number) {
    if (name.IsEmpty())
        return name;
    CString key;
    key.Format("%s|%lu", static_cast<LPCSTR>(name), static_cast<unsigned long>(number));
    return key;
}

DWORD Requester(const BYTE* record, int length) {
    return RecordBytes(record, length).Field<DWORD>(kAnswerRequesterOffset);
}

CString BlockRequestKey(const BYTE* request, int length) {
    return Joined(FieldName(request, length, kBlockRequestNameOffset, kBlockNameWidth),
                  Requester(request, length));
}

CString BlockAnswerKey(const BYTE* answer, int length) {
    return Joined(FieldName(answer, length, kBlockNameOffset, kBlockNameWidth), Requester(answer, length));
}

CString ExtensionRequestKey(const BYTE* request, int length) {
    return FieldName(request, length, kExtensionRequestNameOffset, kExtensionNameWidth);
}

CString ExtensionAnswerKey(const BYTE* answer, int length) {
    return FieldName(answer, length, kExtensionNameOffset, kExtensionNameWidth);
}

// A data set is asked for once, by its kind alone.
CString DataSetKey(const BYTE*, int length) {
    return length >= kRequestHeadSize ? CString("*") : CString();
}

CString BundleRequestKey(const BYTE* request, int length) {
    if (length < kBundleRequestSize)
        return CString();
    return Joined(FieldName(request, length, kBundleRequestNameOffset, kBundleRequestNameWidth),
                  RecordBytes(request, length).Field<DWORD>(kBundleRequestKindOffset));
}

CString BundleAnswerKey(const BYTE* answer, int length) {
    if (length < kArchiveNameOffset + kArchiveNameWidth)
        return CString();
    return Joined(FieldName(answer, length, kArchiveNameOffset, kArchiveNameWidth),
                  RecordBytes(answer, length).Field<DWORD>(kArchiveKindOffset));
}

CString RequesterKey(const BYTE* record, int length) {
    return length >= kRequestHeadSize ? Joined("requester", Requester(record, length)) : CString();
}

// An answer kind, the request kind that asks for it, and what both are known by. The request kinds
// that several answer kinds share read their requests alike.
struct AnswerRule {
    WORD answer;
    WORD request;
    KeyReader answerKey;
    KeyReader requestKey;
};

constexpr AnswerRule kRules[] = {
    {0x0501, 0x0501, InfoAnswerKey, InfoRequestKey},
    {0x0502, 0x0502, InfoAnswerKey, InfoRequestKey},
    {0x0503, 0x0503, InfoAnswerKey, InfoRequestKey},
    {0x0504, 0x0504, InfoAnswerKey, InfoRequestKey},
    {0x0505, 0x0505, InfoAnswerKey, InfoRequestKey},
    {kSiteSettingsAnswer, 0x0505, SiteSettingsKey, InfoRequestKey},
    {kBlockFileAnswer, kBlockFileAnswer, BlockAnswerKey, BlockRequestKey},
    {kExtensionFileAnswer, kExtensionFileAnswer, ExtensionAnswerKey, ExtensionRequestKey},
    {kFinanceRecordsAnswer, kFinanceRecordsAnswer, DataSetKey, DataSetKey},
    {kFinanceFileAnswer, kFinanceRecordsAnswer, DataSetKey, DataSetKey},
    {kExRightsRecordsAnswer, kExRightsRecordsAnswer, DataSetKey, DataSetKey},
    {kExRightsFileAnswer, kExRightsRecordsAnswer, DataSetKey, DataSetKey},
    {kSystemBlocksAnswer, kSystemBlocksAnswer, DataSetKey, DataSetKey},
    {kArchiveAnswer, kArchiveAnswer, BundleAnswerKey, BundleRequestKey},
    {kAccountServiceAnswer, kAccountServiceAnswer, RequesterKey, RequesterKey},
};

const AnswerRule* RuleOfAnswer(WORD type) {
    const auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                                   [type](const AnswerRule& r) { return r.answer == type; });
    return rule != std::end(kRules) ? rule : nullptr;
}

const AnswerRule* RuleOfRequest(WORD type) {
    const auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                                   [type](const AnswerRule& r) { return r.request == type; });
    return rule != std::end(kRules) ? rule : nullptr;
}

bool IsInfoAnswerType(WORD type) {
    return type >= kInfoIndexRequest && type <= kInfoDownloadRequest;
}

struct OutstandingRequest {
    WORD type;
    CString key;
    DWORD sentAt;
};

struct OutstandingRequests {
    std::mutex mutex;
    std::deque<OutstandingRequest> requests;
    // The kinds whose unasked answers the run log has heard of.
    std::set<WORD> logged;
};

platform::KeptForProcess<OutstandingRequests> outstandingTable;

OutstandingRequests& Outstanding() {
    return outstandingTable.Get();
}

const platform::RestingState kOutstandingState(
    "outstanding requests",
    [] {
        if (!outstandingTable.IfMade())
            return std::string();
        OutstandingRequests& table = Outstanding();
        std::lock_guard lock(table.mutex);
        return table.requests.empty() ? std::string()
                                      : std::to_string(table.requests.size()) + " waiting for their answers";
    },
    [] {
        if (!outstandingTable.IfMade())
            return;
        OutstandingRequests& table = Outstanding();
        std::lock_guard lock(table.mutex);
        table.requests.clear();
        table.logged.clear();
    });

void ForgetExpired(std::deque<OutstandingRequest>& requests, DWORD now) {
    requests.erase(
        std::remove_if(requests.begin(), requests.end(),
                       [now](const OutstandingRequest& r) { return now - r.sentAt > kRequestLifeMs; }),
        requests.end());
}

void NoteOne(const BYTE* request, int length) {
    if (length < 2)
        return;
    const AnswerRule* rule = RuleOfRequest(RecordType(request, length));
    if (rule == nullptr)
        return;
    const CString key = rule->requestKey(request, length);
    if (key.IsEmpty())
        return;
    OutstandingRequests& table = Outstanding();
    std::lock_guard lock(table.mutex);
    const DWORD now = GetTickCount();
    ForgetExpired(table.requests, now);
    if (table.requests.size() >= kMostOutstanding)
        table.requests.pop_front();
    table.requests.push_back({RecordType(request, length), key, now});
}

void LogUnasked(OutstandingRequests& table, WORD type, const CString& key) {
    if (!table.logged.insert(type).second)
        return;
    CString line;
    line.Format("未请求的服务器应答已忽略: 0x%04X %s", type, static_cast<LPCSTR>(key));
    WriteRunLog(line);
}

// Finds the request the answer answers; forgets it when asked to.
AnswerMatch Match(const BYTE* answer, int length, bool forget) {
    if (answer == nullptr || length < 2)
        return AnswerMatch::Free;
    const WORD type = RecordType(answer, length);
    const AnswerRule* rule = RuleOfAnswer(type);
    if (rule == nullptr)
        return AnswerMatch::Free;
    const CString key = rule->answerKey(answer, length);
    OutstandingRequests& table = Outstanding();
    std::lock_guard lock(table.mutex);
    ForgetExpired(table.requests, GetTickCount());
    const auto asked =
        key.IsEmpty()
            ? table.requests.end()
            : std::find_if(table.requests.begin(), table.requests.end(), [&](const OutstandingRequest& r) {
                  return r.type == rule->request && r.key.CompareNoCase(key) == 0;
              });
    if (asked == table.requests.end()) {
        LogUnasked(table, type, key);
        return AnswerMatch::Unasked;
    }
    if (forget)
        table.requests.erase(asked);
    return AnswerMatch::Asked;
}

} // namespace

void NoteSentRequests(const BYTE* request, int length) {
    ForEachRequest(request, length, NoteOne);
}

AnswerMatch MatchAnsweredRequest(const BYTE* answer, int length) {
    const bool info = answer != nullptr && length >= 2 && IsInfoAnswerType(RecordType(answer, length));
    return Match(answer, length, !info);
}

bool TakeAnsweredInfoRequest(const BYTE* answer, int length) {
    if (answer == nullptr || length < 2 || !IsInfoAnswerType(RecordType(answer, length)))
        return false;
    return Match(answer, length, true) == AnswerMatch::Asked;
}
