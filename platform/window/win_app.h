#pragma once
// The application object: one per program, the main thread's CWinThread, holder of the program's
// names and of its profile (an INI file the application names).
#include "platform/base/app_profile.h"
#include "platform/window/win_thread.h"

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Owned by the application object (allocated with malloc/strdup, freed on destruction), as the
    // programs assign them in InitInstance.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    // Pages a print preview shows side by side (0: the preview's own choice, one).
    UINT m_nNumPreviewPages = 0;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    // The application object is static; it is never deleted by its thread.
    void Delete() override {}

    // The application profile; a relative file name is taken from the program folder.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    // Documents: the templates the program adds, and the file commands over them (the program maps
    // ID_FILE_NEW and ID_FILE_OPEN to OnFileNew and OnFileOpen).
    CDocManager* m_pDocManager = nullptr;
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    // Carries out what the command line asked for: a new document, a file opened, or nothing.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

private:
    CWinAppProfile profile() const;
};

CWinApp* AfxGetApp();
// The program's start: the application object's InitApplication, InitInstance and Run. Returns the
// exit code.
int AfxWinMain(int argc, char** argv);
