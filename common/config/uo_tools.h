#pragma once
// The tool class: the program's stateless utility operations gathered under one name. It has no
// data and is never instantiated; every operation is static and reports failure by its result.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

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

// The state of one downloaded file kept in "DownLoadCfg.cfg" beside it.
struct DownloadStateRecord {
    BYTE bytes[16];
};
static_assert(sizeof(DownloadStateRecord) == 16);

class CUOTools {
public:
    CUOTools() = delete;
    virtual ~CUOTools() = default;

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

    // The object factory handed to the information module, so that its records are made and freed
    // in one place. Kinds as in info_object_factory.cpp.
    static void* CreateInfoObject(LONG_PTR lSizeOrSource, int nKind);
    static void FreeInfoObject(void* pObject, int nKind);
};
