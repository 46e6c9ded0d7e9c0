#pragma once
// What the page frames do with received answers apart from the pages themselves: inflating the
// compressed answer, filing answers in the local store so an offline start can answer them again,
// the process-wide list of data windows that hear every notification, and two small answer readers.
// Answers are outside bytes: every count and length is checked against the bytes that came.
#include "common/config/comm_notify_record.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;

constexpr WORD kCompressedAnswerType = 0x8001;
constexpr WORD kBatchAnswerType = 0x8FFE;
constexpr int kCompressedHeadSize = 12;
// The setting whose value, beginning with "1", has the local files answer and keep every answer.
constexpr int kReadLocalDataSetting = 26209;
// The largest answer an inflation may give.
constexpr DWORD kMaxUnpackedAnswer = 64u << 20;

// A notification's packet inflated into a buffer of its own. While it lives the notification points
// at the inflated bytes; the notification's own pointer and lengths come back when it ends.
class UnpackedAnswer {
public:
    UnpackedAnswer() = default;
    ~UnpackedAnswer();
    UnpackedAnswer(const UnpackedAnswer&) = delete;
    UnpackedAnswer& operator=(const UnpackedAnswer&) = delete;
    void Take(CommNotifyRecord* record, std::vector<BYTE>&& bytes);

private:
    CommNotifyRecord* m_record = nullptr;
    const void* m_savedData = nullptr;
    DWORD m_savedLength = 0;
    DWORD m_savedSecondLength = 0;
    std::vector<BYTE> m_bytes;
};

// The answer (of the record's length) unchanged when it is not compressed; the inflated answer (held
// by unpacked, which then says so) when it is; null without a record, and when a compressed answer is
// corrupt or its unpacked length is more than the compressed bytes can give or above kMaxUnpackedAnswer.
const BYTE* UnpackCompressedPacket(const BYTE* answer, CommNotifyRecord* record, UnpackedAnswer* unpacked,
                                   BOOL* isUnpacked);

// Types the local store always keeps, whatever the read-local setting says; an answer shorter than
// its type is not kept.
BOOL IsAlwaysStoredAnswer(const BYTE* answer, int length);
// The trading date shared by Shanghai and Shenzhen, else 0.
DWORD GetCommonTradeDate();
// Whether the local store keeps the answer: some types always, the others while the read-local
// setting is on.
BOOL IsAnswerKeptLocally(const BYTE* answer, int length);
// Files the answer in the local store when it keeps it.
int StoreAnswerLocally(const BYTE* answer, int length, HWND fallbackWindow);

// Windows that hear every notification; a window may be registered more than once.
void RegisterDataWindow(CWnd* window);
// Removes every registration of the window.
void UnregisterDataWindow(CWnd* window);
// "ZOV Comm Data" to each registered window that is still a window, the latest first.
void BroadcastToDataWindows(WPARAM wParam, const CommNotifyRecord* record);

// The index record that a status-bar code look-up fills from a name-table answer.
struct NameTableIndex {
    DWORD first = 0;
    DWORD second = 0;
    DWORD third = 0;
    WORD words[6] = {};
};
// The entry of the code in a name-table answer of length bytes; FALSE when none holds it.
BOOL FindCodeInNameTable(LPCSTR code, NameTableIndex* out, const BYTE* answer, int length);

// Writes the bytes to the file of the wanted name in the settings folder ("temp.txt" without one)
// and answers its path; empty when there is nothing to write, the name is not one plain file name
// or names one of the program's own settings files, or the file cannot be written.
CString WriteAnswerToFile(const BYTE* bytes, int length, LPCSTR wantedName);
