/*
 * Keeps a process-wide list of live application objects and runs the one that belongs to the
 * calling code. The constructor adds its object to the list and the destructor takes it out, so
 * AfxGetApp can pick the newest entry of the caller's library or, failing that, of the program.
 * AfxWinMain finds its object that way, fills in names and command line, then passes control to
 * InitApplication, InitInstance and Run.
 */
#include "platform/window/win_app.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/modules.h"
#include "platform/base/program_folder.h"
#include "platform/base/threads.h"
#include "platform/window/doc_manager.h"
#include "platform/window/message_map.h"

namespace {

// Every application object alive, with the library it lives in (null: the program). A library's code
// finds its own object first, everything else the program's, so a library loaded by the program
// never takes the program's place.
struct AppEntry {
    CWinApp* app;
    const void* library;
};

// Allocated once and never freed, so the list still exists when static application objects are
// destroyed at exit, in whatever order that happens.
std::vector<AppEntry>& applications() {
    static auto* entries = new std::vector<AppEntry>;
    return *entries;
}

// Walks backwards so the newest object of a library wins; once that one is destroyed, the one
// before it is found again.
CWinApp* latestOf(const void* library) {
    const auto& entries = applications();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->library == library)
            return it->app;
    }
    return nullptr;
}

void freeText(LPCTSTR& text) {
    std::free(const_cast<char*>(text));
    text = nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    // The object's own address decides its library, so a static object belongs to the library
    // whose image holds it.
    applications().push_back(AppEntry{this, platform::LibraryOfAddress(this)});
    m_bAutoDelete = FALSE;
    m_nThreadID = GetCurrentThreadId();
    if (lpszAppName)
        m_pszAppName = strdup(lpszAppName);
}

CWinApp::~CWinApp() {
    for (LPCTSTR* text : {&m_pszAppName, &m_pszExeName, &m_pszProfileName, &m_pszRegistryKey})
        freeText(*text);
    delete m_pDocManager;
    std::erase_if(applications(), [this](const AppEntry& entry) { return entry.app == this; });
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    // Without a main window there is nothing to run: the loop ends once the queue is handled.
    if (!m_pMainWnd)
        PostQuitMessage(0);
    return CWinThread::Run();
}

// Count 0 does the interface updates and asks for more; count 1 cleans up and returns FALSE, which
// lets the loop wait for a message.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0)
        return CWinThread::OnIdle(lCount);
    CWinThread::OnIdle(lCount);
    return FALSE;
}

int CWinApp::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

CWinAppProfile CWinApp::profile() const {
    std::string name = m_pszProfileName ? m_pszProfileName : "";
    // A null and an empty profile name are treated alike: executable "quote" gives "quote.ini",
    // and without an executable name the result is "app.ini".
    if (name.empty())
        name = std::string(m_pszExeName ? m_pszExeName : "app") + ".ini";
    // Built anew for each call, so a profile name assigned in InitInstance counts from the next
    // read or write.
    return CWinAppProfile(name.c_str());
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    return profile().GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    return profile().GetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    return profile().GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    return profile().WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    return profile().WriteProfileInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    return profile().WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const {
    return ::LoadCursor(nullptr, lpszCursorName);
}

// Kept out of line: the caller's return address tells which library asks.
__attribute__((noinline)) CWinApp* AfxGetApp() {
    const void* caller = platform::LibraryOfAddress(__builtin_return_address(0));
    CWinApp* own = caller ? latestOf(caller) : nullptr;
    // A library without an object of its own falls back to the program's; the program itself never
    // gets a library's.
    return own ? own : latestOf(nullptr);
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    std::string path = platform::ProgramPath();
    // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole path is kept;
    // "/opt/quote" gives "quote".
    std::string exe = path.substr(path.find_last_of('/') + 1);
    if (!app->m_pszExeName)
        app->m_pszExeName = strdup(exe.c_str());
    if (!app->m_pszAppName)
        app->m_pszAppName = strdup(exe.c_str());
    // The command line of this run alone, however often a process runs an application.
    static std::string commandLine;
    // The string is static because m_lpCmdLine points into it after this function returns.
    // Arguments "-a" and "b" become "-a b"; argv[0] is left out.
    commandLine.clear();
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    app->m_lpCmdLine = commandLine.data();
    app->m_nThreadID = GetCurrentThreadId();
    // If InitApplication fails, InitInstance is not called; either failure goes straight to
    // ExitInstance without a message loop.
    if (!app->InitApplication() || !app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
