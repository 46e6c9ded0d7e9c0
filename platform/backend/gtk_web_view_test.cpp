// The display's web view on a real X server: a local page shown over a window of ours, the page's
// own navigation seen before it starts with its origin, and the page's pixels on the screen.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "platform/backend/gdk_test_input.h"
#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/leftover_check.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_api.h"
#include "platform/window/web_view.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::testing;

namespace {

class NavigationLog : public WebViewEvents {
public:
    std::vector<WebNavigation> asked;
    std::vector<WebNavigation> windows;
    std::vector<std::string> completed;
    void OnWebBeforeNavigate(const WebNavigation& navigation, bool* cancel) override {
        asked.push_back(navigation);
        // The page's own navigations are commands here, and its sub-frames' pages load: everything
        // else stays on the page.
        *cancel = !navigation.byProgram && !EndsWith(navigation.url, "inner.htm");
    }
    void OnWebNewWindow(const WebNavigation& navigation, bool*) override { windows.push_back(navigation); }
    void OnWebDocumentComplete(const std::string& url) override { completed.push_back(url); }
    // The navigation asked for an address that ends so, or null.
    const WebNavigation* AskedFor(const std::string& ending) const {
        for (const WebNavigation& navigation : asked)
            if (EndsWith(navigation.url, ending))
                return &navigation;
        return nullptr;
    }
    static bool EndsWith(const std::string& text, const std::string& ending) {
        return text.size() >= ending.size() &&
               text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
    }
};

class GtkWebViewOwnProcess : public GtkWindowTest {
protected:
    // A popup window with a web view over most of it showing `page`, its events told to `events`;
    // null where no view could be made.
    std::unique_ptr<WebView> ShowInPopup(HWND& host, WebViewEvents* events, const std::string& page) {
        host = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {40, 40, 360, 280});
        std::unique_ptr<WebView> view = CreateWebView(host, events);
        if (view) {
            view->Place({0, 0, 320, 240});
            view->Navigate(page);
        }
        return view;
    }
};

// The GDK window of one of our windows, where simulated input goes.
GdkWindow* gdkWindowOf(HWND hwnd) {
    return gtk_widget_get_window(static_cast<GtkBackend&>(CurrentBackend()).WidgetOf(hwnd));
}

// A press and release of the first button at a point of a GDK window.
void clickAt(GdkWindow* window, int x, int y) {
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE})
        gdk_test_simulate_button(window, x, y, 1, static_cast<GdkModifierType>(0), type);
}

TEST_F(GtkWebViewOwnProcess, APagesOwnNavigationIsSeenWithItsOriginAndThePageIsOnTheScreen) {
    const std::string page =
        WriteTestFile("SelfMenu\\menu.htm",
                      "<html><head><meta charset='gbk'></head><body style='background:#ff0000;margin:0' "
                      "onload=\"setTimeout(function(){document.getElementById('k').click();},50)\">"
                      "<a id='k' href='x&amp;工具条&amp;-105'>刷新</a></body></html>");
    HWND host = nullptr;
    NavigationLog log;
    std::unique_ptr<WebView> view = ShowInPopup(host, &log, page);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return log.asked.size() >= 2; })) << "the page's click reached the program";
    EXPECT_TRUE(log.asked[0].byProgram);
    EXPECT_TRUE(log.asked[0].mainFrame);
    const WebNavigation& click = log.asked[1];
    EXPECT_FALSE(click.byProgram);
    EXPECT_TRUE(click.mainFrame);
    EXPECT_NE(click.url.find("x&工具条&-105"), std::string::npos) << click.url;
    EXPECT_NE(click.origin.find("SelfMenu/menu.htm"), std::string::npos) << click.origin;
    ASSERT_FALSE(log.completed.empty());
    EXPECT_TRUE(Until([] { return ScreenPixel(200, 200) == RGB(255, 0, 0); })) << "the page is painted";
    // The engine's threads serve every web view of the process until it ends.
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(host);
}

// The view lies natively over the window's surface: it shows only while its host can be seen, so a
// page put over the host's page takes it away, and so does the host hidden.
TEST_F(GtkWebViewOwnProcess, ThePageShowsOnlyWhileItsHostWindowCanBeSeen) {
    const std::string page =
        WriteTestFile("SelfMenu\\red.htm", "<html><body style='background:#ff0000;margin:0'></body></html>");
    HWND frame = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {40, 40, 360, 280});
    HWND host = CreateTestWindow(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {0, 0, 320, 240}, frame);
    HWND other = CreateTestWindow(nullptr, WS_CHILD | WS_CLIPSIBLINGS, {0, 0, 320, 240}, frame);
    NavigationLog log;
    std::unique_ptr<WebView> view = CreateWebView(host, &log);
    ASSERT_NE(view, nullptr);
    view->Place({0, 0, 320, 240});
    view->Navigate(page);
    const auto red = [] { return ScreenPixel(200, 160) == RGB(255, 0, 0); };
    ASSERT_TRUE(Until(red)) << "the page is painted";

    ShowWindow(other, SW_SHOW);
    BringWindowToTop(other);
    EXPECT_TRUE(Until([&] { return !red(); })) << "the page over the host's covers it";
    ShowWindow(other, SW_HIDE);
    EXPECT_TRUE(Until(red)) << "the host's page shows again";
    ShowWindow(host, SW_HIDE);
    EXPECT_TRUE(Until([&] { return !red(); })) << "a hidden host shows nothing";
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(frame);
}

// The processes this one started whose name begins so (the page engine's helpers).
std::vector<pid_t> ChildProcesses(const std::string& namePrefix) {
    std::vector<pid_t> found;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, so it is read between its brackets.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getpid() && line.compare(open + 1, namePrefix.size(), namePrefix) == 0)
            found.push_back(std::stoi(line.substr(0, open)));
    }
    return found;
}

// When the page's engine dies under it, the view loads its page again instead of staying blank.
TEST_F(GtkWebViewOwnProcess, APageWhoseEngineDiedIsLoadedAgain) {
    const std::string page =
        WriteTestFile("SelfMenu\\engine.htm", "<html><body style='background:#ff0000;margin:0'></body></html>");
    HWND host = nullptr;
    NavigationLog log;
    std::unique_ptr<WebView> view = ShowInPopup(host, &log, page);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return log.completed.size() == 1; })) << "the page is loaded";
    const std::vector<pid_t> engines = ChildProcesses("WebKitWebProces");
    ASSERT_FALSE(engines.empty()) << "the page's engine runs in a process of its own";
    for (pid_t engine : engines)
        kill(engine, SIGKILL);
    EXPECT_TRUE(Until([&] { return log.completed.size() == 2; })) << "the page is loaded again";
    EXPECT_TRUE(NavigationLog::EndsWith(log.completed.back(), "SelfMenu/engine.htm")) << log.completed.back();
    EXPECT_TRUE(Until([] { return ScreenPixel(200, 200) == RGB(255, 0, 0); })) << "the page is painted";
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(host);
}

// Only the program's own address and a followed link of the main frame's page count as theirs: a
// new window's page, a sub-frame's link and what a page does after the program went back in its
// history are the page's.
TEST_F(GtkWebViewOwnProcess, NewWindowsSubFramesAndThePagesHistoryAreNeverTheProgramsOwn) {
    WriteTestFile("SelfTemp\\inner.htm",
                  "<html><body onload=\"setTimeout(function(){document.getElementById('f').click();},50)\">"
                  "<a id='f' href='from-frame.htm'>f</a></body></html>");
    // The reader clicks the new window's link: a page's own script may open no window.
    const std::string page = WriteTestFile(
        "SelfTemp\\page.htm",
        "<html><body style='margin:0'>"
        "<a id='w' target='_blank' href='new-window.htm' "
        "style='position:absolute;left:0;top:0;width:100px;height:40px;display:block'>w</a>"
        "<iframe src='inner.htm'></iframe>"
        "<script>history.pushState({},'','#pushed');"
        "window.onpopstate=function(){location.href='after-back.htm';};</script></body></html>");
    HWND host = nullptr;
    NavigationLog log;
    std::unique_ptr<WebView> view = ShowInPopup(host, &log, page);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return log.AskedFor("from-frame.htm") != nullptr; }));
    clickAt(gdkWindowOf(host), 20, 20);
    ASSERT_TRUE(Until([&] { return log.AskedFor("new-window.htm") != nullptr; }))
        << "the clicked link's new window came";
    ASSERT_FALSE(log.asked.empty());
    EXPECT_TRUE(log.asked[0].byProgram) << "the program's own address";
    ASSERT_EQ(log.windows.size(), 1u);
    EXPECT_FALSE(log.windows[0].byProgram);
    EXPECT_TRUE(log.windows[0].mainFrame) << "a link of the main frame's page asked";
    const WebNavigation* window = log.AskedFor("new-window.htm");
    EXPECT_FALSE(window->byProgram) << "the new window's page is the asking page's navigation";
    EXPECT_NE(window->origin.find("SelfTemp/page.htm"), std::string::npos) << window->origin;
    const WebNavigation* frame = log.AskedFor("from-frame.htm");
    EXPECT_FALSE(frame->mainFrame) << "a sub-frame's link is not the main frame's page's";
    EXPECT_FALSE(frame->byProgram);
    // Back over the page's own history entry stays in the document: the program asked for no
    // address, so the page's next navigation is the page's.
    view->GoBack();
    ASSERT_TRUE(Until([&] { return log.AskedFor("after-back.htm") != nullptr; }));
    EXPECT_FALSE(log.AskedFor("after-back.htm")->byProgram);
    EXPECT_FALSE(log.AskedFor("after-back.htm")->mainFrame) << "a script's navigation";
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(host);
}

// A local page is HTML by its name, as the program's own pages are written: an XHTML doctype in
// its head (a loose one, with a GBK meta) does not make the engine parse it as XML, its Chinese
// text reads back as written, each load is reported once with its address, and going back returns
// to it as HTML again.
TEST_F(GtkWebViewOwnProcess, ALocalHtmPageWithAnXhtmlDoctypeIsShownAsHtmlInItsOwnCharset) {
    const std::string flash = WriteTestFile(
        "Setting\\quickinfo.htm",
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\"http://www.w3.org/TR/xhtml1/DTD/"
        "\t\txhtml1-strict.dtd\" ><html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" /><title>新闻快讯</title>"
        "</head> <body bgcolor=#000000><a href=x&amp;新闻>沪指上涨</a><br/></body></html>");
    const std::string other = WriteTestFile("Setting\\other.htm", "<html><body>另一页</body></html>");
    HWND host = nullptr;
    // Every navigation loads here: going back is the reader's.
    struct LoadingEverything : NavigationLog {
        int begun = 0;
        void OnWebBeforeNavigate(const WebNavigation& navigation, bool*) override {
            asked.push_back(navigation);
        }
        void OnWebLoadBegin() override { ++begun; }
    } log;
    std::unique_ptr<WebView> view = ShowInPopup(host, &log, flash);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([&] { return !log.completed.empty(); }));
    ASSERT_EQ(log.completed.size(), 1u) << "one load, reported once";
    EXPECT_EQ(log.begun, 1);
    ASSERT_EQ(log.asked.size(), 1u) << "one navigation asked about";
    EXPECT_TRUE(log.asked[0].byProgram);
    EXPECT_TRUE(NavigationLog::EndsWith(log.completed[0], "Setting/quickinfo.htm")) << log.completed[0];
    EXPECT_TRUE(NavigationLog::EndsWith(view->Location(), "Setting/quickinfo.htm")) << view->Location();
    EXPECT_TRUE(Until([&] { return view->Title() == "新闻快讯"; })) << view->Title();
    EXPECT_NE(view->BodyInnerHtml().value_or("").find("沪指上涨</a>"), std::string::npos)
        << view->BodyInnerHtml().value_or("(no body)");
    EXPECT_EQ(view->DocumentCharset(), "gbk");

    view->Navigate(other);
    ASSERT_TRUE(Until([&] { return log.completed.size() == 2; }));
    ASSERT_TRUE(view->CanGoBack()) << "the page is in the history";
    view->GoBack();
    ASSERT_TRUE(Until([&] { return log.completed.size() >= 3; }));
    EXPECT_TRUE(NavigationLog::EndsWith(log.completed.back(), "Setting/quickinfo.htm"))
        << log.completed.back();
    EXPECT_NE(view->BodyInnerHtml().value_or("").find("沪指上涨</a>"), std::string::npos)
        << view->BodyInnerHtml().value_or("(no body)");
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(host);
}

std::string& TypedAtHost() {
    static std::string typed;
    return typed;
}

LRESULT CALLBACK CharKeepingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR)
        TypedAtHost().push_back(static_cast<char>(wParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(GtkWebViewOwnProcess, APageWithTheFocusGetsItsKeysAndAPressOnOurWindowTakesThemBack) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CharKeepingProc;
    wc.lpszClassName = "WebHostKeepingChars";
    RegisterTestClass(&wc);
    HWND host = CreateTestWindow("WebHostKeepingChars", WS_POPUP | WS_VISIBLE, {40, 40, 360, 280});
    NavigationLog log;
    std::unique_ptr<WebView> view = CreateWebView(host, &log);
    ASSERT_NE(view, nullptr);
    view->Place({0, 0, 200, 150});
    view->Navigate(WriteTestFile("SelfMenu\\typing.htm",
                                 "<html><body><input id='line' autofocus "
                                 "oninput='document.title=this.value'></body></html>"));
    ASSERT_TRUE(Until([&] { return !log.completed.empty(); }));
    view->Focus();
    ASSERT_TRUE(Until([&] { return view->FocusInTextInput(); }));
    TypedAtHost().clear();
    GdkWindow* window = gdkWindowOf(host);
    for (guint keyval : {GDK_KEY_6, GDK_KEY_a})
        SimulateKeyStroke(window, keyval);
    EXPECT_TRUE(Until([&] { return view->Title() == "6a"; })) << "typed into the page's input";
    EXPECT_TRUE(Until([] { return TypedAtHost().size() >= 2; }));
    EXPECT_EQ(TypedAtHost(), "6a") << "the host hears the characters too";

    TypedAtHost().clear();
    clickAt(window, 260, 200);
    SimulateKeyStroke(window, GDK_KEY_b);
    EXPECT_TRUE(Until([] { return TypedAtHost() == "b"; })) << "the keys are the program's again";
    EXPECT_TRUE(Until([] { return (GetKeyState('B') & 0x8000) == 0; }));
    EXPECT_EQ(view->Title(), "6a");
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(host);
}

// The program walks the page's fields as Tab and Shift+Tab would, round from either end, and hears
// the pointer come over the page and leave it while the page still gets it.
class FocusAndPointerLog : public NavigationLog {
public:
    std::vector<bool> pointer;
    void OnWebPointer(bool inside) override {
        if (pointer.empty() || pointer.back() != inside)
            pointer.push_back(inside);
    }
};

TEST_F(GtkWebViewOwnProcess, TheFocusWalksThePagesFieldsRoundAndTheHostHearsThePointerCrossThePage) {
    HWND host = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {40, 40, 360, 280});
    FocusAndPointerLog log;
    std::unique_ptr<WebView> view = CreateWebView(host, &log);
    ASSERT_NE(view, nullptr);
    view->Place({0, 0, 200, 150});
    view->Navigate(WriteTestFile(
        "SelfMenu\fields.htm",
        "<html><body><script>function f(e)"
        "{document.title=e.id;}</script><input id='a' onfocus='f(this)'><input type='hidden' id='h'>"
        "<button id='b' onfocus='f(this)'>b</button><a id='c' href='#c' onfocus='f(this)'>c</a>"
        "</body></html>"));
    ASSERT_TRUE(Until([&] { return !log.completed.empty(); }));
    const struct {
        bool forward;
        const char* focus;
    } steps[] = {{true, "a"}, {true, "b"}, {true, "c"}, {true, "a"}, {false, "c"}, {false, "b"}};
    for (const auto& step : steps) {
        EXPECT_TRUE(view->MoveFocus(step.forward));
        EXPECT_TRUE(Until([&] { return view->Title() == step.focus; })) << step.focus << " " << view->Title();
    }

    // The display's own pointer events on the page's widget, as the window system hands them over.
    GtkWidget* layer = static_cast<GtkBackend&>(CurrentBackend()).ChildLayerOf(host);
    ASSERT_NE(layer, nullptr);
    GList* children = gtk_container_get_children(GTK_CONTAINER(layer));
    ASSERT_NE(children, nullptr);
    GtkWidget* page = GTK_WIDGET(children->data);
    g_list_free(children);
    const auto deliver = [&](GdkEventType type, GdkCrossingMode mode = GDK_CROSSING_NORMAL) {
        GdkEvent* event = gdk_event_new(type);
        if (type == GDK_LEAVE_NOTIFY)
            event->crossing.mode = mode;
        event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(page)));
        event->any.send_event = TRUE;
        gdk_event_set_device(event,
                             gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_event(page, event);
        gdk_event_free(event);
    };
    deliver(GDK_MOTION_NOTIFY);
    EXPECT_EQ(log.pointer, std::vector<bool>{true}) << "over the page";
    deliver(GDK_LEAVE_NOTIFY, GDK_CROSSING_GRAB);
    EXPECT_EQ(log.pointer, std::vector<bool>{true}) << "a menu taking the pointer is no leaving";
    deliver(GDK_LEAVE_NOTIFY);
    EXPECT_EQ(log.pointer, (std::vector<bool>{true, false})) << "off the page";
    AcceptThreadsForTheProcess();
    view.reset();
    DestroyWindow(host);
}

} // namespace
