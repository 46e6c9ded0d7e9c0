// Arbitrary requests to the chat room: with a first byte below 128 the rest is the target of a web
// request (app login, room key, history), else it is lines a room connection sends after a real
// login made its room key "room-sess-1".
#include "tools/peers/chat_room_peer.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <cstdint>
#include <stdlib.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static peers::ChatRoomPeer& room = []() -> peers::ChatRoomPeer& {
        char folder[] = "/tmp/chat_room_fuzz_XXXXXX";
        static const peers::TestCa ca(mkdtemp(folder));
        static peers::ChatRoomPeer made(peers::TlsServerContext::Of(ca));
        made.Enter({"u-9", "analyst", "https://img.example/9.png"});
        peers::RecordedRequest login;
        login.method = "GET";
        login.target = "/user/appLogin?union_id=u-1&time=1772415000&cipherText=" +
                       peers::ChatLoginCipher("u-1", "1772415000", peers::ChatRoomSettings().signingKey) +
                       "&nick_name=Ann&img=x";
        made.AnswerWeb(login);
        peers::RecordedRequest chat{"GET", "/chat", "HTTP/1.1", {{"Cookie", "PHPSESSID=sess-1"}}, {}};
        made.AnswerWeb(chat);
        return made;
    }();
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] < 128) {
        peers::RecordedRequest request{"GET", rest, "HTTP/1.1", {{"Cookie", rest}}, {}};
        room.AnswerWeb(request);
        return 0;
    }
    const auto client = room.NewClient();
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find('\n', start), rest.size());
        room.HandleRoomLine(client, rest.substr(start, end - start));
        start = end + 1;
    }
    room.EndClient(client);
    return 0;
}
