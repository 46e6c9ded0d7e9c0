#include "lmr/tables/news_page_addresses.h"

namespace {

struct NewsPrefix {
    const char* key;
    const char* path;
};
constexpr NewsPrefix kNewsPrefixes[] = {
    {"newsContent", "/news/newsContent?newsid="},
    {"pinluncontent", "/news/pinluncontent?newsid="},
    {"answer", "/analysis/"},
};

CString& NewsHost() {
    static CString host;
    return host;
}

CString& ReplacedPrefix(NewsPage page) {
    static CString replaced[3];
    return replaced[static_cast<int>(page)];
}

} // namespace

CString NewsPagePrefix(NewsPage page) {
    const CString& replaced = ReplacedPrefix(page);
    if (!replaced.IsEmpty())
        return replaced;
    return "https://" + NewsHost() + kNewsPrefixes[static_cast<int>(page)].path;
}

void LoadNewsPageAddresses(const std::function<CString(const char* key)>& readSetting) {
    if (!readSetting)
        return;
    const CString host = readSetting("host");
    if (!host.IsEmpty())
        NewsHost() = host;
    for (NewsPage page : {NewsPage::Content, NewsPage::Comment, NewsPage::Analysis}) {
        const CString value = readSetting(kNewsPrefixes[static_cast<int>(page)].key);
        if (!value.IsEmpty())
            ReplacedPrefix(page) = value;
    }
}

CString NewsContentAddress(const CString& newsId, int column, bool exceptColumn) {
    CString address;
    address.Format("%s%s&col=%d&exceptCol=%d", static_cast<LPCSTR>(NewsPagePrefix(NewsPage::Content)),
                   static_cast<LPCSTR>(newsId), column, exceptColumn ? 1 : 0);
    return address;
}

CString NewsCommentAddress(const CString& newsId, int column) {
    CString address;
    address.Format("%s%s&col=%d", static_cast<LPCSTR>(NewsPagePrefix(NewsPage::Comment)),
                   static_cast<LPCSTR>(newsId), column);
    return address;
}

CString AnalysisAddress(const CString& analysisId, bool insideProgram) {
    return NewsPagePrefix(NewsPage::Analysis) + analysisId + (insideProgram ? ".html?platform=2" : ".html");
}
