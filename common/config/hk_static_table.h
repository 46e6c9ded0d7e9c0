#pragma once
// The Hong Kong static data of "hkstatic.dat": one variable-length record per instrument, found
// through the index at the head of the file, and the hand size (shares per trading hand) each
// record carries at offset 124.
#include <memory>
#include <vector>

#include "common/stock/code_info.h"
#include "platform/base/coll_types.h"
#include "platform/base/file.h"

#pragma pack(push, 1)
struct HKStaticIndexEntry {
    CodeInfo code;
    uint32_t dwOffset; // from the start of the file
    uint32_t dwLength;
};
#pragma pack(pop)
static_assert(sizeof(HKStaticIndexEntry) == 16);

class CUOHKStaticTable {
public:
    static constexpr int32_t kMagic = 12344321;
    static constexpr int kHandSizeOffset = 124;

    CUOHKStaticTable() = default;
    CUOHKStaticTable(const CUOHKStaticTable&) = delete;
    CUOHKStaticTable& operator=(const CUOHKStaticTable&) = delete;

    // Null path: the settings folder's "hkstatic.dat". 1 on success, -1 on any failure; once
    // loaded, the number of codes indexed. Entries whose record lies outside the file are dropped.
    int LoadHKStatic(LPCSTR lpszPath);
    // The instrument's record in a buffer shared by all callers and valid until the next call; null
    // when the code is unknown, the record cannot be read or is too short to hold the hand size.
    const BYTE* GetHKStaticRecord(const CodeInfo* pCode);
    // Kept in memory only.
    void SetHKHandSize(const CodeInfo* pCode, int nHandSize);
    // The size set or read for the code, else the record's (read now), else 1.
    int GetHKHandSize(const CodeInfo* pCode);
    int GetRecordSize() const { return static_cast<int>(m_record.size()); }
    // Whether the file is open for its records.
    bool IsOpen() const;

private:
    std::vector<HKStaticIndexEntry> m_index;
    CMap<CString, LPCSTR, int, int> m_byCode; // position in m_index
    std::unique_ptr<CFile> m_pFile;
    std::vector<BYTE> m_record;
    CMap<CString, LPCSTR, int, int> m_handByCode;
    bool m_bLoaded = false;
};

// The settings folder's table, read on first use and again after the program folder moved.
CUOHKStaticTable* GetHKStaticTable();
const BYTE* GetHKStaticRecord(const CodeInfo* pCode);
void SetHKHandSize(const CodeInfo* pCode, int nHandSize);
int GetHKHandSize(const CodeInfo* pCode);
