#pragma once
// The class library's archive: a buffered stream of little-endian values over a CFile, with the
// length-prefixed string form and the tagged object form that stored documents, pages and
// settings use. Errors raise CArchiveException (thrown as a pointer); a short read is endOfFile.
#include "platform/base/cstring.h"
#include "platform/base/exception.h"

#include <bit>
#include <unordered_map>
#include <vector>

class CDocument;
class CFile;

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // Object-form tags.
    static constexpr WORD wNullTag = 0;
    static constexpr WORD wNewClassTag = 0xFFFF;
    static constexpr WORD wClassTag = 0x8000;
    static constexpr WORD wBigObjectTag = 0x7FFF;
    static constexpr DWORD dwBigClassTag = 0x80000000;

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Closes the archive (writing what is buffered) unless it was closed, aborted or made with
    // bNoFlushOnDelete.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_nBufPos == m_nBufEnd; }
    CFile* GetFile() const { return m_pFile; }

    // Bytes as they come; Read returns fewer at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: hands unread buffered bytes back to the
    // file, so the file stands right after what was read.
    void Flush();
    void Close();
    // Drops the buffer and detaches from the file without writing.
    void Abort();

    // Text lines: WriteString writes the bytes as they are; ReadString reads to the next LF and
    // removes the line end (CR LF or LF). Both reads fail only at the end with nothing read.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    // A count: a WORD below 0xFFFF, else 0xFFFF followed by a DWORD.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // The object form: a null tag, a reference to an object already in the archive, or the class
    // (new or by index) followed by the object's own Serialize stream.
    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    // The class of the next tag, checked against the requested base class. A tag that refers to
    // an object yields null with the tag in *pObTag (an error when pObTag is null).
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    // The stored schema of the object being loaded.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(signed char ch) { return WriteValue(ch); }
    CArchive& operator<<(bool b) { return WriteValue(static_cast<BYTE>(b ? 1 : 0)); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(short w) { return WriteValue(w); }
    CArchive& operator<<(WCHAR ch) { return WriteValue(ch); }
    CArchive& operator<<(int i) { return WriteValue(i); }
    CArchive& operator<<(UINT u) { return WriteValue(u); }
    CArchive& operator<<(LONGLONG dw) { return WriteValue(dw); }
    CArchive& operator<<(ULONGLONG dw) { return WriteValue(dw); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    // A bare text pointer would silently become a bool; store a CString instead.
    CArchive& operator<<(const char*) = delete;

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(signed char& ch) { return ReadValue(ch); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(short& w) { return ReadValue(w); }
    CArchive& operator>>(WCHAR& ch) { return ReadValue(ch); }
    CArchive& operator>>(int& i) { return ReadValue(i); }
    CArchive& operator>>(UINT& u) { return ReadValue(u); }
    CArchive& operator>>(LONGLONG& dw) { return ReadValue(dw); }
    CArchive& operator>>(ULONGLONG& dw) { return ReadValue(dw); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }

    CDocument* m_pDocument = nullptr;

private:
    template <typename T> CArchive& WriteValue(T value) {
        static_assert(std::endian::native == std::endian::little, "archives are little-endian");
        Write(&value, sizeof(value));
        return *this;
    }
    template <typename T> CArchive& ReadValue(T& value) {
        ReadExactly(&value, sizeof(value));
        return *this;
    }
    // Reads nCount bytes or raises endOfFile.
    void ReadExactly(void* lpBuf, UINT nCount);
    void FillBuffer();
    // A stored index: a WORD (with wFlag) below the big tag, else the big tag and a DWORD (with dwFlag).
    void WriteIndexTag(DWORD index, WORD wFlag, DWORD dwFlag);
    void WriteBuffer();
    void CheckMode(bool loading) const;
    [[noreturn]] void Throw(int cause) const;

    // One entry per class or object met while loading, at its index (index 0 is the null tag).
    struct LoadEntry {
        CRuntimeClass* pClass;
        CObject* pObject;
        UINT nSchema;
    };

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nBufPos = 0;
    size_t m_nBufEnd = 0;
    bool m_bEndOfFile = false;
    UINT m_nObjectSchema = 0xFFFFFFFF;
    // Storing: index of each class and object written; loading: the entries read. Both count
    // classes and objects together from 1.
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

// The length-prefixed string form: one byte below 255; else 0xFF and a WORD below 0xFFFE; else
// 0xFF, 0xFFFF and a DWORD. A stored wide string (0xFF, 0xFFFE, then a prefix counting UTF-16
// units) loads as GBK.
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
