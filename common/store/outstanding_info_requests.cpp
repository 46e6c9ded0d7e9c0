#include "common/store/outstanding_info_requests.h"

#include "common/config/info_request.h"
#include "common/store/info_answers.h"
#include "common/store/request_batch.h"
#include "common/store/uo_disk.h"
#include "platform/base/byte_fields.h"
#include "platform/base/cstring.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>

namespace {

constexpr DWORD kRequestLifeMs = 10 * 60 * 1000;
// Far more than the program ever has on its way; the oldest goes first when more are noted.
constexpr size_t kMostOutstanding = 256;

struct OutstandingRequest {
    WORD type;
    CString name;
    DWORD sentAt;
};

struct OutstandingRequests {
    std::mutex mutex;
    std::deque<OutstandingRequest> requests;
};

OutstandingRequests& Outstanding() {
    static auto* table = new OutstandingRequests;
    return *table;
}

const platform::RestingState kOutstandingState(
    "outstanding information requests",
    [] {
        OutstandingRequests& table = Outstanding();
        std::lock_guard lock(table.mutex);
        return table.requests.empty() ? std::string()
                                      : std::to_string(table.requests.size()) + " waiting for their answers";
    },
    [] {
        OutstandingRequests& table = Outstanding();
        std::lock_guard lock(table.mutex);
        table.requests.clear();
    });

bool IsInfoAnswerType(WORD type) {
    return type >= kInfoIndexRequest && type <= kInfoDownloadRequest;
}

WORD RecordType(const BYTE* record) {
    return ReadField<WORD>(record, 0);
}

void ForgetExpired(std::deque<OutstandingRequest>& requests, DWORD now) {
    requests.erase(
        std::remove_if(requests.begin(), requests.end(),
                       [now](const OutstandingRequest& r) { return now - r.sentAt > kRequestLifeMs; }),
        requests.end());
}

void NoteOne(const BYTE* request, int length) {
    if (length < 2 || !IsInfoAnswerType(RecordType(request)))
        return;
    const CString name = InfoFiledName(request, length, kRequestHeadSize);
    if (name.IsEmpty())
        return;
    OutstandingRequests& table = Outstanding();
    std::lock_guard lock(table.mutex);
    const DWORD now = GetTickCount();
    ForgetExpired(table.requests, now);
    if (table.requests.size() >= kMostOutstanding)
        table.requests.pop_front();
    table.requests.push_back({RecordType(request), name, now});
}

} // namespace

void NoteSentInfoRequests(const BYTE* request, int length) {
    ForEachRequest(request, length, NoteOne);
}

bool TakeAnsweredInfoRequest(const BYTE* answer, int length) {
    if (!answer || length < 2 || !IsInfoAnswerType(RecordType(answer)))
        return false;
    const CString name = InfoFiledName(answer, length, kAnswerHeadSize);
    if (name.IsEmpty())
        return false;
    const WORD type = RecordType(answer);
    OutstandingRequests& table = Outstanding();
    std::lock_guard lock(table.mutex);
    ForgetExpired(table.requests, GetTickCount());
    const auto asked =
        std::find_if(table.requests.begin(), table.requests.end(), [&](const OutstandingRequest& r) {
            return r.type == type && r.name.CompareNoCase(name) == 0;
        });
    if (asked == table.requests.end())
        return false;
    table.requests.erase(asked);
    return true;
}
