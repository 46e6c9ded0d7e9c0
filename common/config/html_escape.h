#pragma once
// Outside text shown inside markup: `& < > " '` become entities, so no text of a server can open a
// tag or end an attribute.
#include <string>
#include <string_view>

std::string EscapeHtmlText(std::string_view text);
