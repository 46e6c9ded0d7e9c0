// How the sanitizers' checks run, and the leaks and reports they leave out.

// The runtime of our compiler takes some dynamic thread-local blocks of glibc for blocks with an old
// header and reads a length from before them; the leak check at exit then dies now and then with
// "Tracer caught signal 11" though nothing leaked. Thread-local blocks are still reached through the
// thread's own control block, which the check scans.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The undefined-behaviour checks' suppressions, a file beside this one; a report ends the program as
// without them.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" LMR_UBSAN_SUPPRESSIONS;
}

// Caches that the libraries we draw with keep for the life of the process. Fontconfig keeps its
// configuration so; every program that draws text would otherwise end with a leak report. The web
// engine's script machine keeps its heap the same way. GLib drops its first block of quarks when the
// media framework's many names outgrow it, on purpose, since other threads may still read it; the
// block was made by GLib's own start-up, so only GLib's frames are there to name it. On a desktop with
// a session bus, GTK's accessibility bridge opens a bus connection that libdbus keeps until the
// process ends; only libdbus's frames hold it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libjavascriptcoregtk-4.1.so\nleak:libglib-2.0.so\nleak:libdbus-1.so\n";
}
