#pragma once
// The page documents' manager: page files by name or by definition, page frames by page id, the
// start page of a run (the last page of the previous run, the configured page, or the login's
// default page) and the last page kept at the end of a run.
#include "platform/base/cstring.h"
#include "platform/window/doc_manager.h"

#include <map>

class CUOChildFrame;
class CUOMultiDocTemplate;

class CUODocManager : public CDocManager {
public:
    static constexpr int kQuotePageTemplateId = 65535;

    // The name as given (a quoted name is taken up to its closing quote) opened as a split page.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    // The program's file dialog over the templates' filters and page files.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;
    // A new page is the start page.
    void OnFileNew() override;
    static CString GetPageFolder();
    void RegisterTemplate(int pageId, CUOMultiDocTemplate* pageTemplate);
    CUOMultiDocTemplate* FindTemplate(int pageId);
    // A live frame of the id's template (to the front when create is set), else a new page of it.
    CUOChildFrame* OpenPageFrame(int pageId, int create);
    // A live frame of the template's, or null.
    static CUOChildFrame* FindLiveFrame(CUOMultiDocTemplate* pageTemplate);
    // A live frame of the id's own template, or null: nothing is opened.
    CUOChildFrame* FindPageFrame(int pageId);
    // 1 and the frame when the named page opened; 0 otherwise, the definition and its file kept.
    int OpenPageByName(LPCSTR name, CUOChildFrame** frame);
    void OpenStartPage();
    // The last page of the previous run into a frame: 1 and the frame, else 0.
    int OpenLastPage(CUOChildFrame** frame);
    // The page file into a frame of the named page's definition: 1 and the frame, else 0 with the
    // definition and the file kept.
    int OpenPageFile(const CString& name, const CString& path, CUOChildFrame** frame);
    static CString GetLastPagePath();

private:
    std::map<int, CUOMultiDocTemplate*> m_pageTemplates;
};

// The page frame that shows the document's first view, or null.
CUOChildFrame* FrameOfDocument(CDocument* document);
// Whether the frame's current page can be kept in a page file: not without a page, nor for pages
// without a definition name, nor for the information pages.
bool IsKeptPage(CUOChildFrame* frame);
// At the end of a run: the active frame's page becomes the start page, and a multi-chart page is
// kept in the last page file.
void SaveLastPage();
