#pragma once
// The usage report (request 3594) that tells the quote server who runs the program: at the first
// connection of the process (state "99" on the first run after installation, else "1") and at
// exit ("0"). It carries the installation identifier of "UserSeting.ini" ([唯一标识] "序列号", the
// same value the accounts know the device by), the local time, the web login's union id and the
// program's version. The user-id report (request 3596) tells the server who is signed in: it repeats
// every five seconds, through the page frame's timer, until the server answers it with "ok". The
// feature-use report (request 3595) tells it which feature a page was used for; the market-class
// report, once, the market class chosen at installation.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;

constexpr WORD kUsageReportType = 3594;
constexpr size_t kUsageReportSize = 292;
constexpr WORD kFeatureUseReportType = 3595;
constexpr WORD kUserIdReportType = 3596;
constexpr size_t kUserIdReportSize = 92;

enum class UsageState { Start, Exit };

// The installation identifier, made once (a GUID) when the settings hold none; empty when none can
// be made. firstRun tells whether this is the first report since installation (and marks it done).
CString UsageReportIdentifier(bool* firstRun);

// The report record for the requester; empty when no identifier can be had.
std::vector<BYTE> BuildUsageReport(BYTE serial, DWORD requester, const CodeInfo* code, UsageState state);

// The usage report of the market class chosen at installation (UserSeting.ini [市场分类] "类型"),
// made once: the section goes once it was read. Empty when there is none to report.
std::vector<BYTE> BuildMarketClassReport(BYTE serial, DWORD requester, const CodeInfo* code);

// The feature-use report of a page's event with its two parameters joined by "&" ("3&0"); empty
// when the text holds another number of parameters or the event has no report code.
std::vector<BYTE> BuildFeatureUseReport(BYTE serial, DWORD requester, const CodeInfo* code, int event,
                                        const CString& parameters);
void SendFeatureUseReport(CWnd* pageFrame, int event, const CString& parameters);

// Sends the start report once per process, through the page frame's requests.
void SendStartUsageReport(CWnd* pageFrame);
// Sends the exit report at once.
void SendExitUsageReport(CWnd* pageFrame);

// The user-id report of the union id for the requester; empty without a union id.
std::vector<BYTE> BuildUserIdReport(BYTE serial, DWORD requester, const CodeInfo* code,
                                    const CString& unionId);
// Sends the user-id report of the web login's union id for the page frame, marking it unanswered;
// false when nobody is signed in through the web login and nothing was sent.
bool SendUserIdReport(CWnd* pageFrame);
// The server's "ok" to the user-id report, which ends its repetition; the answer handler sets it.
bool IsUserIdAcknowledged();
void SetUserIdAcknowledged(bool acknowledged);
