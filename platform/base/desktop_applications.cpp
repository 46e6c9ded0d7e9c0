#include "platform/base/desktop_applications.h"

#include "platform/base/processes.h"

#include <gio/gio.h>

#include <memory>

namespace platform {

namespace {

// The MIME type the database gives a name by its extension alone, or empty when it cannot tell.
std::string MimeTypeOfName(const std::string& fileName) {
    // A bare extension is looked up as a name that carries it.
    const std::string name = !fileName.empty() && fileName[0] == '.' ? "x" + fileName : fileName;
    gboolean uncertain = FALSE;
    std::unique_ptr<gchar, decltype(&g_free)> type(g_content_type_guess(name.c_str(), nullptr, 0, &uncertain),
                                                   &g_free);
    if (type == nullptr || uncertain || g_content_type_is_unknown(type.get()))
        return {};
    std::unique_ptr<gchar, decltype(&g_free)> mime(g_content_type_get_mime_type(type.get()), &g_free);
    return mime != nullptr ? std::string(mime.get()) : std::string();
}

} // namespace

bool HasDesktopApplicationFor(const std::string& fileName) {
    const std::string mime = MimeTypeOfName(fileName);
    if (mime.empty())
        return false;
    // xdg-mime reads the desktop's own choices and the installed applications afresh each time, so
    // a reader installed while the program runs is found.
    std::string application;
    if (RunDesktopToolOutput({"xdg-mime", "query", "default", mime}, &application) != 0)
        return false;
    return application.find_first_not_of(" \t\r\n") != std::string::npos;
}

} // namespace platform
