/*
 * Moves typed data and object graphs through a CArchive: bytes pass a buffer in front of a CFile,
 * strings and counts carry prefixes that widen with the value, and an object is written once and
 * later referred to by index. Storing and loading number classes and objects in the same order, in
 * m_storeMap and m_loadArray, so both sides must make matching calls. When storing, m_nBufPos
 * counts the bytes waiting to be written; when loading, it is the reading position below
 * m_nBufEnd. Failures are thrown as exception pointers.
 */
#include "platform/base/archive.h"

#include "platform/base/file.h"
#include "platform/base/text_conversion.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// The length after a string's first prefix byte: a byte, or 0xFF then a WORD, or 0xFF, 0xFFFF
// then a DWORD. *wide is set when the WORD is 0xFFFE, the marker of UTF-16 text.
DWORD readStringLength(CArchive& ar, bool* wide) {
    BYTE b = 0;
    ar >> b;
    if (b < 0xFF)
        return b;
    WORD w = 0;
    ar >> w;
    // The marker is followed by a length in the usual form: 0xFF, the WORD 0xFFFE and the byte 5
    // announce five UTF-16 units. The second call gets a null pointer, so the marker counts only
    // once and the recursion ends there.
    if (w == 0xFFFE && wide) {
        *wide = true;
        return readStringLength(ar, nullptr);
    }
    if (w < 0xFFFF)
        return w;
    DWORD dw = 0;
    ar >> dw;
    return dw;
}

} // namespace

// --- CArchiveException ---

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName ? lpszArchiveName : "") {}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    // Indexed by the cause, so the order must follow the cause values; a cause outside the table
    // gets the generic text.
    static const char* const kTexts[] = {
        "没有错误",           "读写存档 %s 时出错",     "不能写入只读存档 %s",
        "存档 %s 意外结束",   "不能读取只写存档 %s",    "存档 %s 的格式无效",
        "存档 %s 中的类无效", "存档 %s 中类的版本不符", "存档 %s 的缓冲区已满",
    };
    const char* text = m_cause >= 0 && m_cause <= bufferFull ? kTexts[m_cause] : kTexts[genericException];
    CString message;
    message.Format(text, m_strFileName.GetString());
    return CopyErrorMessage(message, lpszError, nMaxError, pnHelpContext);
}

// The exception is a heap object thrown by pointer: whoever catches it has to release it with
// Delete.
void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

// --- CArchive: bytes ---

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<size_t>(std::max(nBufSize, 128))) {
    // Index 0 is the null tag in both directions.
    m_loadArray.push_back({nullptr, nullptr, 0});
}

CArchive::~CArchive() {
    if (!m_pFile || (m_nMode & bNoFlushOnDelete))
        return;
    // No exception may leave a destructor, so a failure of the last write is dropped here. A
    // caller who has to know of it must call Close first, after which the destructor finds no file
    // and does nothing.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

void CArchive::Throw(int cause) const {
    AfxThrowArchiveException(cause, m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

void CArchive::CheckMode(bool loading) const {
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (loading && !IsLoading())
        Throw(CArchiveException::writeOnly);
    if (!loading && !IsStoring())
        Throw(CArchiveException::readOnly);
}

void CArchive::FillBuffer() {
    m_nBufPos = 0;
    m_nBufEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    // The end is remembered, so Read does not ask the file again until Flush clears the flag.
    if (m_nBufEnd == 0)
        m_bEndOfFile = true;
}

// Returns fewer bytes than asked for only at the end of the file. With a 128-byte buffer of which
// 100 bytes are unread, a request for 300 copies 100, then 128, then 72.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckMode(true);
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufPos == m_nBufEnd) {
            if (m_bEndOfFile)
                break;
            FillBuffer();
            if (m_nBufEnd == 0)
                break;
        }
        size_t n = std::min<size_t>(nMax - done, m_nBufEnd - m_nBufPos);
        std::memcpy(out + done, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

void CArchive::WriteBuffer() {
    if (m_nBufPos == 0)
        return;
    size_t n = m_nBufPos;
    // Cleared before the write, so that bytes whose write throws are not sent again by a later
    // Flush or by the destructor.
    m_nBufPos = 0;
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckMode(false);
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        // A full buffer is written only when more bytes follow, so the last ones wait for Flush or
        // Close.
        if (m_nBufPos == m_buffer.size())
            WriteBuffer();
        size_t n = std::min<size_t>(nMax, m_buffer.size() - m_nBufPos);
        std::memcpy(m_buffer.data() + m_nBufPos, in, n);
        m_nBufPos += n;
        in += n;
        nMax -= static_cast<UINT>(n);
    }
}

void CArchive::Flush() {
    if (!m_pFile)
        return;
    if (IsStoring()) {
        WriteBuffer();
        return;
    }
    // Gives back what was read ahead, so the file stands where the reader stopped: with 128 bytes
    // fetched and 50 used, it moves back 78.
    if (m_nBufEnd > m_nBufPos)
        m_pFile->Seek(-static_cast<LONGLONG>(m_nBufEnd - m_nBufPos), CFile::current);
    m_nBufPos = m_nBufEnd = 0;
    m_bEndOfFile = false;
}

void CArchive::Close() {
    // If this throws, the archive keeps its file, and the destructor will try to close it again.
    Flush();
    m_pFile = nullptr;
}

// Drops the buffered bytes without touching the file; reading or writing afterwards throws.
void CArchive::Abort() {
    m_nBufPos = m_nBufEnd = 0;
    m_pFile = nullptr;
}

CArchive& CArchive::operator>>(bool& b) {
    BYTE by = 0;
    ReadValue(by);
    b = by != 0;
    return *this;
}

// --- lines and counts ---

void CArchive::WriteString(LPCTSTR lpsz) {
    if (lpsz)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// An empty line still returns TRUE, since its line end was read; FALSE means that nothing was
// left. The line end, "\n" or "\r\n", is not part of the result.
BOOL CArchive::ReadString(CString& rString) {
    std::string line;
    char c = 0;
    bool any = false;
    while (Read(&c, 1) == 1) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = line;
    return any;
}

// Stores at most nMax - 1 characters and leaves the rest of a long line for the next call: with
// nMax 5, "abcdef" comes as "abcd" and then "ef".
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT done = 0;
    char c = 0;
    bool any = false;
    while (done + 1 < nMax && Read(&c, 1) == 1) {
        any = true;
        if (c == '\n')
            break;
        lpsz[done++] = c;
    }
    if (done > 0 && lpsz[done - 1] == '\r')
        --done;
    lpsz[done] = '\0';
    return any ? lpsz : nullptr;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    // 0xFFFF announces the long form, so a count of exactly 65535 has to take that form itself;
    // 65534 is the last to fit the WORD.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
    }
}

DWORD_PTR CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw = 0;
    *this >> dw;
    return dw;
}

// --- objects ---

void CArchive::WriteIndexTag(DWORD index, WORD wFlag, DWORD dwFlag) {
    // Smaller indices share one WORD with the flag; from wBigObjectTag on, that tag announces a
    // DWORD holding both.
    if (index < wBigObjectTag)
        *this << static_cast<WORD>(wFlag | index);
    else
        *this << wBigObjectTag << static_cast<DWORD>(dwFlag | index);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckMode(false);
    auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        WriteIndexTag(found->second, wClassTag, dwBigClassTag);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    // Classes and objects share one numbering, and 0 stands for null: the first class gets 1, its
    // first object 2, and a second object of that class 3.
    DWORD index = static_cast<DWORD>(m_storeMap.size() + 1);
    m_storeMap.emplace(pClassRef, index);
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckMode(false);
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    // Objects are known by their address, so they must stay alive until storing ends; another
    // object later placed at the same address would be written as a reference to the first.
    auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        WriteIndexTag(found->second, 0, 0);
        return;
    }
    // The class comes before the object takes its index, because a new class takes one too and
    // ReadObject numbers them in this order.
    WriteClass(pOb->GetRuntimeClass());
    // The object takes its index before its contents, so a reference back to it from inside
    // its own stream is stored as a back-reference.
    DWORD index = static_cast<DWORD>(m_storeMap.size() + 1);
    m_storeMap.emplace(pOb, index);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class when the tag announces one. For a null or an object met before it returns null
// and leaves the index in *pObTag; a caller that passes no pObTag accepts classes only.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    CheckMode(true);
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag = 0;
    // A short tag is widened to the layout of the long one, with the class flag moved to the high
    // half, so the code below handles both alike.
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (wTag != wNewClassTag && !(obTag & dwBigClassTag)) {
        if (!pObTag)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef)
            Throw(CArchiveException::badClass);
        // Only the low 16 bits of the program's schema are compared with the stored number.
        if ((pClassRef->m_wSchema & 0xFFFF) != nSchema)
            Throw(CArchiveException::badSchema);
        m_loadArray.push_back({pClassRef, nullptr, nSchema});
    } else {
        DWORD index = obTag & ~dwBigClassTag;
        // The index comes from the file, so it is checked before use: it must lie inside the array
        // and name a class, not an object.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].pClass)
            Throw(CArchiveException::badIndex);
        pClassRef = m_loadArray[index].pClass;
        nSchema = m_loadArray[index].nSchema;
    }
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClassRef) {
        // A tag of 0 meets the null entry made by the constructor and so yields a null object; an
        // entry that holds a class is refused.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].pClass)
            Throw(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return pOb;
    }
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Throw(CArchiveException::badClass);
    // Entered before the contents are read, so that a reference from inside them back to this
    // object finds it, under the index that WriteObject gave it.
    m_loadArray.push_back({nullptr, pOb, nSchema});
    UINT previousSchema = m_nObjectSchema;
    // Objects nested in the contents set their own schema; the former one is put back once this
    // object is read.
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The object is not handed out, so it must not stay reachable as a back-reference.
        m_loadArray.back().pObject = nullptr;
        delete pOb;
        throw;
    }
    m_nObjectSchema = previousSchema;
    return pOb;
}

UINT CArchive::GetObjectSchema() {
    UINT nSchema = m_nObjectSchema;
    // Valid once per object, as the class library hands it out.
    m_nObjectSchema = 0xFFFFFFFF;
    return nSchema;
}

// --- strings and object pointers ---

CArchive& operator<<(CArchive& ar, const CString& string) {
    DWORD length = static_cast<DWORD>(string.GetLength());
    // Up to 254 characters take a one-byte prefix, and 255 to 65533 take 0xFF and a WORD. 65534
    // already needs the DWORD, because 0xFFFE in the WORD would be read as the UTF-16 marker.
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    ar.Write(string.GetString(), length);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
    bool wide = false;
    DWORD length = readStringLength(ar, &wide);
    // Read in chunks so a corrupt length fails at the end of the file instead of allocating it.
    std::string bytes;
    const DWORD unit = wide ? 2 : 1;
    char chunk[4096];
    // Counted in 64 bits, since doubling a large length for UTF-16 would overflow a DWORD.
    for (uint64_t left = static_cast<uint64_t>(length) * unit; left > 0;) {
        UINT n = static_cast<UINT>(std::min<uint64_t>(left, sizeof(chunk)));
        if (ar.Read(chunk, n) != n)
            AfxThrowArchiveException(CArchiveException::endOfFile,
                                     ar.GetFile() ? ar.GetFile()->GetFilePath().GetString() : nullptr);
        bytes.append(chunk, n);
        left -= n;
    }
    if (wide && length > 0) {
        std::vector<WCHAR> units(length);
        std::memcpy(units.data(), bytes.data(), bytes.size());
        // The first call only measures, as the number of bytes in the code page differs from the
        // number of units; the second fills the text. A failed conversion leaves it empty.
        int n = WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(length), nullptr, 0, nullptr,
                                    nullptr);
        bytes.assign(static_cast<size_t>(std::max(n, 0)), '\0');
        WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(length), bytes.data(), n, nullptr,
                            nullptr);
    }
    // Assigned only after everything was read, so a string cut off by the end of the file leaves
    // the caller's value as it was.
    string = bytes;
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    // With no class requested, an object of any class is accepted, so the caller has to check the
    // type.
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}
