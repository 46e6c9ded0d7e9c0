// The download library as the program's binding meets it: OperatorA takes a request record and
// answers 1; FakeDownloadCalls tells, one line per call, the text, the site's two names and the
// operation it was given.
#include "lmr/frame/update/download_api.h"

#include <cstdio>
#include <string>

#define FAKE_DOWNLOAD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::string g_calls;
}

FAKE_DOWNLOAD_EXPORT int OperatorA(void* record) {
    const auto* request = static_cast<const DownloadRequestRecord*>(record);
    if (request == nullptr)
        return 0;
    char operation[16];
    std::snprintf(operation, sizeof operation, "%#lx", static_cast<unsigned long>(request->operation));
    g_calls += std::string(request->text.GetString()) + "|" + (request->site ? request->site->name : "-") +
               "|" + (request->site ? request->site->shortName : "-") + "|" + operation + "\n";
    return 1;
}

FAKE_DOWNLOAD_EXPORT const char* FakeDownloadCalls() {
    return g_calls.c_str();
}
