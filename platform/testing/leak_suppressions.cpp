// Leaks the sanitizer's check at exit leaves out: caches that the libraries we draw with keep for
// the life of the process. Fontconfig keeps its configuration so; every program that draws text
// would otherwise end with a leak report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
