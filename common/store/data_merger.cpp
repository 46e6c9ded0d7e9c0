/*
 * Gathers bars from many local bar files into one output file and reports the outcome as a text.
 * Generate sets the paths, lists the source files, works out the dates and writes, and each step
 * relies on what the one before left in the members: the date list may read the first listed file,
 * and the writer tells the market of a file from its place in the list. Each source file is read
 * whole and its matching bars are cut down to 30 bytes. A file with no matching bar adds no block
 * but still counts in the header and in the progress.
 */
#include "common/store/data_merger.h"

#include "common/config/hq_time_man.h"
#include "common/config/market_folder_name.h"
#include "common/stock/fixed_text.h"
#include "common/stock/selected_instruments.h"
#include "common/store/local_data_path.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace {

// A stored bar takes 40 bytes, of which an exported one keeps the first 30; the last 10 are
// dropped.
constexpr int kMergeStockRecord = 40;
constexpr int kMergeRecordTaken = 30;
constexpr LONG kMergeBlockMarker = -1;
// The order matters: CollectSourceFiles lists the files in it, and WriteFile relies on it to tell
// the markets apart.
constexpr WORD kMergeMarkets[2] = {0x1100, 0x1200};

// One text answers both a missing output path and a request that yields no valid date.
CString MergeNoOutputText() {
    return "^_^ 请您告诉我您要将结果输出到何处?\r\n\r\n或者您指定的日期为无效日期\r\n\r\n";
}

// The format must hold exactly one %s. The cast passes a plain character pointer through the
// variable arguments.
CString MergeText(LPCSTR format, const CString& path) {
    CString text;
    text.Format(format, static_cast<LPCSTR>(path));
    return text;
}

// Counts from noon, so that adding 24 hours still lands on the next day when daylight saving moves
// the clock by an hour. Month ends carry over: 20240131 gives 20240201. The date must be valid,
// which the loops in BuildDateList check first.
LONG NextMergeDate(LONG date) {
    const CTime next = CTime(date / 10000, date / 100 % 100, date % 100, 12, 0, 0) + CTimeSpan(1, 0, 0, 0);
    return CHQTimeMan::TimeToLong(next.GetTime());
}

// A minute stamp holds the years since 1990, month, day, hour and minute: 3401050935 / 10000 =
// 340105, plus 19900000 gives 20240105. The division has to come before the cast, because such
// stamps exceed the range of a LONG.
LONG MergeRecordDate(DWORD stamp, BOOL minute) {
    return minute ? static_cast<LONG>(stamp / 10000 + 19900000) : static_cast<LONG>(stamp);
}

// The whole 40-byte records of the file; false when it cannot be opened, is empty or reads short.
bool ReadMergeFile(const CString& path, std::vector<BYTE>& bytes) {
    bytes.clear();
    if (path.IsEmpty())
        return false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    try {
        const ULONGLONG length = file.GetLength();
        // An incomplete record at the end is left out: of 130 bytes, 120 are read, which is 3
        // records.
        const ULONGLONG whole = length - length % kMergeStockRecord;
        if (whole == 0 || whole > 0x7FFFFFFF)
            return false;
        bytes.resize(static_cast<size_t>(whole));
        if (file.Read(bytes.data(), static_cast<UINT>(whole)) != whole) {
            bytes.clear();
            return false;
        }
        return true;
    } catch (CException* e) {
        e->Delete();
        bytes.clear();
        return false;
    }
}

// The stamp is the first field of a record. The index is not checked here; callers keep it below
// bytes.size() / kMergeStockRecord.
DWORD MergeStampAt(const std::vector<BYTE>& bytes, size_t record) {
    DWORD stamp = 0;
    std::memcpy(&stamp, bytes.data() + record * kMergeStockRecord, sizeof(stamp));
    return stamp;
}

void AppendMergeRecord(std::vector<BYTE>& block, const std::vector<BYTE>& bytes, size_t record) {
    const BYTE* at = bytes.data() + record * kMergeStockRecord;
    block.insert(block.end(), at, at + kMergeRecordTaken);
}

// The code of a bar file: its name without folder and extension, at most 6 characters.
void MergeBlockCode(const CString& path, char code[6]) {
    // ReverseFind gives -1 when a separator is absent, so the later of the two counts, and a bare
    // name starts at 0. The name is then cut at its first dot, not its last.
    CString name = path.Mid(std::max(path.ReverseFind('\\'), path.ReverseFind('/')) + 1);
    const int dot = name.Find('.');
    if (dot >= 0)
        name = name.Left(dot);
    SetFixedFieldText(code, 6, name);
}

// Tells whether the folder exists and is a directory; access rights are not tested.
bool IsReadableFolder(const CString& folder) {
    const DWORD attributes = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

// Accepts years 1970 to 2100 only, which also ends the date loops of BuildDateList. 20240229
// passes, 20240231 does not, and 2100 has no leap day.
bool IsMergeDate(LONG date) {
    const int year = date / 10000;
    const int month = date / 100 % 100;
    const int day = date % 100;
    if (year < 1970 || year > 2100 || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void CDataMerger::SetProgressTarget(HWND window, UINT message) {
    m_window = window;
    m_message = message;
}

// Trailing slashes are cut because CollectSourceFiles puts its own separator after the root.
void CDataMerger::SetPaths(const CString& root, const CString& output) {
    m_root = root;
    m_root.TrimRight("\\/");
    m_output = output;
}

int CDataMerger::CollectSourceFiles(BOOL minute) {
    m_files.clear();
    const std::vector<StockUserInfo*>& selected = SelectedInstrumentList();
    int counts[2] = {0, 0};
    for (int m = 0; m < 2; ++m) {
        char market[64];
        GetMarketDataFolderName(kMergeMarkets[m], market, sizeof(market));
        CString folder = m_root + "\\" + market + (minute ? "\\min" : "\\day");
        if (!IsReadableFolder(folder))
            continue;
        folder.TrimRight("\\/");
        const size_t before = m_files.size();
        // With a selection the paths come from the instruments and the folder is not searched. If
        // none of them belongs to this market, nothing is listed for it. The mask drops the last
        // hex digit, so 0x1101 counts as 0x1100.
        if (!selected.empty()) {
            for (const StockUserInfo* stock : selected) {
                if (!stock || (stock->code.market & 0xFFF0) != kMergeMarkets[m])
                    continue;
                const CString path = BuildLocalPath(&stock->code, minute ? kPeriodMinute5 : kPeriodDay,
                                                    kPathRead, CString(), nullptr);
                // Mode 4 asks for read permission; a selected instrument without a readable file
                // is passed over silently.
                if (!path.IsEmpty() && _access(path, 4) == 0)
                    m_files.push_back(path);
            }
        } else {
            std::vector<CString> found;
            WIN32_FIND_DATA entry;
            HANDLE search = FindFirstFile(folder + "\\*", &entry);
            if (search != INVALID_HANDLE_VALUE) {
                // FindFirstFile has already filled the first entry, so it is handled before the
                // next one is fetched.
                do {
                    const CString name = entry.cFileName;
                    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
                        found.push_back(folder + "\\" + name);
                } while (FindNextFile(search, &entry));
                FindClose(search);
            }
            // Listed in name order, so that an export does not depend on the order of the folder.
            std::sort(found.begin(), found.end(),
                      [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
            m_files.insert(m_files.end(), found.begin(), found.end());
        }
        counts[m] = static_cast<int>(m_files.size() - before);
    }
    m_shanghaiFiles = counts[0];
    m_shenzhenFiles = counts[1];
    // The header is completed here, so it must be written after this call. Its count is that of
    // the listed files, not of the blocks written later.
    m_header.created = static_cast<LONGLONG>(CTime::GetCurrentTime().GetTime());
    m_header.fileCount = static_cast<LONG>(m_files.size());
    return static_cast<int>(m_files.size());
}

void CDataMerger::BuildDateList(LONG first, LONG countOrLast, std::vector<LONG>& dates) {
    dates.clear();
    m_allDates = false;
    // Every date of eight digits lies above 9999999, so such a value is the last date, inclusive.
    // A last date before the first leaves the list empty.
    if (countOrLast > 9999999) {
        for (LONG date = first; IsMergeDate(date) && date <= countOrLast; date = NextMergeDate(date))
            dates.push_back(date);
        return;
    }
    if (countOrLast > 0) {
        // The count is in calendar days, weekends included: 20240105 with 3 gives the 5th, 6th and
        // 7th.
        LONG date = first;
        for (LONG i = 0; i < countOrLast && IsMergeDate(date); ++i, date = NextMergeDate(date))
            dates.push_back(date);
        return;
    }
    if (countOrLast < 0)
        return;
    // With this flag set ReadFileRecords ignores the list, and only its length still matters,
    // because Generate derives oneDate from it.
    m_allDates = true;
    std::vector<BYTE> bytes;
    if (m_files.empty() || !ReadMergeFile(m_files.front(), bytes)) {
        dates.push_back(first);
        return;
    }
    std::set<LONG> seen;
    for (size_t i = 0; i < bytes.size() / kMergeStockRecord; ++i) {
        const LONG date = static_cast<LONG>(MergeStampAt(bytes, i));
        if (seen.insert(date).second)
            dates.push_back(date);
    }
}

// BuildDateList must have run, since it sets m_allDates. True with an empty block means that the
// file was read but no bar matched, so callers have to test both.
bool CDataMerger::ReadFileRecords(const CString& path, const std::vector<LONG>& dates, BOOL minute,
                                  std::vector<BYTE>& block) const {
    block.clear();
    std::vector<BYTE> bytes;
    if (!ReadMergeFile(path, bytes))
        return false;
    const size_t records = bytes.size() / kMergeStockRecord;
    if (m_allDates) {
        std::set<LONG> seen;
        for (size_t i = 0; i < records; ++i) {
            // Minute bars skip the set, since many of them share a date; of day bars only the
            // first of a date passes.
            if (minute || seen.insert(MergeRecordDate(MergeStampAt(bytes, i), minute)).second)
                AppendMergeRecord(block, bytes, i);
        }
        return true;
    }
    // Every asked date gets its own list of record indexes in one pass over the file. Writing then
    // follows the date list, so bars stored out of order come out in date order.
    std::map<LONG, std::vector<size_t>> byDate;
    for (const LONG date : dates)
        byDate.emplace(date, std::vector<size_t>());
    for (size_t i = 0; i < records; ++i) {
        auto found = byDate.find(MergeRecordDate(MergeStampAt(bytes, i), minute));
        if (found != byDate.end() && (minute || found->second.empty()))
            found->second.push_back(i);
    }
    for (const LONG date : dates) {
        std::vector<size_t>& picked = byDate[date];
        for (size_t i : picked)
            AppendMergeRecord(block, bytes, i);
        // A date listed twice adds its bars once.
        picked.clear();
    }
    return true;
}

CString CDataMerger::Generate(const MergeRequest& request) {
    SetPaths(AfterCloseDataRoot(), request.outputPath);
    m_files.clear();
    CollectSourceFiles(request.minuteBars);
    std::vector<LONG> dates;
    BuildDateList(request.firstDate, request.countOrLast, dates);
    // Checked before the output is opened, because opening it with modeCreate would empty an
    // existing file.
    if ((!m_allDates && dates.empty()) || m_output.IsEmpty())
        return MergeNoOutputText();
    const bool oneDate = dates.size() == 1;
    if (oneDate && !m_allDates && !IsMergeDate(dates.front()))
        return MergeNoOutputText();
    return WriteFile(dates, request.minuteBars, oneDate);
}

CString CDataMerger::WriteFile(const std::vector<LONG>& dates, BOOL minute, bool oneDate) {
    CFile output;
    if (!output.Open(m_output, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary))
        return MergeText(":-( 操作文件:%s失败\r\n\r\n", m_output);
    try {
        output.Write(&m_header, sizeof(m_header));
        // The window answers the start record with the address of the flag that is polled before
        // each file, so a stop takes effect between files and not inside one.
        const auto* keepGoing = reinterpret_cast<const InstallContinueFlag*>(
            SendProgressRecord(m_window, m_message, kInstallStart, 0, 0, ""));
        int blocks = 0;
        std::vector<BYTE> records;
        const LONG total = static_cast<LONG>(m_files.size());
        for (size_t i = 0; i < m_files.size(); ++i) {
            if (!InstallMayGoOn(keepGoing)) {
                // Closed first, because Windows does not delete a file that is still open here
                // without delete sharing.
                output.Close();
                DeleteFile(m_output);
                return MergeText("O_O 用户终止生成%s\r\n\r\n", m_output);
            }
            if (ReadFileRecords(m_files[i], dates, minute, records) && !records.empty()) {
                // Block head: marker at 0, market at 4, code in the 6 bytes from 6, length at 24,
                // zeros between. The length counts the bars alone, so a block of two bars has
                // length 60 and takes 88 bytes.
                BYTE head[28] = {};
                const LONG marker = kMergeBlockMarker;
                const WORD market =
                    static_cast<int>(i) < m_shanghaiFiles ? kMergeMarkets[0] : kMergeMarkets[1];
                const LONG length = static_cast<LONG>(records.size());
                std::memcpy(head, &marker, 4);
                std::memcpy(head + 4, &market, 2);
                MergeBlockCode(m_files[i], reinterpret_cast<char*>(head + 6));
                std::memcpy(head + 24, &length, 4);
                output.SeekToEnd();
                output.Write(head, sizeof(head));
                output.Write(records.data(), static_cast<UINT>(records.size()));
                ++blocks;
            }
            SendProgressRecord(m_window, m_message, kInstallWorking, total, static_cast<LONG>(i + 1), "");
        }
        // The closing mark is 8 bytes, the block marker followed by a zero, and so shorter than a
        // block head.
        const LONG end[2] = {kMergeBlockMarker, 0};
        output.SeekToEnd();
        output.Write(end, sizeof(end));
        output.Close();
        if (blocks == 0) {
            // With several dates the file stays on disk without blocks, holding just the header
            // and the closing mark, although the text is the same.
            if (oneDate)
                DeleteFile(m_output);
            return MergeText(":-( 没有找到任何数据,生成 %s 失败!\r\n\r\n", m_output);
        }
        if (oneDate)
            return "^_^ 数据生成成功!\r\n\r\n^_^ 结果文件:" + m_output + "!\r\n\r\n";
        return MergeText("^_^ 数据生成成功,结果文件:%s\r\n\r\n", m_output);
    } catch (CException* e) {
        e->Delete();
        // Abort closes without throwing again. What was written so far stays on disk, as the text
        // tells the user.
        output.Abort();
        return MergeText(":-( 数据生成过程中出现异常错误,结果文件:%s可能数据不完整!\r\n\r\n", m_output);
    }
}
