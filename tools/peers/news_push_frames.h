#pragma once
// The frames of the news push protocol, both directions: a 16-byte head (total length as a 32-bit
// little-endian count, head included; a direction byte at 6; the frame type at 8) and the payload.
// The reader cuts frames off a byte stream however it was split and refuses a length outside
// 16 .. 1 MiB, as the news-flash client does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace peers {

constexpr uint16_t kNewsPushLogin = 0x0201;
constexpr uint16_t kNewsPushItem = 0x0202;
constexpr uint16_t kNewsPushEconomicData = 0x0206;
constexpr uint16_t kNewsPushLoginAlso = 0x0601;
// The direction byte: every server frame carries 2; a client marks its login 1, anything else 6.
constexpr uint8_t kNewsPushFromServer = 2;
constexpr uint8_t kNewsPushLoginFromClient = 1;
constexpr uint8_t kNewsPushOtherFromClient = 6;
constexpr size_t kNewsPushHeadSize = 16;
constexpr size_t kNewsPushLongestFrame = 1u << 20;
// The login body: this number, then the client's tag in a 20-byte field.
constexpr int32_t kNewsPushLoginMark = 189;
constexpr size_t kNewsPushLoginSize = 24;
constexpr size_t kNewsPushTagField = 20;

struct NewsPushFrame {
    uint16_t type = 0;
    uint8_t direction = 0;
    std::string payload;
};

std::string EncodeNewsPushFrame(uint16_t type, uint8_t direction, std::string_view payload);
// The login body of a client with that tag (at most 20 bytes of it are sent).
std::string NewsPushLoginBody(std::string_view clientTag);
// The tag of a login body; false when the body is not a login body.
bool ReadNewsPushLogin(std::string_view payload, std::string* clientTag);
// The 4-byte signed code of a login reply.
std::string NewsPushLoginReply(int32_t code);

class NewsPushFrameReader {
public:
    enum Result { Frame, NeedMore, Malformed };
    void Feed(std::string_view bytes) { pending_.append(bytes); }
    // The next whole frame; Malformed leaves the reader unusable (the connection is to be dropped).
    Result Next(NewsPushFrame* frame);

private:
    std::string pending_;
    bool broken_ = false;
};

} // namespace peers
