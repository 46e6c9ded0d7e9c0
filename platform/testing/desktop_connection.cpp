/*
 * Drives programs on an X server from outside: one Xlib connection reads the window tree, the
 * focus and the root window's pixels, and sends input through XTest. Open has to succeed first; it
 * also registers the connection with a process-wide error handler, so a window that vanishes
 * mid-request makes only that request fail. Window searches start from Windows, which reads the
 * tree afresh on each call, and the waits repeat such reads through WaitUntil. Input is queued in
 * Xlib and pushed out by flush, which returns once the server has processed it.
 */
#include "platform/testing/desktop_connection.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "platform/base/gbk.h"
#include "platform/gdi/gdi_defs.h"

namespace platform::testing {
namespace {

// The pause between two tries in WaitUntil, so a wait may notice its condition this much late.
constexpr int kPollMs = 50;

Display* dpy(void* display) {
    return static_cast<Display*>(display);
}

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The length is counted in 32-bit units, so at most 16384 bytes are read and a longer text is cut
// there. The count that comes back is in items, which are bytes for the text properties asked for
// here. Gives nothing when the request fails or the window lacks the property.
std::optional<std::string> textProperty(Display* d, Window w, Atom property, Atom type) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) !=
            Success ||
        data == nullptr)
        return std::nullopt;
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    if (actual == None)
        return std::nullopt;
    return text;
}

bool hasProperty(Display* d, Window w, Atom property) {
    Atom actual = None;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // One unit is enough, since only the property's type matters. The type starts as None, so a
    // request that fails because the window went reads as "no such property".
    XGetWindowProperty(d, w, property, 0, 1, False, AnyPropertyType, &actual, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return actual != None;
}

// Where a window stands in the tree: its screen's root, its parent and its children, bottom first.
struct TreePlace {
    Window root = None;
    Window parent = None;
    std::vector<Window> children;
};

// Nothing when the window has gone.
std::optional<TreePlace> treePlace(Display* d, Window w) {
    TreePlace place;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &place.root, &place.parent, &children, &count))
        return std::nullopt;
    if (children) {
        place.children.assign(children, children + count);
        XFree(children);
    }
    return place;
}

// The program's own window inside a manager's frame: the first window below it that has WM_STATE.
Window clientOf(Display* d, Window w, Atom wmState, int depth = 0) {
    if (hasProperty(d, w, wmState))
        return w;
    // The starting window is depth 0 and the test above runs before this one, so windows down to
    // four levels below it are examined before a branch is given up.
    if (depth > 3)
        return None;
    const std::optional<TreePlace> place = treePlace(d, w);
    if (!place)
        return None;
    Window found = None;
    // Depth first and lowest child first; the first hit ends the search at every level.
    for (size_t i = 0; i < place->children.size() && found == None; ++i)
        found = clientOf(d, place->children[i], wmState, depth + 1);
    return found;
}

// Windows come and go while the connection walks the tree and reads their properties; Xlib's default
// answer to a request about a window that just went (BadWindow) ends the process. On the connections
// of this class such an error only fails the request, which its caller already checks; errors of any
// other connection of the process (the toolkit's own) go on to the handler that was there before.
std::mutex g_ourDisplaysMutex;
std::set<Display*> g_ourDisplays;
XErrorHandler g_previousErrorHandler = nullptr;

// Xlib keeps one error handler for the whole process, so this one sorts errors by connection. The
// lock is released before the earlier handler is called, so that handler never runs with our mutex
// held.
int ignoreErrorsOfOurDisplays(Display* d, XErrorEvent* error) {
    {
        std::lock_guard lock(g_ourDisplaysMutex);
        if (g_ourDisplays.count(d) != 0)
            return 0;
    }
    return g_previousErrorHandler != nullptr ? g_previousErrorHandler(d, error) : 0;
}

void adoptDisplay(Display* d) {
    std::lock_guard lock(g_ourDisplaysMutex);
    // The handler is installed whenever the set goes from empty to one connection, as other code
    // may have set its own in the meantime. If ours is still the current one, the saved handler
    // stays as it is: saving ours there would make it call itself without end.
    if (g_ourDisplays.empty()) {
        XErrorHandler previous = XSetErrorHandler(ignoreErrorsOfOurDisplays);
        if (previous != ignoreErrorsOfOurDisplays)
            g_previousErrorHandler = previous;
    }
    g_ourDisplays.insert(d);
}

void releaseDisplay(Display* d) {
    std::lock_guard lock(g_ourDisplaysMutex);
    g_ourDisplays.erase(d);
}

// X key names of the modifiers a chord names in short.
unsigned long keysymOf(const std::string& name) {
    static const std::pair<const char*, const char*> shortNames[] = {
        {"ctrl", "Control_L"}, {"alt", "Alt_L"},    {"shift", "Shift_L"},
        {"super", "Super_L"},  {"Enter", "Return"}, {"Esc", "Escape"}};
    // The match is exact, capitals included: "Enter" becomes "Return", while a name that is not
    // listed, such as "F5", goes to Xlib as it stands.
    for (const auto& [shortName, xName] : shortNames)
        if (name == shortName)
            return XStringToKeysym(xName);
    return XStringToKeysym(name.c_str());
}

} // namespace

COLORREF DesktopPicture::Pixel(POINT pt) const {
    // The right and bottom edges lie outside the area, as usual for a RECT. CLR_INVALID is no real
    // colour, so callers can tell "outside" from black.
    if (pt.x < area_.left || pt.y < area_.top || pt.x >= area_.right || pt.y >= area_.bottom || rgb_.empty())
        return CLR_INVALID;
    // Screen coordinates become an index into rows of Width() pixels: with an area starting at
    // (10,20) and 100 wide, the point (12,21) is at 1 * 100 + 2 = 102.
    const uint32_t p = rgb_[static_cast<size_t>(pt.y - area_.top) * Width() + (pt.x - area_.left)];
    // The stored pixel has red in its high byte and a COLORREF has red in its low byte, so the
    // channels are taken apart and put together again: 0xFF8000 becomes RGB(255, 128, 0).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int DesktopPicture::Count(const RECT& r, COLORREF colour) const {
    int n = 0;
    // The loops run over the overlap of both rectangles only; with no overlap they do not run and
    // the count is 0.
    for (LONG y = std::max(r.top, area_.top); y < std::min(r.bottom, area_.bottom); ++y)
        for (LONG x = std::max(r.left, area_.left); x < std::min(r.right, area_.right); ++x)
            n += Pixel(POINT{x, y}) == colour;
    return n;
}

int DesktopPicture::Differences(const DesktopPicture& other, const RECT& r) const {
    int n = 0;
    // The rectangle is not clipped here. A point outside both pictures reads CLR_INVALID from each
    // and counts as equal; a point that only one of them covers counts as different, so an empty
    // picture differs from a filled one everywhere the filled one reaches.
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            n += Pixel(POINT{x, y}) != other.Pixel(POINT{x, y});
    return n;
}

bool DesktopPicture::WritePng(const std::string& path) const {
    if (rgb_.empty())
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width(), Height());
    // Cairo wants a flush before its pixels are written directly and mark_dirty afterwards, or it
    // may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // RGB24 uses 32 bits a pixel in the same layout as rgb_, so whole rows can be copied. They go
    // one by one because cairo chooses the stride, which need not equal the width times 4.
    for (int y = 0; y < Height(); ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, &rgb_[static_cast<size_t>(y) * Width()],
                    static_cast<size_t>(Width()) * 4);
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

DesktopConnection::~DesktopConnection() {
    Close();
}

std::string DesktopConnection::Open(const std::string& displayName) {
    // An object can be opened again: the earlier connection goes first. display_ is set only after
    // the XTest check, so a failed Open leaves the object unconnected. An empty result means
    // success.
    Close();
    Display* d = XOpenDisplay(displayName.c_str());
    if (d == nullptr)
        return "no connection to " + displayName;
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        XCloseDisplay(d);
        return "the X server has no XTest extension";
    }
    adoptDisplay(d);
    display_ = d;
    // The size is read once, here; Picture clips to it later.
    screen_ = SIZE{DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
    return {};
}

void DesktopConnection::Close() {
    if (display_ != nullptr) {
        // The connection is taken out of the set only after it is closed, because closing still
        // exchanges requests with the server and a late error must find the connection listed.
        // From then on the pointer serves only as a key and is not followed.
        XCloseDisplay(dpy(display_));
        releaseDisplay(dpy(display_));
    }
    display_ = nullptr;
}

bool DesktopConnection::WindowManagerRunning() const {
    if (!display_)
        return false;
    Display* d = dpy(display_);
    // A window manager that follows the EWMH convention sets this property on the root window; its
    // presence alone is tested.
    return hasProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
}

namespace {

// A program's window as the screen shows it: its place there and its title.
std::optional<DesktopWindow> describe(Display* d, Window client) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, client, &a))
        return std::nullopt;
    int x = 0, y = 0;
    Window child;
    // The attributes give a position relative to the parent, which is the manager's frame for a
    // managed window, so the client's own corner (0,0) is translated to root coordinates instead.
    XTranslateCoordinates(d, client, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    DesktopWindow w;
    w.id = client;
    w.rect = RECT{x, y, x + a.width, y + a.height};
    std::optional<std::string> title =
        textProperty(d, client, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False));
    // Programs that do not set the UTF-8 title still have the older WM_NAME. With neither, the
    // title is empty and the window is still reported.
    if (!title)
        title = textProperty(d, client, XA_WM_NAME, AnyPropertyType);
    w.title = title ? Utf8ToGbk(*title) : std::string();
    return w;
}

bool viewable(Display* d, Window w, XWindowAttributes* attributes) {
    // IsViewable means that the window and all its ancestors are mapped. InputOnly windows are
    // left out because they never show anything.
    return XGetWindowAttributes(d, w, attributes) && attributes->map_state == IsViewable &&
           attributes->c_class != InputOnly;
}

} // namespace

std::vector<DesktopWindow> DesktopConnection::Windows() const {
    std::vector<DesktopWindow> windows;
    if (!display_)
        return windows;
    Display* d = dpy(display_);
    const Window root = DefaultRootWindow(d);
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    XGrabServer(d); // the tree holds still while it is read
    if (const std::optional<TreePlace> place = treePlace(d, root)) {
        for (const Window top : place->children) {
            XWindowAttributes frame;
            if (!viewable(d, top, &frame))
                continue;
            Window client = clientOf(d, top, wmState);
            // Pop-ups bypass the manager and so usually have no WM_STATE; for them the top-level
            // window itself is the program's window. Any other top level without WM_STATE inside
            // is skipped.
            if (client == None && frame.override_redirect)
                client = top;
            if (client == None)
                continue;
            if (std::optional<DesktopWindow> w = describe(d, client)) {
                // Taken from the top-level window, not from the client found inside it, since the
                // manager's decision concerns the top level.
                w->managed = !frame.override_redirect;
                windows.push_back(std::move(*w));
            }
        }
    }
    XUngrabServer(d);
    // The ungrab waits in Xlib's output buffer until it is sent. Without the flush, the other
    // programs would stay blocked by the grab while the caller does something else.
    XFlush(d);
    return windows;
}

std::vector<DesktopWindow> DesktopConnection::WindowsInside(const DesktopWindow& window) const {
    std::vector<DesktopWindow> inside;
    if (!display_)
        return inside;
    Display* d = dpy(display_);
    XGrabServer(d);
    // Only direct children are listed, whether or not they have WM_STATE, and they are marked
    // unmanaged because no manager frames them.
    if (const std::optional<TreePlace> place = treePlace(d, window.id)) {
        for (const Window child : place->children) {
            XWindowAttributes a;
            if (!viewable(d, child, &a))
                continue;
            if (std::optional<DesktopWindow> w = describe(d, child)) {
                w->managed = false;
                inside.push_back(std::move(*w));
            }
        }
    }
    XUngrabServer(d);
    XFlush(d);
    return inside;
}

std::optional<DesktopWindow> DesktopConnection::FindWindow(const std::string& gbkTitle) const {
    const std::vector<DesktopWindow> windows = Windows();
    // Windows come lowest first, so the search runs from the back to meet the highest match first.
    // An empty text matches any title.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (it->title.compare(0, gbkTitle.size(), gbkTitle) == 0)
            return *it;
    return std::nullopt;
}

std::optional<DesktopWindow> DesktopConnection::WaitForWindow(const std::string& gbkTitle, int waitMs) const {
    std::optional<DesktopWindow> found;
    // Each try overwrites the result, so after a timeout it holds the last try's empty answer.
    WaitUntil([&] { return (found = FindWindow(gbkTitle)).has_value(); }, waitMs);
    return found;
}

bool DesktopConnection::WaitForWindowGone(const std::string& gbkTitle, int waitMs) const {
    return WaitUntil([&] { return !FindWindow(gbkTitle); }, waitMs);
}

bool DesktopConnection::HasKeyboard(const DesktopWindow& window) const {
    auto* d = static_cast<Display*>(display_);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // Focus often lies in a child of the program's window, so the walk climbs from the focus
    // towards the root and compares at each step. None and PointerRoot are special values, not
    // windows. The depth limit bounds the walk if the tree changes under it.
    for (int depth = 0; focus != None && focus != PointerRoot && depth < 32; ++depth) {
        if (focus == window.id)
            return true;
        const std::optional<TreePlace> place = treePlace(d, focus);
        if (!place || place->parent == place->root)
            return false;
        focus = place->parent;
    }
    return false;
}

std::string DescribeWindow(const DesktopWindow& window) {
    const RECT& r = window.rect;
    return "\"" + GbkToUtf8(window.title) + "\" " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top) + " at (" + std::to_string(r.left) + "," + std::to_string(r.top) +
           ")" + (window.managed ? "" : " unmanaged");
}

std::string DesktopConnection::KeyboardHolder() const {
    if (!display_)
        return "no display";
    Display* d = dpy(display_);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    const Window root = DefaultRootWindow(d);
    if (focus == None)
        return "no window";
    if (focus == PointerRoot)
        return "the window under the pointer";
    if (focus == root)
        return "the root window";
    // The top level it lies in: the manager's frame or an unmanaged window, a child of the root.
    Window top = focus;
    // Climbs until the parent is the root, the opposite direction to clientOf, which then goes
    // down from that top level to the program's window.
    for (int depth = 0; depth < 32; ++depth) {
        const std::optional<TreePlace> place = treePlace(d, top);
        if (!place)
            return "a window that went";
        if (place->parent == root || place->parent == None)
            break;
        top = place->parent;
    }
    XWindowAttributes frame;
    if (!XGetWindowAttributes(d, top, &frame))
        return "a window that went";
    Window client = clientOf(d, top, XInternAtom(d, "WM_STATE", False));
    if (client == None)
        client = top;
    std::optional<DesktopWindow> window = describe(d, client);
    if (!window)
        return "a window that went";
    window->managed = !frame.override_redirect;
    return DescribeWindow(*window) + (frame.map_state == IsViewable ? "" : " not shown");
}

bool DesktopConnection::WaitForKeyboard(const std::string& gbkTitle, int waitMs) const {
    return WaitUntil(
        [&] {
            const std::optional<DesktopWindow> found = FindWindow(gbkTitle);
            return found && HasKeyboard(*found);
        },
        waitMs);
}

void DesktopConnection::MoveKeyboardTo(const DesktopWindow& window) {
    if (!display_)
        return;
    // The server refuses focus for a window that is not viewable; the error handler swallows that
    // error and the focus stays where it was. If the window goes later, focus reverts to whatever
    // lies under the pointer.
    XSetInputFocus(dpy(display_), window.id, RevertToPointerRoot, CurrentTime);
    flush();
}

std::optional<DesktopWindow> DesktopConnection::WindowAt(POINT pt) const {
    const std::vector<DesktopWindow> windows = Windows();
    // Highest first, as in FindWindow. The rectangles tested are those of the client windows,
    // without the manager's frame.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (PtInRect(&it->rect, pt))
            return *it;
    return std::nullopt;
}

bool DesktopConnection::WaitUntil(const std::function<bool()>& done, int waitMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // The condition is tested before the clock, so it runs at least once even with a wait of
        // 0, and once more after the last pause. The steady clock keeps the bound independent of
        // changes to the system time.
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        pause(kPollMs);
    }
}

DesktopPicture DesktopConnection::PictureAtRest(const RECT& screenRect, bool* still, int stillMs,
                                                int waitMs) const {
    DesktopPicture last = Picture(screenRect);
    auto stillSince = std::chrono::steady_clock::now();
    const bool rested = WaitUntil(
        [&] {
            DesktopPicture now = Picture(screenRect);
            const auto at = std::chrono::steady_clock::now();
            // Any difference makes the new picture the reference and restarts the count. With
            // stillMs at 1500 and the last change seen at 400 ms, the wait ends at the first try
            // from 1900 ms on. After a timeout the latest picture is still returned, with the flag
            // false.
            if (now.Differences(last, screenRect) != 0) {
                last = std::move(now);
                stillSince = at;
                return false;
            }
            return at - stillSince >= std::chrono::milliseconds(stillMs);
        },
        waitMs);
    if (still != nullptr)
        *still = rested;
    return last;
}

void DesktopConnection::flush() {
    // XSync waits for the server to process the requests, where XFlush would only send them. False
    // keeps events already queued.
    XSync(dpy(display_), False);
}

void DesktopConnection::MoveTo(POINT pt) {
    if (!display_)
        return;
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(dpy(display_), -1, pt.x, pt.y, CurrentTime);
    flush();
}

void DesktopConnection::Click(POINT pt, int button) {
    if (!display_)
        return;
    MoveTo(pt);
    XTestFakeButtonEvent(dpy(display_), button, True, CurrentTime);
    XTestFakeButtonEvent(dpy(display_), button, False, CurrentTime);
    flush();
    waitForButtonsUp();
}

// A window manager that sees a press first (to raise or focus the window under it) holds the
// pointer's later events until it lets the press through, and a release held so is reported where
// the pointer is when it goes on: at the next click's place when input moved on meanwhile, which no
// hand does. The server has the buttons up again once it has taken the release.
void DesktopConnection::waitForButtonsUp() {
    Display* d = dpy(display_);
    WaitUntil([&] {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &x, &y, &mask);
        // Only the three real buttons count; the wheel's buttons 4 and 5 are not looked at.
        return (mask & (Button1Mask | Button2Mask | Button3Mask)) == 0;
    });
}

void DesktopConnection::DoubleClick(POINT pt) {
    // The second press goes out only after the server has the first release. Whether the two count
    // as a double click is up to the program's own time limit.
    Click(pt);
    Click(pt);
}

void DesktopConnection::Press(POINT pt) {
    if (!display_)
        return;
    MoveTo(pt);
    XTestFakeButtonEvent(dpy(display_), 1, True, CurrentTime);
    // No wait for the buttons here: the button is meant to stay down until Release.
    flush();
}

void DesktopConnection::Release(POINT pt) {
    if (!display_)
        return;
    MoveTo(pt);
    XTestFakeButtonEvent(dpy(display_), 1, False, CurrentTime);
    flush();
    waitForButtonsUp();
}

void DesktopConnection::Drag(POINT from, POINT to, int steps) {
    if (!display_)
        return;
    Press(from);
    // At least one step, which also keeps the division below away from zero; with one step the
    // pointer goes straight from press to release.
    steps = std::max(steps, 1);
    for (int i = 1; i < steps; ++i) {
        // Apart in time as a hand's moves are, so that each is its own motion event.
        pause(20);
        // Multiplying before dividing keeps the rounding small: from x 0 to 10 in 8 steps gives 1,
        // 2, 3, 5, 6, 7, 8. The last step, to the exact end point, is made by Release.
        MoveTo(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    pause(20);
    Release(to);
}

void DesktopConnection::Wheel(POINT pt, int notches) {
    if (!display_)
        return;
    MoveTo(pt);
    // X reports the wheel as buttons, 4 for up and 5 for down, with one press and release for each
    // notch: -3 sends button 5 three times, and 0 only moves the pointer.
    const int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(dpy(display_), button, True, CurrentTime);
        XTestFakeButtonEvent(dpy(display_), button, False, CurrentTime);
    }
    flush();
}

void DesktopConnection::key(unsigned long keysym, bool down) {
    Display* d = dpy(display_);
    // A keysym that the keyboard layout lacks has keycode 0 and is passed over. The event is only
    // queued; the caller flushes once its whole sequence is in.
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (code != 0)
        XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
}

void DesktopConnection::Keys(const std::string& chord) {
    if (!display_)
        return;
    std::vector<unsigned long> keys;
    size_t start = 0;
    for (;;) {
        // For "ctrl+x" the first '+' is at 4, giving "ctrl"; the next search starts at 6, finds
        // none, and the rest, "x", is the last key.
        const size_t plus = chord.find('+', start + 1); // a chord may be "+" itself
        keys.push_back(keysymOf(chord.substr(start, plus == std::string::npos ? plus : plus - start)));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (unsigned long k : keys)
        key(k, true);
    // Released in reverse order, so the modifiers are still down when the main key goes up.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        key(*it, false);
    flush();
}

void DesktopConnection::Type(const std::string& ascii) {
    if (!display_)
        return;
    Display* d = dpy(display_);
    for (unsigned char c : ascii) {
        // Printable ASCII keysyms are the characters' own codes.
        const KeySym sym = c == '\n' ? XK_Return : c;
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code == 0)
            continue;
        // Shift is needed when the key gives the character only on its second level: 'A' shares a
        // key with 'a' and needs it, 'a' does not. Shift is pressed and released around each such
        // character, so none is left down for the next one.
        const bool shifted =
            XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym;
        if (shifted)
            key(XK_Shift_L, true);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        if (shifted)
            key(XK_Shift_L, false);
    }
    flush();
}

DesktopPicture DesktopConnection::Picture() const {
    return Picture(RECT{0, 0, screen_.cx, screen_.cy});
}

DesktopPicture DesktopConnection::Picture(const RECT& wanted) const {
    if (!display_)
        return {};
    // Clipped first, because XGetImage fails for an area that reaches outside the root window.
    // {-10, 5, 50, 20} becomes {0, 5, 50, 20}, and the picture's Area is this clipped rectangle.
    RECT r{std::max<LONG>(wanted.left, 0), std::max<LONG>(wanted.top, 0),
           std::min<LONG>(wanted.right, screen_.cx), std::min<LONG>(wanted.bottom, screen_.cy)};
    if (r.right <= r.left || r.bottom <= r.top)
        return {};
    Display* d = dpy(display_);
    XImage* image = XGetImage(d, DefaultRootWindow(d), r.left, r.top, r.right - r.left, r.bottom - r.top,
                              AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<uint32_t> rgb(static_cast<size_t>(r.right - r.left) * (r.bottom - r.top));
    size_t i = 0;
    // Filled row by row from the top left, the order Pixel computes its index by. XGetPixel takes
    // care of the image's byte order; the mask drops any bits above the 24 of colour.
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            rgb[i++] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF; // 24-bit TrueColor, RGB
    XDestroyImage(image);
    return DesktopPicture(r, std::move(rgb));
}

} // namespace platform::testing
