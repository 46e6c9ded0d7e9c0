#pragma once
// The left information page: the account service's list of the user's information services turned
// into the page the information-tree bar shows ("<grade>leftinfo.htm", built from four templates of
// the settings folder), the services' entries of "InfoTree.ini" (section "_系统信息_") and two
// process-wide tables by name that the tree's tool tips and the action log read.
#include "lmr/tables/account_service_records.h"

#include "platform/base/cstring.h"

#include <map>
#include <vector>

inline constexpr const char* kInfoPageFileSuffix = "leftinfo.htm";
inline constexpr const char* kInfoPageStampSection = "LastUpdated";
inline constexpr const char* kInfoServiceSection = "_系统信息_";
inline constexpr const char* kInfoPagePlaceholder = "正在下载,请稍候......";
// The request of the user's service list: the user number and the last checksum received.
inline constexpr short kInfoServiceListFunction = 20054;
inline constexpr const char* kInfoServiceListTemplate = "2,1,\r\nvc_user_no,l_crc_zx,\r\n%s,%d,\r\n";

struct InfoServiceEntry {
    int serviceNo = 0;
    CString tip;
    int reservationNo = 0;
    CString link;
};

// The user's information-service grade as text, set by the information service's login; empty
// while the user has none. Each grade has its own page.
CString& InfoGradeText();

// The services and the groups by display name; each reply adds and replaces, nothing removes.
std::map<CString, InfoServiceEntry>& InfoServiceTable();
std::map<CString, InfoServiceEntry>& InfoGroupTable();

// The page file's name for a grade ("leftinfo.htm" without one).
CString InfoPageFileName(const CString& grade);

// Each byte as two upper-case hexadecimal digits, high nibble first.
CString HexEncodeText(const CString& text);
// A Windows colour value (0x00BBGGRR) as "#RRGGBB".
CString HtmlColourOf(long colour);
// The whole template file with every occurrence of the marker replaced; empty when the file cannot
// be read or is empty.
CString ExpandTemplateFile(const CString& path, const CString& marker, const CString& value);
// The block of one group: its item lines ("|"-joined fields, seven at least) expanded from the
// templates of the folder, keyed "KeyId<position>".
CString BuildInfoGroupHtml(const CString& groupName, const std::vector<CString>& itemLines,
                           const CString& folder, int position);

// What a reply did to the page.
enum class InfoPageOutcome {
    Unchanged, // the list is the one on disk ("-1"): nothing written
    EmptyPage, // a reply of one column or none: an empty page written
    StampOnly, // the essential columns missing: only the checksum stamp kept
    Built,     // page, tree entries and tables written
};

// Builds the page of the grade in the settings folder from a parsed service-list reply; the stamp
// goes into the profile.
InfoPageOutcome BuildInfoPageFiles(const AccountFieldMap& reply, const CString& grade, const CString& folder,
                                   const CString& profile);
