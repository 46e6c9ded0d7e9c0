#pragma once
// The versions the update check weighs: the program's own, the company-data server's, and how two
// version texts compare. The company-data server is the one of "F10.cfg" [IP], which the address
// settings ("urlconfig.ini" [f10]) override when they name one; its pages are fetched over verified
// https only, since what they say decides which programs the update replaces.
#include "platform/base/cstring.h"

// Compares dotted version texts number by number, missing numbers counting as 0 ("8.00.03.20"
// equals "8.0.3.20", "8.1.0.0" is newer than "8.0.10.0"). 1 when left is newer, -1 when older,
// 0 when equal; kUnreadableVersion when either text is empty, holds anything but digits and dots, or
// has more parts or longer numbers than a version has.
inline constexpr int kUnreadableVersion = -2;
int CompareVersionTexts(const CString& left, const CString& right);
// Whether the text is a version CompareVersionTexts can weigh.
bool IsVersionText(const CString& text);

// The running program's version, "%d.%d.%d.%d" of its version record's product version; empty
// without one.
CString GetProgramVersionText();
// The release label (string 136) that the update list's address asks about.
CString GetReleaseLabel();

// The company-data server's host for "ip" (the primary) or "ipex" (the secondary).
CString CompanyDataHost(const char* key);
// "https://" + host + "/" + path, a scheme the host is written with left out; empty for an empty
// host or one that is more than a host and port.
CString CompanyDataUrl(const CString& host, const CString& path);
// The address of the path on the primary server when it answers with status 200, else on the
// secondary one (untested); empty when neither server is configured.
CString ReachableCompanyDataUrl(const CString& path);

// The first line of the server's version file ("Version.txt", or the name of "UserSeting.ini"
// [版本] "Version"), without spaces and line ends, at most 32 characters; empty when it cannot be
// fetched or no server is configured.
CString GetRemoteVersionText();
