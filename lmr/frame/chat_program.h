#pragma once
// The outside chat program "Talvique.exe" in the program's "QQ-Exe\" folder: found by its window
// class, started, shown or asked to close with WM_COPYDATA, and handed the service records that the
// web pages ask for. The program is not ours; all that binds it is its folder, file and window class,
// the codes 1001 (close), 1002 (show) and 1033 (service record) and the 140-byte service record.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CWnd;
struct UserRights;

inline constexpr DWORD kChatCloseCode = 1001;
inline constexpr DWORD kChatShowCode = 1002;
inline constexpr DWORD kChatServiceCode = 1033;
inline constexpr size_t kChatServiceRecordSize = 140;
inline constexpr size_t kChatServiceFilledSize = 132;

CString GetChatProgramPath();
// The chat program's window (class "CQQJstDlg", compared without regard to case); null when the
// chat record is missing or no such window is up.
HWND FindChatWindow(const UserRights* chatRecord);
// The chat number of an account name: the number after its first "_" (which must not be the first
// character), 0 when there is none of at least 1.
LONG ChatNumberFromAccount(const CString& account);
// Modes: 0 ends the chat program; odd shows a running one (or starts one); even and above 0 ends a
// running one and starts it again. 1 when done. Only a chat program this process started is ended;
// one found running that another started is asked to close and left alone.
int LaunchChatProgram(UserRights* chatRecord, CWnd* owner, int mode);
// The 132 bytes the requester filled go with 15 and the main window's handle as a 140-byte record;
// the chat program's answer, or 0 after the message box that says why it could not be sent.
LRESULT SendChatServiceRecord(const BYTE* record);
// A text field of at most 256 bytes as a trimmed string.
CString TextFromBuffer(const char* buffer);
