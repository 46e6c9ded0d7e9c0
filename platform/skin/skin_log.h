#pragma once
// Where the kit reports what it could not use of a layout file or a picture: one line for each
// skipped element or attribute, refused file name, missing or undecodable picture and failed build.
// The program sends the lines to its run log; without a sink they go to the standard error stream.
#include <functional>
#include <string>

#include "platform/base/cstring.h"

namespace DuiLib {

using SkinLogSink = std::function<void(const std::string& gbkLine)>;

// Installs the sink (an empty one restores the standard error stream); returns the one before.
SkinLogSink SetSkinLogSink(SkinLogSink sink);

// One line, printf style, GBK.
void SkinLog(LPCSTR format, ...) LMR_PRINTF_FORMAT(1, 2);

} // namespace DuiLib
