#include "lmr/tables/news_page_addresses.h"

#include <map>
#include <string>

namespace {

TEST(NewsPageAddressesTest, HostAndNonEmptySettingsMakeThePrefixes) {
    std::map<std::string, CString> settings = {{"host", "news.example.test"}, {"newsContent", ""}};
    LoadNewsPageAddresses([&](const char* key) { return settings[key]; });
    EXPECT_EQ(CString("https://news.example.test/news/newsContent?newsid=88&col=3&exceptCol=1"),
              NewsContentAddress("88", 3, true));
    EXPECT_EQ(CString("https://news.example.test/news/pinluncontent?newsid=88&col=3"),
              NewsCommentAddress("88", 3));
    EXPECT_EQ(CString("https://news.example.test/analysis/7.html?platform=2"), AnalysisAddress("7", true));
    EXPECT_EQ(CString("https://news.example.test/analysis/7.html"), AnalysisAddress("7", false));

    // A later window with a replacement changes that prefix only; an empty value keeps it.
    settings = {{"answer", "https://a.example.test/ask/"}};
    LoadNewsPageAddresses([&](const char* key) { return settings[key]; });
    EXPECT_EQ(CString("https://a.example.test/ask/7.html"), AnalysisAddress("7", false));
    EXPECT_EQ(CString("https://news.example.test/news/newsContent?newsid="),
              NewsPagePrefix(NewsPage::Content));
}

} // namespace
