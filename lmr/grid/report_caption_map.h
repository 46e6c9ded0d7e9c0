#pragma once
// The per-market and per-list column captions of the quote reports, read from the user-editable
// "TableColMap.cfg": a section is named by a market word ("1101"), a market word with its last one or
// three digits starred ("110*", "1***") or a comma list of name patterns ("*ETF", "沪深*").
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <map>

// The index of the section that names the market (a list's name when no section names the
// market); -1 for none. Section names are compared as written.
int ChooseCaptionSection(const CStringArray& sections, WORD market, const CString& listName);

// Column id to caption from the section's keys in file order: keys that are not decimal or exceed 16
// bits and empty captions are skipped, the first caption of an id counts, and a caption is cut to
// kMaxMappedCaption bytes without splitting a GBK character.
inline constexpr int kMaxMappedCaption = 32;
std::map<WORD, CString> ReadCaptionSection(const CString& section, const CString& file);

// The caption file of the user's Setting folder.
CString CaptionMapFile();
