#pragma once
// The template of a page kind: it opens a page file into a new page frame that already holds the
// page definition when its window is made, and brings a page that is open already to the front.
#include "platform/window/doc_template.h"

class CFrameWnd;
class CUOChildFrame;
struct PageDefineItem;

class CUOMultiDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CUOMultiDocTemplate)
public:
    CUOMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                        CRuntimeClass* pViewClass);

    CFrameWnd* CreatePageFrame(CDocument* document, const PageDefineItem* definition);
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override {
        return OpenDocumentFile(lpszPathName, bMakeVisible, nullptr);
    }
    // Null when the file cannot be read (no message) or the page does not load.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible, const PageDefineItem* definition);
    // The frame showing the page of the definition: the open one brought to the front, else a new
    // one from the definition's page file; null when neither.
    CUOChildFrame* OpenPageByParam(const PageDefineItem* definition);

    // The page name the template showed last.
    CString m_strRememberedTitle;
};

// The thread message after a new page opened (not after the first of the run).
inline constexpr UINT kPageOpenedHelpMessage = 3022;
// Forgets that a page was opened in this run (tests start afresh).
void ResetPageOpenedBefore();
// The reload counters of the embedded browser panels: a panel shown while its counter is above 0
// loads its page again and counts down. 1 while a page file opens, 2 after it opened.
inline constexpr int kPageReloadCounters = 3;
int GetPageReloadCount(int index);
void SetPageReloadCounts(int value);
void CountDownPageReload(int index);
