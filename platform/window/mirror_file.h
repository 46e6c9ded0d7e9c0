#pragma once
// The file a document is saved through: writing goes to a fresh file beside the target, which
// replaces the target only when the save completes (Close). Abort, as after a failed save, removes
// the fresh file and leaves the old one as it was.
#include "platform/base/file.h"

class CMirrorFile : public CFile {
public:
    ~CMirrorFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;
    CString GetFilePath() const override;

private:
    // The file the document is saved to; empty when the file is opened without mirroring.
    CString m_strMirrorTarget;
};
