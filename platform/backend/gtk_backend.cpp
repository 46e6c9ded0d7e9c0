#include "platform/backend/gtk_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gtk_main_loop.h"
#include "platform/backend/gtk_native_hosting.h"
#include "platform/backend/sound_api.h"
#include "platform/base/gbk.h"
#include "platform/base/threads.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace platform {
namespace {

// The screen point of a GTK event, as the display had the pointer when the event happened. (The
// event's point inside its window would be off by any move of the window still on its way to the
// display, and a window dragged by its caption would run away from the pointer.)
POINT screenPoint(double rootX, double rootY) {
    return POINT{static_cast<LONG>(std::floor(rootX)), static_cast<LONG>(std::floor(rootY))};
}

gboolean onDraw(GtkWidget* widget, cairo_t* cr, GtkBackend::NativeWindow* native) {
    if (!IsWindow(native->hwnd))
        return TRUE;
    auto surface = WindowSurface(native->hwnd);
    surface->BeginAccess();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface->Surface(), 0, 0);
    cairo_paint(cr);
    surface->EndAccess();
    // Web views lie over the surface in a container of the window's own.
    if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget)))
        gtk_container_propagate_draw(GTK_CONTAINER(widget), child, cr);
    return TRUE;
}

UINT buttonDownMessage(guint button) {
    switch (button) {
    case 1:
        return WM_LBUTTONDOWN;
    case 2:
        return WM_MBUTTONDOWN;
    case 3:
        return WM_RBUTTONDOWN;
    default:
        return 0;
    }
}

void matchHeldButtons(guint state) {
    NoteMouseButtonsHeld(state & GDK_BUTTON1_MASK, state & GDK_BUTTON3_MASK, state & GDK_BUTTON2_MASK);
}

// A window destroyed between a press and its release takes the release along: the pointer says
// whether the button is still held.
void matchHeldButtonsAfterLosingAWindow() {
    if (GetAsyncKeyState(VK_LBUTTON) >= 0 && GetAsyncKeyState(VK_RBUTTON) >= 0 &&
        GetAsyncKeyState(VK_MBUTTON) >= 0)
        return;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return;
    GdkModifierType mask{};
    gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &mask);
    matchHeldButtons(mask);
}

gboolean onButton(GtkWidget* widget, GdkEventButton* event, GtkBackend::NativeWindow* native) {
    // Double clicks are made by the window system from the timing of single ones.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
        return TRUE;
    // A press on our own windows takes the keys back from an embedded page that had them; what the
    // user does now outdates any focus the program asked for before.
    if (event->type == GDK_BUTTON_PRESS && GTK_IS_WINDOW(widget)) {
        gtk_window_set_focus(GTK_WINDOW(widget), nullptr);
        native->backend->ForgetFocusAsked(nullptr);
        native->backend->UserActed();
    }
    matchHeldButtons(event->state);
    if (UINT down = buttonDownMessage(event->button))
        InjectMouse(event->type == GDK_BUTTON_PRESS ? down : down + 1,
                    screenPoint(event->x_root, event->y_root), 0, native->hwnd);
    return TRUE;
}

gboolean onMotion(GtkWidget*, GdkEventMotion* event, GtkBackend::NativeWindow* native) {
    matchHeldButtons(event->state);
    InjectMouse(WM_MOUSEMOVE, screenPoint(event->x_root, event->y_root), 0, native->hwnd);
    return TRUE;
}

gboolean onScroll(GtkWidget*, GdkEventScroll* event, GtkBackend::NativeWindow* native) {
    int delta = 0;
    if (event->direction == GDK_SCROLL_UP)
        delta = WHEEL_DELTA;
    else if (event->direction == GDK_SCROLL_DOWN)
        delta = -WHEEL_DELTA;
    if (delta)
        InjectMouse(WM_MOUSEWHEEL, screenPoint(event->x_root, event->y_root), delta, native->hwnd);
    return TRUE;
}

// Keys go through the window's input method first. A key the input method leaves alone, or turns
// into just its own character, is a key as the window system knows it (its character is made by
// TranslateMessage); anything else the input method commits is text, arriving as GBK WM_CHAR bytes.
gboolean onKey(GtkWidget* widget, GdkEventKey* event, GtkBackend::NativeWindow* native) {
    // An embedded page with the focus gets its keys itself and tells the program of them.
    if (GTK_IS_WINDOW(widget)) {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
        if (focus != nullptr && focus != widget)
            return FALSE;
    }
    const bool down = event->type == GDK_KEY_PRESS;
    if (down)
        native->backend->UserActed();
    const UINT vk = VirtualKeyOf(event);
    native->committed.clear();
    native->filtering = true;
    const bool filtered = gtk_im_context_filter_keypress(native->im, event);
    native->filtering = false;
    std::string text = std::move(native->committed);
    if (!down) {
        if (vk)
            InjectKey(vk, false);
        return TRUE;
    }
    const gunichar own = gdk_keyval_to_unicode(event->keyval);
    const bool ownCharacter = text.size() == 1 && own && static_cast<unsigned char>(text[0]) == own;
    if (vk && (!filtered || ownCharacter))
        InjectKey(vk, true);
    else if (!text.empty())
        InjectText(Utf8ToGbk(text));
    return TRUE;
}

void onCommit(GtkIMContext*, gchar* text, GtkBackend::NativeWindow* native) {
    if (native->filtering)
        native->committed += text;
    else
        InjectText(Utf8ToGbk(text));
}

gboolean onFocus(GtkWidget*, GdkEventFocus* event, GtkBackend::NativeWindow* native) {
    if (event->in) {
        gtk_im_context_focus_in(native->im);
        native->backend->FocusedByDisplay(*native);
    } else {
        gtk_im_context_focus_out(native->im);
    }
    return FALSE;
}

gboolean onConfigure(GtkWidget*, GdkEventConfigure* event, GtkBackend::NativeWindow* native) {
    native->backend->PlacedByDisplay(*native, POINT{event->x, event->y});
    return FALSE;
}

gboolean onMap(GtkWidget*, GdkEvent*, GtkBackend::NativeWindow* native) {
    native->backend->Mapped(*native);
    return FALSE;
}

// The shown, enabled window that a disabled window's modal state leaves the keyboard to: the
// highest enabled window it owns.
BOOL CALLBACK findEnabledPopup(HWND window, LPARAM lParam) {
    auto& [owner, found] = *reinterpret_cast<std::pair<HWND, HWND>*>(lParam);
    if (GetWindow(window, GW_OWNER) != owner || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    found = window;
    return FALSE;
}

HWND enabledPopupOf(HWND owner) {
    std::pair<HWND, HWND> search{owner, nullptr};
    EnumWindows(&findEnabledPopup, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// A fixed container that asks for no room of its own: a child put partly outside the window, or
// still as large as the window was, is cut off at the window's edge instead of growing the window
// (GTK keeps a window at least as large as its content asks, whatever size it is given).
struct ChildLayer {
    GtkFixed fixed;
};
struct ChildLayerClass {
    GtkFixedClass parentClass;
};
G_DEFINE_TYPE(ChildLayer, child_layer, GTK_TYPE_FIXED)

void askNoRoom(GtkWidget*, gint* minimum, gint* natural) {
    *minimum = *natural = 0;
}

void child_layer_class_init(ChildLayerClass* layerClass) {
    GTK_WIDGET_CLASS(layerClass)->get_preferred_width = askNoRoom;
    GTK_WIDGET_CLASS(layerClass)->get_preferred_height = askNoRoom;
}

void child_layer_init(ChildLayer*) {}

gboolean onDelete(GtkWidget*, GdkEvent*, GtkBackend::NativeWindow* native) {
    PostMessage(native->hwnd, WM_CLOSE, 0, 0);
    return TRUE; // the window decides
}

template <typename Handler>
void connect(gpointer instance, const char* signal, Handler handler, gpointer data) {
    g_signal_connect(instance, signal, reinterpret_cast<GCallback>(handler), data);
}

// Standard cursors by their ids, as the cursor theme names them.
const char* cursorName(HCURSOR cursor) {
    static const std::map<uintptr_t, const char*> names = {
        {32512, "default"},   {32513, "text"},        {32514, "wait"},        {32515, "crosshair"},
        {32516, "default"},   {32642, "nwse-resize"}, {32643, "nesw-resize"}, {32644, "ew-resize"},
        {32645, "ns-resize"}, {32646, "move"},        {32648, "not-allowed"}, {32649, "pointer"},
        {32650, "progress"},  {32651, "help"}};
    auto it = names.find(reinterpret_cast<uintptr_t>(cursor));
    return it == names.end() ? "default" : it->second;
}

std::unique_ptr<Backend> makeGtkBackend() {
    // Positions only hold on X11: Wayland lets no program place its own windows.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr))
        return nullptr;
    return std::make_unique<GtkBackend>();
}

[[maybe_unused]] const bool registered = RegisterDisplayBackend(&makeGtkBackend);

} // namespace

GtkBackend::GtkBackend() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{0, 0, 1024, 768};
    if (monitor)
        gdk_monitor_get_geometry(monitor, &area);
    screen_ = SIZE{area.width, area.height};
    RunLoopInsideGlib();
}

std::vector<RECT> GtkBackend::Monitors() const {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    std::vector<RECT> monitors;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle area;
        gdk_monitor_get_geometry(monitor, &area);
        const RECT rect{area.x, area.y, area.x + area.width, area.y + area.height};
        monitors.insert(monitor == primary ? monitors.begin() : monitors.end(), rect);
    }
    if (monitors.empty())
        monitors.push_back(RECT{0, 0, screen_.cx, screen_.cy});
    return monitors;
}

GtkBackend::~GtkBackend() {
    for (auto& [cursor, gdkCursor] : cursors_)
        g_object_unref(gdkCursor);
}

GtkBackend::NativeWindow* GtkBackend::find(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

GtkWidget* GtkBackend::WidgetOf(HWND hwnd) const {
    NativeWindow* native = find(hwnd);
    return native ? native->widget : nullptr;
}

GtkWidget* GtkBackend::ChildLayerOf(HWND topLevel) const {
    GtkWidget* window = WidgetOf(topLevel);
    if (!window)
        return nullptr;
    GtkWidget* layer = gtk_bin_get_child(GTK_BIN(window));
    if (!layer) {
        layer = GTK_WIDGET(g_object_new(child_layer_get_type(), nullptr));
        gtk_container_add(GTK_CONTAINER(window), layer);
        gtk_widget_show(layer);
    }
    return layer;
}

void GtkBackend::WindowCreated(HWND hwnd) {
    // Menus, drop-down lists, tips and the typing sprite are tool pop-ups of a moment, nameless or
    // kept above everything; they take no focus from the window that opened them and are placed
    // and stacked by us alone. A tool window with a caption or a name of its own (a floating tool
    // bar, a palette) stays on: the window manager keeps it above its owner only, under the
    // windows shown over the owner later.
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    const bool tool = (style & WS_POPUP) && (exStyle & WS_EX_TOOLWINDOW);
    const bool lasting = tool && !(exStyle & WS_EX_TOPMOST) &&
                         ((style & WS_CAPTION) == WS_CAPTION || GetWindowTextLength(hwnd) > 0);
    const bool popup = tool && !lasting;
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    RunOnGtkThread([this, hwnd, popup, lasting, owner] { create(hwnd, popup, lasting, owner); });
}

void GtkBackend::create(HWND hwnd, bool popup, bool utility, HWND owner) {
    auto native = std::make_unique<NativeWindow>();
    native->backend = this;
    native->hwnd = hwnd;
    native->popup = popup;
    GtkWidget* widget = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    native->widget = widget;
    gtk_window_set_decorated(GTK_WINDOW(widget), FALSE);
    // The program decides which window is active, as it shows or activates one; the window manager
    // hands a window the keyboard when the program asks (or the user clicks it), not when it maps.
    gtk_window_set_focus_on_map(GTK_WINDOW(widget), FALSE);
    gtk_widget_set_app_paintable(widget, TRUE);
    gtk_widget_add_events(widget, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                      GDK_FOCUS_CHANGE_MASK);
    if (GtkWidget* ownerWidget = WidgetOf(owner))
        gtk_window_set_transient_for(GTK_WINDOW(widget), GTK_WINDOW(ownerWidget));
    if (utility) {
        gtk_window_set_type_hint(GTK_WINDOW(widget), GDK_WINDOW_TYPE_HINT_UTILITY);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(widget), TRUE);
        gtk_window_set_skip_pager_hint(GTK_WINDOW(widget), TRUE);
    }
    NativeWindow* data = native.get();
    connect(widget, "draw", onDraw, data);
    connect(widget, "button-press-event", onButton, data);
    connect(widget, "button-release-event", onButton, data);
    connect(widget, "motion-notify-event", onMotion, data);
    connect(widget, "scroll-event", onScroll, data);
    connect(widget, "key-press-event", onKey, data);
    connect(widget, "key-release-event", onKey, data);
    connect(widget, "focus-in-event", onFocus, data);
    connect(widget, "focus-out-event", onFocus, data);
    connect(widget, "delete-event", onDelete, data);
    connect(widget, "map-event", onMap, data);
    connect(widget, "configure-event", onConfigure, data);
    gtk_widget_realize(widget);
    if (GtkWidget* ownerWidget = WidgetOf(owner))
        KeepOverOwnersHost(widget, ownerWidget);
    // The display has the new window at the screen's origin until our first place for it arrives.
    native->placing.push_back(POINT{0, 0});
    native->im = gtk_im_multicontext_new();
    gtk_im_context_set_client_window(native->im, gtk_widget_get_window(widget));
    connect(native->im, "commit", onCommit, data);
    if (cursor_)
        gdk_window_set_cursor(gtk_widget_get_window(widget), cursorFor(cursor_));
    windows_[hwnd] = std::move(native);
    std::lock_guard lock(handlesMutex_);
    handles_[hwnd] = NativeHandleOf(widget);
}

void GtkBackend::WindowDestroyed(HWND hwnd) {
    RunOnGtkThread([this, hwnd] {
        ForgetFocusAsked(hwnd);
        auto it = windows_.find(hwnd);
        if (it == windows_.end())
            return;
        NativeWindow* native = it->second.get();
        {
            std::lock_guard lock(handlesMutex_);
            handles_.erase(hwnd);
        }
        ReleaseHostedNativeWindows(native->widget);
        g_signal_handlers_disconnect_by_data(native->im, native);
        g_signal_handlers_disconnect_by_data(native->widget, native);
        gtk_im_context_set_client_window(native->im, nullptr);
        g_object_unref(native->im);
        gtk_widget_destroy(native->widget);
        windows_.erase(it);
        matchHeldButtonsAfterLosingAWindow();
    });
}

void GtkBackend::WindowShown(HWND hwnd, bool shown) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    RunOnGtkThread([this, hwnd, shown, r] {
        GtkWidget* widget = WidgetOf(hwnd);
        if (!widget)
            return;
        if (shown) {
            // Placed again before it maps, so the display shows it where we put it.
            place(*find(hwnd), r);
            gtk_widget_show(widget);
        } else {
            // The manager hands the keyboard of a window that goes to a window of its own choosing.
            if (gtk_window_has_toplevel_focus(GTK_WINDOW(widget)))
                fallbackDue_ = true;
            gtk_widget_hide(widget);
            ForgetFocusAsked(hwnd); // a hidden window never gets the focus it was to get
        }
    });
}

// A pop-up (override-redirect) window is above the others already; these ask the window manager
// for the state of a managed one.
void GtkBackend::WindowKeptAbove(HWND hwnd, bool above) {
    RunOnGtkThread([this, hwnd, above] {
        if (GtkWidget* widget = WidgetOf(hwnd))
            gtk_window_set_keep_above(GTK_WINDOW(widget), above);
    });
}

void GtkBackend::askForFocus(const NativeWindow& native) {
    GdkWindow* window = gtk_widget_get_window(native.widget);
    if (native.popup || !window || !gtk_widget_get_mapped(native.widget))
        return;
    focusAsked_ = native.hwnd;
    gdk_window_focus(window, GDK_CURRENT_TIME);
}

void GtkBackend::WindowActivated(HWND hwnd) {
    RunOnGtkThread([this, hwnd] {
        if (NativeWindow* native = find(hwnd))
            askForFocus(*native);
    });
}

void GtkBackend::ForgetFocusAsked(HWND hwnd) {
    if (hwnd == nullptr || focusAsked_ == hwnd)
        focusAsked_ = nullptr;
}

// A window the program activated before it was mapped gets the keyboard once it is.
void GtkBackend::Mapped(const NativeWindow& native) {
    if (GetForegroundWindow() == native.hwnd)
        askForFocus(native);
}

void GtkBackend::UserActed() {
    fallbackDue_ = false;
}

// When a window holding the keyboard goes, the program activates the window that takes its place,
// and the manager hands the keyboard to the window it picks itself, maybe after the one the program
// asked for: that pick is not the user's, and the program asks once more for its own choice.
bool GtkBackend::keepsProgramsChoice(const NativeWindow& native) {
    const HWND chosen = GetForegroundWindow();
    if (!fallbackDue_ || chosen == native.hwnd)
        return false;
    fallbackDue_ = false;
    const NativeWindow* choice = find(chosen);
    if (choice == nullptr || choice->popup || !IsWindowVisible(chosen))
        return false;
    askForFocus(*choice);
    return true;
}

// The user (or the window manager) gave a window the keyboard: the program activates it, as it
// does a window clicked. A disabled window with a modal window of its own passes it to that one.
void GtkBackend::FocusedByDisplay(const NativeWindow& native) {
    if (keepsProgramsChoice(native))
        return;
    if (focusAsked_ != nullptr && focusAsked_ != native.hwnd)
        return;
    focusAsked_ = nullptr;
    const HWND hwnd = native.hwnd;
    // Windows of the other user-interface threads are activated on their own threads' terms.
    if (!IsWindow(hwnd) || !IsWindowVisible(hwnd) || GetForegroundWindow() == hwnd ||
        GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
        return;
    if (IsWindowEnabled(hwnd))
        SetActiveWindow(hwnd);
    else if (HWND modal = enabledPopupOf(hwnd))
        SetActiveWindow(modal);
}

// A window shown later covers one shown before; this puts the window back on top of its band.
void GtkBackend::WindowRaised(HWND hwnd) {
    RunOnGtkThread([this, hwnd] {
        GtkWidget* widget = WidgetOf(hwnd);
        if (widget && gtk_widget_get_realized(widget))
            gdk_window_raise(gtk_widget_get_window(widget));
    });
}

// A layered window's blend: the compositing manager shows the X window at that opacity.
void GtkBackend::WindowOpacity(HWND hwnd, BYTE alpha) {
    RunOnGtkThread([this, hwnd, alpha] {
        if (GtkWidget* widget = WidgetOf(hwnd))
            gtk_widget_set_opacity(widget, alpha / 255.0);
    });
}

// The X window takes the shape for what it shows and for the mouse alike.
void GtkBackend::WindowShaped(HWND hwnd, const std::vector<RECT>& shape) {
    RunOnGtkThread([this, hwnd, shape] {
        GtkWidget* widget = WidgetOf(hwnd);
        if (!widget)
            return;
        cairo_region_t* region = nullptr;
        if (!shape.empty()) {
            region = cairo_region_create();
            for (const RECT& r : shape) {
                const cairo_rectangle_int_t part{r.left, r.top, r.right - r.left, r.bottom - r.top};
                cairo_region_union_rectangle(region, &part);
            }
        }
        gtk_widget_shape_combine_region(widget, region);
        gtk_widget_input_shape_combine_region(widget, region);
        if (region)
            cairo_region_destroy(region);
    });
}

void GtkBackend::WindowFullScreen(HWND hwnd, bool fullScreen) {
    RunOnGtkThread([this, hwnd, fullScreen] {
        GtkWidget* widget = WidgetOf(hwnd);
        if (!widget)
            return;
        if (fullScreen)
            gtk_window_fullscreen(GTK_WINDOW(widget));
        else
            gtk_window_unfullscreen(GTK_WINDOW(widget));
    });
}

void GtkBackend::WindowAttention(HWND hwnd, bool attention) {
    RunOnGtkThread([this, hwnd, attention] {
        if (GtkWidget* widget = WidgetOf(hwnd))
            gtk_window_set_urgency_hint(GTK_WINDOW(widget), attention);
    });
}

void GtkBackend::WindowPlaced(HWND hwnd, const RECT& screenRect) {
    RunOnGtkThread([this, hwnd, r = screenRect] {
        NativeWindow* native = find(hwnd);
        if (!native)
            return;
        place(*native, r);
        gtk_widget_queue_draw(native->widget);
    });
}

uint64_t GtkBackend::NativeHandle(HWND topLevel) const {
    std::lock_guard lock(handlesMutex_);
    auto it = handles_.find(topLevel);
    return it == handles_.end() ? 0 : it->second;
}

void GtkBackend::WindowHosted(HWND hwnd, uint64_t host, POINT hostOrigin) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    RunOnGtkThread([this, hwnd, host, hostOrigin, r] {
        NativeWindow* native = find(hwnd);
        if (!native)
            return;
        if (host != native->host) {
            const POINT at =
                host != 0 ? POINT{r.left - hostOrigin.x, r.top - hostOrigin.y} : POINT{r.left, r.top};
            // Put in before it maps, the window never reaches the window manager; one mapped already
            // leaves the manager's frame, which the manager sees and lets go.
            if (!PutIntoNativeHost(native->widget, host, at.x, at.y))
                return;
            native->host = host;
        }
        native->hostOrigin = hostOrigin;
    });
}

void GtkBackend::place(NativeWindow& native, const RECT& r) {
    // A window placed again and again while hidden hears of none of these: only the latest matter.
    constexpr size_t kPlacesRemembered = 256;
    if (native.placing.size() == kPlacesRemembered)
        native.placing.erase(native.placing.begin());
    // The display reports where a window is on the screen, a window inside a host too; the host
    // places it in the host's own coordinates.
    native.placing.push_back(POINT{r.left, r.top});
    const POINT origin = native.host != 0 ? native.hostOrigin : POINT{0, 0};
    gtk_window_move(GTK_WINDOW(native.widget), r.left - origin.x, r.top - origin.y);
    gtk_window_resize(GTK_WINDOW(native.widget), std::max<LONG>(r.right - r.left, 1),
                      std::max<LONG>(r.bottom - r.top, 1));
}

// The window manager may put a window elsewhere than we asked, or the user moves it with the
// manager's own keys: the window then is where the display shows it, so that the pointer's screen
// points fall on it as they do on the screen. While places of ours are still on their way, what
// the display reports is one of them or older than them.
void GtkBackend::PlacedByDisplay(NativeWindow& native, POINT at) {
    const HWND hwnd = native.hwnd;
    RECT r{};
    GetWindowRect(hwnd, &r);
    auto& asked = native.placing;
    if (r.left == at.x && r.top == at.y) {
        asked.clear();
        return;
    }
    if (!asked.empty()) {
        const auto ours =
            std::find_if(asked.begin(), asked.end(), [&](POINT p) { return p.x == at.x && p.y == at.y; });
        if (ours != asked.end())
            asked.erase(asked.begin(), ours + 1);
        return;
    }
    // Windows of the other user-interface threads are placed on their own threads' terms.
    if (!IsWindowVisible(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
        return;
    SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GtkBackend::WindowTitle(HWND hwnd, const std::string& gbkTitle) {
    RunOnGtkThread([this, hwnd, title = GbkToUtf8(gbkTitle)] {
        if (GtkWidget* widget = WidgetOf(hwnd))
            gtk_window_set_title(GTK_WINDOW(widget), title.c_str());
    });
}

GdkCursor* GtkBackend::cursorFor(HCURSOR cursor) {
    GdkCursor*& gdkCursor = cursors_[cursor];
    if (!gdkCursor)
        gdkCursor = gdk_cursor_new_from_name(gdk_display_get_default(), cursorName(cursor));
    if (!gdkCursor)
        gdkCursor = gdk_cursor_new_for_display(gdk_display_get_default(), GDK_LEFT_PTR);
    return gdkCursor;
}

void GtkBackend::CursorChanged(HCURSOR cursor) {
    RunOnGtkThread([this, cursor] {
        cursor_ = cursor;
        for (auto& [hwnd, native] : windows_)
            if (GdkWindow* window = gtk_widget_get_window(native->widget))
                gdk_window_set_cursor(window, cursorFor(cursor));
    });
}

void GtkBackend::SurfaceChanged(HWND topLevel, const RECT& r) {
    RunOnGtkThread([this, topLevel, r] {
        if (GtkWidget* widget = WidgetOf(topLevel))
            gtk_widget_queue_draw_area(widget, r.left, r.top, r.right - r.left, r.bottom - r.top);
    });
}

std::shared_ptr<BitmapObject> GtkBackend::CaptureScreen() {
    auto shot = std::make_shared<BitmapObject>(screen_.cx, screen_.cy, 32);
    if (!OnGtkThread())
        return shot;
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), 0, 0, screen_.cx, screen_.cy);
    if (!pixels)
        return shot;
    const int channels = gdk_pixbuf_get_n_channels(pixels), stride = gdk_pixbuf_get_rowstride(pixels);
    const guchar* data = gdk_pixbuf_read_pixels(pixels);
    const int w = std::min(gdk_pixbuf_get_width(pixels), static_cast<int>(screen_.cx));
    const int h = std::min(gdk_pixbuf_get_height(pixels), static_cast<int>(screen_.cy));
    shot->BeginAccess();
    for (int y = 0; y < h; ++y) {
        const guchar* p = data + static_cast<size_t>(y) * stride;
        uint32_t* row = shot->Row(y);
        for (int x = 0; x < w; ++x, p += channels)
            row[x] = (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    shot->EndAccess();
    g_object_unref(pixels);
    return shot;
}

bool GtkBackend::PlaySoundFile(const std::string& nativePath, DWORD flags) {
    if (!(flags & (SND_ASYNC | SND_LOOP))) {
        RunOnGtkThread([this] { sound_.Stop(); });
        return sound_.PlayToEnd(nativePath);
    }
    RunOnGtkThread([this, nativePath, loop = (flags & SND_LOOP) != 0] { sound_.Start(nativePath, loop); });
    return true;
}

void GtkBackend::StopSound() {
    RunOnGtkThread([this] { sound_.Stop(); });
}

} // namespace platform
