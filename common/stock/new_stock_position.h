#pragma once
// The index entry of one instrument in its market's code-indexed data file: where the instrument's
// position record and data block lie, and the operations that place and rewrite them. The market
// descriptor owns one per instrument.
#include "platform/base/win_types.h"

class CFile;
struct ByteBuffer;

// Snapshot bytes of a position record: the supplementary record (24 bytes), then the real-time
// quote record.
constexpr int kPositionSnapshotSize = 288;
// The leading part of a data block, rewritten apart from the item part.
constexpr LONG kDataBlockLeadSize = 432;

#pragma pack(push, 1)
// A position record as stored after the instrument's 8-byte code.
struct StockPositionRecord {
    LONG reserved;
    LONG headPos;
    LONG dataPos;
    LONG dataLen;
    BYTE snapshot[kPositionSnapshotSize];
    DWORD reserved2;
    WORD reserved3;
};
#pragma pack(pop)
static_assert(sizeof(StockPositionRecord) == 310);

// The stored head: the first 16 bytes of the record.
constexpr int kPositionHeadSize = 16;

class NewStockPositionBase {
public:
    NewStockPositionBase() { Reset(); }
    virtual ~NewStockPositionBase() = default;

    // Not yet placed in the file and without a data block.
    void Reset() {
        headPos = 0;
        dataPos = 0;
        dataLen = 0;
    }
    LONG GetDataLength() const { return dataLen; }

    // At headPos when placed (1); unplaced, nothing is written with onlyIfPlaced (0), else the record
    // is placed at the current position (or the end with appendAtEnd). File errors give 0.
    virtual int WriteRecord(CFile* file, BOOL onlyIfPlaced, BOOL appendAtEnd);
    // From the file's current position; 1, or 0 when the record is cut short or on a file error.
    virtual int ReadRecord(CFile* file);

    // File offset of the position record; 0 while it is not placed.
    LONG headPos;
    // File offset of the data block; 0 while there is none.
    LONG dataPos;
    // Bytes of the data block in use.
    LONG dataLen;

protected:
    // The stored form of the head, 16 bytes.
    void StoreHead(StockPositionRecord& record) const;
    void LoadHead(const StockPositionRecord& record);
    int WriteRecordBytes(CFile* file, const void* bytes, UINT size, BOOL onlyIfPlaced, BOOL appendAtEnd);
};

// A whole position record: the head, the snapshot and the reserved words.
class NewStockPositionEx : public NewStockPositionBase {
public:
    NewStockPositionEx();
    int WriteRecord(CFile* file, BOOL onlyIfPlaced, BOOL appendAtEnd) override;
    int ReadRecord(CFile* file) override;

    BYTE snapshot[kPositionSnapshotSize];
};

class NewStockPosition : public NewStockPositionBase {
public:
    int GetHeadSize() const { return kPositionHeadSize; }

    // length bytes into the snapshot block at offset; refused (0) when they do not fit in it.
    int WriteSnapshot(CFile* file, const void* source, int offset, int length);
    // length bytes from headPos into target (a StockPositionRecord for the whole record). 1 even when
    // the file ends first; target keeps what it held beyond what was read.
    int ReadHeadRecord(CFile* file, void* target, int length);
    // The first write reserves the whole block (reserve bytes of source) at the end of the file; later
    // writes of up to 432 bytes replace the leading part, longer ones the items and the length in use.
    // A write longer than the block's capacity is refused. The head is then rewritten in place.
    int WriteData(CFile* file, const void* source, int length, int reserve);
    // The data block into buffer and length bytes of the stored record into head; the buffer, or null
    // without a block or on a short read. Defined with the local data store, which owns ByteBuffer's
    // users.
    ByteBuffer* ReadData(CFile* file, ByteBuffer* buffer, void* head, int length);

    // Bytes the block can hold: the reserve of the first write, or after loading an index the room up
    // to the next block or the end of the file. In memory only.
    LONG dataCapacity = 0;
};
