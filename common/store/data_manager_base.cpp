/*
 * Reads the bars that a request names from a local bar file, and the quote record of a code from
 * its market's trend file. A bar read runs from the request check through path, size and range to
 * one block of raw bars, which the calling thread's own working object then converts. That object
 * comes from a map keyed by thread id; the mutex is held for the lookup alone, so conversions on
 * different threads do not wait for it. Quote snapshots live in the same object, so each new one
 * overwrites the thread's previous one.
 */
#include "common/store/data_manager_base.h"

#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/file.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace {

constexpr int kBarRequestHeadSize = 20;
// 64-bit, so that sizes and offsets computed from it are not cut to 32 bits.
constexpr ULONGLONG kBarSize = sizeof(StockDay);
constexpr int kFinanceSnapshotField = 11195;
// -2^31 is exact in a double, so SnapshotValue can compare with == and needs no tolerance.
constexpr double kMissingFieldValue = -2147483648.0;

// The objects sit behind unique_ptr, so a pointer handed out earlier stays valid while other
// threads add entries. Nothing here removes an entry: a later thread that is given the id of an
// ended one gets the same object, with its old contents.
struct DiskThreadMap {
    std::mutex lock;
    std::map<std::thread::id, std::unique_ptr<DiskThreadData>> objects;
};

DiskThreadMap& TheDiskThreadMap() {
    static DiskThreadMap map;
    return map;
}

// The count word is signed, and its sign selects how CheckRequest measures the body. It is copied
// out because the request is a plain byte block with no promise of alignment.
SHORT RequestCountWord(const BYTE* request) {
    SHORT count;
    std::memcpy(&count, request + 16, 2);
    return count;
}

double SnapshotValue(double value) {
    return value == kMissingFieldValue || value == 0 ? 0 : value;
}

// Reads n bars at offset from the file; empty when the read falls short.
std::vector<StockDay> ReadBarsAt(CFile& file, ULONGLONG offset, int n) {
    std::vector<StockDay> bars(n);
    try {
        file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
        const UINT bytes = static_cast<UINT>(n * kBarSize);
        if (file.Read(bars.data(), bytes) != bytes)
            bars.clear();
    } catch (CFileException* error) {
        // MFC throws exceptions by pointer, and the handler has to release them.
        error->Delete();
        bars.clear();
    }
    return bars;
}

} // namespace

// The old block goes first, so earlier Data() pointers are dead even when this returns null. A
// failed allocation does not throw and leaves the buffer empty with size 0.
BYTE* CHqDataBuffer::Allocate(int n) {
    Free();
    if (n <= 0)
        return nullptr;
    m_data = new (std::nothrow) BYTE[n]();
    if (m_data)
        m_size = n;
    return m_data;
}

void CHqDataBuffer::Free() {
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

// An empty source also gives null and leaves this buffer empty, so null alone does not mean that
// memory ran out.
BYTE* CHqDataBuffer::Copy(const CHqDataBuffer& other) {
    if (!Allocate(other.m_size))
        return nullptr;
    std::memcpy(m_data, other.m_data, m_size);
    return m_data;
}

DiskThreadData* GetDiskThreadData() {
    DiskThreadMap& map = TheDiskThreadMap();
    // The guard covers both lookup and creation, since operator[] may change the map. The object
    // itself is used without the lock, because only its own thread asks for it.
    std::lock_guard<std::mutex> guard(map.lock);
    auto& object = map.objects[std::this_thread::get_id()];
    if (!object)
        object = std::make_unique<DiskThreadData>();
    return object.get();
}

// Needs at least 18 readable bytes: the type at 0 and the count at 16. For a minimum of 20, a
// count of 3 passes (24 bytes), 2 fails (16), and -20 passes. A count of 0 passes whatever the
// minimum is.
bool CDataManagerBase::CheckRequest(const BYTE* request, int minimum, WORD expectedType) {
    if (!request)
        return false;
    WORD type;
    std::memcpy(&type, request, 2);
    const bool typeOk = expectedType == 0 || type == expectedType;
    const SHORT count = RequestCountWord(request);
    if (count > 0)
        return typeOk && static_cast<unsigned>(count * 8) >= static_cast<unsigned>(minimum);
    if (count < 0)
        return typeOk && -count >= minimum;
    return typeOk;
}

// The mode picks the range to read and is also passed on as the list index of the conversion. The
// body must be writable, because its period count is changed for a while.
CDataExtraction::BarList* CDataManagerBase::ReadData(const BYTE* request, BarRequestBody* body, int mode,
                                                     int rightsMode) {
    if (!request || !body)
        return nullptr;
    if (!CheckRequest(request, kBarRequestHeadSize, 0))
        return nullptr;
    const int skip = body->skip;
    const int wanted = body->wanted;
    if (mode == 2 && skip > 0)
        return nullptr;
    const CString path =
        BuildLocalPath(&body->code, static_cast<SHORT>(body->periodUnit), 0, CString(), body);
    const ULONGLONG size = GetLocalFileSize(path);
    // The file must hold whole bars only. The upper limit keeps the bar count within an int for
    // the casts below.
    if (size < 1 || size % kBarSize != 0 || size / kBarSize > 0x7FFFFFF)
        return nullptr;
    const ULONGLONG stored = size / kBarSize;
    // A negative skip turns into a huge unsigned value here and is refused too. Mode 1 reads the
    // whole file and does not look at skip.
    if (mode != 1 && static_cast<ULONGLONG>(skip) >= stored)
        return nullptr;
    std::unique_ptr<CFile> file(OpenLocalFile(path, TRUE));
    if (!file)
        return nullptr;
    ULONGLONG offset = 0;
    int n = 0;
    if (mode == 1 || mode == 2) {
        n = static_cast<int>(stored);
    } else if (stored < static_cast<ULONGLONG>(skip + wanted)) {
        // Fewer bars are left than wanted, so all the older ones are taken from the start: 100
        // stored, skip 80, wanted 30 gives bars 0 to 19.
        n = static_cast<int>(stored) - skip;
    } else {
        // The range is counted back from the end, where the newest bars are: 100 stored, skip 10,
        // wanted 30 starts at bar 60 and ends with bar 89.
        offset = size - static_cast<ULONGLONG>(skip + wanted) * kBarSize;
        n = wanted;
    }
    std::vector<StockDay> bars = n >= 1 ? ReadBarsAt(*file, offset, n) : std::vector<StockDay>();
    file->Close();
    if (bars.empty())
        return nullptr;
    const SHORT periodCount = body->periodCount;
    // These modes convert with a period count of 1. The caller's value is put back below, and the
    // path above was already built with it.
    if (mode == 0 || mode == 2)
        body->periodCount = 1;
    CDataExtraction::BarList* list =
        ReadDataByThread(bars.data(), static_cast<int>(bars.size()), body, mode, rightsMode, 1);
    body->periodCount = periodCount;
    return list && list->count > 0 ? list : nullptr;
}

// Builds a request of its own that passes the check in ReadData: a count of 3 announces 24 bytes,
// enough for the 20 required, where 2 would announce only 16. Skip and wanted stay 0, which does
// not limit the read in mode 1.
CDataExtraction::BarList* CDataManagerBase::ReadDayBars(const BYTE* record) {
    if (!record)
        return nullptr;
    BYTE request[44] = {};
    const WORD type = 0x0402;
    const SHORT count = 3;
    std::memcpy(request, &type, 2);
    std::memcpy(request + 16, &count, 2);
    BarRequestBody body{};
    body.periodCount = 1;
    body.periodUnit = kBasePeriodDay;
    std::memcpy(&body.code, record + 20, sizeof(body.code));
    std::memcpy(request + kBarRequestHeadSize, &body, sizeof(body));
    return ReadData(request, &body, 1, 0);
}

CDataExtraction::BarList* CDataManagerBase::ReadDataByThread(StockDay* bars, int count,
                                                             const BarRequestBody* body, int listIndex,
                                                             int rightsMode, int copy) {
    return GetDiskThreadData()->ConvertBars(bars, count, body, listIndex, rightsMode, copy);
}

bool CDataManagerBase::GetQuoteData(const CodeInfo* code, BYTE* quoteRecord) {
    if (!quoteRecord)
        return false;
    // Cleared before the code is looked at, so a caller that ignores the result finds zeros when
    // there is no code or no ready trend file. The buffer must hold kQuoteRecordSize bytes.
    std::memset(quoteRecord, 0, kQuoteRecordSize);
    if (!code)
        return false;
    const CUOBourseInfo* market = GetBourseInfo(code->market);
    if (!market || !CUOBaseFile::IsTrendFileReady(market->trendFile))
        return false;
    return market->trendFile->ReadStockRecord(code, quoteRecord, kQuoteRecordSize) != 0;
}

QuoteSnapshot* BuildQuoteSnapshot(const CodeInfo* code) {
    QuoteSnapshot& snapshot = GetDiskThreadData()->snapshot;
    // The snapshot is reused from call to call, so every part is reset first; otherwise values of
    // the previous instrument would show through where this one has none.
    snapshot.stock = StockUserInfo();
    std::memset(snapshot.supplementary, 0, sizeof(snapshot.supplementary));
    std::memset(snapshot.realTime, 0, sizeof(snapshot.realTime));
    snapshot.circulatingHands = 0;
    snapshot.financeField11195 = 0;
    snapshot.trendPoints = 0;
    if (!code)
        return nullptr;
    // Without finance data both values stay 0. These and the trend points are set before the quote
    // record is read, so they may be filled although null is returned.
    if (const HisFinanceData* finance = FindFinanceData(code)) {
        snapshot.financeField11195 = SnapshotValue(GetFinanceFieldValue(finance, kFinanceSnapshotField));
        snapshot.circulatingHands = SnapshotValue(GetCirculatingHands(finance, code));
    }
    snapshot.trendPoints = GetTrendPointCount(code->market);
    BYTE record[kQuoteRecordSize];
    const CUOBourseInfo* market = GetBourseInfo(code->market);
    if (!market || !CUOBaseFile::IsTrendFileReady(market->trendFile) ||
        !market->trendFile->ReadStockRecord(code, record, kQuoteRecordSize))
        return nullptr;
    if (const StockUserInfo* stock = GetStockUserInfo(code, FALSE))
        snapshot.stock.CopyFrom(stock);
    // The two parts adjoin in the record: bytes 16 to 39 are the supplementary part and 40 to 151
    // the real-time part.
    std::memcpy(snapshot.realTime, record + kRealTimeQuoteOffset, kRealTimeQuoteCopied);
    std::memcpy(snapshot.supplementary, record + kSupplementaryQuoteOffset, kSupplementaryQuoteSize);
    return &snapshot;
}
