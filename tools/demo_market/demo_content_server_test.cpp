/*
 * Checks the demo's web content at two levels. The fixture tests start a DemoContentServer on
 * local ports and fetch from it over HTTP and HTTPS, covering page format, certificate trust and
 * the hours of the live broadcast. The last test calls DemoContent directly, without a network, to
 * check how paths, ids and methods select a page. All of them read the real content folder, so
 * editing a page there can make a test fail.
 */
#include "tools/demo_market/demo_content_server.h"

#include "tools/demo_market/demo_still_clock.h"
#include "tools/demo_market/demo_web_test_support.h"

#include "platform/base/gbk.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <png.h>
#include <rapidjson/document.h>

namespace {

class DemoContentServerTest : public ::testing::Test {
protected:
    // The trusted authority file is a setting of the whole program, so it is cleared here to keep
    // one test's choice from reaching the next, even when an assertion ends a test early.
    void TearDown() override { platform::SetTrustedCaFile(""); }

    DemoTestAuthority authority;
};

// Whether the bytes parse as what their path says: XHTML and RSS as XML documents (strictly: no
// recovery, no network), JSON as JSON, pictures as PNG.
::testing::AssertionResult WellFormed(const std::string& path, const std::string& body) {
    // Needs a path with a dot, as substr throws without one. Served paths have it, since files are
    // admitted by their extension.
    const std::string extension = path.substr(path.rfind('.'));
    if (extension == ".htm" || extension == ".html" || extension == ".xml") {
        xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), path.c_str(), "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (doc == nullptr)
            return ::testing::AssertionFailure() << path << " is not well-formed XML";
        // The name is copied into a string because it belongs to the document, which is freed on
        // the next line.
        const std::string root = reinterpret_cast<const char*>(xmlDocGetRootElement(doc)->name);
        xmlFreeDoc(doc);
        // Parsing alone is not enough: an .xml page must be an RSS feed, and the others must have
        // html as their root.
        if (root != (extension == ".xml" ? "rss" : "html"))
            return ::testing::AssertionFailure() << path << " has the root " << root;
        return ::testing::AssertionSuccess();
    }
    if (extension == ".json") {
        rapidjson::Document json;
        json.Parse(body.c_str(), body.size());
        // A top-level array also fails, even though it is valid JSON.
        return json.HasParseError() || !json.IsObject()
                   ? ::testing::AssertionFailure() << path << " is not JSON"
                   : ::testing::AssertionSuccess();
    }
    if (extension == ".png") {
        png_image image{};
        // libpng's simplified reader refuses an image whose version field is not set.
        image.version = PNG_IMAGE_VERSION;
        const bool read = png_image_begin_read_from_memory(&image, body.data(), body.size()) != 0;
        // The size is known only once the header has been read; a failed read leaves the buffer
        // empty, and the decoding below is skipped.
        std::string pixels(read ? PNG_IMAGE_SIZE(image) : 0, '\0');
        // Decoding every pixel also finds a damaged or cut-off picture whose header is intact. The
        // row stride of 0 means rows without gaps.
        const bool decoded = read && png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
        png_image_free(&image);
        return decoded ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << path << " is not a PNG";
    }
    if (extension == ".cfg") {
        // A settings file in the terminal's encoding: every line a section or a key and its value.
        const std::string text = platform::GbkToUtf8(body);
        for (size_t at = 0; at < text.size();) {
            // Without a further line end, find returns npos and min takes the end of the text, so
            // a last line lacking CRLF is checked too.
            const size_t end = std::min(text.find("\r\n", at), text.size());
            const std::string line = text.substr(at, end - at);
            if (!line.empty() && line.front() != '[' && line.find('=') == std::string::npos)
                return ::testing::AssertionFailure() << path << " has the line " << line;
            // Steps over the two bytes of CRLF. After an unterminated last line this lands past
            // the end, which stops the loop.
            at = end + 2;
        }
        // Converting to UTF-8 and back must give the same bytes; a file that was served as UTF-8
        // by mistake would be expected to differ.
        return platform::Utf8ToGbk(text) == body ? ::testing::AssertionSuccess()
                                                 : ::testing::AssertionFailure() << path << " is not GBK";
    }
    return ::testing::AssertionFailure() << path << " is of a kind the server should not serve";
}

TEST_F(DemoContentServerTest, EveryPageItServesIsWellFormedAndNamesTheServerItself) {
    DemoContentServer server(LMR_DEMO_CONTENT_DIR, authority.identity);
    const std::vector<std::string> paths = server.Content().Paths();
    // A minimum count keeps the loop below from passing on an empty or half-copied folder.
    ASSERT_GT(paths.size(), 40u);
    for (const char* expected :
         {"/webmenu.htm", "/index.htm", "/rss/news.xml", "/Zhibo/lmrNewsList.json", "/ads/advert-1.htm",
          "/notice/notice-1.htm", "/info/calendar.htm", "/notice/prompt.cfg"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected;
    for (const std::string& path : paths) {
        const auto page = DemoFetch(server.WebBase() + path);
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->status, 200u) << path;
        EXPECT_TRUE(WellFormed(path, page->body));
        // An opening "{{" left in a page means a placeholder that none of the server's
        // replacements matched, such as a misspelt one.
        EXPECT_EQ(page->body.find("{{"), std::string::npos) << path << " keeps a placeholder";
    }
    // Asked for without an extension, so this goes through the fallback to the .json file, and the
    // picture address shows that "{{web}}" became this server's real port.
    const auto list = DemoFetch(server.WebBase() + "/api/strategy/monReport");
    ASSERT_TRUE(list);
    EXPECT_NE(list->body.find(server.WebBase() + "/img/analyst-301.png"), std::string::npos)
        << "the lists name pictures on this server";
}

TEST_F(DemoContentServerTest, TheHttpsSideAnswersWhenTheDemoAuthorityIsTrustedAndIsRefusedOtherwise) {
    DemoContentServer server(LMR_DEMO_CONTENT_DIR, authority.identity);
    // rfind from position 0 tests for a prefix; the port after it is chosen at run time.
    ASSERT_EQ(server.SecureBase().rfind("https://127.0.0.1:", 0), 0u);
    const std::string url = server.SecureBase() + "/webmenu.htm";

    platform::SetTrustedCaFile(authority.ca.CaFile());
    const auto trusted = DemoFetch(url);
    ASSERT_TRUE(trusted);
    EXPECT_EQ(trusted->status, 200u);
    EXPECT_EQ(trusted->body, DemoFetch(server.WebBase() + "/webmenu.htm")->body) << "one content, both sides";

    // An empty name returns to the system's authorities. The address fetched successfully above
    // must now fail, which shows that the certificate is checked anew and not remembered.
    platform::SetTrustedCaFile("");
    EXPECT_FALSE(DemoFetch(url)) << "the system's authorities do not vouch for the demo";
    // A valid but unrelated authority rules out that naming just any file is enough to be
    // accepted.
    const peers::TestCa stranger(platform::testing::TestProgramFolder(), "stranger");
    platform::SetTrustedCaFile(stranger.CaFile());
    EXPECT_FALSE(DemoFetch(url)) << "another authority does not either";
}

TEST_F(DemoContentServerTest, WithoutAnIdentityOnlyThePlainSideRuns) {
    DemoContentServer server(LMR_DEMO_CONTENT_DIR, nullptr);
    EXPECT_TRUE(server.SecureBase().empty());
    const auto page = DemoFetch(server.WebBase() + "/index.htm");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200u);
}

// The live room's list names its broadcast live only within the broadcast's hours (12:00 to 13:00)
// of the day it is asked on, dated that day; the recordings stay listed all day.
TEST_F(DemoContentServerTest, TheVideoListNamesItsBroadcastLiveOnlyWithinItsHours) {
    // One server serves all the cases, since it reads the clock at each request and not when it
    // starts.
    DemoContentServer server(LMR_DEMO_CONTENT_DIR, nullptr);
    struct Case {
        const char* time;
        int seconds;
        bool live;
    };
    // The cases sit on the edges of the hour: 12:00 is 43200 seconds and live, 12:59 is 46740 and
    // live, 13:00 is 46800 and no longer live.
    for (const Case& c : {Case{"06:30", 6 * 3600 + 1800, false}, Case{"12:00", 12 * 3600, true},
                          Case{"12:59", 12 * 3600 + 59 * 60, true}, Case{"13:00", 13 * 3600, false},
                          Case{"20:30", 20 * 3600 + 1800, false}}) {
        SCOPED_TRACE(c.time);
        // Lives for one round of the loop, so each case has its own fixed time on the same date.
        const DemoStillClock clock(20261216, c.seconds);
        const auto page = DemoFetch(server.WebBase() + "/Home/RadioApi/allVideoList?");
        ASSERT_TRUE(page);
        rapidjson::Document json;
        json.Parse(page->body.c_str(), page->body.size());
        ASSERT_FALSE(json.HasParseError()) << page->body;
        const rapidjson::Value& analyst = json["msg"][0];
        ASSERT_TRUE(analyst["live_radio"].IsObject());
        // Off air, live_radio stays an object but has no members, so a reader of the list can rely
        // on its type.
        EXPECT_EQ(analyst["live_radio"].MemberCount() > 0, c.live);
        // The times exist only while live; looking up a missing member is an error in RapidJSON.
        if (c.live) {
            EXPECT_STREQ(analyst["live_radio"]["create_time"].GetString(), "2026-12-16 12:00:00");
            EXPECT_STREQ(analyst["live_radio"]["end_time"].GetString(), "2026-12-16 13:00:00");
        }
        EXPECT_TRUE(analyst["history_radio"].HasMember("url")) << "the recording stays";
    }
}

TEST(DemoContentTest, RequestsFindTheirPagesByPathIdAndListName) {
    const DemoContent content(LMR_DEMO_CONTENT_DIR, {{"{{web}}", "http://127.0.0.1:1"}, {"{{secure}}", ""}});
    // Gives the status and, for anything but 200, the reply's text. A found page is reduced to
    // "200 ", so the expectations do not depend on its content.
    const auto body = [&](const std::string& method, const std::string& target) {
        peers::RecordedRequest request;
        request.method = method;
        request.target = target;
        const peers::HttpReply reply = content.Answer(request);
        return std::to_string(reply.status) + " " +
               (reply.status == 200 ? reply.body.substr(0, 0) : reply.body);
    };
    // Compares the bodies for two targets, so a rule is tested by naming the page it should lead
    // to.
    const auto same = [&](const std::string& target, const std::string& page) {
        peers::RecordedRequest a{"GET", target, "HTTP/1.1", {}, {}};
        peers::RecordedRequest b{"GET", page, "HTTP/1.1", {}, {}};
        return content.Answer(a).body == content.Answer(b).body;
    };
    EXPECT_TRUE(same("/", "/index.htm"));
    EXPECT_TRUE(same("/news/article.htm?id=1001&col=5&exceptCol=0", "/news/article-1001.htm"));
    EXPECT_TRUE(same("/news/article.htm?id=F7&from=flash", "/news/article.htm")) << "no page of its own";
    EXPECT_TRUE(same("/Zhibo/lmrNewsList?col=1&num=10&page=3&exceptCol=0", "/Zhibo/lmrNewsList.json"));
    // Id 1002 has a page of its own, so it must differ from the general article, unlike F7 above.
    EXPECT_FALSE(same("/news/article.htm?id=1002", "/news/article.htm"));
    EXPECT_EQ(body("POST", "/Home/RadioApi/allVideoList?"), "200 ");
    EXPECT_EQ(body("GET", "/nothing.htm"), "404 not found");
    // The path is only compared with the map's keys, none of which contains "..", so it cannot
    // lead out of the folder.
    EXPECT_EQ(body("GET", "/../CMakeLists.txt"), "404 not found");
    EXPECT_EQ(body("DELETE", "/index.htm"), "405 ");

    // A second reading with the same replacements must give the same bytes for each path.
    const DemoContent again(LMR_DEMO_CONTENT_DIR, {{"{{web}}", "http://127.0.0.1:1"}, {"{{secure}}", ""}});
    for (const std::string& path : content.Paths()) {
        peers::RecordedRequest request{"GET", path, "HTTP/1.1", {}, {}};
        EXPECT_EQ(content.Answer(request).body, again.Answer(request).body) << path;
    }
}

} // namespace
