#include "tools/peers/news_push_frames.h"

#include "tools/peers/wire_bytes.h"

#include <algorithm>
#include <cstring>

namespace peers {
namespace {

constexpr size_t kDirectionOffset = 6;
constexpr size_t kTypeOffset = 8;

} // namespace

std::string EncodeNewsPushFrame(uint16_t type, uint8_t direction, std::string_view payload) {
    std::string frame(kNewsPushHeadSize, '\0');
    WriteLittle(frame, 0, static_cast<uint32_t>(kNewsPushHeadSize + payload.size()), 4);
    frame[kDirectionOffset] = static_cast<char>(direction);
    WriteLittle(frame, kTypeOffset, type, 2);
    frame.append(payload);
    return frame;
}

std::string NewsPushLoginBody(std::string_view clientTag) {
    std::string body(kNewsPushLoginSize, '\0');
    WriteLittle(body, 0, static_cast<uint32_t>(kNewsPushLoginMark), 4);
    std::memcpy(body.data() + 4, clientTag.data(), std::min(clientTag.size(), kNewsPushTagField));
    return body;
}

bool ReadNewsPushLogin(std::string_view payload, std::string* clientTag) {
    if (payload.size() != kNewsPushLoginSize ||
        static_cast<int32_t>(ReadLittle(payload, 0, 4)) != kNewsPushLoginMark)
        return false;
    const std::string_view field = payload.substr(4, kNewsPushTagField);
    *clientTag = std::string(field.substr(0, field.find('\0')));
    return true;
}

std::string NewsPushLoginReply(int32_t code) {
    std::string reply(4, '\0');
    WriteLittle(reply, 0, static_cast<uint32_t>(code), 4);
    return reply;
}

NewsPushFrameReader::Result NewsPushFrameReader::Next(NewsPushFrame* frame) {
    if (broken_)
        return Malformed;
    if (pending_.size() < kNewsPushHeadSize)
        return NeedMore;
    const size_t length = ReadLittle(pending_, 0, 4);
    if (length < kNewsPushHeadSize || length > kNewsPushLongestFrame) {
        broken_ = true;
        return Malformed;
    }
    if (pending_.size() < length)
        return NeedMore;
    frame->direction = static_cast<uint8_t>(pending_[kDirectionOffset]);
    frame->type = static_cast<uint16_t>(ReadLittle(pending_, kTypeOffset, 2));
    frame->payload.assign(pending_, kNewsPushHeadSize, length - kNewsPushHeadSize);
    pending_.erase(0, length);
    return Frame;
}

} // namespace peers
