#pragma once
// The HTML of the news flash's pages. Texts from the push server and the news-catch service are
// outside input: they are escaped, and only the program's own line break "<br/>" stays markup.
#include "common/config/html_escape.h"
#include "platform/base/cstring.h"

#include <string>
#include <string_view>

// The text escaped (EscapeHtmlText), with each "<br/>" of the text kept as a line break.
CString FlashTextToHtml(const CString& text);

// The document head both pages share (XHTML 1.0 Strict, GBK, the scroll bar's colours), up to and
// including the body's start tag with these attributes.
struct FlashPageColours {
    const char* face;
    const char* edges;
    const char* arrow;
    const char* track;
    const char* background;
};
CString FlashPageHead(const FlashPageColours& colours, const char* bodyTail);

// Writes the page to the file the browser loads it from, making its folder when missing; a file that
// cannot be written keeps the page it had.
void SaveFlashPage(const CString& path, const CString& page);
