/*
 * Gives three exception classes their runtime class information and fixed Chinese message texts,
 * along with the functions that throw them.
 */
#include "platform/window/class_library_exceptions.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    return CopyErrorMessage("资源不足或资源无法加载。", lpszError, nMaxError, pnHelpContext);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    return CopyErrorMessage("参数无效。", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    return CopyErrorMessage("不支持该操作。", lpszError, nMaxError, pnHelpContext);
}

void AfxThrowResourceException() {
    // Thrown as a pointer to a heap object, so a handler must catch the pointer type; one written
    // for the object or a reference to it would not match.
    throw new CResourceException;
}

void AfxThrowInvalidArgException() {
    throw new CInvalidArgException;
}

void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}
