// The trading container library as the program's binding meets it: DLLBizContnr answers 0x5000 plus
// its argument, and throws for a negative one; Login answers 1.
#include <stdexcept>

#define FAKE_BIZ_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_BIZ_EXPORT int DLLBizContnr(int argument) {
    if (argument < 0)
        throw std::runtime_error("no container");
    return 0x5000 + argument;
}

FAKE_BIZ_EXPORT int Login() {
    return 1;
}
