#include "platform/base/page_charset.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(PageCharset, ReadsTheNameEachFormOfTheMetaGivesAndNothingElse) {
    const struct {
        const char* page;
        const char* charset;
    } cases[] = {
        {"<meta charset=gbk>", "gbk"},
        {"<meta charset=\"UTF-8\">", "utf-8"},
        {"<meta charset='Big5'>", "big5"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2312\" />", "gb2312"},
        {"<meta http-equiv=Content-Type content=text/html;charset=gb18030>", "gb18030"},
        {"<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"TEXT/HTML; CHARSET=GBK\">", "gbk"},
        {"<meta charset = \"iso-8859-1\" >", "iso-8859-1"},
        // A word that only begins like the key, or a key with no name, does not stop the search.
        {"<p>charsets</p><meta charset=\"\"><meta charset=gbk>", "gbk"},
        {"<html><head><title>新闻快讯</title></head><body>沪指上涨</body></html>", ""},
        {"", ""},
        // Cut off by the end of the file: the key alone, or the name as far as it goes.
        {"<meta charset", ""},
        {"<meta charset=", ""},
        {"<meta charset=\"gb", "gb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(PageCharset(c.page), c.charset);
    }
}

TEST(PageCharset, LooksOnlyAtTheHeadAndTakesNoNameCutByItsEnd) {
    const std::string meta = "<meta charset=gbk>";
    const std::string padding(kPageCharsetScan - meta.size(), ' ');
    EXPECT_EQ(PageCharset(padding + meta + "<body>"), "gbk") << "the name ends on the head's last byte";
    EXPECT_EQ(PageCharset(padding + " " + meta), "") << "past the head";
    const std::string cut = std::string(kPageCharsetScan - 12, ' ') + "charset=gb2312>";
    EXPECT_EQ(PageCharset(cut), "") << "the head ends inside the name";
}
