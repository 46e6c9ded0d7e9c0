#pragma once
// The local data readers: bars of one instrument from its local bar file, converted on the calling
// thread's own working object, and quote records from the markets' code-indexed files.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "common/store/data_extraction.h"
#include "common/store/install_progress.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

constexpr int kQuoteRecordSize = 310;
constexpr int kSupplementaryQuoteOffset = 16;
constexpr int kSupplementaryQuoteSize = 24;
constexpr int kRealTimeQuoteOffset = 40;
constexpr int kRealTimeQuoteCopied = 112;

// A zeroed byte buffer of its own, in which every answer is built.
class CHqDataBuffer {
public:
    CHqDataBuffer() = default;
    CHqDataBuffer(const CHqDataBuffer&) = delete;
    CHqDataBuffer& operator=(const CHqDataBuffer&) = delete;
    ~CHqDataBuffer() { Free(); }

    // n zeroed bytes in place of the old block; null (and empty) for n <= 0.
    BYTE* Allocate(int n);
    void Free();
    BYTE* Copy(const CHqDataBuffer& other);
    BYTE* Data() const { return m_data; }
    int Size() const { return m_size; }

private:
    BYTE* m_data = nullptr;
    int m_size = 0;
};

// What BuildQuoteSnapshot gathers of one instrument.
struct QuoteSnapshot {
    StockUserInfo stock;
    BYTE supplementary[kSupplementaryQuoteSize];
    BYTE realTime[kRealTimeQuoteCopied];
    double circulatingHands;
    double financeField11195;
    int trendPoints;
};

// The working objects of one thread: the period conversion, a buffer, a byte list and a snapshot.
struct DiskThreadData : CDataExtraction {
    CHqDataBuffer buffer;
    std::vector<BYTE> bytes;
    QuoteSnapshot snapshot;
};

// The calling thread's object, created on its first use (also when several threads come at once).
DiskThreadData* GetDiskThreadData();

class CDataManagerBase {
public:
    virtual ~CDataManagerBase() = default;
    // Bar installation sources: 1 when the source can be read (the indexing stops early once the
    // window clears the continue flag, which may be null); then the day bars of the instrument at
    // offset 20 of a request head, oldest first, or null. unit is the price multiplier.
    virtual int OpenSource(LPCSTR path, const InstallContinueFlag* continueFlag) = 0;
    virtual CHqDataBuffer* ReadStockBars(const BYTE* request, int unit) = 0;

    // The request's type is expectedType (any for 0) and its count word announces at least minimum
    // bytes of body (8 per code for a positive count, the negated count for a negative one).
    static bool CheckRequest(const BYTE* request, int minimum, WORD expectedType);

    // Bars of the instrument of a 20-byte bar-request body: mode 0 the wanted bars at the newest end,
    // 1 the whole file converted to the requested period, 2 the whole file. Null when nothing is read.
    // The bar file itself is only read.
    CDataExtraction::BarList* ReadData(const BYTE* request, BarRequestBody* body, int mode, int rightsMode);
    // All day bars of the code held at offset 20 of the record.
    CDataExtraction::BarList* ReadDayBars(const BYTE* record);
    CDataExtraction::BarList* ReadDataByThread(StockDay* bars, int count, const BarRequestBody* body,
                                               int listIndex, int rightsMode, int copy);
    // The instrument's 310-byte position record of its market's code-indexed file.
    bool GetQuoteData(const CodeInfo* code, BYTE* quoteRecord);
    // Files count bars (oldest first) of the body's code and period into its bar file: they replace
    // the stored bars of their own span and the others stay. 1 when written.
    static int SaveAfterCloseData(const BarRequestBody* body, const StockDay* bars, int count);
    // Checks a store record (kind, two equal positive lengths, the answer's address) and files the
    // answer it carries; whatever goes wrong while filing is dropped.
    static void StoreAnswerRecord(const BYTE* record, int length);
    // The name of commentary category id from the server settings file, the first section (by server
    // kind) holding the id winning; empty when none does. The server kind of that section (-1 when
    // none) and, when asked, every category name are given too.
    static CString ReadServerSetting(CString& name, int id, CStringArray* names, int* serverKind);
};

// The calling thread's snapshot of the instrument; null without a code or quote record.
QuoteSnapshot* BuildQuoteSnapshot(const CodeInfo* code);
