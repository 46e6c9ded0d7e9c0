#pragma once
// The demo's servers that are not quotes, started beside the quote server on 127.0.0.1: the content
// server, the news flash (push server and news-catch service), the chat room and the account
// service, with the demo's own content: an account to log in with, analysts in the chat room, a
// day's news-flash items dated on the trade date. The chat room and the account service speak HTTPS
// only, so they run only when the build's demo authority signed an identity for the demo.
//
// While it runs, Step publishes a news-flash item every two minutes and lets an analyst speak every
// ninety seconds, from fixed rotations: the same steps give the same items and messages.
#include "platform/base/win_types.h"
#include "tools/demo_market/demo_content_server.h"
#include "tools/peers/account_service_peer.h"
#include "tools/peers/chat_room_peer.h"
#include "tools/peers/news_flash_peer.h"

#include <cstdint>
#include <memory>
#include <string>

class DemoModel;

namespace peers {
class TlsServerContext;
}

// The demo authority's files beside the program: DemoCa/demo-ca.pem and the server's
// demo-server.pem and demo-server.key, made at build time.
constexpr char kDemoCaFolder[] = "DemoCa";
constexpr char kDemoCaName[] = "demo";
// The demo's account on the account service.
constexpr char kDemoAccountPhone[] = "13800138000";
constexpr char kDemoAccountPassword[] = "demo-2024";

// Where the services listen, and what the terminal must know to use them.
struct DemoWebAddresses {
    std::string web;    // content, "http://127.0.0.1:<port>"
    std::string secure; // content over HTTPS, "" without TLS
    uint16_t newsPushPort = 0;
    std::string newsCatch;                      // the news-catch endpoint
    std::string newsClientTag, newsServiceWord; // what the news flash logs in and signs with
    std::string chatWeb;                        // chat web service, "" without TLS
    std::string chatRoom;                       // chat room socket, "" without TLS
    std::string accountWeb;                     // account service, "" without TLS
    std::string chatSigningKey;
    std::string accountSigningKey;
    std::string clientSecret;
};

// Where the recordings of the video list play from.
inline constexpr char kDemoRecordingPath[] = "/video/demo-clip.ogg";

// The demo's TLS identity from the program folder; null when its files are missing or unusable.
std::shared_ptr<peers::TlsServerContext> LoadDemoTlsIdentity();

class DemoWebServices {
public:
    DemoWebServices(LONG tradeDate, const std::string& contentFolder,
                    std::shared_ptr<peers::TlsServerContext> tls);
    DemoWebServices(const DemoWebServices&) = delete;
    DemoWebServices& operator=(const DemoWebServices&) = delete;

    DemoWebAddresses Addresses() const;
    // The company information of the model's shares and indexes, which the F10 key asks for.
    void ServeCompanyTexts(const DemoModel& model);
    // The news events of the model's shares, which the K-line marks on its bars.
    void ServeNewsEvents(const DemoModel& model);
    // The clip the video list's recordings name (DemoVideoClip); nothing is served there before.
    void ServeRecordingClip(std::string clip);
    // Publishes what is due at that time (seconds since 1970), counted from the first call.
    void Step(int64_t now);

    const DemoContentServer& Content() const { return content_; }
    peers::NewsFlashPeer& NewsFlash() { return newsFlash_; }
    // Null without TLS.
    peers::ChatRoomPeer* ChatRoom() { return chatRoom_.get(); }
    peers::AccountServicePeer* Accounts() { return accounts_.get(); }

private:
    void SeedNewsFlash(LONG tradeDate);
    void SeedChatRoom();

    DemoContentServer content_;
    peers::NewsFlashPeer newsFlash_;
    std::unique_ptr<peers::ChatRoomPeer> chatRoom_;
    std::unique_ptr<peers::AccountServicePeer> accounts_;
    bool started_ = false;
    int64_t nextFlash_ = 0;
    bool flashListened_ = false;
    int64_t nextChat_ = 0;
    int flashes_ = 0;
    int chats_ = 0;
};
