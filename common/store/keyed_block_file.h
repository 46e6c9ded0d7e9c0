#pragma once
// A per-instrument file of dated blocks: a small sorted directory of entries, each naming a run of
// fixed-size items filed under an int32 key (a date, YYYYMMDD). The intraday detail data (ticks,
// trend points, order-queue snapshots) is kept and answered again from such files.
#include "common/config/byte_buffer.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>

class CFile;

// The file kinds; each fixes the item size, the directory entry size and the directory capacity.
enum KeyedBlockKind : LONG {
    kKeyedBlockDetail = 20031001,
    kKeyedBlockQueue = 20031002,
    kKeyedBlockTicks = 20031003,
    kKeyedBlockTickList = 20031004,
    kKeyedBlockMonthly = 20031006,
};

constexpr LONG kKeyedBlockVersion = 2003;

#pragma pack(push, 1)
struct KeyedBlockFileHeader {
    LONG kind;
    // Seconds since 1970-01-01 UTC.
    LONGLONG created;
    LONG version;
    // Directory entries in use.
    LONG count;
    WORD itemSize;
    WORD entrySize;
    LONG capacity;
};

// The head of every directory entry; a longer entry carries the caller's further fields behind it.
struct CHisDataIndex {
    LONG reserved;
    LONG key;
    // File offset of the block.
    LONG offset;
    WORD itemCount;
    // Items the block has room for.
    WORD room;

    bool IsValid() const { return offset > 0 && itemCount > 0 && room >= itemCount; }
};
#pragma pack(pop)
static_assert(sizeof(KeyedBlockFileHeader) == 28);
static_assert(sizeof(CHisDataIndex) == 16);

// The header a new file of the kind gets (count 0, created now); an unknown kind has sizes 0.
KeyedBlockFileHeader MakeKeyedBlockHeader(LONG kind);

class KeyedBlockFile {
public:
    KeyedBlockFile();
    ~KeyedBlockFile();
    KeyedBlockFile(const KeyedBlockFile&) = delete;
    KeyedBlockFile& operator=(const KeyedBlockFile&) = delete;

    // Clears header and directory, then opens the path read-write. With create the file is made when
    // missing (the writers); without it a missing file leaves the object closed (the readers, which
    // never create a file). FALSE when no file is open.
    BOOL Open(const CString& path, LONG kind, BOOL create = TRUE);
    // Reads and checks the header and loads the directory. A header of another kind or version is
    // replaced and the file emptied, except when the file was opened without create: then 0. 1 on
    // success, 0 without file or on a file or memory error.
    int Load();
    // The items of the block under key (0: today; negative: that many days back from the last block),
    // the count items that end skip items before its end (skip -1: the whole block). Either output may
    // be null; entryOut gets the whole directory entry. 1 on success.
    int ReadBlock(ByteBuffer* items, void* entryOut, LONG key, int skip, int count, LONG today);
    // Files count items under key, moving later blocks when the block must grow; entry, when given,
    // supplies the caller's further entry fields and gets the block's offset. 1 on success.
    int WriteBlock(const void* items, int count, void* entry, LONG key);
    void Close();

    const KeyedBlockFileHeader& Header() const { return m_header; }
    BOOL IsOpen() const { return m_file != nullptr; }

private:
    CHisDataIndex* EntryAt(int index) const;
    LONG BlockStart() const;
    int DirectoryBytes() const;
    void WriteDirectory();
    void MoveFollowingBlocks(CHisDataIndex* entry);

    std::unique_ptr<CFile> m_file;
    ByteBuffer m_directory;
    KeyedBlockFileHeader m_header{};
    BOOL m_create = TRUE;
};
