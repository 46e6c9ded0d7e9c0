/*
 * Gives the exceptions their self-deletion and a bounded text copy, through which CMemoryException
 * fills the buffer a caller hands to GetErrorMessage.
 */
#include "platform/base/exception.h"

#include "platform/base/gbk.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)

void CException::Delete() {
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext)
        *pnHelpContext = 0;
    // With no description to give, the buffer still becomes an empty string, so a caller that
    // ignores FALSE reads no stale text.
    if (lpszError && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

BOOL CException::CopyErrorMessage(LPCSTR text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // Cut at a character boundary so a two-byte character is never split.
    size_t len = std::strlen(text), n = 0;
    std::string_view view(text, len);
    // nMaxError counts the terminator: with nMaxError 4 and two-byte characters the loop stops at
    // n = 2, because 2 + 2 exceeds 3.
    while (n < len && n + platform::GbkCharLength(view, n) <= nMaxError - 1)
        n += platform::GbkCharLength(view, n);
    std::memcpy(lpszError, text, n);
    lpszError[n] = '\0';
    return TRUE;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    return CopyErrorMessage("内存不足。", lpszError, nMaxError, pnHelpContext);
}

void AfxThrowMemoryException() {
    throw new CMemoryException;
}
