#pragma once
// The GTK thread's message loop waits inside GLib's default main context, so GTK (and GStreamer,
// and anything else built on GLib) runs in the same loop as our messages.
#include <functional>

namespace platform {

// Makes the calling thread the GTK thread: its message queue waits through GLib from now on.
void RunLoopInsideGlib();
bool OnGtkThread();
// Runs a task on the GTK thread: at once when called there, else from that thread's loop, in the
// order the tasks were given.
void RunOnGtkThread(std::function<void()> task);

} // namespace platform
