/*
 * Gives a test a private set of desktop application settings by pointing the XDG variables at
 * folders below the test root. The constructor builds the folders and changes the environment
 * through Set and Unset, which note the former values in m_saved, and the destructor puts those
 * back. Readers installed in between are found through the changed variables.
 */
#include "platform/testing/desktop_applications.h"

#include "platform/testing/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::testing {

namespace {

// The folder of the system's MIME database, as the desktop finds it before the test changes it.
std::string SystemMimeDatabase() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share:/usr/share");
    // The directories are tried in their listed order, and the first one with a globs2 file wins.
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty() && std::filesystem::exists(dir + "/mime/globs2"))
            return dir + "/mime";
    return "/usr/share/mime";
}

} // namespace

DesktopApplications::DesktopApplications() : m_folder(TestRootFolder() + "/desktop") {
    const std::string system = m_folder + "/system";
    std::filesystem::create_directories(system);
    std::filesystem::create_directories(m_folder + "/config");
    std::filesystem::create_directories(m_folder + "/data/applications");
    // Must come before XDG_DATA_DIRS is changed below, because SystemMimeDatabase reads that
    // variable to find the real database.
    std::filesystem::create_directory_symlink(SystemMimeDatabase(), system + "/mime");
    Set("XDG_DATA_DIRS", system);
    Set("XDG_DATA_HOME", m_folder + "/data");
    Set("XDG_CONFIG_HOME", m_folder + "/config");
    Set("XDG_CONFIG_DIRS", m_folder + "/config");
    // The desktop tools then take the plain freedesktop way, not a desktop environment's own tool.
    Unset("XDG_CURRENT_DESKTOP");
    Unset("DESKTOP_SESSION");
    Unset("KDE_FULL_SESSION");
    Unset("GNOME_DESKTOP_SESSION_ID");
}

DesktopApplications::~DesktopApplications() {
    for (const auto& [name, value] : m_saved) {
        // An empty optional means the variable did not exist before, so it is removed and not set
        // to an empty text.
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

void DesktopApplications::InstallReaderFor(const std::string& mimeType) {
    // The counter keeps the names apart: the first reader is lmr-test-reader1.desktop, the next
    // lmr-test-reader2.desktop.
    const std::string name = "lmr-test-reader" + std::to_string(++m_readers) + ".desktop";
    // The stream is a temporary, so the file is written out and closed when this statement ends.
    std::ofstream(m_folder + "/data/applications/" + name)
        << "[Desktop Entry]\nType=Application\nName=Reader\nExec=true %f\nMimeType=" << mimeType << ";\n";
}

void DesktopApplications::Set(const char* name, const std::string& value) {
    // Only the first change saves the old value; a second Set would otherwise record the test's
    // own value as the one to restore.
    if (!m_saved.count(name)) {
        const char* old = std::getenv(name);
        m_saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name, value.c_str(), 1);
}

void DesktopApplications::Unset(const char* name) {
    if (std::getenv(name) == nullptr)
        return;
    // Copied into a string before the removal, since the pointer getenv returns need not stay
    // valid after it.
    m_saved[name] = std::string(std::getenv(name));
    unsetenv(name);
}

} // namespace platform::testing
