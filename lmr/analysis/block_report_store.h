#pragma once
// The per-block results of the block analysis report, kept for writing to and reading back from
// "BlockReport.dat": a stamped header, each block instrument with a reference to the row data that
// holds its values, and the file form of both.
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/zov_row_data.h"
#include "platform/base/cstring.h"
#include "platform/base/win_time.h"

#include <map>
#include <memory>
#include <vector>

class CGridReportAnalysisBase;

constexpr int kBlockReportVersion = 1001;

struct BlockReportHeader {
    int version = kBlockReportVersion;
    // YYYYMMDD and HHMMSS of the last reset, local time.
    int date = 0;
    int time = 0;
    int reserved = 0;
    // The header counts as valid only while this word is not negative.
    int validity = 0;
};

struct BlockReportEntry {
    StockUserBlock block;
    // The row data of the report that holds the block's values; not owned.
    ZovOneRowData* values = nullptr;
};

class BlockReportStore {
public:
    // With an owner, loading fills the owner's rows; the owner outlives the store.
    explicit BlockReportStore(CGridReportAnalysisBase* owner = nullptr);
    BlockReportStore(const BlockReportStore&) = delete;
    BlockReportStore& operator=(const BlockReportStore&) = delete;

    // Version 1001 stamped with the local time now.
    void Reset();
    // Valid, stamped today less than an hour ago, with at least one entry.
    bool IsFresh() const;
    // The entry of the instrument's code text takes the row data, or a new entry copies the
    // instrument; 1.
    int Add(const StockUserInfo* block, ZovOneRowData* values);
    BlockReportEntry* Find(const StockUserInfo* block) const;
    void Clear();

    // Writes a temporary file beside the path and puts it in the path's place, so a failed save
    // keeps the last result; 1, or 0 when nothing could be written.
    int Save(const CString& path);
    // 1 when the whole file was read; 0 when it does not open or is malformed, the store then
    // holding what was read before the fault.
    int Load(const CString& path);
    // The file's bytes; every count is checked against the bytes left before anything is made.
    int LoadBytes(const BYTE* data, size_t size);

    const BlockReportHeader& Header() const { return m_header; }
    BlockReportHeader& Header() { return m_header; }
    const std::vector<int>& ExtraWords() const { return m_extraWords; }
    const std::map<CString, std::unique_ptr<BlockReportEntry>>& Entries() const { return m_entries; }

    // The 6-character code text that keys an entry.
    static CString CodeText(const CodeInfo& code);

private:
    // The row data written for an entry: its own, else the owner's for the block instrument.
    ZovOneRowData* ValuesToWrite(BlockReportEntry& entry);

    CGridReportAnalysisBase* m_owner;
    BlockReportHeader m_header;
    std::vector<int> m_extraWords;
    std::map<CString, std::unique_ptr<BlockReportEntry>> m_entries;
};
