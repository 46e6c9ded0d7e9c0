#include "lmr/chart/drawing/lines/draw_list.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/views/view_extern_dll_page.h"
#include "lmr/views/view_menu_page.h"

#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_doc.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/view_report.h"
#include "platform/base/resting_state.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

using namespace platform::testing;

namespace {

// One list for all frames, as the template creates them and a test has no hand in their
// construction. SetUp clears it for each test.
std::vector<std::string>& Commands() {
    static std::vector<std::string> commands;
    return commands;
}

// A page frame that logs the commands it is sent.
class CommandLoggingFrame : public CUOChildFrame {
    // The template creates its frame from a runtime class, so the class needs dynamic creation and
    // a default constructor; the page classes below need it for the same reason.
    DECLARE_DYNCREATE(CommandLoggingFrame)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The low word is the command's id; the high word, the notification code, is dropped. The
        // message still goes on to the page frame, so the command takes effect as usual.
        if (message == WM_COMMAND)
            Commands().push_back(std::to_string(LOWORD(wParam)));
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CommandLoggingFrame, CUOChildFrame)

// A chart page (kind 4).
class ChartPage : public CViewCutPage {
    DECLARE_DYNCREATE(ChartPage)
public:
    // The saving test relies on this kind: a page of a page type is written back when it is a
    // chart and not when it is a plain page.
    int GetPageKind() override { return 4; }
};
IMPLEMENT_DYNCREATE(ChartPage, CViewCutPage)

// A page that counts the times it asks for its data.
class AskingPage : public CViewCutPage {
    DECLARE_DYNCREATE(AskingPage)
public:
    // Counts in place of the base class's requests, so asking sends nothing and the count is the
    // whole effect.
    void SendRequests() override { ++asks; }
    int asks = 0;
};
IMPLEMENT_DYNCREATE(AskingPage, CViewCutPage)

class PageDocumentsTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        UseTestProgramFolder();
        // Done after the switch to the test's program folder, so the path is read from there and
        // the page files written later have their folder.
        CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
        Commands().clear();
        // What these two calls reset lasts for the whole process, so without them a test's outcome
        // could depend on the tests run before it.
        ResetPageOpenedBefore();
        CUOChildFrame::ResetOncePerProcess();
        // Not deleted by the fixture: an MFC frame window deletes itself once its window is
        // destroyed, which TearDown brings about.
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
        // A template for each id, not one shared by all three, lets Documents tell the pages of
        // one id from those of another.
        for (int pageId : {26043, 26201, 26023})
            manager.RegisterTemplate(pageId, Template());
        manager.RegisterTemplate(30058, Template(RUNTIME_CLASS(ChartPage)));
    }
    void TearDown() override {
        // Cleared first, so the application does not point at the main window while that is being
        // destroyed.
        app.m_pMainWnd = nullptr;
        main_frame_testing::CloseTestMainWindow(main);
        AppWindowTest::TearDown();
    }
    // The manager takes the template over when it is added, as MFC's document manager does; the
    // pointer returned is for registering it under a page id.
    CUOMultiDocTemplate* Template(CRuntimeClass* view = RUNTIME_CLASS(CViewCutPage)) {
        auto* pageTemplate =
            new CUOMultiDocTemplate(0, RUNTIME_CLASS(CMarvaneDoc), RUNTIME_CLASS(CommandLoggingFrame), view);
        manager.AddDocTemplate(pageTemplate);
        return pageTemplate;
    }
    // Counts by walking the template's list, as GetNextDoc moves the position on. The id must have
    // a registered template.
    int Documents(int pageId) {
        int count = 0;
        CUOMultiDocTemplate* pageTemplate = manager.FindTemplate(pageId);
        for (POSITION pos = pageTemplate->GetFirstDocPosition(); pos != nullptr;
             pageTemplate->GetNextDoc(pos))
            ++count;
        return count;
    }
    // A definition of a user page with its page file (empty: an empty page).
    PageDefineItem UserPage(const char* name, const std::string& content = "") {
        // The section is named after the page, and its id 26043 leads to the template registered
        // in SetUp. The definition is then read back through the page settings, so a test gets it
        // as the program would.
        WriteIniString(name, "页面ID", "26043", GetAppPath() + "SelfDir\\页面设置.cfg");
        WriteTestFile(std::string("SelfDir\\") + name + ".qte", content);
        PageDefineItem definition;
        EXPECT_EQ(GetPageInfoSetting().GetPageInfo(name, &definition), 1);
        return definition;
    }
    // True for a folder as well as for a file.
    bool Exists(const CString& path) { return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }
    // The shipped page definitions and one shipped page file in the test's program folder.
    static void CopyShippedPage(const char8_t* pageFile) {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(LMR_RUNTIME_DIR) / "SelfDir";
        const fs::path here = platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "SelfDir\\"));
        // The names are UTF-8 literals because std::filesystem reads char8_t text as UTF-8,
        // whatever encoding the ordinary literals here have.
        for (const char8_t* name : {u8"页面设置.cfg", pageFile})
            fs::copy_file(shipped / name, here / name, fs::copy_options::overwrite_existing);
    }

    StandInApp profile;
    CMDIFrameWnd* main = nullptr;
    // Being a member, the manager goes after TearDown has closed the main window, so the templates
    // are still there while their documents close.
    CUODocManager manager;
    ModalAnswers answers;
};

TEST_F(PageDocumentsTest, TheLastPageIsOpenedAtStartAndThenDeleted) {
    SetDefaultPageName("明细表");
    // An empty file will do. The page that opens is the one named above, of id 26023, and the file
    // is gone after the start.
    WriteTestFile("SelfTemp\\lastPage.pgn", "");
    ASSERT_TRUE(Exists(CUODocManager::GetLastPagePath()));
    manager.OpenStartPage();
    EXPECT_FALSE(Exists(CUODocManager::GetLastPagePath()));
    EXPECT_EQ(Documents(26023), 1);
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetPageName(), CString("明细表"));
    EXPECT_TRUE(answers.Requests().empty());
}

// Without a page of the last run or a chosen start page, the login's start page: the quote board
// showing the Shanghai A-share report.
TEST_F(PageDocumentsTest, WithoutAKeptPageTheStartOpensTheBoardOnTheShanghaiAShareReport) {
    manager.OpenStartPage();
    EXPECT_EQ(Documents(26201), 1);
    // The frame is told which report to show by a command, and the logging frame makes that
    // visible.
    EXPECT_EQ(Commands(), std::vector<std::string>{"26203"});
}

TEST_F(PageDocumentsTest, AQuotedFileNameOpensTheNameInsideTheQuotes) {
    WriteTestFile("SelfDir\\布局.qte", "");
    const CString path = GetAppPath() + "SelfDir\\布局.qte";
    // What follows the closing quote is dropped: the document's path below ends with the file name
    // and holds neither the quotes nor the trailing text.
    CDocument* document = manager.OpenDocumentFile("\"" + path + "\" -后面");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(Documents(26043), 1);
}

TEST_F(PageDocumentsTest, CommandZeroForAnInstrumentOpensItsOwnPage) {
    // This id is not among those of SetUp, so the page can open only through the template
    // registered here.
    manager.RegisterTemplate(30241, Template(RUNTIME_CLASS(ChartPage)));
    app.m_pDocManager = &manager;
    CUOChildFrame asking;
    const int none = 0;
    EXPECT_EQ(asking.OpenCommandForStock(&none, nullptr, 0, nullptr), 1);
    EXPECT_EQ(Documents(30241), 1);
    // Asked again, the open page is reused.
    EXPECT_EQ(asking.OpenCommandForStock(&none, nullptr, 0, nullptr), 1);
    EXPECT_EQ(Documents(30241), 1);
    // The manager belongs to the fixture, and an MFC application deletes the document manager it
    // still holds.
    app.m_pDocManager = nullptr;
}

TEST_F(PageDocumentsTest, TheBrowserPanelsReloadOnceWhileAPageOpensAndTwiceAfterIt) {
    SetPageReloadCounts(0);
    PageDefineItem gone = UserPage("不在");
    ::DeleteFile(GetAppPath() + "SelfDir\\不在.qte");
    // The definition is there but its file is not, so the opening fails midway. The counters keep
    // the 1 set at the start and do not reach the 2 of a completed opening.
    EXPECT_EQ(manager.FindTemplate(26043)->OpenPageByParam(&gone), nullptr);
    for (int i = 0; i < kPageReloadCounters; ++i)
        EXPECT_EQ(GetPageReloadCount(i), 1) << i;
    PageDefineItem there = UserPage("在");
    EXPECT_NE(manager.FindTemplate(26043)->OpenPageByParam(&there), nullptr);
    for (int i = 0; i < kPageReloadCounters; ++i)
        EXPECT_EQ(GetPageReloadCount(i), 2) << i;
    // Three steps down from 2: the counter goes to 1, to 0 and stays at 0.
    CountDownPageReload(1);
    CountDownPageReload(1);
    CountDownPageReload(1);
    EXPECT_EQ(GetPageReloadCount(1), 0) << "a counter stops at 0";
    // An index one past the last counter reads as 0.
    EXPECT_EQ(GetPageReloadCount(kPageReloadCounters), 0);
}

// The program ships a split page: a day chart beside a quote table.
TEST_F(PageDocumentsTest, TheShippedSplitDemoPageOpensWithADayChartBesideAQuoteTable) {
    CopyShippedPage(u8"拆分演示.qte");
    CUOChildFrame* frame = nullptr;
    ASSERT_EQ(manager.OpenPageByName("拆分演示", &frame), 1);
    ASSERT_NE(frame, nullptr);
    CViewCutPage* page = frame->GetMainPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->HasSplitter());
    ASSERT_NE(page->GetSubPage1(), nullptr);
    ASSERT_NE(page->GetSubPage2(), nullptr);
    // A half of the split page is a unit that holds a view; the view's class tells the chart from
    // the table, not the unit's.
    CViewCutPage* left = page->GetSubPage1()->GetMainChartView();
    CViewCutPage* right = page->GetSubPage2()->GetMainChartView();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->IsKindOf(RUNTIME_CLASS(CViewQuote)));
    EXPECT_EQ(left->GetContentId(), 40536);
    EXPECT_TRUE(right->IsKindOf(RUNTIME_CLASS(CViewReport)));
    EXPECT_EQ(right->GetContentId(), 40591);
    platform::BringStatesToRest();
}

// In the shipped split page the day chart's unit zoomed by the frame's 放大/缩小单元 comes back to
// its size with Esc in the chart.
TEST_F(PageDocumentsTest, EscInTheSplitDemosZoomedDayChartZoomsItsUnitBack) {
    CopyShippedPage(u8"拆分演示.qte");
    CUOChildFrame* frame = nullptr;
    ASSERT_EQ(manager.OpenPageByName("拆分演示", &frame), 1);
    ASSERT_NE(frame, nullptr);
    CViewCutPage* page = frame->GetMainPage();
    ASSERT_TRUE(page != nullptr && page->HasSplitter());
    CViewCutPage* unit = page->GetSubPage1();
    CViewCutPage* chart = unit->GetMainChartView();
    ASSERT_NE(chart, nullptr);
    frame->SetActivePane(chart);
    // Measures the unit's window anew at each call, so the same lambda serves before the zoom,
    // during it and after it.
    auto width = [unit] {
        CRect rect;
        unit->GetWindowRect(&rect);
        return rect.Width();
    };
    const int before = width();
    frame->SendMessage(WM_COMMAND, 29987, 0);
    // Posted messages are worked off before measuring, so a layout still waiting in the queue
    // cannot spoil the comparison.
    RunUntilIdle();
    ASSERT_GT(width(), before) << "the unit takes the page";
    EXPECT_EQ(chart->OnEscape(VK_ESCAPE), 1);
    RunUntilIdle();
    EXPECT_EQ(width(), before);
    platform::BringStatesToRest();
}

// The program ships a plug-in page: the demo plug-in beside a quote table.
TEST_F(PageDocumentsTest, TheShippedPluginPageShowsTheDemoPluginsWindow) {
    CopyShippedPage(u8"插件页.qte");
    // The library is copied before the page opens, since the program folder of the test starts
    // without any plug-in.
    std::filesystem::copy_file(DEMO_PLUGIN_PATH,
                               platform::NativePath(static_cast<LPCSTR>(CViewExternDllPage::PluginFolder())) +
                                   "demo_plugin.so");
    CUOChildFrame* frame = nullptr;
    ASSERT_EQ(manager.OpenPageByName("插件页", &frame), 1);
    ASSERT_NE(frame, nullptr);
    CViewCutPage* page = frame->GetMainPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->HasSplitter());
    ASSERT_NE(page->GetSubPage1(), nullptr);
    auto* plugin = dynamic_cast<CViewExternDllPage*>(page->GetSubPage1()->GetMainChartView());
    ASSERT_NE(plugin, nullptr);
    // The name stays as the page gives it, ending in .dll, although the library copied above is
    // demo_plugin.so.
    EXPECT_STREQ("demo_plugin.dll", plugin->GetPluginPageInfo().pluginName);
    // The unit's first painting opens it again for its record, as here.
    plugin->GotoStock(plugin->GetPageRecord(), 1, 1, nullptr, 0);
    ASSERT_NE(nullptr, plugin->GetPluginView());
    CString shown;
    plugin->GetPluginView()->GetWindowText(shown);
    // A position of 0 means that the title starts with this text; it may go on after it. Text
    // missing (-1) or further along fails.
    EXPECT_EQ(0, shown.Find("演示插件"));
    platform::BringStatesToRest();
}

// The program ships the text main menu as a page of its own.
TEST_F(PageDocumentsTest, TheShippedMainMenuPageOpensAtItsRootLevel) {
    CopyShippedPage(u8"主菜单页.qte");
    // SetUp registers no template for the menu, and the view class given here is what makes the
    // cast below succeed.
    manager.RegisterTemplate(CViewMenuPage::kMenuId, Template(RUNTIME_CLASS(CViewMenuPage)));
    CUOChildFrame* frame = nullptr;
    ASSERT_EQ(manager.OpenPageByName("主菜单页", &frame), 1);
    ASSERT_NE(frame, nullptr);
    auto* menu = dynamic_cast<CViewMenuPage*>(frame->GetActiveView());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsAtRootMenu());
    ASSERT_NE(nullptr, menu->GetList());
    CString first;
    menu->GetList()->GetText(0, first);
    EXPECT_EQ("１．大盘分析", first);
    platform::BringStatesToRest();
}

TEST_F(PageDocumentsTest, ANewPageIsTheStartPageAndNeedsATemplate) {
    manager.OnFileNew();
    EXPECT_EQ(Documents(26201), 1);
    EXPECT_EQ(Commands(), std::vector<std::string>{"26203"});

    // A manager without templates cannot make a page and says so in one dialog. That exactly one
    // request is recorded also shows that the first manager asked nothing.
    CUODocManager empty;
    empty.OnFileNew();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "创建空文档失败。");
}

TEST_F(PageDocumentsTest, AChosenPageFileOpensAsASplitPage) {
    WriteTestFile("SelfDir\\选中.qte", "");
    const CString path = GetAppPath() + "SelfDir\\选中.qte";
    // The answer is laid down before the dialog is asked for; OnFileOpen then goes on with this
    // path as if the user had picked it.
    answers.Choose(platform::ModalKind::OpenFile, {std::string(path.GetString())});
    manager.OnFileOpen();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].caption, "打开");
    EXPECT_EQ(Documents(26043), 1);
    // A cancelled dialog opens nothing.
    answers.Choose(platform::ModalKind::OpenFile, {});
    manager.OnFileOpen();
    EXPECT_EQ(Documents(26043), 1);
}

// A page read again from its file comes back as the frame's view with no pane of the old page
// still taking the frame's keys.
TEST_F(PageDocumentsTest, APageReadAgainFromItsFileDropsTheFramesActivePane) {
    // A null path gives a new, empty page. It is saved below so that there is a file to read it
    // from again.
    auto* document = dynamic_cast<CUODoc*>(manager.FindTemplate(26043)->OpenDocumentFile(nullptr, TRUE));
    ASSERT_NE(document, nullptr);
    POSITION pos = document->GetFirstViewPosition();
    CView* page = document->GetNextView(pos);
    auto* frame = dynamic_cast<CUOChildFrame*>(page->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    const CString path = GetAppPath() + "SelfDir\\再读.qte";
    ASSERT_TRUE(document->OnSaveDocument(path));
    // The page is made the active pane and checked, as otherwise the null pane at the end would
    // prove nothing.
    frame->SetActivePane(page);
    ASSERT_EQ(frame->GetActivePane(), page);
    ASSERT_TRUE(document->OnOpenDocument(path));
    // The same view object comes back: reading the file changes the page in place and does not
    // replace it.
    EXPECT_EQ(frame->GetActiveView(), page);
    EXPECT_EQ(frame->GetActivePane(), nullptr);
    platform::BringStatesToRest();
}

TEST_F(PageDocumentsTest, APageClosesOnlyWhileAPageFrameIsActiveOrTheProgramEnds) {
    CDocument* document = manager.FindTemplate(26043)->OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(document, nullptr);
    POSITION pos = document->GetFirstViewPosition();
    CFrameWnd* frame = document->GetNextView(pos)->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    // The handle is kept because the frame object goes with its window, while IsWindow can still
    // be asked about an old handle.
    const HWND window = frame->m_hWnd;
    // Without a main window and a last active frame no page frame is active.
    app.m_pMainWnd = nullptr;
    SetLastActiveChildFrame(nullptr);
    ASSERT_EQ(GetActiveChildFrame(), nullptr);
    document->OnCloseDocument();
    EXPECT_TRUE(::IsWindow(window)) << "no active page frame: nothing closes";
    app.m_pMainWnd = main;
    ASSERT_NE(GetActiveChildFrame(), nullptr);
    // Sent as a command, the way a menu choice reaches the document, and not by a direct call as
    // above. With the main window back, the page frame is active again and the close goes through.
    document->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(Documents(26043), 0);
}

TEST_F(PageDocumentsTest, APageReachesItsFramesDocumentAndTheMainWindow) {
    CDocument* document = manager.FindTemplate(26043)->OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(document, nullptr);
    POSITION pos = document->GetFirstViewPosition();
    auto* page = dynamic_cast<CViewCutPage*>(document->GetNextView(pos));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetFrameDocument(), document);
    EXPECT_EQ(page->GetMainFrameWnd(), main);
    app.m_pMainWnd = nullptr;
    // Without a main window the page answers null, so callers have to expect it.
    EXPECT_EQ(page->GetMainFrameWnd(), nullptr);
    app.m_pMainWnd = main;
}

TEST_F(PageDocumentsTest, AnOpenPageIsBroughtToTheFrontWithoutANewDocument) {
    UserPage("早盘");
    CUOChildFrame* first = nullptr;
    ASSERT_EQ(manager.OpenPageByName("早盘", &first), 1);
    // Starts as null, so its being equal to first shows that the second opening gave back the
    // frame it reused.
    CUOChildFrame* again = nullptr;
    ASSERT_EQ(manager.OpenPageByName("早盘", &again), 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Documents(26043), 1);
}

// Brought back from behind another page, a page asks again for what it shows; one made of sub-pages
// asks through its first.
TEST_F(PageDocumentsTest, APageBroughtBackToTheFrontAsksForItsDataAgain) {
    // Pages under this id count their requests, which the plain pages of SetUp do not.
    manager.RegisterTemplate(26045, Template(RUNTIME_CLASS(AskingPage)));
    const CString pages = GetAppPath() + "SelfDir\\页面设置.cfg";
    for (const char* name : {"早盘", "综合", "午盘"}) {
        WriteIniString(name, "页面ID", "26045", pages);
        WriteTestFile(std::string("SelfDir\\") + name + ".qte", "");
    }
    // The tag sends this page through the comprehensive page's own refresh, while the other two
    // take the common one. Both ways have to ask exactly once.
    WriteIniString("综合", "快键", "ZH", pages);
    const auto open = [&](const char* name) {
        CUOChildFrame* frame = nullptr;
        EXPECT_EQ(manager.OpenPageByName(name, &frame), 1) << name;
        return frame;
    };
    CUOChildFrame* morning = open("早盘");
    CUOChildFrame* comprehensive = open("综合");
    ASSERT_NE(nullptr, morning);
    ASSERT_NE(nullptr, comprehensive);
    auto* morningPage = dynamic_cast<AskingPage*>(morning->GetCurrentPage());
    auto* comprehensivePage = dynamic_cast<AskingPage*>(comprehensive->GetCurrentPage());
    ASSERT_NE(nullptr, morningPage);
    ASSERT_NE(nullptr, comprehensivePage);
    for (auto [name, frame, page] :
         {std::tuple{"早盘", morning, morningPage}, std::tuple{"综合", comprehensive, comprehensivePage}}) {
        // Another page is put in front first, so the opening that follows brings the page back.
        // The count is taken after that, which leaves out the requests of the page's own first
        // opening.
        open("午盘");
        const int asked = page->asks;
        EXPECT_EQ(open(name), frame);
        EXPECT_EQ(static_cast<CFrameWnd*>(frame), main->MDIGetActive()) << name;
        EXPECT_EQ(page->asks, asked + 1) << name << " asks once more";
    }

    // The page keeps its lists in its first sub-page.
    auto* first = new AskingPage;
    // A real window is needed: the refresh goes to the first sub-page if its window is live and
    // otherwise to the page itself.
    ASSERT_TRUE(first->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), morningPage, 1, nullptr));
    morningPage->m_pSubPage1 = first;
    open("午盘");
    const int pageAsked = morningPage->asks;
    const int firstAsked = first->asks;
    EXPECT_EQ(open("早盘"), morning);
    EXPECT_EQ(first->asks, firstAsked + 1);
    EXPECT_EQ(morningPage->asks, pageAsked) << "the sub-page asks for it";
    // The link was made by hand and is undone by hand. The sub-page's window is still a child of
    // the page and is destroyed with it.
    morningPage->m_pSubPage1 = nullptr;
}

TEST_F(PageDocumentsTest, AMissingPageFileGivesNothingAndABrokenOneKeepsItsDefinition) {
    PageDefineItem gone = UserPage("消失");
    // The definition names an existing page, but the path asked for has no file. The result is
    // null and no dialog appears, unlike for the broken file below.
    EXPECT_EQ(manager.FindTemplate(26043)->OpenDocumentFile(GetAppPath() + "SelfDir\\没有.qte", TRUE, &gone),
              nullptr);
    EXPECT_TRUE(answers.Requests().empty());

    // The length is given because the second byte is zero; without it the string would end after
    // one byte.
    UserPage("损坏", std::string("\x01\x00\x07\x00\x03", 5));
    EXPECT_EQ(manager.OpenPageByName("损坏", nullptr), 0);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "打开文档失败。");
    // A page that cannot be read loses neither its file nor its entry in the page settings, and no
    // document stays behind.
    EXPECT_TRUE(Exists(GetAppPath() + "SelfDir\\损坏.qte"));
    PageDefineItem kept;
    EXPECT_EQ(GetPageInfoSetting().GetPageInfo("损坏", &kept), 1);
    EXPECT_EQ(Documents(26043), 0);
}

TEST_F(PageDocumentsTest, OnlyPagesAfterTheFirstAskForTheHelpOverlay) {
    PageDefineItem first = UserPage("第一");
    PageDefineItem second = UserPage("第二");
    // Takes the messages out while counting them, so each call gives those posted since the call
    // before.
    auto posted = [] {
        MSG message{};
        int count = 0;
        while (::PeekMessage(&message, nullptr, kPageOpenedHelpMessage, kPageOpenedHelpMessage, PM_REMOVE))
            ++count;
        return count;
    };
    CUOMultiDocTemplate* pageTemplate = manager.FindTemplate(26043);
    ASSERT_NE(pageTemplate->OpenPageByParam(&first), nullptr);
    EXPECT_EQ(posted(), 0);
    ASSERT_NE(pageTemplate->OpenPageByParam(&second), nullptr);
    EXPECT_EQ(posted(), 1);
}

TEST_F(PageDocumentsTest, PagesAreWrittenBackByTheirKindAndDefinition) {
    const CString path = GetAppPath() + "SelfDir\\写回.qte";
    const struct {
        const char* what;
        int templateId;
        int definitionId;
        bool saved;
    } cases[] = {
        {"the arbitrage page", 30058, 26043, false},
        {"a page type's page that is no chart", 26043, -1, false},
        {"a chart page of a page type", 30058, -1, true},
        {"a user page", 26043, 26043, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::DeleteFile(path);
        CDocument* document = manager.FindTemplate(c.templateId)->OpenDocumentFile(nullptr, TRUE);
        ASSERT_NE(document, nullptr);
        POSITION pos = document->GetFirstViewPosition();
        auto* frame = dynamic_cast<CUOChildFrame*>(document->GetNextView(pos)->GetParentFrame());
        ASSERT_NE(frame, nullptr);
        // The 30058 template serves two cases. With a definition id of 26043 the frame gets page
        // id 30058 and is the arbitrage page; with -1 the template lends just its chart view, and
        // the frame gets 26043 like the others.
        frame->SetPageId(c.templateId == 30058 && c.definitionId != -1 ? 30058 : 26043);
        frame->GetPageDefinition().pageId = c.definitionId;
        EXPECT_EQ(document->DoSave(path, FALSE) != 0, c.saved);
        // The file was deleted at the top of the loop, so its presence speaks for this case alone.
        EXPECT_EQ(Exists(path), c.saved);
        // Closes the case's page, so the next case does not start with it still open.
        frame->DestroyWindow();
    }
}

TEST_F(PageDocumentsTest, TheLastPageKeepsOnlyWhatMayBeKept) {
    CUOChildFrame* frame = manager.OpenPageFrame(26043, 1);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetCurrentPage(), nullptr);
    PageDefineItem definition;
    definition.name = "单图";
    frame->SetTitleInfo(definition, TRUE);
    SaveLastPage();
    EXPECT_EQ(GetDefaultPageName(), CString("单图"));
    // The page is remembered by its name, and no last-page file is written beside it.
    EXPECT_FALSE(Exists(CUODocManager::GetLastPagePath()));

    definition.name = "资讯";
    // With this page id the name is not taken over, so the default stays at the page saved before.
    definition.pageId = 28491;
    frame->SetTitleInfo(definition, TRUE);
    SaveLastPage();
    EXPECT_EQ(GetDefaultPageName(), CString("单图"));

    // With the setting at "0" nothing is kept. The page id goes back to 26043, which was kept
    // above, so the setting alone can be the reason that the default stays.
    profile.WriteProfileString("页面", "激活页面", "0");
    definition.name = "另一个";
    definition.pageId = 26043;
    frame->SetTitleInfo(definition, TRUE);
    SaveLastPage();
    EXPECT_EQ(GetDefaultPageName(), CString("单图"));
}

} // namespace
