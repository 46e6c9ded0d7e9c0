// The trading container library as the program's binding meets it: DLLBizContnr answers the window
// a test named through FakeBizContnrUseWindow, else 0x5000 plus its argument, and throws for a
// negative one; Login answers 1.
#include <stdexcept>

#define FAKE_BIZ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_window = 0;
}

FAKE_BIZ_EXPORT int DLLBizContnr(int argument) {
    if (argument < 0)
        throw std::runtime_error("no container");
    return g_window != 0 ? g_window : 0x5000 + argument;
}

FAKE_BIZ_EXPORT int Login() {
    return 1;
}

// The test's own stand-in container window (0: none).
FAKE_BIZ_EXPORT void FakeBizContnrUseWindow(int window) {
    g_window = window;
}
