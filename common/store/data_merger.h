#pragma once
// Exports the local day (or five-minute) bars of Shanghai and Shenzhen into one ".dfx" file, one
// block per bar file with the bars of the asked dates, and returns a text for the install log.
#include "common/store/install_progress.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

// The file header of a ".dfx" file: magic, creation time, number of source files, 4000.
#pragma pack(push, 1)
struct DfxFileHeader {
    LONG magic = 12344321;
    LONGLONG created = 0;
    LONG fileCount = 0;
    LONG reserved = 4000;
};
#pragma pack(pop)
static_assert(sizeof(DfxFileHeader) == 20);

// What the installation asks of the merger: the first date, a count of days (or a last date above
// 9999999, or 0 for all dates), the output file and whether minute bars are meant.
struct MergeRequest {
    LONG firstDate = 0;
    LONG countOrLast = 0;
    CString outputPath;
    BOOL minuteBars = FALSE;
};

class CDataMerger {
public:
    CDataMerger() = default;
    virtual ~CDataMerger() = default;
    CDataMerger(const CDataMerger&) = delete;
    CDataMerger& operator=(const CDataMerger&) = delete;

    void SetProgressTarget(HWND window, UINT message);
    CString Generate(const MergeRequest& request);

    // The root is kept without trailing slashes.
    void SetPaths(const CString& root, const CString& output);
    // Lists the bar files of the two markets (the selected instruments only when some are
    // selected), Shanghai first; the number listed.
    int CollectSourceFiles(BOOL minute);
    // The dates of the request; a count of 0 means every date of the first listed file.
    void BuildDateList(LONG first, LONG countOrLast, std::vector<LONG>& dates);
    // The first 30 bytes of the file's bars of the dates, in date order (day bars: the first bar
    // of each date); with the all-dates flag every date of the file in file order. False when the
    // file cannot be read whole.
    bool ReadFileRecords(const CString& path, const std::vector<LONG>& dates, BOOL minute,
                         std::vector<BYTE>& block) const;

    const std::vector<CString>& SourceFiles() const { return m_files; }
    bool AllDates() const { return m_allDates; }

private:
    CString WriteFile(const std::vector<LONG>& dates, BOOL minute, bool oneDate);

    HWND m_window = nullptr;
    UINT m_message = 0;
    CString m_root;
    CString m_output;
    std::vector<CString> m_files;
    DfxFileHeader m_header;
    int m_shanghaiFiles = 0;
    int m_shenzhenFiles = 0;
    bool m_allDates = false;
};

// True for a calendar date YYYYMMDD.
bool IsMergeDate(LONG date);
