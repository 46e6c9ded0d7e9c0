#include "lmr/views/uo_doc.h"

#include "lmr/views/page_define_item.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_request_switch.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/marvane_app.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

#include <vector>

IMPLEMENT_DYNCREATE(CUODoc, CDocument)

namespace {
BOOL g_quietPageLoading = FALSE;
// Loads that succeeded in this run: the first only counts, later ones refresh the frame's data.
int g_pageLoads = 0;

// A file that cannot be opened is reported with the file error's own text when it has one; what
// goes wrong inside a page file is reported with the fallback text.
void ReportPageFileError(CException* e, LPCSTR fallback) {
    char text[512] = "";
    if (dynamic_cast<CFileException*>(e) == nullptr || !e->GetErrorMessage(text, sizeof text) ||
        text[0] == '\0')
        AfxMessageBox(fallback, MB_ICONEXCLAMATION);
    else
        AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void RememberOpenDocument(const CString& path) {
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString("System", "LastOpenDoc", path);
}

CPageFrameBase* PageFrameOf(CView* view) {
    return view != nullptr && view->m_hWnd != nullptr ? dynamic_cast<CPageFrameBase*>(view->GetParentFrame())
                                                      : nullptr;
}

bool LiesInAnotherView(CView* view) {
    for (CWnd* at = view->GetParent(); at != nullptr; at = at->GetParent())
        if (dynamic_cast<CView*>(at) != nullptr)
            return true;
    return false;
}

// The page views the file holds a block of: the views a page builds inside itself (a container's
// inner pages) share its document but are written with the page that holds them.
std::vector<CView*> PageViewsOf(CDocument& document) {
    std::vector<CView*> views;
    for (POSITION pos = document.GetFirstViewPosition(); pos != nullptr;)
        if (CView* view = document.GetNextView(pos); !LiesInAnotherView(view))
            views.push_back(view);
    return views;
}
} // namespace

void SetQuietPageLoading(BOOL quiet) {
    g_quietPageLoading = quiet;
}

BEGIN_MESSAGE_MAP(CUODoc, CDocument)
ON_COMMAND(ID_FILE_CLOSE, &CUODoc::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CUODoc::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CUODoc::OnFileSaveAs)
END_MESSAGE_MAP()

void CUODoc::Serialize(CArchive& ar) {
    const std::vector<CView*> views = PageViewsOf(*this);
    CPageFrameBase* frame = views.empty() ? nullptr : PageFrameOf(views.front());
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(views.size());
        SetPageFileVersion(kStoredVersion);
        ar << kStoredVersion;
        for (CView* view : views)
            view->Serialize(ar);
        if (frame != nullptr)
            frame->SerializeFrame(ar);
        return;
    }
    WORD count = 0, version = 0;
    ar >> count >> version;
    SetPageFileVersion(version);
    if (count != views.size()) {
        m_bLoadOk = 0;
        return;
    }
    for (CView* view : views) {
        if (view == views.front() && frame != nullptr)
            frame->SetActiveViewRaw(view);
        view->OnInitialUpdate();
        view->Serialize(ar);
        if (auto* page = dynamic_cast<CViewCutPage*>(view); page != nullptr && frame != nullptr)
            frame->SetMainPage(page, FALSE);
    }
    if (frame != nullptr)
        frame->SerializeFrame(ar);
}

BOOL CUODoc::LoadPageFile(LPCTSTR lpszPathName) {
    PageLoadRequestPause loading;
    CFileException error;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyNone, &error);
    if (file == nullptr) {
        if (!g_quietPageLoading)
            ReportPageFileError(&error, "打开文档失败。");
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag();
    try {
        if (file->GetLength() > 0) {
            CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
        }
    } catch (CException* e) {
        ReleaseFile(file, TRUE);
        DeleteContents();
        if (!g_quietPageLoading)
            ReportPageFileError(e, "打开文档失败。");
        e->Delete();
        return FALSE;
    }
    ReleaseFile(file, FALSE);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CUODoc::OnOpenDocument(LPCTSTR lpszPathName) {
    if (!LoadPageFile(lpszPathName))
        return FALSE;
    POSITION pos = GetFirstViewPosition();
    CPageFrameBase* frame = pos != nullptr ? PageFrameOf(GetNextView(pos)) : nullptr;
    // The first load of the run only counts; later ones fetch the loaded page's data.
    if (frame != nullptr && m_bLoadOk && ++g_pageLoads > 1)
        frame->RequestPageData();
    return m_bLoadOk;
}

// The page file keeps the platform's save steps (through a mirror file, so a failed save leaves the
// old file) and reports with the page file's own texts.
void CUODoc::ReportSaveFailure(LPCTSTR, SaveFailure failure, CException* e) {
    ReportPageFileError(e, failure == SaveFailure::kFileNotMade ? "文件名不正确。" : "保存文档失败。");
}

void CUODoc::OnCloseDocument() {
    if (!IsProgramClosing() && GetActiveChildFrame() == nullptr)
        return;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* view = GetNextView(pos);
        if (CFrameWnd* frame = view->m_hWnd != nullptr ? view->GetParentFrame() : nullptr)
            frame->SetActiveView(nullptr, FALSE);
    }
    CDocument::OnCloseDocument();
}

void CUODoc::OnChangedViewList() {
    // Its frames are gone already: there is nothing left to keep open.
    if (m_bAutoDelete && GetFirstViewPosition() == nullptr) {
        CDocument::OnCloseDocument();
        return;
    }
    CDocument::OnChangedViewList();
}

void CUODoc::OnFileClose() {
    if (SaveModified())
        OnCloseDocument();
}

void CUODoc::OnFileSave() {
    DoFileSave();
    RememberOpenDocument(GetPathName());
}

void CUODoc::OnFileSaveAs() {
    DoSave(nullptr);
    RememberOpenDocument(GetPathName());
}

int SavePageByDefinition(CUODoc* document, PageDefineItem* definition, int mode) {
    if (document == nullptr)
        return 0;
    switch (mode) {
    case kSaveToDefinition:
        if (definition == nullptr || !definition->IsOverwritable() ||
            definition->GetFilePath(".qte").IsEmpty())
            return 0;
        document->DoSave(definition->GetFilePath(".qte"), TRUE);
        return 1;
    case kSaveAlways:
        // A name that cannot be a file name has no page file (and must not bring up a file dialog).
        if (definition == nullptr || definition->GetFilePath(".qte").IsEmpty())
            return 0;
        return document->DoSave(definition->GetFilePath(".qte"), TRUE) ? 1 : 0;
    case kCloseDocument:
        if (document->SaveModified())
            document->OnCloseDocument();
        return 1;
    default:
        return 0;
    }
}
