#pragma once
// The libxml2 HTML tree helpers the headless web view and its editing engine share.
#include <libxml/HTMLparser.h>

#include <string>
#include <vector>

namespace platform {

inline constexpr int kHeadlessParseOptions =
    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_RECOVER;

// The nodes a fragment of HTML (UTF-8) parses into, copied into the document, in order.
std::vector<xmlNodePtr> ParseHtmlFragment(const std::string& utf8, xmlDocPtr into);
// The first element of the name (any case) at or after node, depth first.
xmlNodePtr FindHtmlElement(xmlNodePtr node, const char* name);

} // namespace platform
