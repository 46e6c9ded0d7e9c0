#pragma once
// Fetching a web address's text (optionally keeping a copy in a file), writing a text to a file, and
// the per-purpose folders under the program's "Temp" folder. No state is kept between calls; they run
// on whichever thread calls them.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The progress record a progress window gets with "ZOV Comm Data" 144: the announced length and the
// bytes read so far.
struct UrlFetchProgress {
    int total;
    int done;
};
constexpr WPARAM kUrlFetchProgressCode = 144;

// POSTs an empty body to an http or https address (certificates checked, no redirection followed)
// and reads the body the answer announces with its Content-Length. A leading "URL:" and the one
// character after it are cut. The body also goes to strLocalFile when that is not empty. The result
// is the body (bKeepText) or "1"; every failure gives the empty text, and with bReportErrors the
// malformed address and an unwritable file are also told in a message box. A stop event, when given,
// is looked at before each read: once it is set the fetch ends as a failure.
CString FetchUrlText(CString strUrl, const CString& strLocalFile, bool bReportErrors, HWND hProgress,
                     bool bKeepText, HANDLE hStop = nullptr);

// Replaces the file's content by the text: the new content is written beside it and renamed over it,
// so a failure keeps the old file whole. False when it cannot be written.
bool SaveTextToFile(const CString& strText, const CString& strPath);

// "<program folder>Temp\<name>\<id>\", created when missing; empty for an id below 1, an empty name,
// or a name that is no single folder name ("\", "/", ":", "..", control characters).
CString GetTempSubFolder(int nId, const CString& strName);
