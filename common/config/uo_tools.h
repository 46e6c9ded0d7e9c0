#pragma once
// The tool class: the program's stateless utility operations gathered under one name. It has no
// data and is never instantiated; every operation is static and reports failure by its result.
#include <ctime>

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_defs.h"

class CBitmap;
class CFont;
struct SiteRecord;

// A value and its unit, as the period settings keep them.
struct PeriodTextRecord {
    short nValue;
    short nUnit; // kPeriodUnit* or -1 for none
};
static_assert(sizeof(PeriodTextRecord) == 4);

constexpr short kPeriodUnitDay = 16;
constexpr short kPeriodUnitFiveMinutes = 48;
constexpr short kPeriodUnitMinute = 192;
constexpr short kPeriodUnitSecond = 224;

// A file's modification time and the low 32 bits of its size.
struct FileTimeAndSize {
    time_t tModified;
    LONG lReserved; // 0
    DWORD dwSize;
};

// The state of one downloaded file kept in "DownLoadCfg.cfg" beside it.
struct DownloadStateRecord {
    BYTE bytes[16];
};
static_assert(sizeof(DownloadStateRecord) == 16);

class CUOTools {
public:
    CUOTools() = delete;
    virtual ~CUOTools() = default;

    // Dates and times (local time values: seconds since 1970).
    // A packed value: MMDDhhmm (year 1990), (year - 1990) × 100000000 + MMDDhhmm, or a date number;
    // fields out of range are clamped, 0 gives 0.
    static time_t LongToTime(DWORD packed, DWORD second);
    // "y年m月d日" of a date number or a MMDDhhmm value of this year; with a time number other than 0
    // followed by "h时m分s秒".
    static CString FormatChineseDate(LONG date, LONG time);
    // The current time of day as hhmmss and the current date as yyyymmdd.
    static LONG CurrentTimeNumber();
    static LONG TodayNumber();
    // The names other callers use: each means what it says.
    static LONG GetCurrentTimeLong() { return CurrentTimeNumber(); }
    static LONG GetCurrentDateLong() { return TodayNumber(); }
    // The Monday-to-Friday day before the date; -1 for a date that cannot be read.
    static LONG PreviousWorkday(LONG date);

    // Text and values.
    // The pieces between separators, empty ones included, and always the piece after the last
    // separator; returns the count. An empty separator gives the whole text as one piece.
    static int SplitString(const CString& strText, const CString& strSeparator, CStringArray& arrPieces);
    // The smallest (largest) of the values pointed to: the first, then each further pointer up to a
    // null one. The scan stops at the first missing value (0x7FFFFFFF or 0x80000000).
    static double MinOfReals(int nIgnored, const double* pFirst, ...);
    static double MaxOfReals(int nIgnored, const double* pFirst, ...);
    static int MinOfInts(int nIgnored, const int* pFirst, ...);
    static int MaxOfInts(int nIgnored, const int* pFirst, ...);
    // Compares two values of a record key type -1 to -8 as the record sort does (1, -1 or 0);
    // values of any other type compare equal.
    static int CompareTypedValues(const void* pA, const void* pB, int nType);
    static short MinOfShorts(int nIgnored, const short* pFirst, ...);
    static short MaxOfShorts(int nIgnored, const short* pFirst, ...);
    static int PercentBand(double dValue, double dUpperPercent, double dLowerPercent, double& dUpper,
                           double& dLower);
    // Four bytes for every bit set.
    static int MaskFieldBytes(DWORD dwMask);
    // For every bit of every mask (the list ends with 0 or 0xFFFFFFFF), from bit 0 up, maps the
    // bit's value to the running offset and steps the offset by 4. Returns lResult, or 0 when the
    // list is empty.
    static LONG_PTR MapMaskBits(CMap<DWORD, DWORD, int, int>& mapOffsets, int nOffset, LONG_PTR lResult, ...);
    static BOOL IsSmallScreen();
    // 0: the NT family; 1: a non-NT system up to version 3; 2: a non-NT system from version 4.
    static BOOL IsWindowsFamily(int nFamily);
    // A callback that refuses whatever it is asked.
    static int ReturnZero(LONG_PTR lIgnored);
    static CString FormatPeriodText(const PeriodTextRecord& period);
    // The current server name of a channel 1 to 7 in the site record.
    static CString GetChannelServerName(const SiteRecord& site, int nChannel);

    // Download states and the online-information sections.
    static int WriteDownloadState(const DownloadStateRecord* pState, LPCTSTR lpszFolder, LPCTSTR lpszFile,
                                  LPCTSTR lpszConfigFile);
    static int ReadDownloadState(DownloadStateRecord* pState, LPCTSTR lpszFolder, LPCTSTR lpszFile,
                                 LPCTSTR lpszConfigFile);
    static int ListOnlineInfoSections(CStringArray& arrSections);
    static int ListInfoSectionKeys(const CStringArray& arrSections, CStringArray& arrKeys);
    static BOOL HasOnlineInfo();

    // Files and folders. Paths are Windows paths; "/" is taken for "\\". Folder walks never follow a
    // symbolic link: a link is deleted itself or skipped.
    // Deletes everything below the folder and the folder itself. Empty path 0, missing folder 1,
    // else the result of removing the folder.
    static int DeleteDirectoryTree(LPCTSTR lpszFolder);
    // Deletes the folder's files (not sub-folders) whose names end in the text; empty path 0,
    // missing folder 1, else the number deleted.
    static int DeleteFilesMatching(LPCTSTR lpszFolder, LPCTSTR lpszEnding);
    // Deletes every folder the pattern finds whose name ends in a date of eight digits (yyyymmdd)
    // more than nDays whole days before now; other folders and files stay.
    static void DeleteOldDayFolders(LPCTSTR lpszPattern, int nDays);
    // Copies every file below the source folder to the target root + the file's folder without
    // its drive, skipping files whose copy has the same modification time. 0 when the source is
    // empty or missing or the cancel flag reads 3, else 1.
    static int CopyFolderTree(LPCTSTR lpszSource, LPCTSTR lpszTargetRoot, const volatile int* pnCancel);
    // "2.00KB", "3.00MB"; "0.00" for 1 to 1,024 bytes; empty for a missing or empty file.
    static CString FormatFileSize(LPCTSTR lpszFile);
    // 0 when the file's status cannot be read.
    static time_t GetFileModifyTime(LPCTSTR lpszFile);
    static int GetFileTimeAndSize(FileTimeAndSize* pRecord, LPCTSTR lpszFile);
    // Returns the time set, or 0.
    static time_t SetFileModifyTime(LPCTSTR lpszFile, time_t tModified);
    static time_t GetFileModifyTimeByStat(LPCTSTR lpszFile);
    // The system folder picker titled "请选择目录", owned by the main window; a chosen folder goes
    // into the buffer (at least MAX_PATH) with a trailing "\". Returns the buffer.
    static LPTSTR PickFolderPath(LPTSTR lpszBuffer, UINT nBrowseFlags);
    // With the flag set, starts "Quillmere.exe" from the program folder.
    static void LaunchQuillmere(LPCTSTR lpszIgnored, BOOL bStart);

    // Pictures.
    // The window's client area as a BMP file of 32 bits per pixel; 0 when it cannot be built.
    static int SaveWindowImage(LPCTSTR lpszFile, HWND hWnd);
    // A movable memory block holding the information header, colour table and pixel rows of the
    // bitmap; null for bit-field compression or when memory or the platform fails.
    static HGLOBAL WindowToDib(HBITMAP hBitmap, DWORD dwCompression, HPALETTE hPalette);
    static int WriteDibFile(LPCTSTR lpszFile, HGLOBAL hDib);
    // 1 when the file starts with "BM", is read whole and decodes; the bitmap then holds the
    // picture and, when asked for and the file has at most 256 colours, pColours its colour table.
    static int LoadBitmapFile(CBitmap& bitmap, LPCTSTR lpszFile, CArray<RGBQUAD, const RGBQUAD&>* pColours);

    // Fonts.
    // A new font the caller owns, or null: height -nSize, normal weight unless flag 2 (bold),
    // flag 4 italic, flag 8 underline. A null or empty face gives the 16-pixel "宋体" without
    // flags.
    static CFont* CreateFontByName(LPCTSTR lpszFace, int nSize, int nFlags);

    // The object factory handed to the information module, so that its records are made and freed
    // in one place. Kinds as in info_object_factory.cpp.
    static void* CreateInfoObject(LONG_PTR lSizeOrSource, int nKind);
    static void FreeInfoObject(void* pObject, int nKind);
};
