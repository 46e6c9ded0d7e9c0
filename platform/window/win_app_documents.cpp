// The application's document commands, kept apart from the application object's other duties.
#include "platform/window/message_box.h"
#include "platform/window/command_line_info.h"
#include "platform/window/doc_manager.h"
#include "platform/window/frame_ids.h"
#include "platform/window/win_app.h"

// Takes the first parameter that is not a flag as the file to open and turns the command into
// FileOpen. Flags, null and later names change nothing: after "a.txt", a second "b.txt" is
// ignored.
void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL) {
    if (bFlag || !pszParam)
        return;
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The manager is made with the first template, so a null m_pDocManager means that no template
    // was added; the methods below rely on this. The destructor deletes it.
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

BOOL CWinApp::SaveAllModified() {
    // TRUE without a manager, since there is no document that could object.
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() {
    return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0;
}

void CWinApp::OnFileNew() {
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A program without templates has nothing to make; that is no failure.
        if (!m_pDocManager)
            return TRUE;
        OnFileNew();
        // OnFileNew returns no result, so the presence of a main window stands for success.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        // Null also comes back when there is no manager, so a file name given to a program without
        // templates ends in the failure message.
        if (!OpenDocumentFile(rCmdInfo.m_strFileName)) {
            AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
            return FALSE;
        }
        return TRUE;
    default:
        return TRUE;
    }
}
