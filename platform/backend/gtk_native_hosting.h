#pragma once
// Native windows of our processes inside one another's on X11, as a window put into another
// program's window is on Windows. The X server stacks and clips an X window with its parent and
// moves it along, and a parent that is not the root window redirects no map to the window manager:
// a window put inside its host before it maps is shown there as the host's child, never framed or
// placed by the manager.
#include <gtk/gtk.h>

#include <cstdint>

namespace platform {

// The X window id of a realized GTK window (0 for none).
uint64_t NativeHandleOf(GtkWidget* window);
// Puts the GTK window's native window inside the native window host at (x, y) of it, or back on the
// root window at (x, y) of the screen for a host of 0. False when the host is gone: the window then
// stays where it was.
bool PutIntoNativeHost(GtkWidget* window, uint64_t host, int x, int y);
// Hands the windows of other programs lying inside the GTK window's native window back to the root
// window, unmapped, before that window is destroyed: the X server would otherwise destroy them with
// it, under their own programs, which go on using them until their programs destroy them.
void ReleaseHostedNativeWindows(GtkWidget* window);
// Makes the realized GTK window a transient of the managed window of another program that its owner
// lies inside, when it lies inside one: the window manager sees no window put inside another
// program's as a window of its own, so a dialog owned by it would come up under that program's window,
// without the keyboard, where the user cannot find it. An owner of its own keeps the transient GTK
// gave the window.
void KeepOverOwnersHost(GtkWidget* window, GtkWidget* owner);

} // namespace platform
