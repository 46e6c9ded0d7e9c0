#pragma once
// The desktop's choice of applications, played for one test: while an object lives, the desktop
// tools see only the applications it installs (in the test's own folder) beside the system's MIME
// database, whatever the machine has installed.
#include <map>
#include <optional>
#include <string>

namespace platform::testing {

class DesktopApplications {
public:
    DesktopApplications();
    ~DesktopApplications();
    DesktopApplications(const DesktopApplications&) = delete;
    DesktopApplications& operator=(const DesktopApplications&) = delete;

    // Installs a reader that claims documents of this MIME type ("text/plain").
    void InstallReaderFor(const std::string& mimeType);

private:
    void Set(const char* name, const std::string& value);
    void Unset(const char* name);

    std::string m_folder;
    int m_readers = 0;
    // The variables changed, and what they held before (nothing when they were unset).
    std::map<std::string, std::optional<std::string>> m_saved;
};

} // namespace platform::testing
