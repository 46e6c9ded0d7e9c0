#pragma once
// A local page whose name says HTML but whose first bytes (an XHTML doctype or namespace) make the
// system's content sniffing call it XHTML. WebKit types a file: page by the sniffed type and would
// parse it as XML, while a browser that types local files by their names shows it as HTML, which
// is what the program's own pages (the news flash) mean. The web view refuses such a load and shows
// the file's text as HTML in its place.
#include <optional>
#include <string>

namespace platform {

// The text of such a page, as UTF-8 for the engine, and the charset it was read in.
struct LocalHtmlPage {
    std::string utf8;
    std::string charset;
};

// The page behind a main-frame response of a file: address typed `mime`, when it is one of these
// and its text reads in the charset it names: GBK and its kin (also when it names none, as the
// system's own code page), or UTF-8. Nothing for any other response, and for a page in another
// charset, which is left to WebKit.
std::optional<LocalHtmlPage> LocalHtmlTakenForXhtml(const char* uri, const char* mime);

} // namespace platform
