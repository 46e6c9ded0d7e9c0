#include "lmr/info/news/flash/quick_info_fetcher.h"

#include "common/config/md5_context.h"
#include "lmr/info/news/flash/flash_news_json.h"
#include "lmr/info/news/flash/news_catch_client.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "lmr/settings/public_data.h"
#include "platform/base/clock.h"

#include <cstdio>
#include <ctime>

CString FlashTimeText(const char* format, int64_t seconds) {
    const auto now = static_cast<std::time_t>(seconds);
    std::tm local = {};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

int64_t FlashNowSeconds() {
    return platform::Clock().NowMicros() / 1000000;
}

CString NewsCatchKey(const CString& serviceWord, const CString& clientTime) {
    return MD5String(serviceWord + clientTime);
}

CString NewsCatchEndpoint() {
    CPublicData* data = GetPublicData();
    const CString address = data != nullptr ? data->GetUrl("kuaixun", "Address") : CString();
    if (!address.IsEmpty())
        return address;
    const CString host = ReadQuickInfoSettings().catchHost;
    if (host.IsEmpty())
        return {};
    CString endpoint;
    endpoint.Format("http://%s:%d", host.GetString(), NewsCatchClient::kDefaultPort);
    return endpoint;
}

QuickInfoFetcher::QuickInfoFetcher() {
    CreateSoapContext();
}

QuickInfoFetcher::~QuickInfoFetcher() {
    DestroySoapContext();
}

void QuickInfoFetcher::CreateSoapContext() {
    client_ = std::make_unique<NewsCatchClient>();
}

void QuickInfoFetcher::DestroySoapContext() {
    client_.reset();
}

NewsPage QuickInfoFetcher::FetchNews(const CString& cursor, int mode) {
    NewsPage page;
    const CString endpoint = NewsCatchEndpoint();
    if (!client_ || endpoint.IsEmpty())
        return page;
    const CString clientTime = FlashTimeText(kCursorFormat, FlashNowSeconds());
    const CString key = NewsCatchKey(ReadQuickInfoSettings().serviceWord, clientTime);
    const char* newsJson = nullptr;
    if (client_->ConditionalCatchNews(endpoint.GetString(), key.GetString(), clientTime.GetString(),
                                      cursor.GetString(), mode == kMorePage ? 1 : 0, &newsJson) != 0) {
        std::fputs("Error while calling the soap_call_ns__postNews\n", stdout);
        return page;
    }
    page.cursor = ReadCatchAnswer(newsJson, cursor, page.records);
    return page;
}
