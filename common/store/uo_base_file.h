#pragma once
// A per-market file that holds one fixed-size entry for every instrument of the market, in the order
// of the market's instrument list, followed by the instruments' data blocks. It is held in memory
// through a memory-backed file; the instrument map is the market's and is only borrowed.
#include "common/config/byte_buffer.h"
#include "common/stock/new_stock_position.h"
#include "common/store/mem_disk_file.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

struct CodeInfo;
struct StockUserInfo;

using StockPositionMap = CTypedPtrMap<CMapStringToPtr, CString, NewStockPosition*>;

constexpr LONG kCodeFileMagic = 12344321;
constexpr LONG kCodeFileUnit = 4000;
constexpr LONG kCodeFileMaxEntries = 10000;

#pragma pack(push, 1)
struct CodeFileHeader {
    LONG magic;
    // The market's trading date, YYYYMMDD.
    LONG date;
    LONG unit;
    // Entries behind the header, at most 10000.
    LONG count;

    // Magic, date 0, 4000 and count 0.
    static CodeFileHeader Initial();
    bool IsValid() const { return magic == kCodeFileMagic; }
};

// One entry: the instrument's key and its position record.
struct CodeFileEntry {
    BYTE code[8];
    StockPositionRecord record;
};
#pragma pack(pop)
static_assert(sizeof(CodeFileHeader) == 16);
static_assert(sizeof(CodeFileEntry) == 318);

class CUOBaseFile : public CObject {
public:
    CUOBaseFile() = default;
    ~CUOBaseFile() override;
    CUOBaseFile(const CUOBaseFile&) = delete;
    CUOBaseFile& operator=(const CUOBaseFile&) = delete;

    // Closes and deletes the memory-backed file.
    virtual void CloseFile();
    virtual void Reset() {}
    // Loads the stored entries when the stored header equals the expected one (date, 4000 and the
    // instrument count cut to 10000) and force is clear; else empties the file and writes a new entry
    // for each instrument. 1 on success, 0 without file, header, map or instruments, -1 on a file error.
    virtual int BuildIndex(CodeFileHeader* header, const std::vector<const StockUserInfo*>& instruments,
                           BOOL force);
    // 0 when equal byte for byte, 1 when either is missing, else the byte comparison.
    virtual int CompareHeader(const CodeFileHeader* stored, const CodeFileHeader* expected);
    virtual int WriteHeader(const CodeFileHeader* header);
    virtual int ReadHeader(CodeFileHeader* header);
    // The instrument operations of the position index, on the instrument's entry; 0 (or null) when the
    // file is not open, the map is missing or the instrument has no entry.
    virtual int WriteStockData(const CodeInfo* code, const void* data, int length, int reserve);
    virtual ByteBuffer* ReadStockData(const CodeInfo* code, ByteBuffer* buffer, void* head, int headLength);
    virtual int WriteStockRecordPart(const CodeInfo* code, const void* data, int offset, int length);
    virtual int ReadStockRecord(const CodeInfo* code, void* out, int size);
    // The whole entry area (count × 318 bytes, only whole entries of a file cut short); null when the
    // header is not valid or the area cannot be read.
    virtual ByteBuffer* ReadAllRecords(int* count);
    virtual StockPositionMap* GetPositionMap() { return m_map; }
    virtual BOOL IsReady() const = 0;
    virtual int GetUnitSize() const = 0;

    // Opens (or creates) the file; truncate empties an existing one. TRUE only when the map already
    // holds entries.
    BOOL OpenFile(const CString& path, BOOL truncate);
    CMemDiskFile* GetFile() const;
    // The entry of the instrument's record (the default record for an unlisted code), or null.
    NewStockPosition* FindPosition(const CodeInfo* code) const;
    static BOOL IsTrendFileReady(const CUOBaseFile* file);

protected:
    std::unique_ptr<CMemDiskFile> m_file;
    StockPositionMap* m_map = nullptr;
    ByteBuffer m_records;

private:
    // Offers an entry for the key; a key already present takes the new head (the later record wins).
    void AddPosition(const CString& key, const NewStockPositionBase& head);
    // Stored heads are outside input: a record's own offset is known, and a data block must lie behind
    // the entry area and inside the file, or the instrument has none. Each block's capacity is the
    // room up to the next block or the end of the file.
    void CheckLoadedBlocks(LONG entryAreaEnd);
};
