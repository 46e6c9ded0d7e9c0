/*
 * Appends the line as given, adding no line break; if the file cannot be opened, the line is lost
 * silently.
 */
#include "recv/receive_log.h"

#include "common/config/user_path.h"
#include "platform/base/native_path.h"

#include <cstdio>

void AppendReceiveLog(const std::string& line) {
    const CString path = GetUserPath(4, 0) + "ReceiveLog.txt";
    if (std::FILE* file = std::fopen(platform::NativePath(path.GetString()).c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
}
