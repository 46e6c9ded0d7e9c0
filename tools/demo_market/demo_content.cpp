/*
 * Turns a folder into a map from request path to finished page. The constructor picks files by
 * extension, fills in placeholders and converts the encoding where needed; Answer then checks the
 * method and lets Find choose a page from the map. The map is filled only in the constructor, so a
 * file changed on disk later is not noticed.
 */
#include "tools/demo_market/demo_content.h"

#include "tools/peers/web_form.h"

#include "platform/base/gbk.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

struct DemoContentType {
    const char* extension;
    const char* type;
    // Placeholders are replaced only in text; pictures must keep their exact bytes.
    bool text;
    // Settings files the terminal reads as its own are served in its encoding.
    bool gbk = false;
};

// Files with an extension not listed here are not served. The comparison is exact, so ".HTM" does
// not match ".htm".
constexpr DemoContentType kDemoContentTypes[] = {
    {".htm", "text/html; charset=utf-8", true},         {".html", "text/html; charset=utf-8", true},
    {".json", "application/json; charset=utf-8", true}, {".xml", "application/rss+xml; charset=utf-8", true},
    {".txt", "text/plain; charset=utf-8", true},        {".png", "image/png", false},
    {".cfg", "text/plain; charset=gbk", true, true},
};

const DemoContentType* DemoTypeOf(const std::filesystem::path& file) {
    for (const DemoContentType& type : kDemoContentTypes)
        if (file.extension() == type.extension)
            return &type;
    return nullptr;
}

// The search resumes behind the inserted value, so a value that contains its own placeholder is
// not expanded again. The placeholder must not be empty.
void DemoReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

DemoContent::DemoContent(const std::string& folder,
                         const std::vector<std::pair<std::string, std::string>>& replacements) {
    namespace fs = std::filesystem;
    // A folder that cannot be opened leaves the content without pages instead of throwing, and an
    // error while advancing ends the walk with the pages read so far.
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const DemoContentType* type = it->is_regular_file() ? DemoTypeOf(it->path()) : nullptr;
        if (type == nullptr)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        Page page{type->type,
                  std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
        if (type->text)
            for (const auto& [placeholder, value] : replacements)
                DemoReplaceAll(page.body, placeholder, value);
        // Converted last, because the placeholders and their values are matched in the text as the
        // file holds it.
        if (type->gbk)
            page.body = platform::Utf8ToGbk(page.body);
        pages_["/" + fs::relative(it->path(), folder).generic_string()] = std::move(page);
    }
}

std::vector<std::string> DemoContent::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, page] : pages_)
        paths.push_back(path);
    return paths;
}

const DemoContent::Page* DemoContent::Find(const std::string& path, const std::string& query) const {
    const std::string id = peers::FormValue(peers::ParseForm(query), "id");
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The dot must come after the last slash: "/v1.2/list" has no extension and is also tried as
    // "/v1.2/list.json".
    const bool hasExtension = dot != std::string::npos && dot > slash;
    std::vector<std::string> candidates;
    if (!id.empty() && hasExtension)
        candidates.push_back(path.substr(0, dot) + "-" + id + path.substr(dot));
    candidates.push_back(path == "/" ? "/index.htm" : path);
    if (!hasExtension)
        candidates.push_back(path + ".json");
    // The order is the preference: the page for the id first, then the path itself, then its list.
    // The id only forms a map key, so an unknown one falls through to the general page.
    for (const std::string& candidate : candidates)
        if (const auto it = pages_.find(candidate); it != pages_.end())
            return &it->second;
    return nullptr;
}

peers::HttpReply DemoContent::Answer(const peers::RecordedRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST")
        return peers::HttpReply::Status(405, "Method Not Allowed");
    const Page* page = Find(peers::TargetPath(request.target), peers::TargetQuery(request.target));
    if (page == nullptr)
        return peers::HttpReply::Status(404, "Not Found", "not found");
    // HEAD gets the status and the headers set below, without the page's text.
    peers::HttpReply reply =
        peers::HttpReply::Status(200, "OK", request.method == "HEAD" ? std::string() : page->body);
    reply.headers.emplace_back("Content-Type", page->type);
    reply.headers.emplace_back("Cache-Control", "no-cache");
    return reply;
}
