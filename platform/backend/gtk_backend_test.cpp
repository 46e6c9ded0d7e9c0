// A real GTK window on an X server of the test's own (Xvfb): shown, painted, typed into and read
// back from the screen; the clipboard shared with the display's. Skipped when Xvfb cannot start.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend/display_clipboard_testing.h"
#include "platform/backend/gdk_test_input.h"
#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/screen_capture.h"
#include "platform/base/gbk.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/packed_dib.h"
#include "platform/testing/desktop_connection.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/backend.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/notify_icon.h"
#include "platform/window/paint_api.h"
#include "platform/window/testdata/broker_peer_session.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

class GtkWindowOwnProcess : public GtkWindowTest {};

const COLORREF kPaper = RGB(200, 30, 60), kInk = RGB(20, 90, 220);
std::string typed;

LRESULT CALLBACK paintingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH paper = CreateSolidBrush(kPaper), ink = CreateSolidBrush(kInk);
        RECT all{0, 0, 1000, 1000}, mark{20, 10, 30, 20};
        FillRect(dc, &all, paper);
        FillRect(dc, &mark, ink);
        DeleteObject(paper);
        DeleteObject(ink);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CHAR:
        typed.push_back(static_cast<char>(wp));
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wp, lp);
    }
}

// A window class of the test's with its procedure.
void registerClass(const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

TEST_F(GtkWindowOwnProcess, AWindowIsShownPaintedTypedIntoAndReadBackFromTheScreen) {
    registerClass("GtkPainted", paintingProc);
    HWND hwnd = CreateTestWindow("GtkPainted", WS_POPUP | WS_VISIBLE, {40, 30, 240, 150});
    ASSERT_NE(hwnd, nullptr);
    SetFocus(hwnd);
    EXPECT_EQ(platform::CurrentBackend().ScreenSize().cx, 640);

    // Where our window system placed it, the screen shows what it painted, and nothing beside it.
    EXPECT_TRUE(Until([] { return ScreenPixel(40 + 25, 30 + 15) == kInk; }));
    EXPECT_EQ(ScreenPixel(40, 30), kPaper);
    EXPECT_EQ(ScreenPixel(40 + 199, 30 + 119), kPaper);
    EXPECT_EQ(ScreenPixel(40 + 20, 30 + 9), kPaper);
    EXPECT_EQ(ScreenPixel(40 + 200, 30 + 60), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(39, 30), RGB(0, 0, 0));

    // Moved and repainted: the screen follows.
    SetWindowPos(hwnd, nullptr, 300, 200, 100, 50, SWP_NOZORDER);
    EXPECT_TRUE(Until([] {
        return ScreenPixel(300 + 25, 200 + 15) == kInk && ScreenPixel(300 + 100, 200 + 49) == RGB(0, 0, 0);
    }));
    EXPECT_EQ(ScreenPixel(300 + 99, 200 + 49), kPaper);
    EXPECT_EQ(ScreenPixel(40, 30), RGB(0, 0, 0));

    // Keys through the input method: plain keys are keys (their characters made by TranslateMessage);
    // text the input method composes (here a character entered by its code) arrives as GBK bytes.
    GtkWidget* widget = static_cast<platform::GtkBackend&>(platform::CurrentBackend()).WidgetOf(hwnd);
    ASSERT_NE(widget, nullptr);
    GdkWindow* window = gtk_widget_get_window(widget);
    typed.clear();
    for (guint keyval : {GDK_KEY_a, GDK_KEY_1, GDK_KEY_Return})
        SimulateKeyStroke(window, keyval);
    EXPECT_TRUE(Until([] { return typed.size() >= 3; }));
    EXPECT_EQ(typed, "a1\r");

    typed.clear();
    const auto control = GDK_CONTROL_MASK,
               both = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    gdk_test_simulate_key(window, -1, -1, GDK_KEY_Control_L, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
    gdk_test_simulate_key(window, -1, -1, GDK_KEY_Shift_L, control, GDK_KEY_PRESS);
    SimulateKeyStroke(window, GDK_KEY_U, both);
    gdk_test_simulate_key(window, -1, -1, GDK_KEY_Shift_L, both, GDK_KEY_RELEASE);
    gdk_test_simulate_key(window, -1, -1, GDK_KEY_Control_L, control, GDK_KEY_RELEASE);
    for (guint keyval : {GDK_KEY_4, GDK_KEY_e, GDK_KEY_2, GDK_KEY_d, GDK_KEY_space})
        SimulateKeyStroke(window, keyval);
    EXPECT_TRUE(Until([] { return typed.size() >= 2; }));
    EXPECT_GBK_EQ(typed, "中");
    DestroyWindow(hwnd);
}

// Two windows at one place, the later one shown over the earlier: a move to the top brings the earlier
// one back over it on the screen.
TEST_F(GtkWindowOwnProcess, AWindowMovedToTheTopCoversTheOneShownAfterIt) {
    registerClass("GtkRaised", paintingProc);
    HWND first = CreateTestWindow("GtkRaised", WS_POPUP | WS_VISIBLE, {40, 30, 240, 150});
    ASSERT_TRUE(Until([] { return ScreenPixel(40 + 25, 30 + 15) == kInk; }));
    HWND second = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {40, 30, 240, 150});
    ASSERT_TRUE(Until([] { return ScreenPixel(40 + 25, 30 + 15) != kInk; }));
    SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(Until([] { return ScreenPixel(40 + 25, 30 + 15) == kInk; }));
    DestroyWindow(second);
    DestroyWindow(first);
}

std::vector<std::pair<WPARAM, LPARAM>> trayClicks;

LRESULT CALLBACK trayClickProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 21)
        trayClicks.emplace_back(wp, lp);
    return DefWindowProc(hwnd, msg, wp, lp);
}

// No tray shows under Xvfb; the status icon is there all the same and its signals are the clicks.
TEST_F(GtkWindowOwnProcess, ANotificationIconIsAStatusIconWhoseClicksArriveAsTheCallbackMessage) {
    registerClass("GtkTrayOwner", trayClickProc);
    HWND hwnd = CreateTestWindow("GtkTrayOwner", WS_POPUP, {0, 0, 10, 10});
    NOTIFYICONDATA data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uID = 3;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_USER + 21;
    data.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    std::strcpy(data.szTip, "通讯管理");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    auto& gtk = static_cast<platform::GtkBackend&>(platform::CurrentBackend());
    ASSERT_TRUE(Until([&] { return gtk.TrayIconOf(hwnd, 3) != nullptr; }));
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkStatusIcon* icon = gtk.TrayIconOf(hwnd, 3);
    gchar* tip = gtk_status_icon_get_tooltip_text(icon);
    EXPECT_GBK_EQ("通讯管理", platform::Utf8ToGbk(tip ? tip : ""));
    g_free(tip);
    trayClicks.clear();
    EXPECT_FALSE(platform::NotifyIconInTray(hwnd, 3)) << "the icon is in no tray";
    g_signal_emit_by_name(icon, "activate");
    g_signal_emit_by_name(icon, "popup-menu", 3u, 0u);
    G_GNUC_END_IGNORE_DEPRECATIONS
    EXPECT_TRUE(Until([] { return trayClicks.size() >= 2; }));
    EXPECT_EQ(trayClicks, (std::vector<std::pair<WPARAM, LPARAM>>{{3, WM_LBUTTONDOWN}, {3, WM_RBUTTONUP}}));

    ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    EXPECT_TRUE(Until([&] { return gtk.TrayIconOf(hwnd, 3) == nullptr; }));
    DestroyWindow(hwnd);
}

std::string UntilText(const std::function<gchar*()>& read) {
    gchar* text = read();
    std::string out = text ? text : "<none>";
    g_free(text);
    return out;
}

TEST_F(GtkWindowOwnProcess, TheClipboardIsSharedWithTheDisplayInBothDirections) {
    const UINT row = RegisterClipboardFormat("LmrStockRow");
    const std::string code("\x01\x00"
                           "600000",
                           8);
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 32), block = GlobalAlloc(GMEM_MOVEABLE, code.size());
    std::strcpy(static_cast<char*>(GlobalLock(text)), "浦发银行 600000");
    GlobalUnlock(text);
    std::memcpy(GlobalLock(block), code.data(), code.size());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_TEXT, text), nullptr);
    ASSERT_NE(SetClipboardData(row, block), nullptr);
    ASSERT_TRUE(CloseClipboard());
    platform::PumpUntil([] { return false; }, 50); // the offer is made on the loop

    // What another program reads: UTF-8 text, and the private bytes under the format's name.
    GtkClipboard* display = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    EXPECT_EQ(UntilText([&] { return gtk_clipboard_wait_for_text(display); }),
              platform::GbkToUtf8("浦发银行 600000"));
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(display, gdk_atom_intern("LmrStockRow", FALSE));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                          static_cast<size_t>(gtk_selection_data_get_length(data))),
              code);
    gtk_selection_data_free(data);

    // Another program's text replaces ours and reads as GBK.
    gtk_clipboard_set_text(display, platform::GbkToUtf8("深发展 000001").c_str(), -1);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(row));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE got = GetClipboardData(CF_TEXT);
    ASSERT_NE(got, nullptr);
    EXPECT_GBK_EQ(std::string(static_cast<const char*>(GlobalLock(got))), "深发展 000001");
    GlobalUnlock(got);
    EXPECT_EQ(GetClipboardData(row), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

// An "HTML Format" block is also offered as text/html: the fragment its header marks.
TEST_F(GtkWindowOwnProcess, AnHtmlBlockIsOfferedAsItsFragment) {
    const std::string blockText = "Version:0.9\r\nStartFragment:00000065\r\nEndFragment:00000080\r\n"
                                  "<html><b>&#x4E2D;</b></html>";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, blockText.size() + 1);
    std::memcpy(GlobalLock(block), blockText.c_str(), blockText.size() + 1);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(RegisterClipboardFormat("HTML Format"), block), nullptr);
    ASSERT_TRUE(CloseClipboard());
    platform::PumpUntil([] { return false; }, 50);
    GtkSelectionData* data = gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                             gdk_atom_intern("text/html", FALSE));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                          static_cast<size_t>(gtk_selection_data_get_length(data))),
              "<b>&#x4E2D;</b>");
    gtk_selection_data_free(data);
}

// A picture our program puts on the clipboard as a packed DIB is an image for other programs, and
// theirs reads back as one; each keeps its pixels.
TEST_F(GtkWindowOwnProcess, TheClipboardExchangesPicturesWithTheDisplay) {
    platform::ArgbImage ours(3, 2, 0xFFFFFFFF);
    ours.At(0, 0) = 0xFFC81E3C;
    ours.At(2, 1) = 0xFF145ADC;
    const std::string dib = platform::EncodePackedDib(ours);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_DIB, block), nullptr);
    ASSERT_TRUE(CloseClipboard());
    platform::PumpUntil([] { return false; }, 50); // the offer is made on the loop

    platform::ArgbImage seen;
    ASSERT_TRUE(DisplayClipboardImage(seen));
    EXPECT_EQ(seen.width, 3);
    EXPECT_EQ(seen.height, 2);
    EXPECT_EQ(seen.pixels, ours.pixels);

    platform::ArgbImage theirs(2, 2, 0xFF00FF00);
    theirs.At(1, 0) = 0xFF0000FF;
    OfferDisplayClipboardImage(theirs);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE got = GetClipboardData(CF_DIB);
    ASSERT_NE(got, nullptr);
    platform::ArgbImage read;
    EXPECT_TRUE(platform::DecodePackedDib(
        std::string(static_cast<const char*>(GlobalLock(got)), GlobalSize(got)), read));
    GlobalUnlock(got);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(read.pixels, theirs.pixels);
    EXPECT_EQ(read.width, 2);
}

// Answers the file chooser that the backend runs, from inside its modal loop.
struct ChooserAnswer {
    gint response;
    std::string title;
    std::string filter;
    bool answered = false;
    bool finished = false; // the answering has stopped
};

// Answers the chooser once it is on the screen (its modal loop running), again and again until it
// has gone: the chooser may put off an answer while it still reads its folder.
gboolean answerChooser(gpointer data) {
    auto* answer = static_cast<ChooserAnswer*>(data);
    GList* windows = gtk_window_list_toplevels();
    bool present = false;
    for (GList* w = windows; w; w = w->next) {
        if (!GTK_IS_FILE_CHOOSER_DIALOG(w->data) || !gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            continue;
        answer->title = gtk_window_get_title(GTK_WINDOW(w->data));
        GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(w->data));
        answer->filter = filter ? gtk_file_filter_get_name(filter) : "";
        gtk_dialog_response(GTK_DIALOG(w->data), answer->response);
        present = answer->answered = true;
    }
    g_list_free(windows);
    answer->finished = answer->answered && !present;
    return answer->finished ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

TEST_F(GtkWindowOwnProcess, TheFileChooserIsTheDisplaysOwn) {
    WriteTestFile("数据\\readme.txt", "");
    platform::FileChooserRequest request;
    request.kind = platform::FileChooserRequest::Kind::Save;
    request.title = "导出数据";
    request.initialFolder = TestProgramFolder() + "数据";
    request.initialName = "行情.txt";
    request.filters = {{"文本文件(*.txt)", "*.txt"}, {"所有文件(*.*)", "*.*"}};
    request.filterIndex = 1;

    ChooserAnswer accept{GTK_RESPONSE_ACCEPT, "", "", false, false};
    g_timeout_add(200, answerChooser, &accept);
    auto chosen = platform::CurrentBackend().ChooseFiles(nullptr, request);
    EXPECT_TRUE(Until([&] { return accept.finished; }));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(accept.title, platform::GbkToUtf8("导出数据"));
    EXPECT_EQ(accept.filter, platform::GbkToUtf8("所有文件(*.*)"));
    EXPECT_TRUE(chosen->chosen);
    ASSERT_EQ(chosen->paths.size(), 1u);
    EXPECT_GBK_EQ(chosen->paths[0], TestProgramFolder() + "数据/行情.txt");
    EXPECT_EQ(chosen->filterIndex, 1);

    ChooserAnswer cancel{GTK_RESPONSE_CANCEL, "", "", false, false};
    g_timeout_add(200, answerChooser, &cancel);
    chosen = platform::CurrentBackend().ChooseFiles(nullptr, request);
    EXPECT_TRUE(Until([&] { return cancel.finished; }));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_FALSE(chosen->chosen);
    EXPECT_TRUE(chosen->paths.empty());
}

} // namespace

// The stand-in for embedding on X11: the other process's popup stays a top-level window of its own
// process, whose X window lies inside the X window of the window it was put in, over its client area.
TEST_F(GtkWindowOwnProcess, APeersWindowEmbeddedHereShowsInTheClientAreaAndFollowsIt) {
    broker_peer::PeerSession session("GtkBrokerHost", CreateSolidBrush(kPaper), WS_POPUP | WS_VISIBLE,
                                     RECT{40, 30, 240, 150});
    ASSERT_NE(session.Own(), nullptr);
    ASSERT_TRUE(Until([] { return ScreenPixel(45, 35) == kPaper; })); // shown before the peer's popup
    ASSERT_TRUE(session.Start());
    const HWND popup = broker_peer::Traffic().popup;
    EXPECT_EQ(SendMessage(broker_peer::Traffic().frame, broker_peer::kEmbedPopup,
                          reinterpret_cast<WPARAM>(session.Own()), 0),
              reinterpret_cast<LRESULT>(popup));

    // At (10, 20) of the host's client area, 50 by 40, with the host around it; the host repaints
    // what the popup uncovered as it left its first place.
    auto shownAt = [](int x, int y) {
        return ScreenPixel(x + 10, y + 20) == broker_peer::kPopupColour &&
               ScreenPixel(x + 59, y + 59) == broker_peer::kPopupColour &&
               ScreenPixel(x + 9, y + 20) == kPaper && ScreenPixel(x + 60, y + 59) == kPaper &&
               ScreenPixel(x + 10, y + 19) == kPaper;
    };
    EXPECT_TRUE(Until([&] { return shownAt(40, 30); }));
    DesktopConnection display;
    ASSERT_EQ(display.Open(Xvfb::Get().Display()), "");
    DesktopWindow host;
    host.id = platform::CurrentBackend().NativeHandle(session.Own());
    const auto insideAt = [&](int x, int y) {
        const std::vector<DesktopWindow> inside = display.WindowsInside(host);
        const RECT expected{x + 10, y + 20, x + 60, y + 60};
        return inside.size() == 1 && EqualRect(&inside[0].rect, &expected);
    };
    EXPECT_TRUE(insideAt(40, 30)) << "the popup's X window is a child of the host's";

    SetWindowPos(session.Own(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(Until([&] { return shownAt(300, 200) && ScreenPixel(40 + 10, 30 + 20) == RGB(0, 0, 0); }));
    EXPECT_TRUE(insideAt(300, 200));
}
