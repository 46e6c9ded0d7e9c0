#include "common/store/keyed_block_file.h"

#include "common/config/record_sort.h"
#include "platform/base/file.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

struct KeyedBlockKindSizes {
    LONG kind;
    WORD itemSize;
    WORD entrySize;
    LONG capacity;
};

constexpr KeyedBlockKindSizes kKeyedBlockKinds[] = {
    {kKeyedBlockDetail, 96, 16, 250},   {kKeyedBlockQueue, 20, 140, 250}, {kKeyedBlockTicks, 24, 16, 250},
    {kKeyedBlockTickList, 16, 16, 250}, {kKeyedBlockMonthly, 16, 16, 12},
};

bool KeyedHeaderMatches(const KeyedBlockFileHeader& stored, const KeyedBlockFileHeader& expected) {
    return stored.capacity >= stored.count && stored.count >= 0 && stored.itemSize != 0 &&
           stored.entrySize != 0 && stored.capacity == expected.capacity &&
           stored.itemSize == expected.itemSize && stored.entrySize == expected.entrySize &&
           stored.kind == expected.kind && stored.version == expected.version;
}

} // namespace

KeyedBlockFileHeader MakeKeyedBlockHeader(LONG kind) {
    KeyedBlockFileHeader header{};
    header.kind = kind;
    // The program clock, which tests and the demo market's generator can hold still.
    header.created = static_cast<LONGLONG>(CTime::GetCurrentTime().GetTime());
    header.version = kKeyedBlockVersion;
    for (const KeyedBlockKindSizes& sizes : kKeyedBlockKinds) {
        if (sizes.kind == kind) {
            header.itemSize = sizes.itemSize;
            header.entrySize = sizes.entrySize;
            header.capacity = sizes.capacity;
        }
    }
    return header;
}

KeyedBlockFile::KeyedBlockFile() = default;

KeyedBlockFile::~KeyedBlockFile() {
    Close();
}

BOOL KeyedBlockFile::Open(const CString& path, LONG kind, BOOL create) {
    Close();
    m_header = KeyedBlockFileHeader{};
    m_create = create;
    if (path.IsEmpty())
        return FALSE;
    auto file = std::make_unique<CFile>();
    UINT mode = CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary;
    if (create)
        mode |= CFile::modeCreate | CFile::modeNoTruncate;
    if (!file->Open(path, mode))
        return FALSE;
    m_file = std::move(file);
    m_header = MakeKeyedBlockHeader(kind);
    return TRUE;
}

void KeyedBlockFile::Close() {
    if (m_file)
        m_file->Abort();
    m_file.reset();
    m_directory.Free();
}

int KeyedBlockFile::DirectoryBytes() const {
    return m_header.entrySize * m_header.capacity;
}

LONG KeyedBlockFile::BlockStart() const {
    return static_cast<LONG>(sizeof(KeyedBlockFileHeader)) + DirectoryBytes();
}

CHisDataIndex* KeyedBlockFile::EntryAt(int index) const {
    if (index < 0 || index >= m_header.capacity || !m_directory.HasData())
        return nullptr;
    const int offset = index * m_header.entrySize;
    if (offset + static_cast<int>(sizeof(CHisDataIndex)) > m_directory.m_nLength)
        return nullptr;
    return reinterpret_cast<CHisDataIndex*>(m_directory.m_pData + offset);
}

int KeyedBlockFile::Load() {
    if (!m_file)
        return 0;
    try {
        m_directory.Free();
        if (m_header.entrySize == 0 || m_header.capacity <= 0)
            return 0;
        m_file->SeekToBegin();
        KeyedBlockFileHeader stored{};
        const UINT got = m_file->Read(&stored, sizeof(stored));
        if (got == sizeof(stored) && KeyedHeaderMatches(stored, m_header)) {
            m_header = stored;
        } else {
            // A reader leaves a file it does not understand as it is.
            if (!m_create)
                return 0;
            m_file->SetLength(0);
            m_file->SeekToBegin();
            m_file->Write(&m_header, sizeof(m_header));
        }
        if (!m_directory.Alloc(DirectoryBytes()))
            return 0;
        m_file->Seek(sizeof(KeyedBlockFileHeader), CFile::begin);
        m_file->Read(m_directory.m_pData, static_cast<UINT>(m_directory.m_nLength));
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

int KeyedBlockFile::ReadBlock(ByteBuffer* items, void* entryOut, LONG key, int skip, int count, LONG today) {
    if (!m_file || (!items && !entryOut) || m_header.count <= 0)
        return 0;
    try {
        const int last = m_header.count - 1;
        int chosen = -1;
        if (key < 0) {
            const CHisDataIndex* lastEntry = EntryAt(last);
            if (!lastEntry)
                return 0;
            LONG back = key;
            if (lastEntry->key < today)
                ++back;
            if (lastEntry->IsValid() && -static_cast<LONGLONG>(back) <= m_header.count)
                chosen = last + back;
        } else {
            const LONG wanted = key == 0 ? today : key;
            for (int i = 0; i <= last && chosen < 0; ++i) {
                const CHisDataIndex* entry = EntryAt(i);
                if (entry && entry->key == wanted)
                    chosen = i;
            }
        }
        const CHisDataIndex* entry = EntryAt(chosen);
        if (!entry || !entry->IsValid())
            return 0;
        if (skip == -1) {
            skip = 0;
            count = entry->itemCount;
        }
        // A skip past the block leaves nothing to read.
        skip = std::max(skip, 0);
        count = std::min(count, entry->itemCount - skip);
        count = std::max(count, 0);
        const LONGLONG start = static_cast<LONGLONG>(entry->offset) +
                               static_cast<LONGLONG>(entry->itemCount - skip - count) * m_header.itemSize;
        if (entryOut)
            std::memcpy(entryOut, entry, m_header.entrySize);
        if (!items)
            return 1;
        items->Free();
        if (count == 0 || !items->Alloc(count * m_header.itemSize))
            return 0;
        m_file->Seek(std::max<LONGLONG>(start, entry->offset), CFile::begin);
        // A block that claims more than the file holds yields only the whole items present.
        const UINT got = m_file->Read(items->m_pData, static_cast<UINT>(items->m_nLength));
        const int whole = static_cast<int>(got) / m_header.itemSize * m_header.itemSize;
        if (whole == 0) {
            items->Free();
            return 0;
        }
        items->m_nLength = whole;
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

void KeyedBlockFile::MoveFollowingBlocks(CHisDataIndex* entry) {
    const ULONGLONG length = m_file->GetLength();
    const LONGLONG roomBytes = static_cast<LONGLONG>(entry->room) * m_header.itemSize;
    const LONGLONG oldEnd = entry->offset + roomBytes;
    if (roomBytes <= 0 || oldEnd >= static_cast<LONGLONG>(length))
        return;
    std::vector<BYTE> tail(static_cast<size_t>(length - oldEnd));
    m_file->Seek(oldEnd, CFile::begin);
    const UINT got = m_file->Read(tail.data(), static_cast<UINT>(tail.size()));
    m_file->Seek(entry->offset, CFile::begin);
    m_file->Write(tail.data(), got);
    m_file->SetLength(length - static_cast<ULONGLONG>(roomBytes));
    // Every block behind the moved one slid down, wherever its entry sits in the directory.
    for (int i = 0; i < m_header.count; ++i) {
        CHisDataIndex* other = EntryAt(i);
        if (other && other != entry && other->IsValid() && other->offset > entry->offset)
            other->offset -= static_cast<LONG>(roomBytes);
    }
}

int KeyedBlockFile::WriteBlock(const void* items, int count, void* entry, LONG key) {
    if (!m_file || !items || count <= 0 || count > 0xFFFF || !m_directory.HasData())
        return 0;
    try {
        CHisDataIndex* target = nullptr;
        for (int i = 0; i < m_header.count && !target; ++i) {
            CHisDataIndex* candidate = EntryAt(i);
            if (candidate && candidate->IsValid() && candidate->key == key)
                target = candidate;
        }
        if (!target) {
            if (m_header.count < m_header.capacity)
                target = EntryAt(m_header.count++);
            else
                target = EntryAt(0);
            if (!target)
                return 0;
            // A reused entry's old room lies elsewhere: the new block gets room for what it holds, so
            // a later rewrite cannot run into a block stored behind it.
            target->room = 0;
            target->offset = static_cast<LONG>(m_file->GetLength());
        }
        target->offset = std::max(target->offset, BlockStart());
        if (target->room < count) {
            MoveFollowingBlocks(target);
            target->offset = std::max(static_cast<LONG>(m_file->GetLength()), BlockStart());
        }
        if (entry) {
            std::memcpy(static_cast<BYTE*>(entry) + offsetof(CHisDataIndex, offset), &target->offset,
                        sizeof(target->offset));
            const WORD room = target->room;
            std::memcpy(target, entry, m_header.entrySize);
            target->room = room;
        }
        target->key = key;
        target->itemCount = static_cast<WORD>(count);
        if (target->room < count)
            target->room = static_cast<WORD>(count);
        m_file->Seek(target->offset, CFile::begin);
        m_file->Write(items, static_cast<UINT>(count * m_header.itemSize));
        WriteDirectory();
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

void KeyedBlockFile::WriteDirectory() {
    SortDescriptor sort{m_directory.m_pData,
                        static_cast<SHORT>(m_header.entrySize),
                        static_cast<SHORT>(offsetof(CHisDataIndex, key)),
                        kSortKeyLong,
                        0,
                        m_header.count - 1};
    QuickSortAscending(&sort);
    m_file->SeekToBegin();
    m_file->Write(&m_header, sizeof(m_header));
    m_file->Write(m_directory.m_pData, static_cast<UINT>(m_directory.m_nLength));
}
