#include "lmr/info/news/flash/news_push_stream.h"

#include "lmr/info/news/flash/flash_news_json.h"

#include <cstring>

namespace {

constexpr size_t kDirectionAt = 6;
constexpr size_t kTypeAt = 8;
constexpr uint8_t kFromServer = 2;
constexpr uint16_t kLoginReply = 0x201;
constexpr uint16_t kNewsItem = 0x202;
constexpr uint16_t kIgnored = 0x203;
constexpr uint16_t kQuoteList = 0x204;
constexpr uint16_t kWideQuoteList = 0x205;
constexpr uint16_t kEconomicData = 0x206;
constexpr uint16_t kLoginReplyAlso = 0x601;
constexpr uint16_t kStatusBlock = 0x602;
constexpr size_t kQuoteRecord = 68;
constexpr size_t kWideQuoteRecord = 144;
constexpr size_t kStatusBlockSize = 536;

uint32_t Little32(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

uint16_t Little16(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

// A counted list: a 32-bit count and exactly that many records.
int CheckCountedList(std::string_view payload, size_t recordSize) {
    if (payload.size() < 4)
        return 1;
    const uint64_t count = Little32(payload.data());
    return payload.size() == 4 + count * recordSize ? 0 : 1;
}

} // namespace

NewsPushStream::NewsPushStream(NewsPushEvents& events) : events_(events), buffer_(new char[kBufferSize]) {}

void NewsPushStream::Clear() {
    held_ = 0;
    expected_ = -1;
}

int NewsPushStream::Received(size_t count) {
    held_ += count < FreeSize() ? count : FreeSize();
    return ProcessFrames();
}

int NewsPushStream::ProcessFrames() {
    int result = 0;
    for (;;) {
        if (expected_ < 0) {
            if (held_ < kHeadSize)
                return result;
            const uint32_t length = Little32(buffer_.get());
            if (length < kHeadSize || length > kLongestFrame)
                return 1;
            expected_ = length;
        }
        if (held_ < static_cast<size_t>(expected_))
            return result;
        const size_t length = static_cast<size_t>(expected_);
        if (static_cast<uint8_t>(buffer_[kDirectionAt]) != kFromServer)
            return 1;
        const uint16_t type = Little16(buffer_.get() + kTypeAt);
        if ((type >= kLoginReply && type <= kEconomicData) || type == kLoginReplyAlso || type == kStatusBlock)
            result = DispatchFrame(type, std::string_view(buffer_.get() + kHeadSize, length - kHeadSize));
        std::memmove(buffer_.get(), buffer_.get() + length, held_ - length);
        held_ -= length;
        expected_ = -1;
    }
}

int NewsPushStream::DispatchFrame(uint16_t type, std::string_view payload) {
    switch (type) {
    case kLoginReply:
    case kLoginReplyAlso:
        return OnLoginReply(payload);
    case kNewsItem: {
        FlashNewsRecord record;
        const int result = ReadFlashNewsFrame(payload, &record);
        if (record)
            events_.QueueNews(std::move(record));
        return result;
    }
    case kIgnored:
        return 0;
    case kQuoteList:
        return CheckCountedList(payload, kQuoteRecord);
    case kWideQuoteList:
        return CheckCountedList(payload, kWideQuoteRecord);
    case kEconomicData:
        if (FlashNewsRecord record = ReadEconomicDataFrame(payload))
            events_.QueueNews(std::move(record));
        return 0;
    default:
        return payload.size() == kStatusBlockSize ? 0 : 1;
    }
}

int NewsPushStream::OnLoginReply(std::string_view payload) {
    if (payload.size() != 4)
        return 1;
    const auto code = static_cast<int32_t>(Little32(payload.data()));
    if (code == 0) {
        events_.Notice(kLoginAccepted);
        return 0;
    }
    events_.StopReconnecting();
    const bool named = code == 1 || code == 2 || code == 4 || code == 5;
    events_.Notice(named ? code : kLoginRefused);
    return code;
}
