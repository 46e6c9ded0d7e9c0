#pragma once
// The application's list of document templates and the file commands that work across them: new,
// open (with the file chooser), save-all and close-all.
#include <vector>

#include "platform/base/cstring.h"

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // The manager owns the templates it is given.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetTemplates() const { return m_templateList; }
    virtual int GetOpenDocumentCount();

    // A new document of the first template.
    virtual void OnFileNew();
    // Asks for a file, then opens it.
    virtual void OnFileOpen();
    // Opens the file with the template whose filter extension matches it (the first one otherwise);
    // a document already open from that path is shown instead.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // The file chooser over the templates' filters: fileName in (suggested) and out (chosen).
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

protected:
    std::vector<CDocTemplate*> m_templateList;
};
