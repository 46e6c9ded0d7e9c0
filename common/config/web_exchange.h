#pragma once
// What every web service request of the program shares: the session's agent and limits, and how a
// reply is read.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CHttpFile;

inline constexpr const char* kWebAgentName =
    "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:13.0) Gecko/20100101 Firefox/13.0";
inline constexpr DWORD kWebConnectTimeoutMs = 2000;
inline constexpr DWORD kWebConnectRetries = 1;
inline constexpr DWORD_PTR kWebRequestContext = 1;
inline constexpr DWORD kWebStatusOk = 200;

// Appends the reply's lines without their line ends, joined with nothing between them, up to the
// first empty line or the end of the data; carriage returns are dropped wherever they stand.
void ReadReplyLines(CHttpFile& file, CString& strReply);
