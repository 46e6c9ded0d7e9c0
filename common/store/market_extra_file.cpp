/*
 * Keeps 24-byte records in a file per market, behind a 20-byte header that ties them to one
 * trading date. Reading and storing both go through OpenMarketExtraFile, which replaces an
 * unsuitable header and drops the records behind it, so even a read can empty the file. Storing
 * splits the input into runs of one market and appends each run. File exceptions are caught here
 * and turned into a FALSE result or a skipped run.
 */
#include "common/store/market_extra_file.h"

#include "common/config/market_folder_name.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/local_data_path.h"
#include "platform/base/file.h"

#include <cstring>
#include <new>
#include <set>

namespace {

// Copied bytewise because a record may start at any address.
WORD MarketOfExtraRecord(const BYTE* record) {
    WORD market = 0;
    std::memcpy(&market, record + 4, sizeof(market));
    return market;
}

} // namespace

CString GetMarketOtherFilePath(WORD market, WORD type) {
    char folderName[261] = {};
    GetMarketDataFolderName(market, folderName, 260);
    CString path;
    path.Format("%s%s\\", static_cast<LPCSTR>(AfterCloseDataRoot()), folderName);
    // Trimming first avoids a doubled separator when the folder name is empty.
    path.TrimRight(" \\/");
    path += "\\OTHER\\";
    CreateDirectories(path, TRUE);
    CString name;
    // The two kinds are named differently: market 0x1100 gives "1100.GEN", while the other file is
    // "901.MSS" for every market and only its folder tells markets apart.
    if (type == kMarketExtraTypeGen)
        name.Format("%X.GEN", market);
    else if (type == kMarketExtraTypeMss)
        name.Format("%X.MSS", type);
    return path + name;
}

BOOL OpenMarketExtraFile(CFile& file, WORD market, BOOL reset) {
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    if (!bourse)
        return FALSE;
    const CString path = GetMarketOtherFilePath(market, kMarketExtraTypeMss);
    // modeCreate with modeNoTruncate makes a missing file but keeps the contents of an existing
    // one.
    if (!file.Open(path, CFile::modeReadWrite | CFile::shareDenyNone | CFile::modeCreate |
                             CFile::modeNoTruncate | CFile::typeBinary))
        return FALSE;
    try {
        MarketExtraFileHeader stored{};
        const UINT got = file.Read(&stored, sizeof(stored));
        const LONGLONG tradeDate = bourse->tradeDate;
        // A file just created is empty, so the short read alone sends it through the header write.
        if (reset || got != sizeof(stored) || stored.magic != kMarketExtraMagic ||
            stored.tradeDate != tradeDate || stored.version != kMarketExtraVersion) {
            const MarketExtraFileHeader header{kMarketExtraMagic, tradeDate, kMarketExtraVersion, 0};
            // Cutting the file to zero removes records of the old date together with their header.
            // The seek is needed because the read above moved the position.
            file.SetLength(0);
            file.SeekToBegin();
            file.Write(&header, sizeof(header));
        }
        // The position is now just behind the header, whether it was read or written.
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    }
    file.Abort();
    return FALSE;
}

BOOL ReadMarketExtraRecords(ByteBuffer* buffer, WORD market) {
    if (!buffer)
        return FALSE;
    // Freed first, so that an early failure cannot leave old records in the buffer.
    buffer->Free();
    CFile file;
    if (!OpenMarketExtraFile(file, market, FALSE))
        return FALSE;
    try {
        const ULONGLONG length = file.GetLength();
        // Only whole records count: a file cut inside a record keeps the records before the cut.
        const ULONGLONG body =
            length > sizeof(MarketExtraFileHeader) ? length - sizeof(MarketExtraFileHeader) : 0;
        const ULONGLONG whole = body / kMarketExtraRecordSize * kMarketExtraRecordSize;
        if (whole > 0 && whole < 0x7FFFFFFF && buffer->Alloc(static_cast<int>(whole))) {
            file.Seek(sizeof(MarketExtraFileHeader), CFile::begin);
            const UINT got = file.Read(buffer->m_pData, static_cast<UINT>(buffer->m_nLength));
            // A short read is rounded down again to whole records.
            buffer->m_nLength = static_cast<int>(got / kMarketExtraRecordSize * kMarketExtraRecordSize);
            if (buffer->m_nLength == 0)
                buffer->Free();
        }
    } catch (CException* e) {
        e->Delete();
        buffer->Free();
    } catch (const std::bad_alloc&) {
        buffer->Free();
    }
    file.Abort();
    return buffer->HasData();
}

BOOL StoreMarketExtraRecords(const void* records, int count) {
    if (!records || count <= 0)
        return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(records);
    // Markets already met in this call. For the order 0x1100, 0x1200, 0x1100 the third run finds
    // its market here and is appended without a reset.
    std::set<WORD> emptied;
    BOOL stored = FALSE;
    int runStart = 0;
    while (runStart < count) {
        // The input need not be sorted: neighbours with the same market word form a run that goes
        // out in one write.
        const WORD market = MarketOfExtraRecord(bytes + runStart * kMarketExtraRecordSize);
        int runEnd = runStart + 1;
        while (runEnd < count && MarketOfExtraRecord(bytes + runEnd * kMarketExtraRecordSize) == market)
            ++runEnd;
        // A market met again later in the call adds its run to the first one instead of replacing it.
        const BOOL reset = emptied.insert(market).second;
        CFile file;
        if (OpenMarketExtraFile(file, market, reset)) {
            try {
                file.SeekToEnd();
                file.Write(bytes + runStart * kMarketExtraRecordSize,
                           static_cast<UINT>((runEnd - runStart) * kMarketExtraRecordSize));
                // One written run is enough for TRUE, even if other markets in the call were
                // skipped.
                stored = TRUE;
            } catch (CException* e) {
                e->Delete();
            }
            file.Abort();
        }
        runStart = runEnd;
    }
    return stored;
}
