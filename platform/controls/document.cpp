// Declared in platform/window; built here, beside the controls, because it opens the file dialogs.
#include "platform/window/document.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"
#include "platform/base/string_table.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/message_box.h"
#include "platform/window/doc_manager.h"
#include "platform/window/doc_template.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/mirror_file.h"
#include "platform/window/view.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {
// Registered during static initialisation, before main. The page text holds two forms split by a
// line break, one page and a range.
const platform::StringTableRegistrar documentTexts{
    {AFX_IDS_OPENFILE, "打开"},
    {AFX_IDS_UNTITLED, "无标题"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "创建空文档失败。"},
    {AFX_IDP_COMMAND_FAILURE, "命令失败。"},
    {AFX_IDS_PRINTPAGENUM, "第 %u 页\n第 %u-%u 页"},
};

// The file-name part of a path (either separator).
CString fileNameOf(const CString& path) {
    // The later of the two separators counts, so mixed paths work: "C:\docs/a.txt" gives "a.txt".
    // A path ending in a separator gives an empty name.
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}
} // namespace

CDocument::CDocument() = default;

// Clears the pointers directly instead of calling RemoveView, which could reach OnCloseDocument
// and delete this document a second time.
CDocument::~CDocument() {
    // Views still attached forget this document; they go with their windows.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle ? lpszTitle : "";
    UpdateFrameCounts();
}

// The title always follows the path, and a null path empties both. The second argument is not
// used.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
    m_strPathName = lpszPathName ? lpszPathName : "";
    SetTitle(fileNameOf(m_strPathName));
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView) {
    if (!pView || pView->m_pDocument == this)
        return;
    // A view belongs to one document at a time. Leaving the old one may close and delete it, if
    // this was its last view and it deletes itself.
    if (pView->m_pDocument)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// After this call the document may be gone: losing the last view closes an auto-delete document.
// The view's pointer is cleared before that can happen.
void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

// The sender is skipped because it already shows its own change; a null sender updates every view.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList() {
    if (m_bAutoDelete && m_viewList.IsEmpty()) {
        OnCloseDocument();
        // OnCloseDocument has deleted this object, so no member may be touched from here on.
        return;
    }
    UpdateFrameCounts();
}

// Numbers the distinct frames that show the document. One frame gets 0, meaning no number; two get
// 1 and 2. Several views in one frame count once, and views without a window are passed over.
void CDocument::UpdateFrameCounts() {
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        CFrameWnd* frame = view->m_hWnd ? view->GetParentFrame() : nullptr;
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    int number = frames.size() > 1 ? 1 : 0;
    for (CFrameWnd* frame : frames) {
        frame->m_nWindow = number ? number++ : 0;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents() {}

// The path is emptied so that the first save asks for a name; the title is left alone.
BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Returns null on failure, with the reason in pError. On success the caller owns the file and
// hands it back through ReleaseFile.
CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    auto file = std::make_unique<CMirrorFile>();
    if (!file->Open(lpszFileName, nOpenFlags, pError))
        return nullptr;
    return file.release();
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
    if (!pFile)
        return;
    if (bAbort) {
        pFile->Abort();
    } else {
        try {
            pFile->Close();
        } catch (CException* e) {
            delete pFile;
            throw e;
        }
    }
    delete pFile;
}

// The old contents go only once the file is open, so a missing file leaves the document as it was.
// A load that breaks off part way leaves it empty.
BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    CFileException error;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (!file) {
        ReportSaveLoadException(lpszPathName, &error, FALSE, AFX_IDP_COMMAND_FAILURE);
        return FALSE;
    }
    DeleteContents();
    // Marked as modified while loading; the mark is cleared only when the whole load has
    // succeeded.
    SetModifiedFlag();
    try {
        // The archive lives inside the try block, so it is destroyed before the handler releases
        // the file it works on. The flag keeps its destructor from flushing while an exception
        // unwinds.
        CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_COMMAND_FAILURE);
        // A caught exception is freed here after it has been reported; the local error object
        // above must not be.
        e->Delete();
        return FALSE;
    }
    ReleaseFile(file, FALSE);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    CFileException error;
    CFile* file =
        GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error);
    if (!file) {
        ReportSaveFailure(lpszPathName, SaveFailure::kFileNotMade, &error);
        return FALSE;
    }
    try {
        CArchive ar(file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        // Because of the no-flush flag, buffered data reaches the file through this call and not
        // through the destructor.
        ar.Close();
        ReleaseFile(file, FALSE);
    } catch (CException* e) {
        // The mirror file is dropped: the file on disk stays as it was before the save.
        ReleaseFile(file, TRUE);
        ReportSaveFailure(lpszPathName, SaveFailure::kNotWritten, e);
        e->Delete();
        return FALSE;
    }
    // Reached only after a full save, so a failed one leaves the document marked as modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The kind of failure is not used here: both kinds end in the same message.
void CDocument::ReportSaveFailure(LPCTSTR lpszPathName, SaveFailure, CException* e) {
    ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_COMMAND_FAILURE);
}

// Shows the exception's own text, or the default string when there is no exception or it has no
// text. The path and the saving flag are not used.
void CDocument::ReportSaveLoadException(LPCTSTR, CException* e, BOOL, UINT nIDPDefault) {
    char text[512] = "";
    if (!e || !e->GetErrorMessage(text, sizeof text)) {
        CString fallback;
        fallback.LoadString(nIDPDefault);
        // Printed through "%s" so that a percent sign in the text is not read as a format; longer
        // text is cut to the buffer.
        snprintf(text, sizeof text, "%s", fallback.GetString());
    }
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
    // The frames go first; their views leave this document as they are destroyed.
    BOOL autoDelete = m_bAutoDelete;
    // Switched off during the loop, since each view that leaves calls OnChangedViewList, which
    // would otherwise start a second close and delete the document under this one.
    m_bAutoDelete = FALSE;
    // Every pass removes at least the head view, so the loop ends. Destroying a frame may take
    // several views with it, which is why the head is read afresh.
    while (!m_viewList.IsEmpty()) {
        auto* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->m_hWnd ? view->GetParentFrame() : nullptr;
        if (frame) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        }
        // A view left behind (no frame, or one that did not take it) is let go here.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // With auto-delete on, the caller's pointer is dead after this; otherwise the document lives
    // on, empty.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // Another frame still shows the document: closing this one loses nothing.
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (view->m_hWnd && view->GetParentFrame() != pFrame)
            return TRUE;
    }
    return SaveModified();
}

// TRUE means that closing may go on. Cancel stops it, and so does a Yes whose save fails or whose
// file dialog is cancelled. No goes on and drops the changes.
BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : fileNameOf(m_strPathName);
    CString prompt;
    prompt.Format("是否保存对 %s 的更改?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoFileSave() {
    // A document that has no path yet passes null, which makes DoSave ask for one.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    // Copied because the argument may point into m_strPathName, which SetPathName overwrites
    // below.
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) {
        CWinApp* app = AfxGetApp();
        // Goes in as the proposed name and comes back as the chosen one. Passing the document's
        // own template limits the file types offered to that template.
        CString suggested = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!app || !app->m_pDocManager ||
            !app->m_pDocManager->DoPromptFileName(
                suggested, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
        path = suggested;
    }
    if (!OnSaveDocument(path))
        return FALSE;
    // Without bReplace the file is written but the document keeps its own path and title.
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

// The document's own handlers come first; the template gets only what they leave, and without a
// template the command counts as not handled.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
