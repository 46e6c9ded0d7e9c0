// Declared in platform/window; built here, beside the controls, because it opens the file dialogs.
#include "platform/window/doc_manager.h"

#include "platform/controls/file_dialog.h"
#include "platform/window/message_box.h"
#include "platform/window/doc_template.h"
#include "platform/window/document.h"
#include "platform/window/frame_ids.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/view.h"

namespace {
// The extension of a path, with its dot, in lower case; empty when it has none.
CString extensionOf(const CString& path) {
    // ReverseFind gives -1 when nothing is found. A dot before the last separator belongs to a
    // folder: in "C:\a.b\file" the dot is at 4 and the slash at 6, so the result is empty, while
    // "C:\a\X.TXT" gives ".txt".
    int dot = path.ReverseFind('.');
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    if (dot <= slash)
        return CString();
    CString ext = path.Mid(dot);
    ext.MakeLower();
    return ext;
}
} // namespace

// The manager owns its templates, so each must come from new and be added only once.
CDocManager::~CDocManager() {
    for (CDocTemplate* tmpl : m_templateList)
        delete tmpl;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    if (!pTemplate)
        return;
    // The template is loaded before it joins the list, so the other methods meet only templates
    // that have been through LoadTemplate.
    pTemplate->LoadTemplate();
    m_templateList.push_back(pTemplate);
}

// GetNextDoc is called just to move pos on; the document it returns is not needed.
int CDocManager::GetOpenDocumentCount() {
    int count = 0;
    for (CDocTemplate* tmpl : m_templateList)
        for (POSITION pos = tmpl->GetFirstDocPosition(); pos; tmpl->GetNextDoc(pos))
            ++count;
    return count;
}

void CDocManager::OnFileNew() {
    if (m_templateList.empty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // The first template added is the one used for new documents; a null name asks for an untitled
    // one.
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
    CString fileName;
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(fileName);
}

// Looks for a document already open under this path, ignoring case, and brings its first view's
// frame forward instead of loading it again. Otherwise the template is chosen by extension.
CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName) {
    if (!lpszFileName || !*lpszFileName || m_templateList.empty())
        return nullptr;
    CString ext = extensionOf(lpszFileName);
    // The fallback for an unknown or absent extension. A later match replaces an earlier one, so
    // of two templates for ".txt" the one added last is used.
    CDocTemplate* chosen = m_templateList.front();
    for (CDocTemplate* tmpl : m_templateList) {
        for (POSITION pos = tmpl->GetFirstDocPosition(); pos;) {
            CDocument* doc = tmpl->GetNextDoc(pos);
            if (doc->GetPathName().CompareNoCase(lpszFileName) == 0) {
                POSITION viewPos = doc->GetFirstViewPosition();
                CView* view = viewPos ? doc->GetNextView(viewPos) : nullptr;
                if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
                    frame->ActivateFrame();
                return doc;
            }
        }
        CString filterExt;
        if (!ext.IsEmpty() && tmpl->GetDocString(filterExt, CDocTemplate::filterExt) &&
            filterExt.CompareNoCase(ext) == 0)
            chosen = tmpl;
    }
    return chosen->OpenDocumentFile(lpszFileName);
}

// fileName is both the name first offered and the result; it is written only after OK. A null
// pTemplate offers the types of all templates.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
    // The filter: each template's "name|*.ext|", then all files.
    CString filter;
    CString defaultExt;
    for (CDocTemplate* tmpl : m_templateList) {
        if (pTemplate && tmpl != pTemplate)
            continue;
        CString name, ext;
        if (tmpl->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            tmpl->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
            // A template named "Text" with ".txt" adds "Text|*.txt|". One that lacks a name or an
            // extension is left out.
            filter += name + "|*" + ext + "|";
            if (defaultExt.IsEmpty())
                defaultExt = ext.Mid(1);
        }
    }
    CString all;
    if (!all.LoadString(AFX_IDS_ALLFILTER))
        all = "*.*";
    filter += all + "|*.*||";
    CFileDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : defaultExt.GetString(), fileName,
                       lFlags, filter);
    // The dialog keeps only a pointer to this text, so the string must live until DoModal returns.
    CString title;
    if (title.LoadString(nIDSTitle))
        dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

// Stops at the first template that refuses; documents saved before that stay saved.
BOOL CDocManager::SaveAllModified() {
    for (CDocTemplate* tmpl : m_templateList)
        if (!tmpl->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* tmpl : m_templateList)
        tmpl->CloseAllDocuments(bEndSession);
}
