#pragma once
// The usage report (request 3594) that tells the quote server who runs the program: at the first
// connection of the process (state "99" on the first run after installation, else "1") and at
// exit ("0"). It carries the installation identifier of "UserSeting.ini" ([唯一标识] "序列号", the
// same value the accounts know the device by), the local time and the program's version.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CWnd;

constexpr WORD kUsageReportType = 3594;
constexpr size_t kUsageReportSize = 292;

enum class UsageState { Start, Exit };

// The installation identifier, made once (a GUID) when the settings hold none; empty when none can
// be made. firstRun tells whether this is the first report since installation (and marks it done).
CString UsageReportIdentifier(bool* firstRun);

// The report record for the requester; empty when no identifier can be had.
std::vector<BYTE> BuildUsageReport(BYTE serial, DWORD requester, const CodeInfo* code, UsageState state);

// Sends the start report once per process, through the page frame's requests.
void SendStartUsageReport(CWnd* pageFrame);
// Sends the exit report at once.
void SendExitUsageReport(CWnd* pageFrame);
