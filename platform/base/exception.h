#pragma once
// The class library's exceptions: thrown as pointers (throw new CFileException(...)), caught by
// pointer and released with Delete(), as the ported code handles them.
#include "platform/base/runtime_class.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

    // Frees an exception that was thrown with new; a no-op for one that lives elsewhere.
    void Delete();

    // Copies the description (cut to nMaxError - 1 bytes, always terminated); FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

protected:
    // Helper for derived classes: copies text into the caller's buffer as GetErrorMessage promises.
    static BOOL CopyErrorMessage(LPCSTR text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext);

    BOOL m_bAutoDelete = TRUE;
};

// Raised when memory runs out or a fixed-size memory block would have to grow.
class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowMemoryException();
