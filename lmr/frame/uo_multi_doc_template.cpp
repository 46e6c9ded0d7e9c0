/*
 * Builds a document and its frame so that the page definition is known before the window exists,
 * then loads the page file into them. OpenPageByParam is the way in for a defined page: it
 * activates a frame already open under that name, or goes through OpenDocumentFile, which calls
 * CreatePageFrame. Opening a new page also sets the process-wide reload counters, which other code
 * reads and counts down by index.
 */
#include "lmr/frame/uo_multi_doc_template.h"

#include "lmr/frame/page_brought_back.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/page_define_item.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/base/file.h"
#include "platform/base/threads.h"
#include "platform/window/create_context.h"
#include "platform/window/document.h"
#include "platform/window/frame_ids.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/win_styles.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CUOMultiDocTemplate, CMultiDocTemplate)

namespace {
bool g_pageOpenedBefore = false;
int g_pageReloadCounts[kPageReloadCounters] = {};
constexpr int kReloadWhileOpening = 1;
constexpr int kReloadAfterOpening = 2;

// Opening is the test itself. Sharing denies nothing to other users of the file, and the handle
// closes when the local CFile goes out of scope.
bool IsReadable(LPCTSTR path) {
    CFile file;
    return file.Open(path, CFile::modeRead | CFile::shareDenyNone);
}

} // namespace

int GetPageReloadCount(int index) {
    return index >= 0 && index < kPageReloadCounters ? g_pageReloadCounts[index] : 0;
}

void SetPageReloadCounts(int value) {
    for (int& count : g_pageReloadCounts)
        count = value;
}

// Stops at 0 and ignores an index outside 0 to 2, so a counter set to 2 allows two reloads and
// further calls change nothing.
void CountDownPageReload(int index) {
    if (index >= 0 && index < kPageReloadCounters && g_pageReloadCounts[index] > 0)
        --g_pageReloadCounts[index];
}

void ResetPageOpenedBefore() {
    g_pageOpenedBefore = false;
}

CUOMultiDocTemplate::CUOMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                         CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CFrameWnd* CUOMultiDocTemplate::CreatePageFrame(CDocument* document, const PageDefineItem* definition) {
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    // The class made something other than a frame, or nothing at all; deleting null does no harm.
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    // Must come before LoadFrame, which makes the window and its view: they can then already rely
    // on the definition.
    if (auto* page = dynamic_cast<CUOChildFrame*>(frame); page != nullptr && definition != nullptr)
        page->SetTitleInfo(*definition, TRUE);
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    // A frame whose window failed has gone with it.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

CDocument* CUOMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible,
                                                 const PageDefineItem* definition) {
    CDocument* document = CreateNewDocument();
    if (document == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    const BOOL autoDelete = document->m_bAutoDelete;
    if (lpszPathName != nullptr) {
        // With auto-delete on, a frame that fails halfway would take the document with its last
        // view, and the delete below would free it a second time. The flag is therefore off only
        // while the frame is made.
        document->m_bAutoDelete = FALSE;
        CFrameWnd* frame = IsReadable(lpszPathName) ? CreatePageFrame(document, definition) : nullptr;
        document->m_bAutoDelete = autoDelete;
        if (frame == nullptr) {
            delete document;
            return nullptr;
        }
        if (!document->OnOpenDocument(lpszPathName)) {
            // Auto-delete has its old value again, so the document goes with the frame's view and
            // is not deleted here.
            frame->DestroyWindow();
            return nullptr;
        }
        document->SetPathName(lpszPathName);
        InitialUpdateFrame(frame, document, bMakeVisible);
        return document;
    }
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreatePageFrame(document, definition);
    document->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete document;
        return nullptr;
    }
    SetDefaultTitle(document);
    if (!bMakeVisible)
        document->m_bEmbedded = TRUE;
    if (!document->OnNewDocument()) {
        frame->DestroyWindow();
        return nullptr;
    }
    // Counted only after OnNewDocument succeeded, so a failed attempt uses up no untitled number.
    ++m_nUntitledCount;
    InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}

CUOChildFrame* CUOMultiDocTemplate::OpenPageByParam(const PageDefineItem* definition) {
    if (definition == nullptr)
        return nullptr;
    if (CUOChildFrame* open = CUOChildFrame::FindFrameByPageName(definition->name)) {
        // Read before ActivateFrame, since afterwards the active child would be the page just
        // brought back.
        CPageFrameBase* previous = GetActiveChildFrame();
        const CString previousTag = previous != nullptr ? previous->GetPageDefinition().shortcut : CString();
        open->ActivateFrame(-1);
        RefreshBroughtBackPage(open, *definition, previousTag);
        return open;
    }
    SetPageReloadCounts(kReloadWhileOpening);
    // Posted, not sent, so this opening does not wait for the message to be handled. The flag is
    // set before the file is tried, so a failed first attempt counts as the first too.
    if (g_pageOpenedBefore)
        ::PostThreadMessage(::GetCurrentThreadId(), kPageOpenedHelpMessage, 1, 0);
    g_pageOpenedBefore = true;
    const CString path = definition->GetFilePath(".qte");
    if (path.IsEmpty() || OpenDocumentFile(path, TRUE, definition) == nullptr)
        return nullptr;
    // Reached only on success; after a failed opening the counters are not raised to 2.
    SetPageReloadCounts(kReloadAfterOpening);
    // The new frame is found as the active child, which is why the page is opened visible above.
    return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
}
