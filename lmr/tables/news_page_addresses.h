#pragma once
// The address prefixes of the news web service's pages that the news tables open. The host is a
// setting of the deployment, key "host" of section [xinwentan] in "urlconfig.ini"; a non-empty
// "newsContent", "pinluncontent" or "answer" of that section replaces its whole prefix for the
// process. Touched only by the user-interface thread.
#include <functional>

#include "platform/base/cstring.h"

enum class NewsPage { Content, Comment, Analysis };

// "https://" + host + "/news/newsContent?newsid=", "/news/pinluncontent?newsid=" or "/analysis/",
// unless replaced.
CString NewsPagePrefix(NewsPage page);
// What a news table window does when it is built: reads the keys through readSetting (the settings
// object's address look-up of section "xinwentan") and keeps every non-empty value.
void LoadNewsPageAddresses(const std::function<CString(const char* key)>& readSetting);

CString NewsContentAddress(const CString& newsId, int column, bool exceptColumn);
CString NewsCommentAddress(const CString& newsId, int column);
// Inside the program the page is asked for in its platform form; the outside browser gets the
// plain page.
CString AnalysisAddress(const CString& analysisId, bool insideProgram);
