/*
 * Serves variable-length records from a binary file that stays open. Loading checks the header,
 * reads the index and maps the text of each code to its index position; a record is read from disk
 * only when it is asked for, and its hand size is then remembered by code. The free functions at
 * the end pass their calls to one shared table, which a registered resting state can reset.
 */
#include "common/config/hk_static_table.h"

#include <cstring>

#include "common/config/program_folder_table.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "platform/base/resting_state.h"

#include <string>

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kCountOffset = 12;
// 124 + 4 = 128 bytes, the shortest record that holds the whole hand size.
constexpr size_t kMinRecordSize = CUOHKStaticTable::kHandSizeOffset + sizeof(int32_t);

} // namespace

int CUOHKStaticTable::LoadHKStatic(LPCSTR lpszPath) {
    if (m_bLoaded)
        return static_cast<int>(m_byCode.GetCount());
    const CString path = lpszPath ? CString(lpszPath) : GetUserPath(kUserPathSettings, 0) + "hkstatic.dat";
    m_pFile = std::make_unique<CFile>();
    // Writers are shut out while the file is open, because the offsets kept from the index are
    // used for reads much later.
    if (!m_pFile->Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        m_pFile.reset();
        return -1;
    }
    try {
        const ULONGLONG fileSize = m_pFile->GetLength();
        BYTE header[kHeaderSize];
        int32_t magic = 0;
        uint32_t count = 0;
        // A full header also proves that the file has at least 16 bytes, so the subtraction in the
        // check below cannot wrap.
        if (m_pFile->Read(header, kHeaderSize) != kHeaderSize)
            return -1;
        memcpy(&magic, header, sizeof(magic));
        // A file of 192 bytes has room for (192 - 16) / 16 = 11 entries, so a count of 12 is
        // refused.
        memcpy(&count, header + kCountOffset, sizeof(count));
        // The index must fit in the file before anything is allocated for it.
        if (magic != kMagic || count > (fileSize - kHeaderSize) / sizeof(HKStaticIndexEntry))
            return -1;
        m_index.assign(count, HKStaticIndexEntry{});
        m_byCode.RemoveAll();
        const UINT indexBytes = static_cast<UINT>(count * sizeof(HKStaticIndexEntry));
        if (m_pFile->Read(m_index.data(), indexBytes) != indexBytes)
            return -1;
        // A dropped entry keeps its place in m_index and is only left out of the map, so the
        // stored positions stay right. A code listed twice ends at its later entry.
        for (uint32_t i = 0; i < count; ++i) {
            const HKStaticIndexEntry& entry = m_index[i];
            // Testing the offset first keeps the unsigned subtraction after it from wrapping.
            if (entry.dwOffset > fileSize || entry.dwLength > fileSize - entry.dwOffset)
                continue;
            m_byCode.SetAt(CodeInfoToText(&entry.code), static_cast<int>(i));
        }
        // Set only once everything has been read, so a load that failed can be tried again.
        m_bLoaded = true;
        return 1;
    } catch (CFileException* e) {
        e->Delete();
        return -1;
    }
}

const BYTE* CUOHKStaticTable::GetHKStaticRecord(const CodeInfo* pCode) {
    int position = -1;
    if (!pCode || !IsOpen() || !m_byCode.Lookup(CodeInfoToText(pCode), position))
        return nullptr;
    const HKStaticIndexEntry& entry = m_index[static_cast<size_t>(position)];
    if (entry.dwLength < kMinRecordSize)
        return nullptr;
    try {
        m_pFile->Seek(entry.dwOffset, CFile::begin);
        m_record.resize(entry.dwLength);
        if (m_pFile->Read(m_record.data(), entry.dwLength) != entry.dwLength)
            return nullptr;
    } catch (CFileException* e) {
        e->Delete();
        return nullptr;
    }
    int32_t hand = 0;
    memcpy(&hand, m_record.data() + kHandSizeOffset, sizeof(hand));
    // This replaces a size set earlier for the same code.
    m_handByCode.SetAt(CodeInfoToText(pCode), hand);
    return m_record.data();
}

void CUOHKStaticTable::SetHKHandSize(const CodeInfo* pCode, int nHandSize) {
    if (pCode)
        m_handByCode.SetAt(CodeInfoToText(pCode), nHandSize);
}

bool CUOHKStaticTable::IsOpen() const {
    return m_pFile && m_pFile->m_hFile != CFile::hFileNull;
}

int CUOHKStaticTable::GetHKHandSize(const CodeInfo* pCode) {
    int hand = 1;
    if (!pCode)
        return 1;
    // A known size is answered without touching the file.
    if (m_handByCode.Lookup(CodeInfoToText(pCode), hand))
        return hand;
    // Reading the record enters its hand size.
    if (GetHKStaticRecord(pCode) && m_handByCode.Lookup(CodeInfoToText(pCode), hand))
        return hand;
    return 1;
}

namespace {

ProgramFolderTable<CUOHKStaticTable, &CUOHKStaticTable::LoadHKStatic>& sharedTable() {
    static ProgramFolderTable<CUOHKStaticTable, &CUOHKStaticTable::LoadHKStatic> table;
    return table;
}

// Read once and kept open for the life of the program, or until the program folder moves: a table
// never answers from another folder's file.
const platform::RestingState kSharedTableState(
    "Hong Kong static table", [] { return sharedTable().Held() ? std::string("read") : std::string(); },
    [] { sharedTable().Reset(); });

} // namespace

CUOHKStaticTable* GetHKStaticTable() {
    return sharedTable().Get();
}

const BYTE* GetHKStaticRecord(const CodeInfo* pCode) {
    return GetHKStaticTable()->GetHKStaticRecord(pCode);
}

void SetHKHandSize(const CodeInfo* pCode, int nHandSize) {
    GetHKStaticTable()->SetHKHandSize(pCode, nHandSize);
}

int GetHKHandSize(const CodeInfo* pCode) {
    return GetHKStaticTable()->GetHKHandSize(pCode);
}
