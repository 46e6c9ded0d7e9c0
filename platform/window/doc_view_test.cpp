#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/base/string_table.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/command_line_info.h"
#include "platform/window/dialog_bar.h"
#include "platform/window/dialog_template.h"
#include "platform/window/doc_manager.h"
#include "platform/window/doc_template.h"
#include "platform/window/document.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

using namespace platform;
using namespace platform::testing;

namespace {

constexpr UINT kMainRes = 30801, kQuoteRes = 30802, kBarTemplate = 30803;
constexpr UINT kRoutedCmd = 32801, kBarOnlyCmd = 32802;

const StringTableRegistrar docViewStrings{
    {kMainRes, "主程序"},
    {kQuoteRes, "\n行情\n行情\n行情文件 (*.hq)\n.hq\n"},
};
const MenuTableRegistrar mainMenu(kMainRes, {{"文件(&F)", {{ID_FILE_NEW, "新建(&N)"}}},
                                             {"窗口(&W)", {{ID_WINDOW_NEW, "新窗口(&N)"}}}});
const MenuTableRegistrar quoteMenu(kQuoteRes,
                                   {{"文件(&F)", {{ID_FILE_NEW, "新建(&N)"}, {kRoutedCmd, "刷新"}}},
                                    {"窗口(&W)", {{ID_WINDOW_NEW, "新窗口(&N)"}}},
                                    {"帮助(&H)", {{kBarOnlyCmd, "关于"}}}});
const DialogResource routedBar(DialogTemplate{
    kBarTemplate,
    "",
    WS_CHILD,
    0,
    0,
    0,
    200,
    18,
    "宋体",
    9,
    {{static_cast<int>(kRoutedCmd), "Button", "刷新", WS_VISIBLE, 2, 2, 30, 14},
     {static_cast<int>(kBarOnlyCmd), "Button", "关于", WS_VISIBLE, 40, 2, 30, 14}}});

std::vector<std::string>& docViewTrail() {
    static std::vector<std::string> trail;
    return trail;
}
void noteStep(const std::string& step) {
    docViewTrail().push_back(step);
}

// Which command targets decline the routed command (their handler then lets routing go on).
struct Declines {
    bool view = false, document = false, tmpl = false, child = false, main = false, app = false;
};
Declines g_declines;
std::string g_handledBy;

BOOL handleAs(bool declines, const char* name) {
    if (declines)
        return FALSE;
    g_handledBy = name;
    return TRUE;
}

class TrailDoc : public CDocument {
    DECLARE_DYNCREATE(TrailDoc)
public:
    TrailDoc() { noteStep("document"); }
    ~TrailDoc() override { noteStep("document gone"); }
    BOOL OnNewDocument() override {
        noteStep("new");
        return CDocument::OnNewDocument();
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_text;
            if (m_failSave)
                AfxThrowArchiveException(CArchiveException::genericException);
        } else {
            ar >> m_text;
        }
    }
    BOOL OnRouted(UINT) { return handleAs(g_declines.document, "document"); }
    CString m_text;
    bool m_failSave = false;

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TrailDoc, CDocument)
BEGIN_MESSAGE_MAP(TrailDoc, CDocument)
ON_COMMAND_EX(kRoutedCmd, &TrailDoc::OnRouted)
END_MESSAGE_MAP()

class TrailView : public CView {
    DECLARE_DYNCREATE(TrailView)
public:
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0)); }
    void OnInitialUpdate() override {
        noteStep("WM_INITIALUPDATE");
        CView::OnInitialUpdate();
    }
    BOOL OnRouted(UINT) { return handleAs(g_declines.view, "view"); }

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        int result = CView::OnCreate(cs);
        noteStep(GetDocument() ? "view joined" : "view alone");
        return result;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TrailView, CView)
BEGIN_MESSAGE_MAP(TrailView, CView)
ON_WM_CREATE()
ON_COMMAND_EX(kRoutedCmd, &TrailView::OnRouted)
END_MESSAGE_MAP()

class TrailChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(TrailChild)
public:
    TrailChild() { noteStep("frame"); }
    BOOL LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) override {
        noteStep("LoadFrame");
        return CMDIChildWnd::LoadFrame(id, style, parent, context);
    }
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override {
        noteStep("OnCreateClient");
        return CMDIChildWnd::OnCreateClient(cs, context);
    }
    void InitialUpdateFrame(CDocument* doc, BOOL visible) override {
        noteStep("InitialUpdateFrame");
        CMDIChildWnd::InitialUpdateFrame(doc, visible);
    }
    void ActivateFrame(int show) override {
        noteStep("ActivateFrame");
        CMDIChildWnd::ActivateFrame(show);
    }
    void OnUpdateFrameTitle(BOOL add) override {
        noteStep("title");
        CMDIChildWnd::OnUpdateFrameTitle(add);
    }
    BOOL OnRouted(UINT) { return handleAs(g_declines.child, "child frame"); }

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        noteStep("WM_CREATE");
        return CMDIChildWnd::OnCreate(cs);
    }
    LRESULT OnActivation(WPARAM wParam, LPARAM lParam) {
        char title[64] = "";
        GetWindowText(title, sizeof title);
        std::string step = reinterpret_cast<HWND>(lParam) == m_hWnd ? "gains" : "loses";
        noteStep(*title ? step + " " + title : step);
        return OnMDIActivateMessage(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TrailChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(TrailChild, CMDIChildWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_MDIACTIVATE, &TrailChild::OnActivation)
ON_COMMAND_EX(kRoutedCmd, &TrailChild::OnRouted)
END_MESSAGE_MAP()

class TrailTemplate : public CMultiDocTemplate {
public:
    TrailTemplate(CRuntimeClass* frameClass = RUNTIME_CLASS(TrailChild))
        : CMultiDocTemplate(kQuoteRes, RUNTIME_CLASS(TrailDoc), frameClass, RUNTIME_CLASS(TrailView)) {}
    BOOL OnRouted(UINT) { return handleAs(g_declines.tmpl, "template"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TrailTemplate, CMultiDocTemplate)
ON_COMMAND_EX(kRoutedCmd, &TrailTemplate::OnRouted)
END_MESSAGE_MAP()

class TrailMain : public CMDIFrameWnd {
public:
    CDialogBar bar;
    BOOL OnRouted(UINT) { return handleAs(g_declines.main, "main frame"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TrailMain, CMDIFrameWnd)
ON_COMMAND_EX(kRoutedCmd, &TrailMain::OnRouted)
END_MESSAGE_MAP()

class TrailApp : public CWinApp {
public:
    TrailApp() : CWinApp("行情") {}
    BOOL OnRouted(UINT) { return handleAs(g_declines.app, "application"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TrailApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND_EX(kRoutedCmd, &TrailApp::OnRouted)
END_MESSAGE_MAP()

// The application with its main frame, its bar and the quote template, as a program sets them up.
class DocView : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        docViewTrail().clear();
        g_declines = {};
        g_handledBy.clear();
        main = new TrailMain;
        ASSERT_TRUE(main->LoadFrame(kMainRes, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        app.m_pMainWnd = main;
        ASSERT_TRUE(main->bar.Create(main, kBarTemplate, WS_VISIBLE | CBRS_TOP, 0xE810));
        main->MoveWindow(0, 0, 800, 600);
        main->ShowWindow(SW_SHOW);
        app.AddDocTemplate(new TrailTemplate);
    }
    void TearDown() override {
        // Not the main window any more, so its going does not end the thread's loop.
        app.m_pMainWnd = nullptr;
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        WindowTest::TearDown();
    }
    CDocTemplate* quoteTemplate() { return app.m_pDocManager->GetTemplates().front(); }
    CView* firstViewOf(CDocument* doc) {
        POSITION pos = doc->GetFirstViewPosition();
        return pos ? doc->GetNextView(pos) : nullptr;
    }
    TrailApp app;
    TrailMain* main = nullptr;
};

TEST_F(DocView, NewDocumentIsMadeInTheOrderTheFrameworkPromises) {
    CCommandLineInfo info;
    ASSERT_TRUE(app.ProcessShellCommand(info));
    // Titles set while the document is still empty come before the first update; leave them out.
    std::vector<std::string> steps;
    bool updated = false;
    for (const std::string& step : docViewTrail()) {
        updated = updated || step == "InitialUpdateFrame";
        if (step != "title" || updated)
            steps.push_back(step);
    }
    std::vector<std::string> expected{"document",         "frame",         "LoadFrame", "WM_CREATE",
                                      "OnCreateClient",   "view joined",   "new",       "InitialUpdateFrame",
                                      "WM_INITIALUPDATE", "ActivateFrame", "gains"};
    ASSERT_GE(steps.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + static_cast<long>(expected.size())),
              expected);
    EXPECT_EQ(steps.back(), "title");

    CMDIChildWnd* child = main->MDIGetActive();
    ASSERT_NE(child, nullptr);
    CString text;
    child->GetWindowText(text);
    EXPECT_STREQ(text, "行情1");
    main->GetWindowText(text);
    EXPECT_STREQ(text, "主程序 - 行情1");
    EXPECT_EQ(child->GetActiveView(), firstViewOf(child->GetActiveDocument()));
    EXPECT_EQ(child->GetActiveView()->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(main->GetActiveFrame(), child);
}

TEST_F(DocView, WindowMenuListsTheChildrenAndActivationGoesLoserFirst) {
    app.OnFileNew();
    app.OnFileNew();
    // The frame shows the template's menu; its window menu (the last popup with a window command)
    // lists both children, the active one checked.
    CMenu* bar = main->GetMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_hMenu, quoteTemplate()->m_hMenuShared);
    HMENU window = main->GetWindowMenuPopup(bar->m_hMenu);
    ASSERT_EQ(window, ::GetSubMenu(bar->m_hMenu, 1));
    ASSERT_EQ(::GetMenuItemCount(window), 4);
    char text[64];
    ::GetMenuString(window, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 行情1");
    ::GetMenuString(window, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&2 行情2");
    EXPECT_EQ(::GetMenuState(window, 3, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(::GetMenuState(window, 2, MF_BYPOSITION) & MF_CHECKED, 0u);

    // Choosing the first item activates the first child: the loser hears of it first.
    docViewTrail().clear();
    main->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
    EXPECT_EQ(docViewTrail(), (std::vector<std::string>{"loses 行情2", "gains 行情1"}));
    EXPECT_EQ(::GetMenuState(window, 2, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    // Ctrl+F6 goes on to the next child.
    MSG key{main->m_hWnd, WM_KEYDOWN, VK_F6, 0, 0, {}};
    KeyDown(VK_CONTROL);
    EXPECT_TRUE(main->PreTranslateMessage(&key));
    KeyUp(VK_CONTROL);
    CString title;
    main->MDIGetActive()->GetWindowText(title);
    EXPECT_STREQ(title, "行情2");
}

TEST_F(DocView, CommandsRouteViewDocumentTemplateFrameApplication) {
    app.OnFileNew();
    struct Case {
        Declines declines;
        const char* handler;
    };
    const Case cases[] = {
        {{}, "view"},
        {{true}, "document"},
        {{true, true}, "template"},
        {{true, true, true}, "child frame"},
        // The active child's route ends with the application, before the main frame's own handlers.
        {{true, true, true, true}, "application"},
        {{true, true, true, true, false, true}, "main frame"},
        {{true, true, true, true, true, true}, ""},
    };
    for (const Case& c : cases) {
        g_declines = c.declines;
        g_handledBy.clear();
        main->SendMessage(WM_COMMAND, kRoutedCmd, 0);
        EXPECT_EQ(g_handledBy, c.handler);
    }
}

TEST_F(DocView, BarControlsFollowTheFrameRouteNotTheBarsOwnMap) {
    app.OnFileNew();
    main->bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(main->bar.m_hWnd, static_cast<int>(kRoutedCmd))));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(main->bar.m_hWnd, static_cast<int>(kBarOnlyCmd))));
    // A click on the bar's button is routed like the menu command.
    g_handledBy.clear();
    main->bar.SendMessage(
        WM_COMMAND, MAKEWPARAM(kRoutedCmd, 0),
        reinterpret_cast<LPARAM>(::GetDlgItem(main->bar.m_hWnd, static_cast<int>(kRoutedCmd))));
    EXPECT_EQ(g_handledBy, "view");
}

TEST_F(DocView, ClosingTheLastFrameDeletesTheDocumentAndRenumbersTheRest) {
    app.OnFileNew();
    app.OnFileNew();
    EXPECT_EQ(app.GetOpenDocumentCount(), 2);
    CMDIChildWnd* second = main->MDIGetActive();
    main->MDIActivate(CWnd::FromHandle(::GetDlgItem(main->m_hWndMDIClient, AFX_IDM_FIRST_MDICHILD)));
    docViewTrail().clear();
    main->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_NE(std::find(docViewTrail().begin(), docViewTrail().end(), "document gone"), docViewTrail().end());
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
    EXPECT_EQ(main->MDIGetActive(), second);
    EXPECT_EQ(second->GetDlgCtrlID(), AFX_IDM_FIRST_MDICHILD);
}

TEST_F(DocView, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    ModalAnswers answers;
    std::string path = WriteTestFile("quotes\\old.hq", "old contents");
    CDocument* doc = app.OpenDocumentFile(path.c_str());
    // The old file is not an archive of this document: opening fails and reports it.
    EXPECT_EQ(doc, nullptr);

    app.OnFileNew();
    auto* fresh = dynamic_cast<TrailDoc*>(main->MDIGetActive()->GetActiveDocument());
    ASSERT_NE(fresh, nullptr);
    fresh->m_text = "新的内容";
    fresh->m_failSave = true;
    EXPECT_FALSE(fresh->OnSaveDocument(path.c_str()));
    EXPECT_EQ(ReadTestFile(path), "old contents");
    std::string folder = path.substr(0, path.rfind('/'));
    int entries = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir))
            entries += e->d_name[0] != '.';
        closedir(dir);
    }
    EXPECT_EQ(entries, 1);
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].kind, ModalKind::MessageBox);

    fresh->m_failSave = false;
    EXPECT_TRUE(fresh->DoSave(path.c_str()));
    EXPECT_EQ(fresh->GetTitle(), CString("old.hq"));
    CDocument* reopened = app.OpenDocumentFile(path.c_str());
    EXPECT_EQ(reopened, fresh);
    fresh->m_text.Empty();
    EXPECT_TRUE(fresh->OnOpenDocument(path.c_str()));
    EXPECT_STREQ(fresh->m_text, "新的内容");
}

TEST_F(DocView, TemplateWithoutFrameClassFailsCleanly) {
    ModalAnswers answers;
    TrailTemplate broken(nullptr);
    docViewTrail().clear();
    EXPECT_EQ(broken.OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(docViewTrail(), (std::vector<std::string>{"document", "document gone"}));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "创建空文档失败。");
    POSITION pos = broken.GetFirstDocPosition();
    EXPECT_EQ(pos, nullptr);
}

// A program that subclasses the client sees every operation on the children as a message.
std::vector<UINT>& clientMessages() {
    static std::vector<UINT> messages;
    return messages;
}
WNDPROC g_clientProc = nullptr;
LRESULT CALLBACK recordingClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MDICREATE && message <= WM_MDIREFRESHMENU)
        clientMessages().push_back(message);
    return ::CallWindowProc(g_clientProc, hwnd, message, wParam, lParam);
}

TEST_F(DocView, ASubclassedClientSeesCreationActivationAndDestruction) {
    clientMessages().clear();
    g_clientProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
        main->m_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingClientProc)));
    app.OnFileNew();
    auto seen = [](UINT message) {
        return std::count(clientMessages().begin(), clientMessages().end(), message);
    };
    EXPECT_EQ(seen(WM_MDICREATE), 1);
    EXPECT_GE(seen(WM_MDIACTIVATE), 1);
    main->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(seen(WM_MDIDESTROY), 1);
    EXPECT_EQ(main->MDIGetActive(), nullptr);
}

} // namespace
