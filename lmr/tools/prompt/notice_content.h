#pragma once
// What a notice's text is: a web address (with an optional size and title behind it), an HTML
// text kept in "Notice.cfg" of the settings folder, or plain text; and which page titles are the
// notice's own and so never become its caption.
#include "platform/base/cstring.h"

enum class NoticeKind { PlainText, WebAddress, HtmlText };

// Hover notices are always addresses; otherwise "http:" or "www" (any case) at the start makes an
// address, and "html" with "<" and ">" an HTML text.
NoticeKind ClassifyNotice(const CString& text, bool hoverMode);

struct NoticeAddress {
    CString address;
    int width = -1;
    int height = -1;
    CString title;
};
// "address;width;height[;title]"; with fewer than three fields the whole text is the address.
NoticeAddress ParseNoticeAddress(const CString& text);

// Writes the HTML text into "Notice.cfg" byte for byte; its path, or empty when it cannot be written.
CString WriteNoticeFile(const CString& text);
// The file's path, its bare name, or the program's own resource page: titles the caption ignores.
bool IsOwnNoticeTitle(const CString& title);
