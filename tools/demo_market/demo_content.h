#pragma once
// The demo's web content: every file of a folder (tools/demo_market/content in the sources, copied
// beside the program as "DemoContent"), read once at start and answered by request path, so no
// request ever reaches the file system. Text files may name the server's own addresses as
// "{{web}}" (plain HTTP) and "{{secure}}" (HTTPS); they are filled in as the files are read, so
// equal addresses give byte-equal pages.
//
// A request path is answered by:
//   - the file of that path ("/" is "/index.htm");
//   - for a query naming an id, the file of the path's stem followed by "-" and the id
//     ("/news/article.htm?id=1001" → "news/article-1001.htm") when there is one;
//   - for a path without an extension (the web services' list addresses), that path's ".json" file.
// Queries choose nothing else: every page of a list is the same list. GET, HEAD and POST (the video
// list is posted) are answered alike; other methods get 405, unknown paths 404.
#include "tools/peers/http_peer.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The folder of the content beside the program.
constexpr char kDemoContentFolder[] = "DemoContent";

class DemoContent {
public:
    // Reads the files below folder; the replacements name the placeholders and their texts.
    DemoContent(const std::string& folder,
                const std::vector<std::pair<std::string, std::string>>& replacements);

    // The paths served, "/index.htm" and the like, in order.
    std::vector<std::string> Paths() const;
    peers::HttpReply Answer(const peers::RecordedRequest& request) const;

private:
    struct Page {
        std::string type;
        std::string body;
    };
    const Page* Find(const std::string& path, const std::string& query) const;

    std::map<std::string, Page> pages_;
};
