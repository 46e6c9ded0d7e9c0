/*
 * Binds a document class, a frame class and a view class to one resource id and opens documents
 * with them. A new document is created from its runtime class, linked to the template by
 * AddDocument, given a frame that makes its view, filled, and then shown by InitialUpdateFrame.
 * CMultiDocTemplate lists any number of documents, while CSingleDocTemplate holds one and reuses
 * it for the next file. Both expose their documents through GetFirstDocPosition and GetNextDoc,
 * which the base class walks to save or close them all.
 */
#include "platform/window/doc_template.h"

#include "platform/window/message_box.h"
#include "platform/window/accelerators.h"
#include "platform/window/document.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/menu_api.h"
#include "platform/window/menu_table.h"
#include "platform/window/view.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {
// Part `index` of a line-feed separated string; FALSE when it has fewer parts.
BOOL docStringPart(const CString& strings, int index, CString& part) {
    // Each pass moves start just past one line feed. For "A\nB\n\nD" and index 2, start goes 0, 2,
    // 4; the next line feed is at 4 too, so the part is empty and the answer still TRUE. Index 4
    // runs out of line feeds and gives FALSE. Callers that need text must therefore test for an
    // empty part as well.
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = strings.Find('\n', start);
        if (start < 0) {
            part.Empty();
            return FALSE;
        }
        ++start;
    }
    int end = strings.Find('\n', start);
    part = end < 0 ? strings.Mid(start) : strings.Mid(start, end - start);
    return TRUE;
}
} // namespace

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() {
    // A menu set on a window is destroyed along with that window, so the handle may be dead by
    // now.
    if (m_hMenuShared && ::IsMenu(m_hMenuShared))
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CDocTemplate::LoadTemplate() {
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    return docStringPart(m_strDocStrings, index, rString);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    // Sets only the back link; the derived classes also record the document and call this first.
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        // The runtime class may make an object of another type, which is discarded here; deleting
        // null does nothing.
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    if (!m_pFrameClass)
        return nullptr;
    // LoadFrame hands this to the frame, which learns from it the view class to create and the
    // document to connect.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // A frame whose window was made and failed has deleted itself with the window.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        // The first refusal stops the walk; documents saved before it stay saved.
        if (!doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        // pos has moved on before the document closes, so the closing one can leave the list
        // without breaking the walk.
        CDocument* doc = GetNextDoc(pos);
        doc->OnCloseDocument();
    }
}

// Opens a document in a new frame: the document, then its frame (which makes the view), then the
// contents (new or read), then the first update. A failure leaves nothing behind.
static CDocument* openInNewFrame(CDocTemplate& tmpl, LPCTSTR lpszPathName, BOOL bMakeVisible,
                                 UINT& untitledCount, bool countUntitled) {
    CDocument* doc = tmpl.CreateNewDocument();
    if (!doc) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // Keep the document while its frame is built, even if the view fails.
    BOOL autoDelete = doc->m_bAutoDelete;
    // With the flag on, losing its last view would delete the document, and the delete below would
    // be a second one. It is restored before the frame is tested, so from then on the document
    // goes with its frame.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = tmpl.CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete doc;
        return nullptr;
    }
    if (!lpszPathName) {
        // The title comes before OnNewDocument, so an override can still replace it.
        tmpl.SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            // No delete of the document here: destroying the frame takes the view with it, and an
            // auto-deleting document follows its last view.
            frame->DestroyWindow();
            return nullptr;
        }
        // Counted only after success, so a failed document uses up no number.
        if (countUntitled)
            ++untitledCount;
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    tmpl.InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
    // Called here and not in the base constructor, where a virtual call would not reach this
    // class's override.
    LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents are unlinked, not deleted, so none keeps a pointer to the destroyed template. Each
    // removal takes the head off the list, which ends the loop.
    while (!m_docList.IsEmpty()) {
        auto* doc = static_cast<CDocument*>(m_docList.GetHead());
        RemoveDocument(doc);
    }
}

void CMultiDocTemplate::LoadTemplate() {
    CDocTemplate::LoadTemplate();
    // The null tests make a repeated call harmless: handles already loaded are kept.
    if (!m_hMenuShared)
        m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(m_nIDResource));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(m_nIDResource));
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not in the list is only unlinked.
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    return openInNewFrame(*this, lpszPathName, bMakeVisible, m_nUntitledCount, true);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    // With the name "Chart" and two untitled documents counted so far, the title is "Chart3". The
    // count itself goes up later, in openInNewFrame.
    if (GetDocString(title, docName) && !title.IsEmpty())
        title.AppendFormat("%u", m_nUntitledCount + 1);
    else
        title.LoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
    LoadTemplate();
}

CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc)
        RemoveDocument(m_pOnlyDoc);
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    // The position is only a non-null mark and is never dereferenced. GetNextDoc clears it, so a
    // walk visits the one document once.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(1) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
    CDocument* doc = rPos ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return doc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document leaves the current one in place.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    // One document at a time: the one there now is reused when it may be given up.
    if (m_pOnlyDoc) {
        // A refusal, such as the user cancelling the save, leaves the current document open and
        // untouched.
        if (!m_pOnlyDoc->SaveModified())
            return nullptr;
        CDocument* doc = m_pOnlyDoc;
        // The same document object, frame and views are used again; bMakeVisible has no effect on
        // this path.
        BOOL ok = lpszPathName ? doc->OnOpenDocument(lpszPathName) : doc->OnNewDocument();
        if (!ok)
            return nullptr;
        if (lpszPathName)
            doc->SetPathName(lpszPathName);
        else
            SetDefaultTitle(doc);
        // Null names no sending view, so every view redraws for the new contents;
        // InitialUpdateFrame is not called here.
        doc->UpdateAllViews(nullptr);
        return doc;
    }
    // Titles of this template carry no number, so the counter is a dummy.
    UINT unused = 0;
    CDocument* doc = openInNewFrame(*this, lpszPathName, bMakeVisible, unused, false);
    // The one frame of a single-document program is its main window.
    CWinThread* thread = AfxGetThread();
    // The frame is reached through the document's first view. A main window already set by the
    // program is kept.
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    if (thread && !thread->m_pMainWnd && view)
        thread->m_pMainWnd = view->GetParentFrame();
    return doc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title.LoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(title);
}
