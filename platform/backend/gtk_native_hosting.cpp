/*
 * Moves X11 windows between GTK windows and windows of other programs through plain Xlib calls,
 * using GDK's window table to tell whose a window is. Each entry point first turns its GTK widgets
 * into X ids and gives up when one is 0. A window of another program can vanish at any moment, so
 * the requests run between an error trap's push and pop, with an XSync before the pop.
 */
#include "platform/backend/gtk_native_hosting.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace platform {
namespace {

GdkDisplay* displayOf(GtkWidget* window) {
    return gtk_widget_get_display(window);
}

// Native windows of this program are GDK's; any other inside ours belongs to another program.
bool belongsToAnotherProgram(GdkDisplay* display, Window xid) {
    return gdk_x11_window_lookup_for_display(display, xid) == nullptr;
}

// A window the window manager manages carries the state the manager gives it.
bool managedByTheWindowManager(Display* xdisplay, Window xid) {
    // Asking only for an existing atom gives None when no client has ever interned the name, and
    // then no window can carry the property.
    const Atom state = XInternAtom(xdisplay, "WM_STATE", True);
    if (state == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The value itself is not looked at: a successful call that leaves the type None means the
    // window has no such property.
    const bool found = XGetWindowProperty(xdisplay, xid, state, 0, 2, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != None;
    if (data)
        XFree(data);
    return found;
}

// The managed window of another program that the window lies inside, or 0.
Window managedHostOf(GdkDisplay* display, Window xid) {
    // Climbs from the parent of xid, never testing xid itself. With own inside A, A inside B, and
    // only B managed, A is passed over and B returned. The caller must hold an error trap, since a
    // window on the way may be destroyed between two steps.
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    for (Window at = xid;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(xdisplay, at, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        // A parent that is the root means the top was reached without finding a managed foreign
        // window.
        if (parent == 0 || parent == root)
            return 0;
        if (belongsToAnotherProgram(display, parent) && managedByTheWindowManager(xdisplay, parent))
            return parent;
        at = parent;
    }
}

} // namespace

uint64_t NativeHandleOf(GtkWidget* window) {
    // A null widget, one not yet realized and one on a display other than X11 all give 0.
    GdkWindow* native = window ? gtk_widget_get_window(window) : nullptr;
    return native && GDK_IS_X11_WINDOW(native) ? gdk_x11_window_get_xid(native) : 0;
}

bool PutIntoNativeHost(GtkWidget* window, uint64_t host, int x, int y) {
    const Window own = NativeHandleOf(window);
    if (own == 0)
        return false;
    GdkDisplay* display = displayOf(window);
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    const Window parent = host != 0 ? static_cast<Window>(host) : gdk_x11_get_default_root_xwindow();
    // The host's program may have destroyed it since it told us of it.
    gdk_x11_display_error_trap_push(display);
    XReparentWindow(xdisplay, own, parent, x, y);
    // Xlib only buffers the reparenting; the round trip brings the server's error back while the
    // trap is set, so a vanished host yields false.
    XSync(xdisplay, False);
    return gdk_x11_display_error_trap_pop(display) == 0;
}

void ReleaseHostedNativeWindows(GtkWidget* window) {
    const Window own = NativeHandleOf(window);
    if (own == 0)
        return;
    GdkDisplay* display = displayOf(window);
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    gdk_x11_display_error_trap_push(display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Only direct children are listed; windows deeper down move along with them.
    if (XQueryTree(xdisplay, own, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            if (belongsToAnotherProgram(display, children[i])) {
                // Reparenting a mapped window maps it again under its new parent, so without
                // unmapping first it would appear at the screen's corner.
                XUnmapWindow(xdisplay, children[i]);
                XReparentWindow(xdisplay, children[i], root, 0, 0);
            }
        if (children)
            XFree(children);
    }
    XSync(xdisplay, False);
    // The error is dropped because a child destroyed meanwhile needs no handing back, and the loop
    // has still gone through the others.
    gdk_x11_display_error_trap_pop_ignored(display);
}

void KeepOverOwnersHost(GtkWidget* window, GtkWidget* owner) {
    const Window own = NativeHandleOf(window), ownerWindow = NativeHandleOf(owner);
    if (own == 0 || ownerWindow == 0)
        return;
    GdkDisplay* display = displayOf(window);
    // The host's program may destroy its windows while we look.
    gdk_x11_display_error_trap_push(display);
    // Replaces the transient hint directly on the X window; a result of 0 leaves it untouched.
    if (const Window host = managedHostOf(display, ownerWindow))
        XSetTransientForHint(gdk_x11_display_get_xdisplay(display), own, host);
    XSync(gdk_x11_display_get_xdisplay(display), False);
    gdk_x11_display_error_trap_pop_ignored(display);
}

} // namespace platform
