/*
 * Formats each report into one GBK line and hands it to the installed sink, or converts it to
 * UTF-8 and prints it when there is none.
 */
#include "platform/skin/skin_log.h"

#include <cstdarg>
#include <cstdio>

#include "platform/base/gbk.h"
#include "platform/base/resting_state.h"

namespace DuiLib {
namespace {

// Built on the first call, so it is ready even for code that runs during static initialisation.
SkinLogSink& installedSink() {
    static SkinLogSink sink;
    return sink;
}

const platform::RestingState kLogSinkState(
    "skin log sink", [] { return installedSink() ? std::string("installed") : std::string(); },
    [] { installedSink() = nullptr; });

} // namespace

SkinLogSink SetSkinLogSink(SkinLogSink sink) {
    SkinLogSink previous = std::move(installedSink());
    installedSink() = std::move(sink);
    return previous;
}

void SkinLog(LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    CString line;
    line.FormatV(format, args);
    va_end(args);
    if (installedSink()) {
        installedSink()(line.str());
        return;
    }
    std::fprintf(stderr, "skin: %s\n", platform::GbkToUtf8(line.str()).c_str());
}

} // namespace DuiLib
