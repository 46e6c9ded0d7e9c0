#pragma once
// What an installation source is: a folder of bar files (a "…DATA" folder stands for its Shanghai
// and Shenzhen day folders), another vendor's file, a zip archive (by name or by content) unpacked
// into the program's own temporary folder, or something unknown.
#include "common/store/data_manager_base.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

// Flags of ClassifyInstallSource: the day period code, a folder source, an unknown one.
constexpr int kSourceDayPeriod = 0x0010;
constexpr int kSourceFolder = 0x2000;
constexpr int kSourceUnknown = 0x4000;

// Without a list: the reader of the source (a new vendor-file reader, the store's own folder
// reader, or null) and its flags. With a list: the paths the source stands for are added to it and
// null is returned. A dot only in a parent folder's name does not make a file.
CDataManagerBase* ClassifyInstallSource(const CString& path, int& flags, std::vector<CString>* list);
// The store's own reader of folder sources; never deleted.
CDataManagerBase* InstallFolderReader();

// Unpacks the archive into the program's temporary install folder (emptied first) and adds its
// files to the list; the list's size.
int ExtractZipToTemp(const CString& zipPath, std::vector<CString>& list);
CString InstallTempFolder();
// The zip library's result; 0 when a path is unusable or the library fails.
int UnZipTo(const CString& zipPath, const CString& folder);
// True when the file starts with the zip local-file signature.
bool IsZipArchive(const CString& path);
// True when the text after the last "." equals the extension, ignoring case and blanks around it.
bool HasExtension(const CString& path, const CString& extension);
// Divides each bar's amount by the divisor, truncated toward zero.
void ScaleBarAmounts(StockDay* bars, int count, double divisor);

// The folder a folder source is read from while it is installed (empty otherwise).
CString GetInstallSourceFolder();
void SetInstallSourceFolder(const CString& folder);
