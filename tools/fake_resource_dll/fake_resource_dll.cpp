// The resource library as the program's start meets it: ZovLoad takes the program folder and a
// number, appends both as one line to the file that FAKE_RESOURCE_DLL_LOG names and answers 1.
#include <cstdio>
#include <cstdlib>

#define FAKE_RESOURCE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_RESOURCE_EXPORT int ZovLoad(const char* folder, int value) {
    const char* log = std::getenv("FAKE_RESOURCE_DLL_LOG");
    if (folder == nullptr || log == nullptr)
        return 0;
    std::FILE* out = std::fopen(log, "ab");
    if (out == nullptr)
        return 0;
    std::fprintf(out, "%s|%d\n", folder, value);
    std::fclose(out);
    return 1;
}
