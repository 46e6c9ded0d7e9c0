#pragma once
// Test support of the news tables: the program's main window with an active page frame whose
// definition names the market group, the skin folder the program ships, and a loopback content
// service over HTTPS for the lists.
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/info/news/flash/flash_news_item.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/gbk.h"
#include "platform/net/wininet.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <string>
#include <vector>

namespace news_tables_testing {

using namespace main_frame_testing;

// A page frame that keeps the usage reports pages send it.
class ReportKeepingFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const UINT notice = messages::GetMainWindowMessage();
        if (message == notice && lParam != 0) {
            reports.emplace_back(wParam - notice, reinterpret_cast<LPCSTR>(lParam));
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, std::string>> reports;
};

class NewsTablesTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The built-in settings, "行情定时播报" at "0" among them.
        GetPublicData()->InitDefaults();
        shipped_files_testing::CopyShippedFolder("skin");
        platform::SetTrustedCaFile(ca.CaFile());
        WriteUrl("xinwen", "lmrNewsList", peer.Url("/Zhibo/lmrNewsList?"));
        WriteUrl("xinwen", "pinglunList", peer.Url("/Zhibo/pinglunList?"));
        WriteUrl("xinwen", "typeAnswer", peer.Url("/api/question/list?"));
        WriteUrl("xinwentan", "newsContent", "https://news.test/article?id=");
        WriteUrl("xinwentan", "pinluncontent", "https://news.test/comment?id=");
    }
    void TearDown() override {
        platform::SetTrustedCaFile("");
        MainFrameTest::TearDown();
    }
    // A page frame whose definition has the name and the title key.
    ReportKeepingFrame* OpenFrame(const char* name, const char* titleKey) {
        auto* frame = new ReportKeepingFrame;
        EXPECT_TRUE(frame->Create(nullptr, name, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 700, 500), main));
        PageDefineItem definition;
        definition.name = name;
        definition.shortcut = titleKey;
        frame->SetTitleInfo(definition, FALSE);
        main->MDIActivate(frame);
        return frame;
    }
    template <typename Page> Page* MakePage(CWnd* parent, const CRect& place) {
        auto* page = new Page;
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, place, parent, 0xE900, nullptr));
        page->OnInitialUpdate();
        RunUntilIdle();
        return page;
    }
    static void WriteUrl(const char* section, const char* key, const std::string& value) {
        WriteIniString(section, key, value.c_str(), GetUserPath(kUserPathUserSettings, 0) + "urlconfig.ini");
    }
    static void WriteSetting(const char* file, const char* section, const char* key, const char* value) {
        WriteIniString(section, key, value, GetUserPath(kUserPathSettings, 0) + file);
    }
    // A page of news as the content service answers it: items "<id>|<title>|<time>".
    static std::string NewsPage(const std::vector<std::string>& items) {
        std::string body = R"({"code":0,"data":[)";
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string& item = items[i];
            const size_t bar = item.find('|');
            const size_t bar2 = item.find('|', bar + 1);
            body += (i ? "," : "") + std::string(R"({"NewsID":")") + item.substr(0, bar) +
                    R"(","NEWS_TITLE":")" + platform::GbkToUtf8(item.substr(bar + 1, bar2 - bar - 1)) +
                    R"(","PUBLISH_TIME":")" + item.substr(bar2 + 1) + R"(","NEWS_TYPE":"1"})";
        }
        return body + "]}";
    }
    // The targets of the content service's path that it was asked for, in order.
    std::vector<std::string> Asked(const std::string& path) const {
        std::vector<std::string> targets;
        for (const auto& request : peer.Requests())
            if (request.target.rfind(path, 0) == 0)
                targets.push_back(request.target);
        return targets;
    }

    peers::TestCa ca{TestProgramFolder()};
    peers::HttpPeer peer{peers::HttpPeer::Tls, &ca};
};

// The service's latest pushed news made the given one for a test; the record it held comes back
// when the test lets it go.
class PushedNews {
public:
    PushedNews(const char* columns, const char* newsId, int kind, const char* text, int timeStamp)
        : m_kept(LatestFlashNews()) {
        LatestFlashNewsRecord& pushed = LatestFlashNews();
        pushed = {};
        pushed.columns = columns;
        pushed.newsId = newsId;
        pushed.kind = kind;
        pushed.text = text;
        pushed.timeStamp = timeStamp;
    }
    ~PushedNews() { LatestFlashNews() = m_kept; }
    PushedNews(const PushedNews&) = delete;
    PushedNews& operator=(const PushedNews&) = delete;
    LatestFlashNewsRecord& Record() { return LatestFlashNews(); }

private:
    const LatestFlashNewsRecord m_kept;
};

} // namespace news_tables_testing
