#pragma once
// The settings files of the tree quote displays: the self-select groups of ReportTab.ini, the
// user's blocks of UsrDefblock.def and the remembered selection of MultiSeting.ini.
#include "platform/base/cstring.h"

#include <vector>

inline constexpr char kUserBlockSection[] = "自定义板块";
// The section of the user's groups, one entry per block, in tab order.
inline constexpr char kSelfSelectSection[] = "自选";
// The value of every group entry this program writes.
inline constexpr char kSelfSelectEntry[] = "82;300;6000;自选";

CString ReportTabFile();
CString UserBlockDefinitionsFile();
CString MultiSettingsFile();
// Whether the group opens expanded by what MultiSeting.ini remembers: "1" or nothing remembered.
bool IsGroupRememberedExpanded(const CString& group);
// Replaces the "自选" section by one entry per group, in order, in one write: a failed write keeps
// the old section. No groups leave no section.
bool WriteSelfSelectSection(const std::vector<CString>& groups);
