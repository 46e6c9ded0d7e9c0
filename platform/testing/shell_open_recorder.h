#pragma once
// A test's stand-in for the desktop's opener: what the program asks the shell to open is kept
// instead of opened.
#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

// Takes the opener's place while it lives, and puts the desktop's opener back when it goes, also
// when a failed assertion ends the test early. Every target counts as opened.
class ShellOpenRecorder {
public:
    ShellOpenRecorder();
    // onOpen sees each target as it is handed over, while the file it names is still there.
    explicit ShellOpenRecorder(std::function<void(const std::string& target)> onOpen);
    ~ShellOpenRecorder();
    ShellOpenRecorder(const ShellOpenRecorder&) = delete;
    ShellOpenRecorder& operator=(const ShellOpenRecorder&) = delete;

    // The targets in the order they were handed over.
    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
    std::function<void(const std::string&)> onOpen_;
};

} // namespace platform::testing
