/*
 * A whole-file write goes to a mirror file next to the target, and a non-empty m_strMirrorTarget
 * marks that state until Close or Abort clears it.
 */
#include "platform/window/mirror_file.h"

#include <unistd.h>

#include <atomic>

#include "platform/base/file_functions.h"

CMirrorFile::~CMirrorFile() {
    if (m_hFile != hFileNull)
        Abort();
}

BOOL CMirrorFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    m_strMirrorTarget.Empty();
    // Only a write that replaces the whole file is mirrored; reads and appends go to the file itself.
    if (!(nOpenFlags & modeCreate) || (nOpenFlags & modeNoTruncate))
        return CFile::Open(lpszFileName, nOpenFlags, pError);
    static std::atomic<unsigned> counter{0};
    CString mirror;
    // For "a.dat" in process 42 the first mirror is "a.dat.~42-0"; the counter keeps two saves in
    // one process apart.
    mirror.Format("%s.~%d-%u", lpszFileName, static_cast<int>(getpid()), counter++);
    if (!CFile::Open(mirror, nOpenFlags, pError))
        return FALSE;
    // Set only after the open succeeded, so a failed one leaves no target behind.
    m_strMirrorTarget = lpszFileName;
    return TRUE;
}

CString CMirrorFile::GetFilePath() const {
    return m_strMirrorTarget.IsEmpty() ? CFile::GetFilePath() : m_strMirrorTarget;
}

void CMirrorFile::Close() {
    // The qualified call gives the mirror's own path; the override would answer the target.
    CString mirror = CFile::GetFilePath();
    CString target = m_strMirrorTarget;
    m_strMirrorTarget.Empty();
    CFile::Close();
    if (target.IsEmpty())
        return;
    if (!::MoveFileEx(mirror, target, MOVEFILE_REPLACE_EXISTING)) {
        ::DeleteFile(mirror);
        AfxThrowFileException(CFileException::genericException, -1, target);
    }
}

void CMirrorFile::Abort() {
    CString mirror = CFile::GetFilePath();
    bool mirrored = !m_strMirrorTarget.IsEmpty();
    m_strMirrorTarget.Empty();
    CFile::Abort();
    if (mirrored)
        ::DeleteFile(mirror);
}
