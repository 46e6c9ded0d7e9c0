/*
 * Registers a lambda as the shell opener that stores each target, then passes it to the optional
 * callback and reports success.
 */
#include "platform/testing/shell_open_recorder.h"

#include "platform/base/processes.h"

#include <utility>

namespace platform::testing {

ShellOpenRecorder::ShellOpenRecorder() : ShellOpenRecorder(nullptr) {}

ShellOpenRecorder::ShellOpenRecorder(std::function<void(const std::string& target)> onOpen)
    : onOpen_(std::move(onOpen)) {
    // The lambda captures this, so the destructor must unregister it.
    platform::SetShellOpener([this](const std::string& target) {
        opened_.push_back(target);
        if (onOpen_)
            onOpen_(target);
        return true;
    });
}

ShellOpenRecorder::~ShellOpenRecorder() {
    platform::SetShellOpener(nullptr);
}

} // namespace platform::testing
