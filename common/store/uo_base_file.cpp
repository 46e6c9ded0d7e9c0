#include "common/store/uo_base_file.h"

#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "common/store/mem_disk_file.h"
#include "platform/base/exception.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kCodeFileOpenFlags = CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary;

// The map key: the six code characters, ending at a NUL.
CString PositionKey(const char* code) {
    return FixedFieldText(code, 6);
}

} // namespace

CodeFileHeader CodeFileHeader::Initial() {
    return CodeFileHeader{kCodeFileMagic, 0, kCodeFileUnit, 0};
}

CUOBaseFile::~CUOBaseFile() {
    CUOBaseFile::CloseFile();
}

void CUOBaseFile::CloseFile() {
    if (m_file) {
        try {
            m_file->Close();
        } catch (CException* e) {
            e->Delete();
        }
        m_file.reset();
    }
}

BOOL CUOBaseFile::OpenFile(const CString& path, BOOL truncate) {
    if (!m_file) {
        m_file = std::make_unique<CMemDiskFile>();
        CFileStatus status;
        const bool exists = CFile::GetStatus(path, status);
        try {
            if (!m_file->Open(path,
                              kCodeFileOpenFlags | (exists ? 0u : static_cast<UINT>(CFile::modeCreate))))
                m_file.reset();
            else if (exists && truncate)
                m_file->SetLength(0);
        } catch (CException* e) {
            e->Delete();
            m_file.reset();
        }
    }
    return m_file && m_map && m_map->GetCount() > 0;
}

CMemDiskFile* CUOBaseFile::GetFile() const {
    return m_file && m_file->m_hFile != CFile::hFileNull ? m_file.get() : nullptr;
}

BOOL CUOBaseFile::IsTrendFileReady(const CUOBaseFile* file) {
    return file && file->GetFile() && file->IsReady();
}

int CUOBaseFile::CompareHeader(const CodeFileHeader* stored, const CodeFileHeader* expected) {
    if (!stored || !expected)
        return 1;
    return std::memcmp(stored, expected, sizeof(CodeFileHeader));
}

int CUOBaseFile::WriteHeader(const CodeFileHeader* header) {
    CMemDiskFile* file = GetFile();
    if (!file || !header)
        return 0;
    try {
        file->Seek(0, CFile::begin);
        file->Write(header, sizeof(*header));
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int CUOBaseFile::ReadHeader(CodeFileHeader* header) {
    CMemDiskFile* file = GetFile();
    if (!file || !header)
        return 0;
    try {
        file->Seek(0, CFile::begin);
        return file->Read(header, sizeof(*header)) == sizeof(*header) ? 1 : 0;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

void CUOBaseFile::AddPosition(const CString& key, const NewStockPositionBase& head) {
    NewStockPosition* entry = nullptr;
    if (!m_map->Lookup(key, entry)) {
        entry = new NewStockPosition;
        m_map->SetAt(key, entry);
    }
    entry->headPos = head.headPos;
    entry->dataPos = head.dataPos;
    entry->dataLen = head.dataLen;
    entry->dataCapacity = 0;
}

void CUOBaseFile::CheckLoadedBlocks(LONG entryAreaEnd) {
    const LONGLONG fileLength = static_cast<LONGLONG>(m_file->GetLength());
    std::vector<LONG> starts;
    POSITION pos = m_map->GetStartPosition();
    while (pos) {
        CString key;
        NewStockPosition* entry = nullptr;
        m_map->GetNextAssoc(pos, key, entry);
        const bool inside = entry->dataPos >= entryAreaEnd && entry->dataPos < fileLength &&
                            entry->dataLen >= 0 &&
                            entry->dataPos + static_cast<LONGLONG>(entry->dataLen) <= fileLength;
        if (!inside) {
            entry->dataPos = 0;
            entry->dataLen = 0;
        } else {
            starts.push_back(entry->dataPos);
        }
    }
    std::sort(starts.begin(), starts.end());
    pos = m_map->GetStartPosition();
    while (pos) {
        CString key;
        NewStockPosition* entry = nullptr;
        m_map->GetNextAssoc(pos, key, entry);
        if (entry->dataPos == 0)
            continue;
        const auto next = std::upper_bound(starts.begin(), starts.end(), entry->dataPos);
        const LONGLONG end = next != starts.end() ? *next : fileLength;
        entry->dataCapacity = static_cast<LONG>(end - entry->dataPos);
    }
}

int CUOBaseFile::BuildIndex(CodeFileHeader* header, const std::vector<const StockUserInfo*>& instruments,
                            BOOL force) {
    if (!GetFile() || !header || !m_map)
        return 0;
    const LONG count =
        static_cast<LONG>(std::min<size_t>(instruments.size(), 0x7FFFFFFF / sizeof(CodeFileEntry)));
    // The stored count is cut to the limit, so the expected one is too: a larger market keeps its file.
    header->count = std::min(count, kCodeFileMaxEntries);
    bool writing = true;
    LONG entries = header->count;
    const int imageSize = static_cast<int>(entries * sizeof(CodeFileEntry) + sizeof(CodeFileHeader));
    try {
        if (m_file->GetLength() <= sizeof(CodeFileHeader)) {
            m_file->ResizeImage(imageSize);
        } else {
            if (m_file->GetPosition() != 0)
                m_file->Seek(0, CFile::begin);
            CodeFileHeader stored{};
            const bool whole = m_file->Read(&stored, sizeof(stored)) == sizeof(stored);
            const bool fits =
                whole && stored.count >= 0 && stored.count <= kCodeFileMaxEntries &&
                sizeof(CodeFileHeader) + static_cast<ULONGLONG>(stored.count) * sizeof(CodeFileEntry) <=
                    m_file->GetLength();
            if (!force && fits && CompareHeader(&stored, header) == 0) {
                entries = stored.count;
                writing = false;
            } else {
                const CString path = m_file->GetFilePath();
                m_file->Close();
                if (!m_file->Open(path, kCodeFileOpenFlags | CFile::modeCreate)) {
                    m_file.reset();
                    return 0;
                }
                m_file->ResizeImage(imageSize);
            }
        }
        if (count <= 0)
            return 0;
        if (m_map->GetCount() == 0)
            m_map->InitHashTable(static_cast<UINT>(count + count / 5), TRUE);
        if (writing)
            WriteHeader(header);
        m_file->Seek(sizeof(CodeFileHeader), CFile::begin);
        for (LONG i = 0; i < entries; ++i) {
            CodeInfo code{};
            NewStockPositionEx scratch;
            if (writing) {
                if (instruments[i])
                    code = instruments[i]->code;
                m_file->Write(&code, sizeof(code));
                scratch.WriteRecord(m_file.get(), FALSE, FALSE);
            } else {
                m_file->Read(&code, sizeof(code));
                const LONG recordPos = static_cast<LONG>(m_file->GetPosition());
                scratch.ReadRecord(m_file.get());
                scratch.headPos = recordPos;
            }
            AddPosition(PositionKey(code.code), scratch);
        }
        if (!writing)
            CheckLoadedBlocks(static_cast<LONG>(sizeof(CodeFileHeader) + entries * sizeof(CodeFileEntry)));
        return 1;
    } catch (CException* e) {
        e->Delete();
        return -1;
    }
}

NewStockPosition* CUOBaseFile::FindPosition(const CodeInfo* code) const {
    if (!m_map || !code)
        return nullptr;
    const StockUserInfo* info = GetStockUserInfo(code, TRUE);
    if (!info)
        return nullptr;
    NewStockPosition* entry = nullptr;
    return m_map->Lookup(PositionKey(info->code.code), entry) ? entry : nullptr;
}

int CUOBaseFile::WriteStockData(const CodeInfo* code, const void* data, int length, int reserve) {
    NewStockPosition* entry = GetFile() && data && length > 0 ? FindPosition(code) : nullptr;
    return entry ? entry->WriteData(m_file.get(), data, length, reserve) : 0;
}

ByteBuffer* CUOBaseFile::ReadStockData(const CodeInfo* code, ByteBuffer* buffer, void* head, int headLength) {
    NewStockPosition* entry = GetFile() ? FindPosition(code) : nullptr;
    return entry ? entry->ReadData(m_file.get(), buffer, head, headLength) : nullptr;
}

int CUOBaseFile::WriteStockRecordPart(const CodeInfo* code, const void* data, int offset, int length) {
    NewStockPosition* entry = GetFile() && data && offset >= 0 ? FindPosition(code) : nullptr;
    return entry ? entry->WriteSnapshot(m_file.get(), data, offset, length) : 0;
}

int CUOBaseFile::ReadStockRecord(const CodeInfo* code, void* out, int size) {
    NewStockPosition* entry = GetFile() && out && size > 0 ? FindPosition(code) : nullptr;
    return entry ? entry->ReadHeadRecord(m_file.get(), out, size) : 0;
}

ByteBuffer* CUOBaseFile::ReadAllRecords(int* count) {
    if (count)
        *count = 0;
    CMemDiskFile* file = GetFile();
    if (!file)
        return nullptr;
    try {
        const ULONGLONG length = file->GetLength();
        if (length <= sizeof(CodeFileHeader))
            return nullptr;
        CodeFileHeader header{};
        if (!ReadHeader(&header) || !header.IsValid() || header.count < 0)
            return nullptr;
        // A file cut short yields only its whole entries.
        const ULONGLONG whole = (length - sizeof(CodeFileHeader)) / sizeof(CodeFileEntry);
        const int entries = static_cast<int>(std::min<ULONGLONG>(header.count, whole));
        if (entries == 0 || !m_records.Alloc(entries * static_cast<int>(sizeof(CodeFileEntry))))
            return nullptr;
        if (file->Read(m_records.m_pData, static_cast<UINT>(m_records.m_nLength)) !=
            static_cast<UINT>(m_records.m_nLength))
            return nullptr;
        if (count)
            *count = entries;
        return &m_records;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}
