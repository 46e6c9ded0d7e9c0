#pragma once
// The line-based configuration files of the Setting folder: named schemes of colours, fonts and
// table column groups, and one shared section of option lines. A kind number selects the file; the
// scheme current for a file is kept in the application profile, section "system", under the file's
// name. A line is fields joined by ";" whose first field is its record kind (1, 2 or 8).
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CStringArray;
struct ZovSettingProperty;

inline constexpr int kConfigColours = 1;
inline constexpr int kConfigFonts = 2;
inline constexpr int kConfigColumnGroups = 4;
inline constexpr int kConfigOptions = 8;
inline constexpr int kConfigExternalPrograms = 0x80;
// The section of the option file that holds every option line.
inline constexpr char kOptionLinesSection[] = "系统通用设置";

// By the first of the bits 1, 2, 8 and 0x80 that the kind holds: "ColorTempl.cfg",
// "FontTempl.cfg", "BasicParamSet.cfg" or "外部程序" (a profile section, not a file); with none of
// them "TableColGroup.cfg".
CString GetConfigFileName(int kind);
// The file in the Setting folder, created empty when it does not exist yet.
CString GetConfigFilePath(int kind);
// The name of the scheme current for the file of the kind; empty when none is.
CString GetCurrentSchemeName(int kind);
// No scheme is current for the file of the kind any more.
void ForgetCurrentScheme(int kind);

// Writes one line by its first field: 1 into the current scheme's section of the file of the
// kind, 8 into the option section. Nothing (0) when no scheme is current for the file of the kind,
// or for any other first field; else the write's result.
int WriteConfigFileKey(const CString& key, const CString& value, int kind);
// Appends the file's section names in file order; the size of out afterwards, or 0 (out
// untouched) for an empty file.
int ReadConfigSectionNames(CStringArray* out, int kind);

// The key of an entry's line: its name, "-" and its id.
CString ConfigEntryKey(const CString& name, int id);
// The option line of an entry: record kind, id, 1 and its state in the option words for a switch;
// record kind, id, entry kind and its text for any other entry.
CString OptionLineOf(const ZovSettingProperty& option, int recordKind);
// The size of a configuration file in bytes; -1 when it cannot be read.
long long GetConfigFileSize(const CString& path);

// The market word's class and bourse (bits 8 to 15).
short GetMarketClassAndBourse(WORD market);
