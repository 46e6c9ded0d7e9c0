/*
 * Assembles the course player's HTML page as one string and writes it to a file. CoursePageHtml
 * takes the addresses of the player's style sheet and script from the settings through
 * playerFileAddress, and escapes these and the stream address on their way into quoted attributes.
 * WriteCoursePageFile only opens the file and puts that string into it.
 */
#include "lmr/chat/course_page.h"

#include "lmr/settings/public_data.h"

#include "common/config/html_escape.h"
#include "platform/base/native_path.h"

#include <fstream>

namespace {

// The player's files come from the operator's setting, else from the video service itself.
std::string playerFileAddress(const char* key, const char* servicePath) {
    const CString address = GetPublicData()->GetUrl("kecheng", key);
    if (!address.IsEmpty())
        return address.GetString();
    return "https://" + std::string(GetPublicData()->GetUrl("zhibo", "domain").GetString()) + servicePath;
}

} // namespace

std::string CoursePageHtml(const CString& streamAddress, int width, int height) {
    const std::string separator = "\t\t\t\t   ";
    std::string page = "<html><head><meta http-equiv=\"X-UA-Compatible\" content=\"IE=11\"></head><body>";
    page += "<video id=\"example-video\" width=\"" + std::to_string(width) + "\" height=\"" +
            std::to_string(height) + "\" class=\"video-js vjs-default-skin\" controls>";
    // Unescaped, a double quote in the address would end the attribute and the rest would be read
    // as markup.
    page +=
        "<source src=\"" + EscapeHtmlText(streamAddress.GetString()) + "\" type=\"application/x-mpegURL\">";
    page += "</video>" + separator;
    page += "<style type=\"text/css\">*{margin-top:0px;margin-left:0px;margin-right:0px;margin-bottom:0px;}"
            "</style>" +
            separator;
    page += "<script src=\"video.min.js\"></script>" + separator;
    page += "<link href=\"" + EscapeHtmlText(playerFileAddress("mincss", "/js/video/css/video-js.min.css")) +
            "\" rel=\"stylesheet\">" + separator;
    page += "<script src=\"" + EscapeHtmlText(playerFileAddress("minjs", "/js/video/js/video.min.js")) +
            "\"></script>" + separator;
    // Has to follow both the video element and the player script, since it runs as soon as it is
    // read; the id must match the one given to the element above.
    page += "<script>var player = videojs('example-video');player.play();</script>";
    page += "</body></html>\n";
    return page;
}

bool WriteCoursePageFile(const CString& path, const CString& streamAddress, int width, int height) {
    std::ofstream out(platform::NativePath(path.GetString()), std::ios::trunc);
    if (!out)
        return false;
    out << CoursePageHtml(streamAddress, width, height);
    return static_cast<bool>(out);
}
