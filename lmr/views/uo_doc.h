#pragma once
// The page document: owns a page file (".qte", and the last page "lastPage.pgn"). The file is the
// view count and the version word, each view's page block, then the page frame's block. Loading
// pauses page requests; saving goes through a mirror file, so a failed save leaves the old file.
#include "platform/window/document.h"
#include "platform/window/wnd.h"

struct PageDefineItem;

class CUODoc : public CDocument {
    DECLARE_DYNCREATE(CUODoc)
public:
    static constexpr WORD kStoredVersion = 7;

    void Serialize(CArchive& ar) override;
    // The load result: 0 when the file's view count did not match or the file did not load.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void ReportSaveFailure(LPCTSTR lpszPathName, SaveFailure failure, CException* e) override;
    // Closes the page's frames, only while the program shuts down or a page frame is active.
    void OnCloseDocument() override;
    // The document goes with its last view, whichever frame is active.
    void OnChangedViewList() override;

    // 1 until a page file's view count does not match the document's views.
    int m_bLoadOk = 1;

protected:
    // Reads the file with page requests paused; FALSE when it did not open or load.
    BOOL LoadPageFile(LPCTSTR lpszPathName);
    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    DECLARE_MESSAGE_MAP()
};

// Saves the document by a page definition: mode 1 to the definition's page file unless a decision
// against saving is recorded, mode 2 to that file whatever; mode 4 closes the document.
inline constexpr int kSaveToDefinition = 1;
inline constexpr int kSaveAlways = 2;
inline constexpr int kCloseDocument = 4;
int SavePageByDefinition(CUODoc* document, PageDefineItem* definition, int mode);
// While set, a page file that does not open is not reported (the program is loading quietly).
void SetQuietPageLoading(BOOL quiet);
