/*
 * Records how a drive ended, then exits without running destructors or atexit handlers.
 */
#include "tools/tour/tour_entry.h"

#include "tools/tour/tour_log.h"

#include <cstdlib>

void EndDrive(const std::string& progressPath, const char* how, int status) {
    WriteProgressLine(progressPath, how);
    std::_Exit(status);
}
