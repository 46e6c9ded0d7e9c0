/*
 * Rereads a file: page that came typed as application/xhtml+xml although its name says text/html,
 * and returns it as UTF-8 along with its charset. LocalHtmlTakenForXhtml checks the scheme and
 * type before it touches the disk, then passes the bytes on to be converted. A failed check, an
 * unreadable file or an unhandled charset gives an empty optional.
 */
#include "platform/backend/gtk_local_html_page.h"
#include "platform/base/gbk.h"
#include "platform/base/page_charset.h"

#include <gio/gio.h>

#include <cstring>

namespace platform {
namespace {

bool IsHtmlByName(const char* path) {
    gchar* type = g_content_type_guess(path, nullptr, 0, nullptr);
    const bool html = type != nullptr && g_content_type_is_a(type, "text/html");
    g_free(type);
    return html;
}

std::optional<std::string> ReadFile(const char* path) {
    gchar* data = nullptr;
    gsize size = 0;
    if (!g_file_get_contents(path, &data, &size, nullptr))
        return std::nullopt;
    std::string text(data, size);
    g_free(data);
    return text;
}

std::optional<LocalHtmlPage> AsUtf8(const std::string& page) {
    const std::string charset = PageCharset(page);
    // A page that declares no charset is read as GBK and reported as "gbk".
    if (charset.empty() || charset == "gbk" || charset == "gb2312" || charset == "gb18030")
        return LocalHtmlPage{GbkToUtf8(page), charset.empty() ? "gbk" : charset};
    // Declared UTF-8 is checked, as the bytes are passed on unconverted.
    if ((charset == "utf-8" || charset == "utf8") &&
        g_utf8_validate(page.data(), static_cast<gssize>(page.size()), nullptr))
        return LocalHtmlPage{page, charset};
    return std::nullopt;
}

} // namespace

std::optional<LocalHtmlPage> LocalHtmlTakenForXhtml(const char* uri, const char* mime) {
    if (uri == nullptr || mime == nullptr || std::strncmp(uri, "file:", 5) != 0 ||
        std::strcmp(mime, "application/xhtml+xml") != 0)
        return std::nullopt;
    gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
    std::optional<std::string> page;
    if (path != nullptr && IsHtmlByName(path))
        page = ReadFile(path);
    g_free(path);
    return page ? AsUtf8(*page) : std::nullopt;
}

} // namespace platform
